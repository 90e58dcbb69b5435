/*
 * Turns entering or leaving an animation state into a change of the animator's parameters: it
 * raises the exit flag, sets the counter or adds to it. m_CheckTiming decides which of the two
 * callbacks acts, and both go through calcParam. CameraActEvZoomTarget reads the same flag to end
 * its demo.
 */
#include "battle/presentation/camera/CameraCtrl.h"
#include "engine/animation/Animator.h"

/// Counts a demo camera's passes through an animation state, or ends the demo there.
class StCameraAnimStateChecker : public engine::StateBehaviour
{
public:
    enum class CheckTiming
    {
        OnStateEnter,
        OnStateExit,
    };

    enum class CheckType
    {
        None, ///< Ends the demo.
        CountSet,
        CountChange,
    };

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) override
    {
        if (m_CheckTiming == CheckTiming::OnStateEnter)
            calcParam(animator);
    }

    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&) override
    {
        if (m_CheckTiming == CheckTiming::OnStateExit)
            calcParam(animator);
    }

    CheckTiming m_CheckTiming = CheckTiming::OnStateEnter;
    CheckType m_CheckType = CheckType::None;
    // The new value for CountSet and the step for CountChange; None ignores it.
    int m_Count = 0;

private:
    void calcParam(engine::Animator& animator) const
    {
        // Once the exit flag is up the counter is frozen, so states passed afterwards cannot alter
        // it.
        if (animator.GetBool(CameraCtrl::PARAM_BOOL_IS_EXIT))
            return;
        const char* count = CameraCtrl::PARAM_INT_COUNT;
        switch (m_CheckType)
        {
        case CheckType::None: animator.SetBool(CameraCtrl::PARAM_BOOL_IS_EXIT, true); break;
        case CheckType::CountSet: animator.SetInteger(count, m_Count); break;
        // The step may be negative: a counter of 3 with an m_Count of -1 becomes 2.
        case CheckType::CountChange: animator.SetInteger(count, animator.GetInteger(count) + m_Count); break;
        }
    }
};

REFLECT_ENUM(StCameraAnimStateChecker::CheckTiming, OnStateEnter, OnStateExit);
REFLECT_ENUM(StCameraAnimStateChecker::CheckType, None, CountSet, CountChange);
REFLECT(StCameraAnimStateChecker, engine::StateBehaviour, FIELDS(m_CheckTiming, m_CheckType, m_Count));
