#include "core/Core.h"
#include "engine/animation/Animator.h"

/// Makes an idle model act now and then. The probabilities are for each frame.
class HomeAbsEm : public engine::StateBehaviour
{
public:
    bool IsActionEnable = false;
    float ActionProbability = 0.0f;
    bool IsSubActionEnable = false;
    float SubActionProbability = 0.0f;

    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&) override
    {
        if (IsActionEnable && engine::Random::Value() < ActionProbability)
            animator.SetTrigger("Action");
        if (IsSubActionEnable && engine::Random::Value() < SubActionProbability)
            animator.SetTrigger("SubAction");
    }
};

/// Gives a parameter a random value from 0 to 1 whenever its state is entered.
class HomeAbsRandomOffset : public engine::StateBehaviour
{
public:
    std::string ParameterName;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) override
    {
        if (animator.HasParameter(ParameterName))
            animator.SetFloat(ParameterName, engine::Random::Value());
    }
};

/// Holds its state at the normalised time that a parameter gives.
class HomeAbsRateController : public engine::StateBehaviour
{
public:
    std::string ParameterName;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override
    {
        OnStateUpdate(animator, state);
    }

    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) override
    {
        animator.CrossFade(state.Name, 0.0f, animator.GetFloat(ParameterName));
    }
};

REFLECT(HomeAbsEm, engine::StateBehaviour,
        FIELDS(IsActionEnable, ActionProbability, IsSubActionEnable, SubActionProbability));
REFLECT(HomeAbsRandomOffset, engine::StateBehaviour, FIELDS(ParameterName));
REFLECT(HomeAbsRateController, engine::StateBehaviour, FIELDS(ParameterName));
