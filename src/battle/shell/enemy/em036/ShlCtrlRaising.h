#pragma once

#include "engine/object/Ref.h"

#include <algorithm>
#include <vector>

/// What the mushroom and bomber-rock controllers do alike when a player turn comes round.
namespace shl_ctrl_raising
{
/// Lets each object still standing take its step for the player turn.
template <class Object>
void RaiseEach(const std::vector<Ref<Object>>& list)
{
    for (const Ref<Object>& object : list)
    {
        if (object)
            object->OnPlayerTurnBeforeEvent();
    }
}

/// Whether any object is still busy with that step.
template <class Object>
bool AnyBusy(const std::vector<Ref<Object>>& list)
{
    return std::ranges::any_of(list, [](const Ref<Object>& object) { return object && object->Busy(); });
}
} // namespace shl_ctrl_raising
