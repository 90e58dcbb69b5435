#pragma once

#include "battle/character/CharacterActBase.h"
#include "battle/presentation/effect/VfxHandle.h"

/// The base of the bosses' idle acts: a boss that lies knocked down smokes at the joints.
class EmActBossFootwork : public CharacterActBase
{
public:
    void Init() override;
    void Move() override;
    void Final() override;
    void CreateSmokeEffect();
    void StopSmokeEffect();

    std::vector<VfxHandle> SmokeEffectList;
    std::string SmokeEffectName = "efp_em004downfw_00";
    std::vector<std::string> TransNameList;
    bool SmokeOn = true;
    bool SmokeSize = false; ///< For the families to use.

private:
    bool _IsFirstFrame = true;
};
