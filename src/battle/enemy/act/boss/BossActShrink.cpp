/*
 * Turns the stored result of a hit into movement and spin, and stops the spin when the act ends.
 */
#include "battle/enemy/act/boss/BossActShrink.h"

#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/UnitBase.h"

void BossActShrink::Init()
{
    // First, so that the state's own physics can override it.
    const auto damage = Unit->DamageCtrl;
    Unit->Friction = damage->BlowFriction;
    Unit->Velocity = damage->DamageDir * damage->Speed;
    Unit->AngularVelocity = damage->AngularVelocity;
    Unit->AngularFriction = ActParam->ActionPhysicsParam.AngularFriction.Value;
    CharacterActBase::Init();
}

void BossActShrink::Final()
{
    CharacterActBase::Final();
    // Keeps the spin from carrying over into the next act; the linear velocity is left as it is.
    Unit->AngularVelocity = Vec3::Zero;
}

REFLECT(BossActShrink, CharacterActBase);
