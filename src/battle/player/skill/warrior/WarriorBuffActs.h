#pragma once

#include "battle/player/tuning/SkillAdjustParam.h"

/// War Cry's values for each skill level; the enemy's own war cry reads the same sets.
class WarCryAdjustParam : public SkillAdjustParam
{
public:
    struct Param
    {
        float PowerUpRate = 0; ///< Damage-up for the user, in per cent.
        int Turn = 1;          ///< The damage-up is reserved for one turn more than this.
        int StunValue = 0;     ///< Stun for each unit the legendary cry reaches.
    };

    Param lv1, lv2, lv3, lv4;
};

/// The legendary Back Slash's defence-down, for each skill level.
class BackSlashAdjustParam : public SkillAdjustParam
{
public:
    struct Param
    {
        int DefDownRate = 0; ///< In per cent; 0 lays none.
        int Trun = 0;
    };

    Param lv1, lv2, lv3, lv4;
};

/// The damage-up that Blood Sucker gives after a kill, for each skill level.
class BloodSuckerAdjustParam : public SkillAdjustParam
{
public:
    struct Param
    {
        int DamageUpRate = 0; ///< Per ten thousand.
        int Trun = 0;
    };

    Param lv1, lv2, lv3, lv4;
};

/// How much of the damage the legendary Full Metal Blow lets through until its user's turn ends.
class FullMetalBlowAdjustParam : public SkillAdjustParam
{
public:
    float DefDamageCutRatio = 0.1f;
};

/// The set of a per-level record for the level, or none outside levels 1 to 4.
template <class RECORD>
const typename RECORD::Param* LevelParam(const RECORD& record, int level)
{
    switch (level)
    {
    case 1: return &record.lv1;
    case 2: return &record.lv2;
    case 3: return &record.lv3;
    case 4: return &record.lv4;
    default: return nullptr;
    }
}
