/*
 * Keeps the work that idle acts share: damage state and trap type are reset on entry, and a slow
 * follow speed is set again in each Move. MoveSecond lifts that speed while the unit is busy.
 * Final restores it together with the play rate.
 */
#include "battle/enemy/act/turn/EmActFootworkBase.h"

#include "battle/character/CharacterBase.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "core/fsm/Fsm.h"

float EmActFootworkBase::DrawMotionSpeed(UnitBase& unit)
{
    return unit.RandomExt.Range(0.95f, 1.05f);
}

void EmActFootworkBase::Init()
{
    CharacterActBase::Init();
    Unit->DamageCtrl->Reset();
    Character()->TrapType = AttackParam::DAMAGE_REACTION::NONE;
    // Drawn once per entry, so motions started through PlayAtOwnPace during one idle share a rate
    // within 5 percent of normal.
    MotionSpeed = DrawMotionSpeed(*Unit);
    Unit->DispPositionInterSpeed = IdleFollowSpeed;
}

void EmActFootworkBase::Move()
{
    CharacterActBase::Move();
    if (Unit->IsReady())
        Fsm->SetParameter("ToAttack", true);
    Unit->DispPositionInterSpeed = IdleFollowSpeed;
}

void EmActFootworkBase::MoveSecond()
{
    if (Unit->Busy())
        Unit->DispPositionInterSpeed = UnitBase::DispPositionInterSpeedReset;
}

void EmActFootworkBase::Final()
{
    CharacterActBase::Final();
    // The rate is held by the motion controller and would otherwise carry over into the next act.
    Unit->MotionCtrl->MotionSpeed = 1;
    Unit->DispPositionInterSpeed = UnitBase::DispPositionInterSpeedReset;
}

void EmActFootworkBase::PlayAtOwnPace(const std::string& motion) const
{
    Character()->SetMotion(motion);
    Unit->MotionCtrl->MotionSpeed = MotionSpeed;
}

REFLECT(EmActFootworkBase, CharacterActBase);
