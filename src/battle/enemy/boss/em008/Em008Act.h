#pragma once

#include "battle/character/PlayerBase.h"
#include "battle/enemy/boss/BossAct.h"
#include "battle/enemy/boss/em008/Em008.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/fsm/Fsm.h"

using Em008Act = BossAct<Em008>;

namespace em008_act
{
using ATTACK_TYPE = Em008AttackType;
using COMBO_TYPE = Em008ComboType;

inline void SetCombo(Em008& em, COMBO_TYPE combo)
{
    em.SetFsmParameter("ComboType", static_cast<int>(combo));
}

inline int ComboCount(Em008& em)
{
    return em.Fsm->GetIntParameter("ComboCount");
}

/// Issues the attack held in `AttackType`: "ToAttack", then "AttackType".
inline void Issue(Em008& em)
{
    em.SetFsmParameter("ToAttack", true);
    em.SetFsmParameter("AttackType", static_cast<int>(em.AttackType));
}

/// Whether every living targetable player has been struck since the think.
inline bool HasHitEveryPlayer(const Em008& em)
{
    return em.getNotHitPlayerCount() == 0;
}
} // namespace em008_act
