/*
 * Lets the base handle the hit, then swaps in the attack record that fits the enemy's type.
 */
#include "battle/enemy/act/attack/EmActNormalAttack.h"

#include "battle/character/HitInfo.h"
#include "battle/framework/UnitBase.h"
#include "battle/framework/records/UnitParam.h"

bool EmActNormalAttack::OnAttack(HitInfo& mine, HitInfo& other)
{
    const bool result = CharacterActBase::OnAttack(mine, other);
    const auto attack = mine.AttackParam();
    const int type = Unit->UnitParam->TypeId;
    // Types count from 1, so type 2 takes AttackParamPool[1]; a type outside the pool keeps the
    // plain record.
    if (attack && type >= 1 && type <= std::ssize(attack->AttackParamPool))
        mine.SetAttackParam(attack->AttackParamPool[type - 1]);
    return result;
}

REFLECT(EmActNormalAttack, CharacterActBase);
