#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/em036/Em036.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/object/bomber_rock/Om0903.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/enemy/em036/ShlEm036Poisonmist.h"

namespace em036_hit
{
using REACTION = AttackParam::DAMAGE_REACTION;

// Both cuts are the share that remains, not the share removed: 200 becomes 20 under the barrier,
// and 10 if the berserk cut applies as well.
constexpr float BarrierCut = 0.1f;
constexpr float BerserkCut = 0.5f;
constexpr float BarrierMarkOffset = 3;
constexpr const char* RockAttack = "bomber_rock";

// A hit that carries no attack parameters counts as not being a rock, so the null test has to come
// before the name is read.
bool IsRockHit(const HitInfo& attacker)
{
    const Shared<AttackParam> attack = attacker.AttackParam();
    return attack && attack->AttackName == RockAttack;
}

/// The flinch that keeps an announced attack announced.
std::optional<Em036State> SignFlinchOf(Em036State state)
{
    using enum Em036State;
    // Each pair also accepts the flinch state itself, so a second hit during the flinch gives the
    // same flinch again instead of dropping to the default reaction.
    if (state == sp02_sign_l || state == dm_sp02_sign)
        return dm_sp02_sign;
    if (state == sp03_sign_l || state == dm_sp03_sign)
        return dm_sp03_sign;
    if (state == frensy_mode_sign_l || state == dm_frensy_mode_sign)
        return dm_frensy_mode_sign;
    if (state == rock_around_sign_l || state == dm_rock_around_sign)
        return dm_rock_around_sign;
    return std::nullopt;
}
} // namespace em036_hit

bool Em036::OnPreDamage(HitInfo& mine, HitInfo& other)
{
    const bool result = EnemyBase::OnPreDamage(mine, other);
    // A rock ignores the barrier's cut, but the berserk cut below still applies to it.
    if (isBarrier && !em036_hit::IsRockHit(other))
        DamageCtrl->EveryDamage *= em036_hit::BarrierCut;
    // The damage is taken before OnDamage runs, so the berserk boss's cut is made here, beside the barrier's.
    if (mode == MODE::BERSERK && !DamageCtrl->isWeak)
        DamageCtrl->EveryDamage *= em036_hit::BerserkCut;
    return result;
}

bool Em036::OnDamage(HitInfo& mine, HitInfo& other)
{
    const bool result = EnemyBase::OnDamage(mine, other);
    // BODY_BLOWN hits are not credited to anyone. The list filled here is what getTargetPlayer
    // later searches for the player to aim at.
    if (DamageCtrl->DamageReaction != em036_hit::REACTION::BODY_BLOWN)
    {
        if (const Ref<PlayerBase> player = DamageHistory::getAsPlayer(other.Unit))
            damageHistory.addDamageList({player, mine.DamageValue});
    }
    if (ShlPoisonmist && ShlPoisonmist->CollisionManager)
    {
        // A hit that yields no player leaves the mist's collision as it was; otherwise the player
        // is listed first and the collision switched on after.
        if (const Ref<PlayerBase> player = DamageHistory::getAsPlayer(other.Unit))
        {
            ShlPoisonmist->CollisionManager->ExclusiveList.push_back(player);
            ShlPoisonmist->CollisionManager->Active = true;
        }
    }
    if (isBarrier)
    {
        const VfxHandle mark = VfxSystem::Instance()->Play(VfxBarrierStr, UnitUtil::ToDispPosition(mine.Position));
        if (mark)
        {
            mark->SetFixedRotationType(VfxObject::FIXED_ROTATION_TYPE::BILLBOARD);
            mark->BillboardType = VfxObject::BILLBOARD_TYPE::OFFSET;
            mark->BillboardOffset = em036_hit::BarrierMarkOffset;
        }
    }
    return result;
}

bool Em036::OnNoReaction(HitInfo& mine, HitInfo& other)
{
    return BossNoReaction(mine, other, toStun);
}

bool Em036::OnShrink(HitInfo& mine, HitInfo& other)
{
    // The assignment is meant: the answer is returned to the caller and also kept for
    // SetDamageReaction.
    return toShrink = BossShrink(mine, other);
}

bool Em036::OnBlown(HitInfo& mine, HitInfo& other)
{
    return toBlown = BossBlown(mine, other, false);
}

bool Em036::OnKnockDownDamage(HitInfo& mine, HitInfo& other)
{
    if (!IsKnockDown || IsInDown)
        return false;
    AttackRangeSize = 0;
    EnemyBase::OnKnockDownDamage(mine, other);
    return toDown = DefaultKnockDown(mine, other);
}

bool Em036::OnBurningDamage(HitInfo& mine, HitInfo& other)
{
    return BossBurning(mine, other);
}

bool Em036::OnFreezeDamage(HitInfo& mine, HitInfo& other)
{
    return BossFreeze(mine, other);
}

void Em036::SetDamageReaction()
{
    using em036_hit::REACTION;
    using enum Em036State;
    const REACTION reaction = DamageCtrl->DamageReaction;
    // The flags are copied and then cleared before any branch, so none of them can leak into the
    // reaction to a later hit.
    const bool isFelled = toDown;
    const bool isReacting =
        toShrink || toBlown || toStun || reaction == REACTION::WEAK || reaction == REACTION::WEAK_ELEMENT;
    toShrink = toBlown = toDown = toStun = false;

    // The order is the priority: death, knock-down, freeze, trap, then the lesser reactions, with
    // BIGCHEF only when nothing else reacts. A boss already in its die state is not sent to dead
    // again and only bounces on a reacting hit.
    if (IsDead)
    {
        if (!IsInDieState)
            Shift(dead);
        else if (isReacting)
            Shift(dead_bound);
    }
    else if (isFelled)
    {
        if (IsInDown)
            Shift(dm_bound);
        else
            setDefaultReaction(true);
    }
    else if (reaction == REACTION::FREEZE)
        Shift(freeze);
    else if (reaction == REACTION::TRAP)
        Shift(IsInDown ? dm_bound : trap);
    else if (!isReacting)
    {
        if (reaction == REACTION::BIGCHEF)
            Shift(bigchef);
    }
    else if (IsInDown)
        Shift(dm_bound);
    else if (IsBigchef())
        Shift(dm_f);
    else if (const auto flinch = em036_hit::SignFlinchOf(State()))
        Shift(*flinch);
    else
        setDefaultReaction(false);
}

void Em036::setDefaultReaction(bool down)
{
    ShiftToBossReaction<Em036State>(DefaultBossReaction(down), [this](Em036State state) { Shift(state); });
}

bool Em036::CheckAnger()
{
    // CanMove is asked first, so the base check does not run at all while the boss cannot move.
    return CanMove() && EnemyBase::CheckAnger();
}

void Em036::OnAnger()
{
    EnemyBase::OnAnger();
    // OnAngerEnd has to set this same rate back to 1, or the boost would outlast the anger.
    SetStateAttackRate(STATE_ATTACK_RATE::CHARACTER, 1.25f);
}

void Em036::OnAngerEnd()
{
    EnemyBase::OnAngerEnd();
    SetStateAttackRate(STATE_ATTACK_RATE::CHARACTER, 1);
}

bool Em036::CheckKnockDown()
{
    return !IsInDown && EnemyBase::CheckKnockDown();
}

void Em036::AddKnockDownGauge(int value, HitInfo& mine, HitInfo& attacker)
{
    // Under the fire barrier only rocks fill the gauge, and the value passed in is ignored.
    if (IsFire() && isBarrier)
    {
        if (!em036_hit::IsRockHit(attacker))
            return;
        const Em036AdjustParam::FireParamSet fire = FireParam();
        // The gauge is split into equal parts per rock: a maximum of 1000 with 4 hit points passes
        // on 250 each time. The lower bound of 1 prevents a division by zero.
        const int hits = std::max(1, IsHardBarrier() ? fire.BarrierHitPointHard : fire.BarrierHitPoint);
        EnemyBase::AddKnockDownGauge(KnockDownGaugeMax / hits, mine, attacker);
        return;
    }
    if (IsWood() && mode == MODE::BERSERK)
        return;
    EnemyBase::AddKnockDownGauge(value, mine, attacker);
}

void Em036::OnKnockDown()
{
    EnemyBase::OnKnockDown();
    if (IsFire())
    {
        ClearFlameBarrier();
        BomberRockDisappearAll(false);
    }
    else if (IsWood())
    {
        StopBerserkMode();
    }
}

bool Em036::ToBigchef()
{
    // The barrier refuses before the base is asked, so none of the base's effects take place.
    if (IsFire() && isBarrier)
        return false;
    const bool result = EnemyBase::ToBigchef();
    // This reaction is what later leads SetDamageReaction to the bigchef state.
    if (result)
        DamageCtrl->SetDamageReaction(em036_hit::REACTION::BIGCHEF, true);
    if (IsWood())
        StopBerserkMode();
    return result;
}
