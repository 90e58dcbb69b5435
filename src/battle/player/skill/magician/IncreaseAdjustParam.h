#pragma once

#include "battle/character/CharacterBase.h"
#include "battle/player/tuning/SkillAdjustParam.h"

#include <vector>

/// Increase's knives, their decoys and the final strike; one record serves every level.
class IncreaseAdjustParam : public SkillAdjustParam
{
public:
    struct Param
    {
        Vec3 Offset{}; ///< Added to every knife's place on its ring, in the caster's axes.
        int Num = 0;
        int SabayomiNum = 0; ///< Decoys, which only show.
        int NumAtOneTime = 0;
        int SabayomiNumAtOneTime = 0;
        float FirstWaitTime = 0;  ///< Frames before the attack motion.
        float SecondWaitTime = 0; ///< Frames the knives and decoys hang before they fly.
        float ThirdWaitTime = 0;  ///< Frames from the last knife to the final strike.
        float ReloadTime = 0;
        float SabayomiReloadTime = 0;
        float Speed = 0; ///< Of a knife along the flick.
        std::vector<float> RadiusArray;
        float RadiusRatio = 0;
        std::vector<float> DepthArray;
        float DepthRatio = 0;
        float AngleUnit = 0; ///< Radians between two knives.
        std::vector<int> IntParam;
    };

    Param lv1;
};

/// The characters that a cast's knives have struck, each once, for its final strike.
using IncreaseHitList = std::vector<Ref<CharacterBase>>;
