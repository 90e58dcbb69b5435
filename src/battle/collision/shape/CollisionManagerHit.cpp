/*
 * Resolves a contact between an acting shape and a receiving one into a probe, damage, a buff or a
 * debuff. The work runs on the touched unit's manager: it filters by side, cache, lists and angle,
 * then raises the handlers of both sides in a fixed order. The caches belong to the receiver and
 * are keyed by the acting shape's UID, so one attack can hit several units but each of them once
 * per timer. Handlers may change the two hit records on the way, which is why several values are
 * read only after an event.
 */
#include "battle/character/CharacterBase.h"
#include "battle/character/DeltaTimeCtrl.h"
#include "battle/character/HitInfo.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/collision/shape/HitRules.h"
#include "battle/framework/MasterDeltaTime.h"
#include "battle/shell/framework/ShlBase.h"

#include <algorithm>
#include <optional>

namespace collision_manager_hit
{
using HitCacheList = std::vector<CollisionHitCache>;

// Cache timers that do not run down.
constexpr float NeverAgain = -1;
// Age leaves timers above LongestRunningTimer alone, so 9999 stays until a cache is cleared or the
// attacker is gone. Keep this value above that limit.
constexpr float UntilNextTurn = 9999;
constexpr float LongestRunningTimer = 9000;

constexpr float ShortestApproach = 1e-4f;
constexpr float ShortestDirection = 0.001f;

// A negative MultiHit gives -1, which survives an unforced clear; 0.5 gives 9999, which does not;
// 12 gives 12, which runs out after 12 units of the attacker's DeltaTime60.
float CacheTimerOf(const AttackParam& attack)
{
    if (attack.MultiHit < 0)
        return NeverAgain;
    return attack.MultiHit < 1 ? UntilNextTurn : attack.MultiHit;
}

bool Remembers(const HitCacheList& cache, uint64_t uid)
{
    return std::ranges::find(cache, uid, &CollisionHitCache::UID) != cache.end();
}

// Removes one entry at most. That is enough because the callbacks look for the UID before they add
// it.
void Forget(HitCacheList& cache, uint64_t uid)
{
    if (const auto entry = std::ranges::find(cache, uid, &CollisionHitCache::UID); entry != cache.end())
        cache.erase(entry);
}

// Unforced clearing spares just the negative timers; entries with 9999 go, so those attacks can
// hit again.
void ClearCache(HitCacheList& cache, bool force)
{
    std::erase_if(cache, [force](const CollisionHitCache& entry) { return force || entry.Timer >= 0; });
}

/// Counts an entry down in its attacker's time and answers whether it is over.
bool Age(CollisionHitCache& entry)
{
    // An entry whose attacker no longer exists is over whatever its timer says, even one that
    // would otherwise never expire.
    if (!entry.AttackerUnit)
        return true;
    if (entry.Timer < 0 || entry.Timer > LongestRunningTimer)
        return false;
    // The attacker's own time is used, so its slow motion or hit stop also stretches the gap
    // between repeated hits.
    entry.Timer -= entry.AttackerUnit->DeltaTime60();
    return entry.Timer <= 0;
}

bool HasAttackRecord(const HitInfo& attacker)
{
    if (!attacker.AttackParam())
        Log::Warning("{} AttackParamが設定されていません。", attacker.CollisionShape->SrcCollisionSequence->Name);
    return static_cast<bool>(attacker.AttackParam());
}

// The attack record must exist, so callers test for it first. FriendHit selects the other pair of
// filters; the two pairs are never combined.
bool SidesAllowHit(const HitInfo& target, const HitInfo& attacker)
{
    const CollisionManager& from = *attacker.CollisionManager;
    const CollisionManager& to = *target.CollisionManager;
    if (attacker.AttackParam()->FriendHit)
        return CollisionManager::CheckFilter(from.FriendHitFilterActive, to.FriendHitFilterPassive);
    return CollisionManager::CheckFilter(from.HitFilterActive, to.HitFilterPassive);
}

/// By how much the other side comes from within the sector of `own`: positive inside, negative outside.
std::optional<float> DepthInSector(const HitInfo& own, const HitInfo& other)
{
    CollisionManager::AngleCheckParam sector;
    // No sector, or two positions on top of each other horizontally, gives no depth, and the
    // caller then lets the hit through.
    if (!CollisionManager::CalcAngleCheckParam(own.Unit->Rotation, own.CollisionPrimitive->SrcCollisionPrimitive.Angle,
                                               sector))
        return std::nullopt;
    Vec3 approach = other.CollisionPrimitive->OldPos0 - own.CollisionPrimitive->Pos0;
    approach.y = 0;
    if (approach.Length() <= ShortestApproach)
        return std::nullopt;
    // For a sector from -45 to 45 degrees Cos is about 0.71: an approach from straight ahead gives
    // 1 - 0.71 = 0.29, one from the side 0 - 0.71 = -0.71.
    return engine::Dot(sector.Middle, approach.Normalized()) - sector.Cos;
}

/// A target's sector is where it can be hit from; an attacker's is its blind spot.
bool SectorsAllowHit(const HitInfo& target, const HitInfo& attacker)
{
    if (attacker.AttackParam()->Orientation == AttackParam::HIT_ORIENTATION::WIDE)
        return true;
    // A missing depth counts as 0, which passes both tests, as does a direction exactly on an
    // edge.
    return DepthInSector(target, attacker).value_or(0) >= 0 && DepthInSector(attacker, target).value_or(0) <= 0;
}

// Weight between the attacker's facing at 0 and the direction outward from the hit centre at 1.
float SpreadOf(const AttackParam& attack)
{
    switch (attack.HitDir)
    {
    case AttackParam::HIT_DIRECTION::BLOW_SPREAD: return 1;
    case AttackParam::HIT_DIRECTION::BLOW_MIDDLE: return attack.HitSpreadRate;
    default: return 0;
    }
}

// Keeps a vector too short to have a direction from being normalized. In SetHitNormals this also
// covers a facing and an outward direction that are opposite and cancel out at a spread of 0.5.
Vec3 DirectionOr(const Vec3& vector, const Vec3& fallback)
{
    return vector.Length() > ShortestDirection ? vector.Normalized() : fallback;
}

void SetHitNormals(HitInfo& target, HitInfo& attacker)
{
    const AttackParam& attack = *attacker.AttackParam();
    const Vec3 facing = attacker.Unit->Rotation * Vec3::Forward;
    const bool isFromShape = attack.HitCenter == AttackParam::HIT_CENTER::COLLISION_CENTER;
    Vec3 outward = target.Unit->Position - (isFromShape ? attacker.CollisionPrimitive->Pos0 : attacker.Unit->Position);
    outward.y = 0;
    const Vec3 knock = DirectionOr(engine::Lerp(facing, DirectionOr(outward, facing), SpreadOf(attack)), facing);

    const float seededRate = target.Unit.As<CharacterBase>() ? target.Unit->RandomRate : 0;
    // The seeded rate maps 0 to 1 onto -1 to 1: with HitAngle 10, HitAngleRandom 20 and a rate of
    // 0.75 the turn is 10 + 0.5 * 20 = 20 degrees. Both normals share this turn, so they stay
    // consistent with each other.
    const Quat turn = Quat::Euler(0, attack.HitAngle + (2 * seededRate - 1) * attack.HitAngleRandom, 0);
    target.HitNormal = turn * knock;
    attacker.HitNormal = turn * -target.OrgNormal;
}

// Accepts a null unit, since a shell's parent is passed in unchecked. Stop and slow use separate
// channels of the unit's time control, so setting the slow does not replace the stop.
void StopUnit(Ref<UnitBase> unit, const HitInfo& attacker)
{
    if (!unit || !unit->DeltaTimeCtrl)
        return;
    const bool ignoreMasterTime =
        attacker.AttackParam()->HitStopMasterDeltaTimeCount != AttackParam::HIT_STOP_MASTER_DELTA_TIME_COUNT::COUNT;
    unit->DeltaTimeCtrl->SetDeltaTimeRate(DeltaTimeCtrl::HIT_STOP_INDIVIDUAL, 0, attacker.HitStopTimer,
                                          ignoreMasterTime);
    if (attacker.HitSlowTimer > 0)
        unit->DeltaTimeCtrl->SetDeltaTimeRate(DeltaTimeCtrl::HIT_SLOW_INDIVIDUAL, attacker.HitSlowSpeed,
                                              attacker.HitSlowTimer, ignoreMasterTime);
}

void StopWorld(const HitInfo& attacker)
{
    MasterDeltaTime::Instance()->SetSlow(0, attacker.HitStopTimer);
    if (attacker.HitSlowTimer > 0)
        MasterDeltaTime::Instance()->SetSlow(attacker.HitSlowSpeed, attacker.HitSlowTimer);
}

// EACH stops both sides, OTHER the target, ME the attacker and WORLD the master clock. HitDelay is
// handed to a target character whatever the type, provided the target has a time control.
void ApplyHitStop(const HitInfo& target, const HitInfo& attacker)
{
    using TYPE = AttackParam::HIT_STOP_DELTA_TYPE;
    const TYPE type = attacker.HitStopDeltaType;
    if (target.Unit->DeltaTimeCtrl)
    {
        if (type == TYPE::EACH || type == TYPE::OTHER)
            StopUnit(target.Unit, attacker);
        else if (type == TYPE::WORLD)
            StopWorld(attacker);
        if (const Ref<CharacterBase> character = target.Unit.As<CharacterBase>())
            character->HitDelay = attacker.HitDelay;
    }

    if (!attacker.Unit->DeltaTimeCtrl || (type != TYPE::EACH && type != TYPE::ME))
        return;
    StopUnit(attacker.Unit, attacker);
    if (const Ref<ShlBase> shell = attacker.Unit.As<ShlBase>(); shell && attacker.AttackParam()->HitStopSyncParent)
        StopUnit(shell->ParentUnit, attacker);
}

/// A shell leaves its own parent and that parent's other shells alone unless its attack says otherwise.
bool IsOwnKin(const HitInfo& target, const HitInfo& attacker)
{
    // An attacker that is not a shell is never kin. LandEffect alone asks this; the damage path
    // relies on filters and lists.
    const Ref<ShlBase> shell = attacker.Unit.As<ShlBase>();
    if (!shell || attacker.AttackParam()->HitSelf)
        return false;
    if (target.Unit.As<CharacterBase>())
        return shell->ParentUnit == target.Unit;
    const Ref<ShlBase> targetShell = target.Unit.As<ShlBase>();
    return targetShell && shell->ParentUnit == targetShell->ParentUnit;
}
} // namespace collision_manager_hit

// Holds references into both managers, so it may live only for the LandEffect call that it is
// built for.
struct CollisionManager::EffectChannel
{
    bool SidesAllow;
    std::vector<CollisionHitCache>& Cache;
    const CollisionHitHandler& OnPreHit;
    const CollisionHitHandler& OnGive;
    const CollisionHitHandler& OnReceive;
};

// Runs on the touched unit's manager, so plain member names mean the receiver and the attacker's
// side is reached through its record.
void CollisionManager::ColliderCallback(HitInfo& target, HitInfo& attacker)
{
    if (!target.CollisionManager->Active || !attacker.CollisionManager->Active)
        return;
    // A shape that attacks never receives, and an attacker in hit stop does nothing.
    const CollisionShapeAsset& receiving = HitRules::AssetOf(*target.CollisionShape);
    if (receiving.Attack() || !receiving.Damage() || attacker.Unit->DeltaTimeSec() <= 0)
        return;

    const CollisionShapeAsset& acting = HitRules::AssetOf(*attacker.CollisionShape);
    // The first matching kind wins: a shape that is both attack and buff is treated as an attack
    // only. An attack without a record falls through to the damage callback, which logs it and
    // stops.
    if (acting.Attack() && attacker.AttackParam() && attacker.AttackParam()->HitCheck)
        ColliderAttackCheckCallback(attacker, target);
    else if (acting.Attack())
        ColliderDamageCallback(target, attacker);
    else if (acting.Buff())
        ColliderBuffCallback(target, attacker);
    else if (acting.Debuff())
        ColliderDebuffCallback(target, attacker);
}

// A probe leaves no cache entry, so it reports again on each contact that passes the tests.
void CollisionManager::ColliderAttackCheckCallback(HitInfo& attacker, HitInfo& target)
{
    if (!collision_manager_hit::SidesAllowHit(target, attacker))
        return;
    if (attacker.AttackParam()->Orientation == AttackParam::HIT_ORIENTATION::DIRECTIONAL)
    {
        // Measures from where the attacking shape was before its move. If it goes from 0 to 2
        // along its facing past a target at 1, the result is 1 and passes; from the new position
        // it would be -1.
        const Vec3 toTarget = target.CollisionPrimitive->Pos0 - attacker.CollisionPrimitive->OldPos0;
        if (engine::Dot(attacker.Unit->Rotation * Vec3::Forward, toTarget) < 0)
            return;
    }
    if (!HitRules::Raise(OnPreHitCheck, target, attacker, true))
        return;
    if (attacker.AttackParam()->HitCheck && !attacker.AttackParam()->Disable &&
        CheckList(attacker.CollisionManager, target.Unit))
        attacker.CollisionManager->AttackCheckHit(attacker, target);
}

void CollisionManager::ColliderDamageCallback(HitInfo& target, HitInfo& attacker)
{
    using namespace collision_manager_hit;
    const uint64_t uid = attacker.CollisionShape->UID;
    // The order matters: the record test guards the later tests, which read the attack record.
    if (!HasAttackRecord(attacker) || !SidesAllowHit(target, attacker) || Remembers(HitCache, uid) ||
        !CheckList(attacker.CollisionManager, target.Unit) || !SectorsAllowHit(target, attacker))
        return;

    const bool isDisabled = attacker.AttackParam()->Disable;
    // Entered before any handler runs. A disabled attack gets timer 0, so the next UpdateCache
    // drops it and the attack can connect once it is enabled.
    HitCache.push_back({uid, isDisabled ? 0 : CacheTimerOf(*attacker.AttackParam()), attacker.Unit});
    if (isDisabled || OnPreHitDamage.IsEmpty())
        return;

    SetHitNormals(target, attacker);
    bool isTaken = HitRules::AllAgree(OnPreHitDamage.Snapshot(), target, attacker);
    if (isTaken)
    {
        // The guard lists can take a guard away but never grant one. This comes after the
        // handlers, so a guard decided by them is also checked.
        target.SetDoGuard(target.DoGuard() && CheckGuardList(attacker.CollisionManager, target.Unit));
        isTaken = DamageHit(target, attacker);
    }
    // A refused hit may try again in a later frame.
    if (!isTaken)
        Forget(HitCache, uid);
    if (attacker.AttackSuccessful)
        ApplyHitStop(target, attacker);
}

// Returns false only when the attacker's OnAttack refuses, which makes the caller forget the hit.
// A hit refused by OnGuard or OnPreDamage still returns true and stays remembered.
bool CollisionManager::DamageHit(HitInfo& target, HitInfo& attacker)
{
    CollisionManager& attacking = *attacker.CollisionManager;
    if (!attacking.AttackHit(attacker, target))
        return false;

    const Ref<ShlBase> shell = attacker.Unit.As<ShlBase>();
    // A shell's hit is credited to its parent. The flags are set before guard and damage are
    // settled, so IsAttackHit also covers hits that do no damage.
    if (const Ref<CharacterBase> character = (shell ? shell->ParentUnit : attacker.Unit).As<CharacterBase>())
    {
        character->IsAttackHit = true;
        character->IsAttackGuarded = target.DoGuard();
    }

    if (target.DoGuard())
    {
        if (!HitRules::Raise(OnGuard, target, attacker))
            return true;
        attacker.AttackSuccessful = attacking.GuardHit(target, attacker);
    }
    else
    {
        // Comes before OnPreDamage, so the handlers that may veto the damage already see what the
        // calculation put in the records.
        HitRules::Raise(OnCalcDamage, target, attacker);
        attacker.AttackSuccessful = RaisePreDamage(target, attacker);
        if (attacker.AttackSuccessful)
            HitRules::Raise(OnDamage, target, attacker);
    }
    HitRules::Raise(attacking.OnAttackResult, attacker, target);
    return true;
}

bool CollisionManager::RaisePreDamage(HitInfo& target, HitInfo& attacker)
{
    auto handlers = OnPreDamage.Snapshot();
    // The receiving unit chooses the order, which matters because each handler sees the changes of
    // those before it.
    if (handlers.size() > 1)
        Unit->OnPreDamageSort(handlers);
    return HitRules::AllAgree(handlers, target, attacker);
}

bool CollisionManager::AttackHit(HitInfo& attacker, HitInfo& target)
{
    return HitRules::AllAgree(OnAttack.Snapshot(), attacker, target);
}

bool CollisionManager::GuardHit(HitInfo& target, HitInfo& attacker)
{
    return HitRules::Raise(OnGuarded, target, attacker);
}

bool CollisionManager::AttackCheckHit(HitInfo& attacker, HitInfo& target)
{
    return HitRules::Raise(OnAttackCheck, attacker, target);
}

void CollisionManager::ColliderBuffCallback(HitInfo& target, HitInfo& attacker)
{
    const CollisionManager& giver = *attacker.CollisionManager;
    LandEffect(
        {CheckFilter(giver.BuffHitFilterActive, BuffHitFilterPassive), BufCache, OnPreHitBuff, giver.OnBuff, OnBuffed},
        target, attacker);
}

void CollisionManager::ColliderDebuffCallback(HitInfo& target, HitInfo& attacker)
{
    const CollisionManager& giver = *attacker.CollisionManager;
    // Shares HitCache with damage, so a UID remembered from a hit also blocks the debuff, and
    // ClearHitCache forgets both.
    LandEffect({CheckFilter(giver.DebuffHitFilterActive, DebuffHitFilterPassive), HitCache, OnPreHitDebuff,
                giver.OnDebuff, OnDebuffed},
               target, attacker);
}

// Unlike damage, an effect is never withdrawn from the cache: its UID is spent even if the target
// has no DamageCtrl or guards. The answer of the pre-hit event is ignored.
void CollisionManager::LandEffect(const EffectChannel& channel, HitInfo& target, HitInfo& attacker)
{
    using namespace collision_manager_hit;
    const uint64_t uid = attacker.CollisionShape->UID;
    if (!channel.SidesAllow || !attacker.AttackParam() || !target.Unit || IsOwnKin(target, attacker) ||
        Remembers(channel.Cache, uid) || !CheckList(attacker.CollisionManager, target.Unit))
        return;

    channel.Cache.push_back({uid, CacheTimerOf(*attacker.AttackParam()), attacker.Unit});
    HitRules::Raise(channel.OnPreHit, target, attacker);
    if (!target.Unit->DamageCtrl)
        return;
    HitRules::Raise(channel.OnGive, attacker, target);
    if (target.DoGuard())
        HitRules::Raise(OnGuard, target, attacker);
    // Asked again instead of using else, because an OnGuard handler can clear the guard and the
    // effect then still lands.
    if (!target.DoGuard())
        HitRules::Raise(channel.OnReceive, target, attacker);
}

// Angles are yaw in degrees, from x to y. False means no restriction, and the caller must then not
// use the sector.
bool CollisionManager::CalcAngleCheckParam(const Quat& baseRotation, const Vec2& angle, AngleCheckParam& param)
{
    param = {};
    if (angle.x == 0 && angle.y == 0)
        return false;

    param.Start = baseRotation * Quat::Euler(0, angle.x, 0) * Vec3::Forward;
    param.End = baseRotation * Quat::Euler(0, angle.y, 0) * Vec3::Forward;
    const Vec3 normal = engine::Cross(param.Start, param.End);
    if (normal.Length() > collision_manager_hit::ShortestDirection)
    {
        const Vec3 bisector = (param.Start + param.End).Normalized();
        // From -135 to 135 degrees the edges' bisector points backward and the cross product
        // downward; flipping it gives a forward Middle and a Cos of about -0.71, which covers the
        // 270 degrees.
        const bool isWiderThanHalfTurn = normal.y < 0;
        param.Middle = isWiderThanHalfTurn ? -bisector : bisector;
        param.Cos = engine::Dot(param.Middle, param.Start);
        return true;
    }

    // Parallel edges make a half turn, or no sector at all.
    if (engine::Dot(param.Start, param.End) >= 0)
        return false;
    // Cos stays 0 from the reset above. From -90 to 90 degrees Start points left, and the cross
    // product with up gives forward.
    param.Middle = engine::Cross(Vec3::Up, param.Start);
    return true;
}

// Takes the attacker's manager, which must exist, and the unit that it wants to touch.
bool CollisionManager::CheckList(Ref<CollisionManager> manager, Ref<UnitBase> unit)
{
    return HitRules::Admits(manager->IgnoreList, manager->ExclusiveList, unit);
}

bool CollisionManager::CheckGuardList(Ref<CollisionManager> manager, Ref<UnitBase> unit)
{
    return HitRules::Admits(manager->GuardIgnoreList, manager->GuardExclusiveList, unit);
}

// Each call takes one step of time off, so a second call in the same frame would shorten the gaps
// between hits.
void CollisionManager::UpdateCache()
{
    for (std::vector<CollisionHitCache>* cache : {&HitCache, &BufCache})
    {
        for (auto entry = cache->begin(); entry != cache->end();)
            entry = collision_manager_hit::Age(*entry) ? cache->erase(entry) : entry + 1;
    }
}

void CollisionManager::ClearHitCache(bool force)
{
    collision_manager_hit::ClearCache(HitCache, force);
}

void CollisionManager::ClearBuffCache(bool force)
{
    collision_manager_hit::ClearCache(BufCache, force);
}

// Lets the attack or debuff with this UID land again on the next contact; an unknown UID changes
// nothing.
void CollisionManager::RemoveHitCache(uint64_t uid)
{
    collision_manager_hit::Forget(HitCache, uid);
}

void CollisionManager::RemoveBufCache(uint64_t uid)
{
    collision_manager_hit::Forget(BufCache, uid);
}
