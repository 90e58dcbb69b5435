#pragma once

#include "core/Core.h"

namespace engine
{
class Animator;
}

/// Reacts to the end of any clip of its node's animator, by telling its listeners or by hiding the node.
class AnimatorFinishEventTrigger : public engine::Component
{
public:
    enum class CallbackTypes
    {
        None,
        SetActiveFalse,
        Delegate
    };

    /// Hears the name of each finished clip.
    engine::Event<std::string> OnFinishAnimation;
    /// The clip whose end hides the node; any clip when absent.
    std::optional<std::string> stateName = "";
    CallbackTypes callbackType = CallbackTypes::None;

    Ref<engine::Animator> Animator();
    bool HasAnimator() { return Animator() != nullptr; }

    void Register();
    void OnFinishAnimationTrigger(const std::string& clipName);

protected:
    void OnFrame() override;

private:
    bool isRegistered = false;
    Ref<engine::Animator> animator;
};
