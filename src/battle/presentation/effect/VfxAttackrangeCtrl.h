#pragma once

#include "battle/presentation/effect/VfxHandle.h"

class UnitBase;

/// Marks on the ground where a unit's attack will land, swelling and shrinking towards the size asked for.
class VfxAttackrangeCtrl
{
public:
    enum class DISP_TYPE
    {
        NONE,
        CIRCLE,
        SQUARE,
    };

    void InitCircle(Ref<UnitBase> parent, Vec3 offset = {}, bool billboard = false, bool ignoreRotation = false);
    /// A rectangle that starts `offset` from the unit and points `angle` degrees from its facing.
    void InitSquare(Ref<UnitBase> parent, int angle, float offset);
    /// The circle's radius, or the rectangle's length and width. 0 makes the marker shrink away.
    void SetRange(float range, float width = 0);
    void Move(float deltaTime60);
    void Final();

    float GetDispRange() const { return dispRange; }
    VfxHandle VfxAttackRange() const { return vfxAttackRange; }

    std::string VfxCircle = "efp_attackrange_00";
    std::string VfxSquare = "efp_squarerange_00";
    /// Units a second.
    float AnimSpeed = 20;

private:
    void SwitchTo(DISP_TYPE type, const std::string& vfxName);
    void PlaceCircle();
    void PlaceSquare();

    DISP_TYPE dispType = DISP_TYPE::NONE;
    VfxHandle vfxAttackRange;
    Ref<UnitBase> parentUnit;
    Vec3 posOfs;
    bool ignoreUnitRotation = false;
    float setRange = 0;
    float setWidth = 0;
    float setAngle = 0;
    float setOffset = 0;
    float dispRange = 0;
    float dispWidth = 0;
};
