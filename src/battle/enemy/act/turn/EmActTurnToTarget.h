#pragma once

#include "battle/character/CharacterActBase.h"

/// Turns an enemy towards its target and ends once it faces it exactly.
class EmActTurnToTarget : public CharacterActBase
{
public:
    EmActTurnToTarget() : EmActTurnToTarget(0.25f, Facing::Level) {}

    void Init() override;
    void Move() override;

    /// For OnCreateShl: the shells of a wood enemy hit only its target.
    static void AimWoodShells(UnitBase& enemy, const ShlClipList& clips);

protected:
    enum class Facing
    {
        Level,
        Pointed, ///< Also up or down at the target.
    };

    EmActTurnToTarget(float rotationRate, Facing facing) : _RotationRate(rotationRate), _Facing(facing) {}

    void AimWoodShells(const ShlClipList& clips) const { AimWoodShells(*Unit, clips); }

private:
    float _RotationRate;
    Facing _Facing;
    bool _IsDone = false;
};
