/*
 * Moves the unit straight at its target before the blow, by writing the position rather than the
 * velocity, until a latch ends the approach for good.
 */
#include "battle/enemy/act/attack/EmActStepInStrike.h"

#include "battle/character/CharacterBase.h"
#include "core/math/MathExt.h"

void StepAlongGround(UnitBase& unit, Vec3 direction, float speedPerSecond)
{
    unit.Rotation = SorvaneLibrary::MathExt::LookAtYZ(Quat::Identity, Vec3::Up, direction);
    unit.Position += unit.Rotation * Vec3::Forward * (speedPerSecond * unit.DeltaTimeSec());
}

void EmActStepInStrike::Init()
{
    EmActNormalAttack::Init();
    moveSpeed = getActSpeedXZ();
    _IsFirstFrame = true;
    _IsStriking = false;
}

void EmActStepInStrike::Move()
{
    EmActNormalAttack::Move();
    // The first Move ignores the motion frame, whatever it reads.
    const bool isLate = !std::exchange(_IsFirstFrame, false) && Character()->MotionFrame() > MOVE_FRAME;
    // Once set, this stays set, so a target that backs away is not chased again. The target is
    // tested before the distance, which needs its position.
    _IsStriking = _IsStriking || isLate || !Unit->TargetUnit() || checkAttackDistance();
    if (!_IsStriking)
        StepAlongGround(*Unit, Unit->TargetUnitPos() - Unit->Position, moveSpeed);
}

bool EmActStepInStrike::checkAttackDistance()
{
    return engine::Distance(Unit->Position, Unit->TargetUnitPos()) <= getActAttackRange();
}

REFLECT(EmActStepInStrike, EmActNormalAttack);
REFLECT(EmActUntypedStepInStrike, EmActStepInStrike);
