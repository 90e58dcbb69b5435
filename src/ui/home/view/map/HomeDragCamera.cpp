/*
 * Moves the camera straight with the finger, or eases it toward a clamped goal when there is no
 * touch or it is paused.
 */
#include "ui/home/view/map/HomeDragCamera.h"

#include "ui/home/view/HomeTouch.h"

REFLECT(HomeDragCamera, engine::Component, FIELDS(MoveSpeed));

Vec3 HomeDragCamera::_ClampCamera(Vec3 position) const
{
    return {engine::Clamp(position.x, MoveRectMin.x, MoveRectMax.x),
            engine::Clamp(position.y, MoveRectMin.y, MoveRectMax.y), position.z};
}

void HomeDragCamera::OnFrame()
{
    constexpr float GlideRate = 10.0f;
    const Vec3 position = GetNode()->LocalPosition();
    const Shared<SorvaneLibrary::TouchInfo> touch = HomeTouch::First();
    if (_Pause || !touch)
    {
        // Covers a share of what is left: a frame of 0.02 seconds closes 10 * 0.02, a fifth of the
        // gap.
        GetNode()->SetLocalPosition(engine::Lerp(position, _GoalPosition, GlideRate * engine::Time::Delta()));
        return;
    }
    // The goal moves along with the drag, so the camera rests where the finger leaves it instead
    // of gliding back to an older goal.
    SetGoalPosition(position + Vec3(HomeTouch::Pull(*touch) * MoveSpeed));
    GetNode()->SetLocalPosition(_GoalPosition);
}
