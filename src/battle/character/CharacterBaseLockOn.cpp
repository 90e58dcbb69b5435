/*
 * Chooses targets for a character: it gathers units, keeps those inside a cone around an axis and
 * ranks them by angle or distance. The queries built on InCone and Sort differ in the unit list
 * they start from and in what else they discard. AdjustToLockOnTargetAutomaticMode picks no unit
 * but bends the flick direction towards the targets, and GetTargetInAngle filters and sorts by its
 * own rule.
 */
#include "battle/character/CharacterBase.h"

#include "battle/framework/GameMain.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlClip.h"

#include <algorithm>
#include <cmath>

namespace character_lock_on
{
/// Units nearer than this have no useful direction.
constexpr float MinDistance = 0.1f;
// Equals 0.5 to the fifth power, the pull of a target halfway between the inner and the outer cone
// in AdjustToLockOnTargetAutomaticMode.
constexpr float OwnDirectionWeight = 1.0f / 32;
constexpr float InAngleCosine = 0.866f;
constexpr float AlignmentGrain = 100;

float Cosine(float degrees)
{
    return std::cos(degrees * engine::DegToRad);
}

float Alignment(const UnitBase& from, const Ref<UnitBase>& unit, Vec3 axis)
{
    return engine::Dot(axis, (unit->Position - from.Position).Normalized());
}

// The axis must have unit length, since its dot product is compared with a cosine. The distance
// test comes first, so no direction is taken to a unit at the same spot.
UnitList InCone(const UnitBase& from, UnitList units, Vec3 axis, float halfAngle)
{
    std::erase_if(units, [&](const Ref<UnitBase>& unit) {
        return engine::Distance(unit->Position, from.Position) <= MinDistance ||
               Alignment(from, unit, axis) <= Cosine(halfAngle);
    });
    return units;
}

// XDistance ranks by angle, best aligned first because of the minus sign; other types put the
// nearest first. Ties keep their incoming order.
void Sort(const UnitBase& from, UnitList& units, CharacterBase::LockOnType type, Vec3 axis)
{
    std::ranges::stable_sort(units, {}, [&](const Ref<UnitBase>& unit) {
        return type == CharacterBase::LockOnType::XDistance ? -Alignment(from, unit, axis)
                                                            : engine::Distance(unit->Position, from.Position);
    });
}
} // namespace character_lock_on

Ref<UnitBase> CharacterBase::GetLockOnTargetUnit(LockOnType type, Vec3 flickDir, float range)
{
    UnitList candidates = character_lock_on::InCone(*this, TargetableEnemyUnits(), flickDir, range);
    character_lock_on::Sort(*this, candidates, type, flickDir);
    return candidates.empty() ? nullptr : candidates.front();
}

UnitList CharacterBase::GetLockOnTargetUnitList(LockOnType type, Vec3 flickDir, float range, float dist,
                                                bool targetDeadUnit)
{
    UnitList candidates = character_lock_on::InCone(*this, GameMain::Instance()->Enemies(), flickDir, range);
    std::erase_if(candidates, [&](const Ref<UnitBase>& unit) {
        // A dist of 0 or less means no distance limit.
        return (unit->IsDead && !targetDeadUnit) || (dist > 0 && engine::Distance(unit->Position, Position) > dist);
    });
    character_lock_on::Sort(*this, candidates, type, flickDir);
    return candidates;
}

bool CharacterBase::AdjustToLockOnTargetAutomaticMode(Vec3& flickDir, float rangeMin, float rangeMax) const
{
    using namespace character_lock_on;
    const Vec3 aim = flickDir.Normalized();
    const UnitList targets = InCone(*this, GameMain::Instance()->HomingTargets(), aim, rangeMax);

    // A target pulls with full weight inside the inner cone; beyond it the pull falls off as the fifth power.
    Vec3 sum = aim * OwnDirectionWeight;
    for (const Ref<UnitBase>& unit : targets)
    {
        const float angle = std::acos(std::min(Alignment(*this, unit, aim), 1.0f)) * engine::RadToDeg;
        const float excess = angle - rangeMin;
        // With rangeMin 10, rangeMax 50 and a target at 30, excess is 20 and nearness 0.5, so the
        // target weighs 1/32, as much as the aim itself.
        const float nearness = excess > 0 ? engine::Lerp(1.0f, 0.0f, excess / (rangeMax - rangeMin)) : 1;
        sum += (unit->Position - Position).Normalized() * std::pow(nearness, 5.0f);
    }

    if (sum.Length() > 0.01f)
        flickDir = sum.Normalized() * flickDir.Length();
    return !targets.empty();
}

void CharacterBase::ShlLockOn(const ShlClipList& shells, const UnitList& targets, float range, bool isConvergence) const
{
    UnitList candidates = character_lock_on::InCone(*this, targets, Forward(), range);
    character_lock_on::Sort(*this, candidates, LockOnType::XDistance, Forward());

    for (size_t i = 0; i < shells.size(); ++i)
    {
        // Shells take the candidates in turn, best aligned first: five shells and two targets give
        // 0, 1, 0, 1, 0. With isConvergence they share the first, and with no candidate the target
        // is cleared.
        if (const Ref<ShlBase> shell = shells[i]->ShlBase)
            shell->SetTargetUnit(candidates.empty() ? nullptr : candidates[isConvergence ? 0 : i % candidates.size()]);
    }
}

UnitList CharacterBase::GetTargetInAngle(Vec3 dir)
{
    using namespace character_lock_on;

    // Alignments within one grain count as equal, which is no strict order: hence an insertion sort.
    UnitList sorted;
    // In an arena the other side's characters are foes too.
    for (const Ref<UnitBase>& unit : EnemyUnits())
    {
        const float alignment = Alignment(*this, unit, dir);
        if (unit->IsDead || alignment <= InAngleCosine)
            continue;

        auto place = sorted.end();
        // Of 0.900, 0.908 and 0.916 each neighbouring pair counts as equal, yet the last beats the
        // first; a standard sort must not be given such a comparison.
        while (place != sorted.begin() &&
               engine::ToInt((alignment - Alignment(*this, place[-1], dir)) * AlignmentGrain) > 0)
            --place;
        sorted.insert(place, unit);
    }
    return sorted;
}
