#pragma once

#include "battle/enemy/framework/OrdinaryEnemy.h"
#include "battle/player/skill/warrior/WarriorBuffActs.h"

/// The giant's tuning: its war cries, its berserker stages, its full metal impact and its cyclone.
class Em002_40AdjustParam : public SkillAdjustParam
{
public:
    struct WarCryParam
    {
        WarCryAdjustParam::Param Lv1, Lv2, Lv3, Lv4;
    };

    struct BerserkerParamTurn
    {
        float AtkDamageUpRate = 100; ///< Per cent.
        float DefDamageUpRate = 100; ///< Per cent.
    };

    struct BerserkerParam
    {
        BerserkerParamTurn Turn1, Turn2, Turn3;
    };

    struct FullMetalImpactParam
    {
        int AttackSetCount = 3;
        float MoveDistance = 0.015f;
    };

    struct CycloneParam
    {
        float LoopTime = 120; ///< Frames.
        float VacuumRange = 20;
        float VacuumPower = 0.1f;
    };

    WarCryParam Warcry;
    BerserkerParam berserker;
    FullMetalImpactParam Fullmetalimpact;
    CycloneParam Cyclone;
};

/// The giant: a large enemy that steps through a pattern of warrior skills chosen by its hit points.
class Em002 : public OrdinaryEnemy
{
public:
    /// Its tuning record, when its set-up has one of this class.
    Shared<Em002_40AdjustParam> Tuning() const;
};
