#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/object/Shared.h"

#include <optional>
#include <string_view>

namespace engine
{
class Animator;

/// How far an animator has got in a state.
struct AnimatorStateInfo
{
    bool IsName(std::string_view name) const { return Name == name; }

    /// Empty for an animator without a controller.
    std::string Name;
    /// Lengths played; it goes on rising past 1, whether the clip loops or not.
    float NormalizedTime = 0.0f;
    /// In seconds.
    float Length = 0.0f;
    bool Loop = false;
};

/// Code attached to an animator state. Each animator works with copies of its own.
class StateBehaviour : public Object
{
public:
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&) {}
};

struct AnimatorParameter
{
    enum class Kind
    {
        Bool,
        Int,
        Float,
        /// A flag that the transition which it sets off clears.
        Trigger,
    };

    std::string Name;
    Kind Type = Kind::Bool;
    float Default = 0.0f;
};

struct AnimatorCondition
{
    enum class Test
    {
        If,
        IfNot,
        Equals,
        NotEqual,
        Greater,
        Less,
    };

    std::string Parameter;
    Test Mode = Test::If;
    float Value = 0.0f;
};

struct AnimatorTransition
{
    std::string To;
    std::vector<AnimatorCondition> Conditions;
    /// The normalised time that the state must have reached.
    std::optional<float> ExitTime;
    /// Seconds of cross-fade.
    float Duration = 0.0f;
    /// Whether a transition from any state also restarts its own target.
    bool ToSelf = true;
};

struct AnimatorState
{
    std::string Name;
    /// A state without a clip lasts one second and animates nothing.
    Shared<AnimationClip> Clip;
    float Speed = 1.0f;
    /// Tried in order.
    std::vector<AnimatorTransition> Transitions;
    std::vector<Shared<StateBehaviour>> Behaviours;
};

/// The states that an animator can be in, and what leads from one to another. It starts in the first.
class AnimatorController : public Asset
{
public:
    /// -1 when there is none of that name.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

    std::vector<AnimatorParameter> Parameters;
    std::vector<AnimatorState> States;
    /// Tried before the current state's own, also during a cross-fade.
    std::vector<AnimatorTransition> AnyStateTransitions;
    /// Properties that the current clip leaves alone return to their rest values, rather than staying as they are.
    bool WriteDefaults = false;
};
} // namespace engine
