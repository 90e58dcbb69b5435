#pragma once

#include "battle/framework/UnitBase.h"

#include <algorithm>
#include <cmath>
#include <vector>

/// The search of the monk's hand and anchor skills for the unit in a cone around a direction: the one best aligned
/// with it, or the one nearest to a point of reference.
namespace cone_lock_on
{
enum class ORDER
{
    XDistance, ///< Best aligned first.
    ZDistance, ///< Nearest to the point of reference first.
};

inline Ref<UnitBase> Find(const UnitBase& from, const UnitList& units, ORDER order, Vec3 n, float rangeDegrees,
                          Vec3 changepos)
{
    constexpr float Radians = 0.017453292f;
    constexpr float Apart = 0.1f;
    constexpr float Short = 0.01f;
    const float least = std::cos(rangeDegrees * Radians);
    std::vector<Ref<UnitBase>> candidates;
    for (const Ref<UnitBase>& unit : units)
    {
        const Vec3 v = unit->Position - from.Position;
        if (v.Length() > Apart && engine::Dot(v.Normalized(), n) > least)
            candidates.push_back(unit);
    }
    if (candidates.size() < 2)
        return candidates.empty() ? nullptr : candidates.front();
    const auto alignment = [&](const Ref<UnitBase>& unit) {
        const Vec3 v = unit->Position - from.Position;
        return engine::Dot(v.Length() < Short ? v : v.Normalized(), n);
    };
    if (order == ORDER::XDistance)
        std::ranges::stable_sort(candidates, [&](const auto& a, const auto& b) { return alignment(a) > alignment(b); });
    else if (order == ORDER::ZDistance)
        std::ranges::stable_sort(candidates, [&](const auto& a, const auto& b) {
            return engine::Distance(changepos, a->Position) < engine::Distance(changepos, b->Position);
        });
    return candidates.front();
}
} // namespace cone_lock_on
