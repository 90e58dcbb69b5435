/*
 * Turns hits on this boss into state changes in two stages. While hits land, the shrink, blown,
 * knock-down and stun callbacks leave their outcome in flags; SetDamageReaction then reads those
 * flags with the damage reaction, clears them and shifts to one state at most. A hit therefore
 * shows no flinch until SetDamageReaction has run. Posture (flying, down, dying) and an attack
 * being announced both bend the choice of state. The rest adapts the knock-down gauge, the
 * clean-up on freeze and knock-down, and the effect clips to this boss.
 */
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/boss/em016/Em016.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/presentation/sequence/VfxSequence.h"

namespace em016_hit
{
using REACTION = AttackParam::DAMAGE_REACTION;
using enum Em016State;

/// The flinch that keeps an announced attack announced.
std::optional<Em016State> SignFlinchOf(Em016State state, bool isBlown)
{
    // The flinch states are listed beside the sign, so a second hit during the flinch still counts
    // as a hit on the announcement. A blow that arrives in dm_sp01_sign gives dm_heavy_fly, and a
    // lighter hit after that gives dm_sp01_sign again.
    if (state == sp01_sign_l || state == dm_heavy_fly || state == dm_sp01_sign)
        return isBlown ? dm_heavy_fly : dm_sp01_sign;
    // This sign and the next have a single flinch, so isBlown makes no difference to them.
    if (state == sp02_sign_l || state == dm_sp02_sign)
        return dm_sp02_sign;
    if (state == sp03_sign_l || state == dm_sp03_sign)
        return dm_sp03_sign;
    // An empty result sends the caller on to its stun and default reactions.
    return std::nullopt;
}

bool HasElementEffects(Em016State state)
{
    return state == sp01_sign_l || state == sp02_sign_l || state == sp01_atk_l || state == sp02_atk;
}
} // namespace em016_hit

bool Em016::OnDamage(HitInfo& mine, HitInfo& other)
{
    const bool result = EnemyBase::OnDamage(mine, other);
    // Damage goes into the history unless the reaction is BODY_BLOWN. The reaction is read after
    // the base call, so a change made there counts. Hits whose unit does not resolve to a player
    // are not recorded.
    if (DamageCtrl->DamageReaction != em016_hit::REACTION::BODY_BLOWN)
    {
        if (const Ref<PlayerBase> player = DamageHistory::getAsPlayer(other.Unit))
            damageHistory.addDamageList({player, mine.DamageValue});
    }
    return result;
}

bool Em016::OnNoReaction(HitInfo& mine, HitInfo& other)
{
    return BossNoReaction(mine, other, toStun);
}

bool Em016::OnShrink(HitInfo& mine, HitInfo& other)
{
    // The answer is returned and also kept for SetDamageReaction, as in OnBlown and
    // OnKnockDownDamage.
    return toShrink = BossShrink(mine, other);
}

bool Em016::OnBlown(HitInfo& mine, HitInfo& other)
{
    return toBlown = BossBlown(mine, other, false);
}

bool Em016::OnKnockDownDamage(HitInfo& mine, HitInfo& other)
{
    if (!IsKnockDown || IsInDown)
        return false;
    EnemyBase::OnKnockDownDamage(mine, other);
    return toDown = DefaultKnockDown(mine, other);
}

bool Em016::OnBurningDamage(HitInfo& mine, HitInfo& other)
{
    CharacterBase::OnBurningDamage(mine, other);
    return DefaultBurning(mine, other);
}

bool Em016::OnFreezeDamage(HitInfo& mine, HitInfo& other)
{
    EnemyBase::OnFreezeDamage(mine, other);
    return DefaultFreeze(mine, other);
}

void Em016::OnStun(int turnNum)
{
    EnemyBase::OnStun(turnNum);
    // A stun changes no state here; it waits in the flag until SetDamageReaction weighs it against
    // the other reactions.
    toStun = true;
}

// The order of the branches is the priority: death, knock-down, freeze, trap, then staggers. Among
// staggers, lying down comes before bigchef, then an announced attack, then a stun, then the plain
// reaction.
void Em016::SetDamageReaction()
{
    using em016_hit::REACTION;
    using enum Em016State;
    const REACTION reaction = DamageCtrl->DamageReaction;
    const bool isStunned = toStun;
    const bool isBlown = toBlown;
    const bool isFelled = toDown;
    // WEAK and WEAK_ELEMENT raise no flag in these callbacks, so they are recognised by the
    // reaction itself.
    const bool isStaggered =
        toShrink || toBlown || toStun || reaction == REACTION::WEAK || reaction == REACTION::WEAK_ELEMENT;
    // The flags are cleared before any branch can return, which is why copies were taken above.
    // Otherwise a flag left by one pass would stagger the boss again in the next.
    toShrink = toBlown = toDown = toStun = false;

    if (IsDead)
    {
        ClearEverything();
        // Flying is tested before lying down, so a boss for which both hold falls to its death.
        // Once it is dying, a hit can do no more than bounce it, and then only if it staggers.
        if (!IsInDieState)
            Shift(IsFlying ? fall_to_die : IsInDown ? getup_to_die : dead);
        else if (isStaggered)
            Shift(dead_bound);
        return;
    }
    if (isFelled)
    {
        // A knock-down puts every fire out.
        ClearEverything();
        if (IsInDown)
            Shift(dm_bound);
        else
            setDefaultReaction(true);
    }
    else if (reaction == REACTION::FREEZE)
        Shift(IsFlying ? freeze_fall : freeze);
    else if (reaction == REACTION::TRAP)
        Shift(IsInDown ? dm_bound : trap);
    else if (!isStaggered)
    {
        // This is reached when nothing staggered the boss in the same pass; a stagger takes
        // precedence over the reaction that ToBigchef sets.
        if (reaction == REACTION::BIGCHEF)
            Shift(bigchef);
    }
    else if (IsInDown)
        Shift(dm_bound);
    else if (IsBigchef())
        Shift(dm_f);
    else if (const auto flinch = em016_hit::SignFlinchOf(State(), isBlown))
        Shift(isStunned ? dm_blow_head : *flinch);
    else if (isStunned)
        setStunReaction();
    else
        setDefaultReaction(false);
}

// The parameter tells whether a knock-down reaction is to leave the boss lying: true from the
// felled branch, false from an ordinary stagger.
void Em016::setDefaultReaction(bool down)
{
    using em016_hit::REACTION;
    using enum Em016State;
    const REACTION reaction = DamageCtrl->DamageReaction;
    const bool isKnockDown = reaction == REACTION::HEAD_KNOCKDOWN || reaction == REACTION::ROLLING_KNOCKDOWN;
    // In the air both knock-downs become a fall, and IsFlying is dropped so that later hits pick
    // ground states. A rolling knock-down always ends lying; a head knock-down does so only when
    // down is true.
    if (isKnockDown && IsFlying)
    {
        IsFlying = false;
        SetIsInDown(reaction == REACTION::ROLLING_KNOCKDOWN || down);
        Shift(dm_fall);
        return;
    }
    switch (reaction)
    {
    case REACTION::SHRINK: Shift(IsFlying ? dm_heavy_fly : dm_f); break;
    case REACTION::BODY_BLOWN:
    case REACTION::WEAK:
    case REACTION::WEAK_ELEMENT: Shift(IsFlying ? dm_heavy_fly : dm_heavy); break;
    case REACTION::HEAD_KNOCKDOWN:
    case REACTION::ROLLING_KNOCKDOWN:
        SetIsInDown(down);
        Shift(reaction == REACTION::HEAD_KNOCKDOWN ? dm_blow_head : dm_blow_roll_s);
        break;
    // Other reactions leave the current state running.
    default: break;
    }
}

void Em016::setStunReaction()
{
    Shift(IsFlying ? Em016State::dm_fall : Em016State::dm_blow_head);
}

bool Em016::ToBigchef()
{
    if (!EnemyBase::ToBigchef())
        return false;
    // The reaction is overwritten once the base has agreed, because SetDamageReaction looks for
    // BIGCHEF there to make the shift.
    DamageCtrl->SetDamageReaction(em016_hit::REACTION::BIGCHEF, true);
    return true;
}

void Em016::AddKnockDownGauge(int value, HitInfo& mine, HitInfo& attacker)
{
    constexpr int FlyingArrowFactor = 3;
    // For a value of 10, an arrow adds 30 in flight and 10 on the ground, while other hits add 10
    // in flight and 0 on the ground. The base is called even for a gain of 0.
    const int gain =
        IsFlying ? (mine.IsArrowDamage ? FlyingArrowFactor * value : value) : (mine.IsArrowDamage ? value : 0);
    EnemyBase::AddKnockDownGauge(gain, mine, attacker);
}

bool Em016::CheckKnockDown()
{
    return !IsInDown && EnemyBase::CheckKnockDown();
}

void Em016::OnFreezeSync()
{
    EnemyBase::OnFreezeSync();
    ClearVfxTarget();
}

void Em016::OnKnockDownSync()
{
    EnemyBase::OnKnockDownSync();
    ClearVfxTarget();
}

void Em016::OnCreateVfx(const VfxClipList& clips)
{
    EnemyBase::OnCreateVfx(clips);
    // With a single clip there is no second variant to choose from, and dropping index 0 would
    // take away the one effect there is.
    if (!em016_hit::HasElementEffects(State()) || clips.size() <= 1)
        return;
    // The clips come fire first, then light; a boss of either element drops the other's.
    const ElementID::ELEMENT element = GetElementType();
    // A boss of any other element drops nothing and keeps both variants.
    if (element == ElementID::ELEMENT::LIGHT)
        VfxClip::DropVariant(clips, 0);
    else if (element == ElementID::ELEMENT::FIRE)
        VfxClip::DropVariant(clips, 1);
}
