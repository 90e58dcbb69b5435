#include "battle/character/HitInfo.h"
#include "battle/shell/framework/ShlActBase.h"
#include "core/fsm/Fsm.h"

/// The flight of an eagle arrow: it swings out wide, passing through whatever it meets, and then homes in.
class ShlActEagleArrowMove : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        Unit->Acceleration = Vec3::Zero;
        IsHoming = false;
        EnableHitScr = false;
        IsLege1 = Fsm->GetBoolParameter("Effect1");
    }

    void Move() override
    {
        ShlActBase::Move();
        if (!std::exchange(IsHoming, true))
        {
            InitSplineHoming(StartProgress, SwingDistance);
        }
        else if (MoveSplineHoming(ProgressPerFrame, false))
        {
            EnableHitScr = true;
        }
    }

    bool OnScrPush(const BgHitInfo& wall) override
    {
        const bool answer = ShlActBase::OnScrPush(wall);
        if (EnableHitScr)
        {
            EndAction();
        }
        return answer;
    }

    bool OnAttack(HitInfo&, HitInfo& other) override
    {
        const Ref<ShlBase> arrow = Shl();
        const bool isDiving = arrow->ElapsedTime >= DiveFrame;
        if (isDiving)
        {
            other.HitNormal = (other.Unit->Position - arrow->ParentUnit->Position).Normalized();
        }
        if (isDiving && !IsLege1)
        {
            EndAction();
        }
        else
        {
            arrow->InstantFlag |= ShlBase::NO_STICK_ARROW;
        }
        return true;
    }

private:
    static constexpr float StartProgress = 0.05f;
    static constexpr float SwingDistance = 10;
    static constexpr float ProgressPerFrame = 0.015f;
    static constexpr float DiveFrame = 40;

    bool IsHoming = false;
    bool EnableHitScr = false; ///< The curve is flown, so a wall ends the flight.
    bool IsLege1 = false;      ///< The legendary arrow flies on through its target.
};

REFLECT(ShlActEagleArrowMove, ShlActBase);
