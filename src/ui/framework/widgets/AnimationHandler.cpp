/*
 * Times the animator's clip against its own clock to report when it has ended.
 */
#include "ui/framework/widgets/AnimationHandler.h"

#include "engine/animation/Animator.h"

REFLECT(AnimationHandler, engine::Component);

Ref<engine::Animator> AnimationHandler::Animator()
{
    if (!_Animator)
        _Animator = GetComponent<engine::Animator>();
    return _Animator;
}

void AnimationHandler::SetIsEnd(bool isEnd)
{
    _IsEnd = isEnd;
    if (!isEnd)
        _Timer = 0.0f;
}

void AnimationHandler::OnFrame()
{
    _Timer += engine::Time::Delta();
    if (_IsEnd || !Animator() || Animator()->CurrentState().Loop)
        return;
    const Shared<engine::AnimationClip> clip = Animator()->CurrentClip();
    // A missing clip counts as ended. The timer does not notice a clip change, so SetIsEnd(false)
    // must accompany it.
    _IsEnd = !clip || clip->Length <= _Timer;
}
