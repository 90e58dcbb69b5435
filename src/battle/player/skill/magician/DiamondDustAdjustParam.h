#pragma once

#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/player/tuning/SkillAdjustParam.h"

#include <algorithm>
#include <vector>

/// Diamond Dust's figures, the same at every level: how much harder it hits the frozen, and how large its ice pillar
/// stands over each size of body. The asset gives every value.
class DiamondDustAdjustParam : public SkillAdjustParam
{
public:
    struct IcePillarScaleParam
    {
        CharacterModelSetup::MODEL_SIZE ModelSize = CharacterModelSetup::MODEL_SIZE::SMALL;
        float IcePillarSize = 1;
    };

    float DamageUpFreezeThresholdMin = 0;
    float DamageUpRatioMin = 1;
    float DamageUpFreezeThresholdMax = 0;
    float DamageUpRatioMax = 1;
    std::vector<IcePillarScaleParam> IcePillarScale;
    float IcePillarDefaultScale = 1;

    /// The damage factor for a freeze value, from the lower ratio at the lower threshold to the upper at the upper.
    /// The content check refuses equal thresholds.
    float GetDamageRatio(int freeze) const
    {
        const float span = DamageUpFreezeThresholdMax - DamageUpFreezeThresholdMin;
        const float t = span != 0
                            ? std::clamp((static_cast<float>(freeze) - DamageUpFreezeThresholdMin) / span, 0.0f, 1.0f)
                            : (static_cast<float>(freeze) >= DamageUpFreezeThresholdMax ? 1.0f : 0.0f);
        return DamageUpRatioMin + (DamageUpRatioMax - DamageUpRatioMin) * t;
    }

    /// The first entry's size for the body's size, or the default.
    float GetIcePillarScale(CharacterModelSetup::MODEL_SIZE size) const
    {
        const auto entry = std::ranges::find(IcePillarScale, size, &IcePillarScaleParam::ModelSize);
        return entry != IcePillarScale.end() ? entry->IcePillarSize : IcePillarDefaultScale;
    }
};
