#pragma once

#include "battle/character/PlayerBase.h"
#include "battle/enemy/boss/BossAct.h"
#include "battle/enemy/boss/em004/Em004.h"

using Em004Act = BossAct<Em004>;

namespace em004_act
{
/// The bands in which the dragon's bite and tail reach a player.
enum class CHECK_DIRECTION
{
    FRONT,
    BACK,
};

/// The nearest living targetable player, or none when nobody can be targeted.
inline Ref<PlayerBase> Nearest(const CharacterActBase& act)
{
    return act.FindNearestPlayer().As<PlayerBase>();
}

/// The last player who hurt the dragon while it counters, when alive; else the nearest.
inline Ref<UnitBase> LastAttackerOrNearest(const Em004& em, const CharacterActBase& act)
{
    const Ref<UnitBase> last = em.GetLastAttackedPlayer();
    return last && !last->IsDead ? last : Ref<UnitBase>(Nearest(act));
}
} // namespace em004_act
