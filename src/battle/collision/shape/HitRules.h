#pragma once

#include "battle/collision/shape/CollisionManager.h"

#include <algorithm>
#include <vector>

/// Small rules that hits and pushes share.
namespace HitRules
{
/// Calls every handler; the last one's answer counts, and without any the answer is `unanswered`.
inline bool Raise(const CollisionHitHandler& handlers, HitInfo& first, HitInfo& second, bool unanswered = false)
{
    bool answer = unanswered;
    for (const auto& handler : handlers.Snapshot())
        answer = handler(first, second);
    return answer;
}

/// Calls every handler, also after a refusal, and answers whether all agreed.
template <class HandlerList>
bool AllAgree(const HandlerList& handlers, HitInfo& first, HitInfo& second)
{
    bool agreed = true;
    for (const auto& handler : handlers)
        agreed = handler(first, second) && agreed;
    return agreed;
}

/// A unit passes when it is not ignored and, if there is an exclusive list, is on it.
inline bool Admits(const std::vector<Ref<UnitBase>>& ignored, const std::vector<Ref<UnitBase>>& exclusive,
                   Ref<UnitBase> unit)
{
    return std::ranges::find(ignored, unit) == ignored.end() &&
           (exclusive.empty() || std::ranges::find(exclusive, unit) != exclusive.end());
}

inline const CollisionShapeAsset& AssetOf(const CollisionShape& shape)
{
    return *shape.SrcCollisionShapeAsset;
}
} // namespace HitRules
