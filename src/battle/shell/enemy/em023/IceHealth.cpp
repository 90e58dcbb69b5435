/*
 * Wears ice down by magic damage, doubled once and again for a weak element, and reports the break
 * a single time.
 */
#include "battle/shell/enemy/em023/IceHealth.h"

#include "battle/collision/damage/DamageCtrl.h"

void IceHealth::TakeHit(const DamageCtrl& hit)
{
    constexpr float MagicDamageRatio = 2;
    constexpr float WeakDamageRatio = 2;
    // An EveryDamage of 10 costs 20, or 40 on a weak element.
    if (hit.isMagicDamage)
        Wear(hit.EveryDamage * MagicDamageRatio * (hit.isWeakElement ? WeakDamageRatio : 1));
}

bool IceHealth::Breaks()
{
    if (HP > 0 || IsBroken)
        return false;
    HP = 0;
    return IsBroken = true;
}
