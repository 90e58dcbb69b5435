/*
 * Turns hits into an enemy's reactions. OnShrink and OnBlown note their results in ToShrink and
 * ToBlown; SetDamageReaction later picks a state, with ToBlown deciding for a downed enemy, and
 * then clears both. The Boss methods are building blocks that join this bookkeeping to the Default
 * reactions. Stun, freeze and spiderweb also call ExtendOrder, and freezing or becoming Bigchef
 * ends anger. OnAttack records whom the enemy has hit, which checkHitList looks up.
 */
#include "battle/character/HitInfo.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionAssets.h"
#include "battle/collision/shape/CollisionShape.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "core/fsm/Fsm.h"

namespace enemy_base_hit
{
constexpr float BigchefHealRate = 0.3f;
}

bool EnemyBase::OnAttack(HitInfo& mine, HitInfo& other)
{
    addHitList(other.Unit);
    return CharacterBase::OnAttack(mine, other);
}

bool EnemyBase::OnDamage(HitInfo& mine, HitInfo& other)
{
    const bool result = CharacterBase::OnDamage(mine, other);
    if (IsBigchef())
        HealBigchefAttacker(mine, other);
    // The border is tested after the base has handled the hit. Damage feeds the anger gauge only
    // if HP is below the border at that point.
    if (IsBossSize() && IsBelowAngerBorder())
        AddAngerGauge(mine, other);
    return result;
}

/// An enemy that has been turned into a dish feeds whoever strikes it from close by.
void EnemyBase::HealBigchefAttacker(const HitInfo& mine, const HitInfo& other) const
{
    const auto attacker = other.Unit.As<CharacterBase>();
    const auto& attack = other.AttackParam();
    // Units that aren't characters get nothing, nor do enemies, attacks from further off or magic.
    // A close hit for 100 damage heals 30.
    if (!attacker || attacker.As<EnemyBase>() || !attack || attack->Range != AttackParam::HIT_RANGE::CLOSE ||
        mine.IsMagicDamage)
        return;
    if (const int heal = engine::ToInt(mine.DamageValue * enemy_base_hit::BigchefHealRate); heal > 0)
        attacker->RecoveryHP(heal, /*disp=*/true);
}

bool EnemyBase::OnPush(HitInfo& mine, HitInfo& other)
{
    return !IsTrap() && CharacterBase::OnPush(mine, other);
}

bool EnemyBase::OnShrink(HitInfo& mine, HitInfo& other)
{
    ToShrink = CharacterBase::OnShrink(mine, other);
    return ToShrink;
}

bool EnemyBase::OnBlown(HitInfo& mine, HitInfo& other)
{
    ToBlown = CharacterBase::OnBlown(mine, other);
    return ToBlown;
}

bool EnemyBase::BossNoReaction(HitInfo& mine, HitInfo& other, bool isStunOwed)
{
    CharacterBase::OnNoReaction(mine, other);
    const bool result = DefaultNoReaction(mine, other, true);
    // The stun is set last so that the default handling can't overwrite it.
    if (isStunOwed)
        DamageCtrl->SetDamageReaction(AttackParam::DAMAGE_REACTION::STUN, true);
    return result;
}

bool EnemyBase::BossShrink(HitInfo& mine, HitInfo& other)
{
    // The qualified call stays on this class's version: a virtual call would land in a derived
    // override, and would loop if that one calls BossShrink.
    EnemyBase::OnShrink(mine, other);
    DamageCtrl->DamageDir = mine.HitNormal;
    return DefaultShrink(mine, other, false);
}

bool EnemyBase::BossBlown(HitInfo& mine, HitInfo& other, bool spinsByCore)
{
    EnemyBase::OnBlown(mine, other);
    DamageCtrl->DamageDir = mine.HitNormal;
    const bool blown = DefaultBlown(mine, other);
    if (spinsByCore)
    {
        HIT_CORE_RESULT core{};
        DamageCtrl->IsHitCore = CalcHitCore(mine, other, core, false);
        DamageCtrl->AngularVelocity = core.AngularVelocity;
    }
    return blown;
}

bool EnemyBase::BossNoReactionCrying(HitInfo& mine, HitInfo& other, bool isStunOwed)
{
    const bool result = BossNoReaction(mine, other, isStunOwed);
    if (!IsDead)
        PlayVoice("vo_damage_01");
    return result;
}

bool EnemyBase::BossKnockDown(HitInfo& mine, HitInfo& other)
{
    // Refuses unless a knock-down is pending and the enemy is still up, so one that is already
    // down isn't knocked down again.
    if (!IsKnockDown || IsInDown)
        return false;
    EnemyBase::OnKnockDownDamage(mine, other);
    return DefaultKnockDown(mine, other);
}

bool EnemyBase::BossBurning(HitInfo& mine, HitInfo& other)
{
    CharacterBase::OnBurningDamage(mine, other);
    return DefaultBurning(mine, other);
}

bool EnemyBase::BossFreeze(HitInfo& mine, HitInfo& other)
{
    EnemyBase::OnFreezeDamage(mine, other);
    return DefaultFreeze(mine, other);
}

// Maps the damage reaction to the boss's own kinds. Only the two knock-down cases write the down
// flag, with the caller's value; the others leave it alone.
EnemyBase::BossReaction EnemyBase::DefaultBossReaction(bool down)
{
    using REACTION = AttackParam::DAMAGE_REACTION;
    switch (DamageCtrl->DamageReaction)
    {
    case REACTION::SHRINK: return BossReaction::Shrink;
    case REACTION::BODY_BLOWN:
    case REACTION::WEAK:
    case REACTION::WEAK_ELEMENT: return BossReaction::Heavy;
    case REACTION::HEAD_KNOCKDOWN: SetIsInDown(down); return BossReaction::BlowHead;
    case REACTION::ROLLING_KNOCKDOWN: SetIsInDown(down); return BossReaction::BlowRoll;
    default: return BossReaction::None;
    }
}

void EnemyBase::SetDamageReaction()
{
    // A frozen enemy takes the ordinary path even when it is down. The flags are cleared after the
    // choice because SetDownReaction still reads ToBlown; left set, they would carry over into the
    // next reaction.
    if (IsInDown && !IsFreeze())
        SetDownReaction();
    else
        CharacterBase::SetDamageReaction();
    ToBlown = false;
    ToShrink = false;
}

// The order matters: a trapped enemy is dealt with first, so ToBlown can't lift it out of the
// trap. A blow that sends an untrapped one flying clears the down flag and takes the ordinary
// reaction; a lesser hit goes to DownDamage.
void EnemyBase::SetDownReaction()
{
    if (IsTrap() && IsDead)
    {
        Fsm->ShiftState("DownDie", 0);
    }
    else if (IsTrap())
    {
        DamageCtrl->Speed = 0;
        Fsm->ShiftState("TrapLand", 0);
    }
    else if (ToBlown)
    {
        SetIsInDown(false);
        CharacterBase::SetDamageReaction();
    }
    else
    {
        Fsm->ShiftState("DownDamage", 0);
    }
}

bool EnemyBase::SpecialDamageSetup(AttackParam::DAMAGE_REACTION reaction)
{
    if (reaction == AttackParam::DAMAGE_REACTION::TRAP)
        Fsm->ShiftState(SP_DAMAGE_STUN, 1);
    else if (reaction == AttackParam::DAMAGE_REACTION::FREEZE)
        Fsm->ShiftState(SP_DAMAGE_FREEZE, 0);
    return true;
}

bool EnemyBase::SpDamageCheck(HitInfo& mine, HitInfo& other)
{
    if (!IsFsmFreeze() && !IsFsmStun())
        return false;
    DamageCtrl->DamageDir = mine.HitNormal;
    DefaultBlown(mine, other);
    return true;
}

void EnemyBase::OnStun(int turnNum)
{
    CharacterBase::OnStun(turnNum);
    ExtendOrder();
}

void EnemyBase::OnFreeze(int turnNum)
{
    CharacterBase::OnFreeze(turnNum);
    ExtendOrder();
    // This clears the gauge too, so a boss that was only close to anger starts again from 0.
    OnAngerEnd();
}

void EnemyBase::OnSpiderweb(int turnNum)
{
    CharacterBase::OnSpiderweb(turnNum);
    ExtendOrder();
}

void EnemyBase::OnBigchef()
{
    CharacterBase::OnBigchef();
    OnAngerEnd();
    ResetKnockDownGauge();
}

bool EnemyBase::ToBigchef()
{
    // A refusal by the base leaves the flying and down states untouched.
    if (!CharacterBase::ToBigchef())
        return false;
    SetFlying(false);
    SetIsInDown(false);
    return true;
}

bool EnemyBase::IsHitWeak(const HitInfo& mine)
{
    const auto& primitive = mine.CollisionPrimitive;
    return primitive && primitive->SrcCollisionPrimitive.Weak &&
           primitive->SrcCollisionPrimitive.WeakId == WeakType::ID::ID01;
}

bool EnemyBase::checkHitList(Ref<UnitBase> unit) const
{
    return std::ranges::find(hitList, unit) != hitList.end();
}
