#pragma once

#include "core/Core.h"

/// Moves the map's camera with the finger, and otherwise glides it to a goal, always within a rectangle.
class HomeDragCamera : public engine::Component
{
public:
    /// Map units for each screen point dragged.
    float MoveSpeed = 0.0f;
    Vec2 MoveRectMin;
    Vec2 MoveRectMax;

    void SetPosition(Vec3 position) { GetNode()->SetLocalPosition(_ClampCamera(position)); }
    void SetGoalPosition(Vec3 position) { _GoalPosition = _ClampCamera(position); }
    /// While paused it ignores the finger.
    void SetPause(bool pause) { _Pause = pause; }

protected:
    void OnFirstFrame() override { SetPosition(GetNode()->LocalPosition()); }
    void OnFrame() override;

private:
    Vec3 _ClampCamera(Vec3 position) const;

    bool _Pause = false;
    Vec3 _GoalPosition;
};
