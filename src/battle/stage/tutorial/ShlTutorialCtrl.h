#pragma once

#include "battle/shell/framework/ShlBase.h"

/// The unseen shell whose flow is the tutorial's script: each of its states is a lesson.
class ShlTutorialCtrl : public ShlBase
{
public:
    void Init() override;
    void Final() override;

    static Ref<UnitBase> FindEnemy(int positionId);
    /// Accepts a flick that goes roughly at the target, and turns it into a full flick exactly at it.
    static bool CheckFlick(const Vec3& target, const Vec3& direction);
    /// Shows the guide arrow between two places on the arena.
    static void DrawArrow(const Vec3& from, const Vec3& to);
    /// The same between two points of the viewport.
    static void DrawArrow2D(Vec2 from, Vec2 to);
    static void StopArrow();
};
