// How the spider takes hits: its dodge while it lies in wait, the smashes that move its cycle on and anger it, and
// the state that each reaction leads to.
#include "battle/character/HitInfo.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionShape.h"
#include "battle/enemy/boss/em019/Em019.h"
#include "battle/enemy/family/em034/Em034.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"

namespace em019_hit
{
using REACTION = AttackParam::DAMAGE_REACTION;

// A smash is known by its attack name alone; a hit without attack parameters doesn't count as one.
bool IsSmash(const HitInfo& attacker)
{
    return attacker.AttackParam() && attacker.AttackParam()->AttackName == "smash";
}
} // namespace em019_hit

bool Em019::OnAttack(HitInfo& mine, HitInfo& other)
{
    // Its blows pass over its own children: the base class never hears of such a hit.
    if (other.Unit.As<Em034>())
        return false;
    return EnemyBase::OnAttack(mine, other);
}

bool Em019::OnPreDamage(HitInfo& mine, HitInfo& other)
{
    const bool result = CharacterBase::OnPreDamage(mine, other);
    if (!em019_hit::IsSmash(other))
    {
        Avoiding = false;
    }
    else if (Avoiding)
    {
        // A smash during the dodge is the punished case: at a rate of 2, damage of 10 becomes 20.
        // Without a tuning row the rate is 1. Adding BlownMax fills the blow gauge in a single
        // hit.
        DamageCtrl->EveryDamage *= AdjustParam ? AdjustParam->SmashDamageRate : 1;
        DamageCtrl->Blown += DamageCtrl->BlownMax;
    }
    return result;
}

bool Em019::OnDamage(HitInfo& mine, HitInfo& other)
{
    // A hit the base class refuses neither angers the spider nor moves its cycle on.
    if (!EnemyBase::OnDamage(mine, other))
        return false;
    if (em019_hit::IsSmash(other))
    {
        AngerPoint += SmashAngerPoint;
        ++CycleSmashCount;
        // At least 1, since the remainder below would otherwise divide by zero. With a value of 2,
        // the first smash leaves the count at 1 and the second rotates the cycle and resets it.
        const int rotateEvery = AdjustParam ? std::max(AdjustParam->RotateCycleSmashNum, 1) : 1;
        if (CycleSmashCount % rotateEvery == 0)
        {
            RotateAttackCycle();
            CycleSmashCount = 0;
        }
    }
    StopEyeVfx();
    return true;
}

bool Em019::OnNoReaction(HitInfo& mine, HitInfo& other)
{
    return BossNoReactionCrying(mine, other, toStun);
}

bool Em019::OnShrink(HitInfo& mine, HitInfo& other)
{
    // The result is both returned and remembered; SetDamageReaction later reads this flag and its
    // siblings to choose the state, then clears them.
    return toShrink = BossShrink(mine, other);
}

bool Em019::OnBlown(HitInfo& mine, HitInfo& other)
{
    return toBlown = BossBlown(mine, other, true);
}

bool Em019::OnKnockDownDamage(HitInfo& mine, HitInfo& other)
{
    // The silk goes whatever BossKnockDown answers.
    StopSignVfx();
    return toDown = BossKnockDown(mine, other);
}

bool Em019::OnBurningDamage(HitInfo& mine, HitInfo& other)
{
    return BossBurning(mine, other);
}

bool Em019::OnFreezeDamage(HitInfo& mine, HitInfo& other)
{
    return BossFreeze(mine, other);
}

void Em019::OnStun(int turnNum)
{
    EnemyBase::OnStun(turnNum);
    toStun = true;
}

bool Em019::CheckKnockDown()
{
    // A spider already down can't be knocked down again; the base check isn't even run then.
    return !IsInDown && EnemyBase::CheckKnockDown();
}

bool Em019::ToBigchef()
{
    // If the base class refuses the change, the reaction and the down flag stay as they were.
    if (!EnemyBase::ToBigchef())
        return false;
    DamageCtrl->SetDamageReaction(em019_hit::REACTION::BIGCHEF, true);
    SetIsInDown(false);
    return true;
}

void Em019::OnBigchef()
{
    EnemyBase::OnBigchef();
    StopSignVfx();
    StopEyeVfx();
}

void Em019::OffBigchef()
{
    UnitBase::OffBigchef();
    // Brings back the eyes that OnBigchef put out, but not the silk of a sign.
    SetEyeVfx();
}

void Em019::SetDamageReaction()
{
    using em019_hit::REACTION;
    using enum Em019State;
    const REACTION reaction = DamageCtrl->DamageReaction;
    const bool isWeak = reaction == REACTION::WEAK || reaction == REACTION::WEAK_ELEMENT;
    // Copied out before the flags are cleared below, as the sign branches still need to know about
    // the stun.
    const bool wasStunned = toStun;
    const bool isHit = toShrink || toBlown || toStun || isWeak;
    const bool isFelled = toDown;
    // Cleared before the shift so that this hit can't colour the next reaction.
    toShrink = toBlown = toStun = toDown = false;
    // Stays empty outside the two sign waits. During the catch wait a shrink leads to
    // dm_catch_sign, a stun to dm_heavy.
    std::optional<Em019State> signHit;
    if (IsCatchSignLoop())
        signHit = wasStunned ? dm_heavy : dm_catch_sign;
    else if (IsBreathSignLoop())
        signHit = wasStunned ? dm_heavy : dm_breath_sign;
    ShiftToGroundBossHit<Em019State>(reaction, isHit, isFelled, signHit, [this](Em019State state) { Shift(state); });
}

// Dodging ------------------------------------------------------------------------------------------------------------

bool Em019::CheckAvoid(HitInfo& mine, HitInfo& other)
{
    // More than a question: when it returns true the spider has already been shifted to a dodge
    // state. Callers then refuse the hit.
    if (IsFreeze() || IsBigchef() || IsInDown || IsDead)
        return false;
    // A smash can't be dodged, and neither can a blow from outside AvoidAngle.
    if (em019_hit::IsSmash(other) || !CheckCanGuardByAngle(mine, other, AvoidAngle))
        return false;
    other.HitResult &= HitInfo::FAIL;
    OnPreAvoid(other);
    return true;
}

void Em019::OnPreAvoid(HitInfo& attacker)
{
    const bool fromCollision = attacker.AttackParam() &&
                               attacker.AttackParam()->GuardType == AttackParam::GUARD_TYPE::COLLISION_CENTER &&
                               attacker.CollisionPrimitive;
    // An attack that is guarded by its collision centre counts as coming from its shape, others
    // from the attacking unit.
    Vec3 source = attacker.Unit ? attacker.Unit->Position : Position;
    if (fromCollision)
        source = attacker.CollisionPrimitive->Pos0;
    const Vec3 toAttacker = (source - Position).Normalized();
    const Vec3 facing = MathExt::GetAxisZ(Rotation);
    // Picks the side away from the blow. Facing (0, 0, 1) with the attacker at (1, 0, 0), the
    // cross product's y is 1, so the facing is turned by -90 degrees to (-1, 0, 0). A blow from
    // dead ahead gives 0 and takes the same turn.
    AvoidDir =
        engine::Cross(facing, toAttacker).y < 0 ? Quat::Euler(0, 90, 0) * facing : Quat::Euler(0, -90, 0) * facing;
    using enum Em019State;
    // Each sign has its own dodge state, so the flow can tell which wait was broken off.
    if (IsCatchSignLoop())
        Shift(avoid_catch);
    else if (IsBreathSignLoop())
        Shift(avoid_breath);
    else
        Shift(avoid);
}
