#pragma once

#include "battle/player/tuning/SkillAdjustParam.h"

/// How wide, how strong and how long an element circle guards, at each skill level. One record serves all four.
class CutCircleAdjustParam : public SkillAdjustParam
{
public:
    struct Param
    {
        float Radius = 4;
        float DamageCutRate = 20; ///< In per cent.
        int Turn = 2;
    };

    Param Lv1;
    Param Lv2;
    Param Lv3;
    Param Lv4;

    /// The entry of a level from 1 to 4; none for another.
    const Param* ForLevel(int level) const;
};

/// The dandelion's guard box, cut and weight, at each skill level.
class DandelionAdjustParam : public SkillAdjustParam
{
public:
    struct Param
    {
        float x = 1.5f; ///< The size of the dandelion's look.
        float y = 1.5f;
        float z = 1;
        float DamageCutRate = 50;       ///< In per cent.
        float OwnerPushWeightRate = 15; ///< How much heavier the knight is to push while it stands.
        int Turn = 1;
    };

    Param Lv1;
    Param Lv2;
    Param Lv3;
    Param Lv4;

    const Param* ForLevel(int level) const;
};

/// How far the sacrifice reaches, how much of the damage it takes over its sharers do not feel, and for how many of
/// its owner's turns it lasts.
class GiseiAdjustParam : public SkillAdjustParam
{
public:
    float Radius = 0;
    float DamageCutRate = 0; ///< In per cent.
    int Turn = 0;
};
