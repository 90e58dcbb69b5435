#pragma once

#include "battle/enemy/boss/em019/Em019States.h"
#include "battle/framework/records/AdjustParam.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/Core.h"

class ShlSetup;

/// The spider's tuning: one row per way of appearing, the child that each spider bears, and its ring of fire.
class Em019AdjustParam : public AdjustParam
{
public:
    /// The attacks that a row's cycle may name.
    enum class ATTACK_NAME
    {
        PUNCH,
        SPIDER_CATCH,
        BREATH,
    };

    struct Param
    {
        WaveUnitAppearType AppearType = WaveUnitAppearType::Default;
        int AngerPointBorder = 100;
        int SmashAngerPoint = 7;
        int ChildKilledAngerPoint = 13;
        int ChildBirthNum = 4;
        int MaxChildNum = 4; ///< The web lays eggs while the spider has fewer children than this.
        float ChaseAngle = 25;
        float SmashDamageRate = 2;
        int BombBurnDamageHpRatio = 34; ///< Percent of the bomb's life that a burning hit takes at least.
        bool DefaultCatchSignOff = false;
        bool DefaultBleathSignOff = false;
        bool AngerCatchSignOff = false;
        bool AngerBleathSignOff = false;
        std::vector<ATTACK_NAME> AttackCycle = {ATTACK_NAME::PUNCH, ATTACK_NAME::SPIDER_CATCH, ATTACK_NAME::BREATH};
        int RotateCycleSmashNum = 1;

        std::vector<Em019AttackType> GetAttackCycle() const;
    };

    struct EnemyId
    {
        int ParentId = 0;
        int ChildId = 0;
    };

    /// The most fires that a ring can hold.
    static constexpr size_t MaxFireNum = 16;

    float AvoidAngle = 180;
    std::vector<Param> Params;
    std::vector<EnemyId> EnemyIds;
    Shared<::ShlSetup> FireShlSetup;
    std::vector<Vec3> FireShlPosition;
};
