#pragma once

#include "battle/enemy/boss/BossAct.h"
#include "battle/enemy/boss/em018/Em018.h"

using Em018Act = BossAct<Em018>;

namespace em018_act
{
/// The players within `reach` in any direction, in the battle's order.
inline std::vector<Ref<PlayerBase>> PlayersNear(const CharacterActBase& act, float reach = 4)
{
    return act.FindPlayers(180, 0, reach, 0);
}
} // namespace em018_act
