/*
 * Plain tuning data with no logic: a speed range, two frictions and a duration range per reaction,
 * plus the ratio ranges in SpeedRatio. Every number starts at 0 until the record is filled.
 */
#pragma once

#include "battle/framework/records/AdjustParam.h"

/// How fast, how far and how long each damage reaction carries a character.
class DamageCommonParam : public AdjustParam
{
public:
    // Each Min and Max pair bounds a range, and nothing here checks their order.
    struct DAMAGE_PARAM
    {
        float SpeedMin = 0;
        float SpeedMax = 0;
        float BlowFriction = 0;
        float DownFriction = 0;
        float DurationMin = 0;
        float DurationMax = 0;
    };

    struct RANDOM_SPEED_RATIO
    {
        float RatioMin = 0;
        float RatioMax = 0;
    };

    struct RandomSpeedRatio
    {
        RANDOM_SPEED_RATIO WallBlown;
        RANDOM_SPEED_RATIO Other;
        RANDOM_SPEED_RATIO Damage;
    };

    DAMAGE_PARAM NoReaction;
    DAMAGE_PARAM Shrink;
    DAMAGE_PARAM BodyBlown;
    DAMAGE_PARAM PressBlown;
    DAMAGE_PARAM GroundBlown;
    DAMAGE_PARAM RollingBlown;
    DAMAGE_PARAM HeadBlown;
    DAMAGE_PARAM WallBlown;
    DAMAGE_PARAM Kirimomi;
    DAMAGE_PARAM MiddleBlown;
    DAMAGE_PARAM DrillBlown;
    DAMAGE_PARAM SpinBlown;
    DAMAGE_PARAM DownBlown;
    // Three reactions have a second set here, so changing the ordinary one leaves these as they
    // are.
    DAMAGE_PARAM BossShrink;
    DAMAGE_PARAM BossBodyBlown;
    DAMAGE_PARAM BossRollingBlown;
    RandomSpeedRatio SpeedRatio;
};
