/*
 * Turns the attack names of a tuning row into the attack types the spider acts on, and registers
 * the tuning types and their fields for reflection.
 */
#include "battle/enemy/boss/em019/Em019AdjustParam.h"

#include "battle/shell/framework/ShlSetup.h"

// Order and repeats are kept and an empty cycle stays empty. The default row gives PUNCH,
// SPIDER_CATCH, BREATH, that is 100, 200, 300.
std::vector<Em019AttackType> Em019AdjustParam::Param::GetAttackCycle() const
{
    std::vector<Em019AttackType> cycle;
    for (const ATTACK_NAME name : AttackCycle)
    {
        // There is no default case, so a name added to the enum needs a line here or it drops out
        // of the cycle.
        switch (name)
        {
        case ATTACK_NAME::PUNCH: cycle.push_back(Em019AttackType::PUNCH); break;
        case ATTACK_NAME::SPIDER_CATCH: cycle.push_back(Em019AttackType::SPIDER_CATCH); break;
        case ATTACK_NAME::BREATH: cycle.push_back(Em019AttackType::BREATH); break;
        }
    }
    return cycle;
}

REFLECT_ENUM(Em019AdjustParam::ATTACK_NAME, PUNCH, SPIDER_CATCH, BREATH);
REFLECT(Em019AdjustParam::Param, void,
        FIELDS(AppearType, AngerPointBorder, SmashAngerPoint, ChildKilledAngerPoint, ChildBirthNum, MaxChildNum,
               ChaseAngle, SmashDamageRate, BombBurnDamageHpRatio, DefaultCatchSignOff, DefaultBleathSignOff,
               AngerCatchSignOff, AngerBleathSignOff, AttackCycle, RotateCycleSmashNum));
REFLECT(Em019AdjustParam::EnemyId, void, FIELDS(ParentId, ChildId));
REFLECT(Em019AdjustParam, AdjustParam, FIELDS(AvoidAngle, Params, EnemyIds, FireShlSetup, FireShlPosition));
