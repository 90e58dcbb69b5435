/*
 * Samples the target's pose every frame and applies each sample to this node after _Delay seconds.
 * Many samples wait at once: with a delay of 0.5 s at 60 frames a second, about 30.
 */
#include "core/components/SceneObjectTrailer.h"

REFLECT(SceneObjectTrailer, engine::Component, OPTIONAL_FIELDS(_TrailTargetObject),
        FIELDS(_Delay, _UseDefaultPosition));

void SceneObjectTrailer::OnFirstFrame()
{
    if (!_UseDefaultPosition)
        return;
    // Taken before any delayed sample has moved the node, so Reset has the starting pose to go
    // back to.
    _DefaultPosition = GetNode()->Position();
    _DefaultScale = GetNode()->LocalScale();
}

void SceneObjectTrailer::OnFrame()
{
    if (_TrailTargetObject)
        StartTask(_SetPositionAsync(_TrailTargetObject->Position(), _TrailTargetObject->LocalScale()));
}

engine::Task SceneObjectTrailer::_SetPositionAsync(Vec3 position, Vec3 scale)
{
    co_await engine::Seconds(_Delay);
    Place(position, scale);
}

void SceneObjectTrailer::Reset()
{
    if (!_TrailTargetObject)
        return;
    if (_UseDefaultPosition)
        Place(_DefaultPosition, _DefaultScale);
    else
        Place(_TrailTargetObject->Position(), _TrailTargetObject->LocalScale());
}

void SceneObjectTrailer::Place(Vec3 position, Vec3 scale)
{
    GetNode()->SetPosition(position);
    GetNode()->SetLocalScale(scale);
}
