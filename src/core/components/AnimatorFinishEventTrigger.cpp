/*
 * Adds an event at the end of the clips in the node's animator and answers it by telling listeners
 * or hiding the node. OnFrame calls Register until an animator with a controller is there. The
 * added events name OnFinishAnimationTrigger as their method and carry the clip's name, and
 * callbackType decides what follows.
 */
#include "core/components/AnimatorFinishEventTrigger.h"

#include "engine/animation/Animator.h"

REFLECT_ENUM(AnimatorFinishEventTrigger::CallbackTypes, None, SetActiveFalse, Delegate);
REFLECT(AnimatorFinishEventTrigger, engine::Component, FIELDS(OnFinishAnimation, stateName, callbackType),
        METHODS(OnFinishAnimationTrigger));

Ref<engine::Animator> AnimatorFinishEventTrigger::Animator()
{
    if (!animator)
        animator = GetComponent<engine::Animator>();
    return animator;
}

void AnimatorFinishEventTrigger::OnFrame()
{
    if (!isRegistered)
        Register();
}

void AnimatorFinishEventTrigger::Register()
{
    // Has to stay equal to the method name listed in REFLECT above.
    static const std::string Handler = "OnFinishAnimationTrigger";
    // HasAnimator comes first because it also fills animator, which the second test reads.
    if (!HasAnimator() || !animator->Controller)
        return;

    // Clips are shared between copies of a template: a second end event would report each end twice.
    for (const engine::AnimatorState& state : animator->Controller->States)
        if (state.Clip && std::ranges::count(state.Clip->Events, Handler, &engine::AnimationEvent::Method) == 0)
            state.Clip->Events.push_back({state.Clip->Length, Handler, state.Clip->Name});
    isRegistered = true;
}

void AnimatorFinishEventTrigger::OnFinishAnimationTrigger(const std::string& clipName)
{
    if (callbackType == CallbackTypes::Delegate)
        OnFinishAnimation.Raise(clipName);
    else if (callbackType == CallbackTypes::SetActiveFalse && (!stateName || *stateName == clipName))
        GetNode()->SetActive(false);
}
