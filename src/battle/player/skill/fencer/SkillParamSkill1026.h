#pragma once

#include "battle/player/skill/SkillParam.h"

class MsgRevengeCounterSync;

/// Revenge Counter's store of the HP that its fencer has lost. In a multiplayer battle the host's store counts.
class SkillParamSkill1026 : public SkillParam
{
public:
    /// Shows how full the store is.
    enum class FX_COLOR_TYPE
    {
        GREEN,
        YELLOW,
        RED,
        MAX,
    };

    static constexpr float DMG_CLAMP_VAL_LV1 = 600;
    static constexpr float DMG_CLAMP_VAL_LV2 = 600;

    void Init() override;
    void Move() override;
    void Final() override;

    FX_COLOR_TYPE m_FxColorType = FX_COLOR_TYPE::GREEN;
    float m_DmgCounter = 0;
    float m_DmgClampVal = DMG_CLAMP_VAL_LV1;

private:
    void OnSubHP(int value);
    void OnStageInit() { m_DmgCounter = 0; }
    void sendUnitTurnSync();
    void recvUnitTurnSync();

    Shared<MsgRevengeCounterSync> msgRevengeCounterSync;
};
