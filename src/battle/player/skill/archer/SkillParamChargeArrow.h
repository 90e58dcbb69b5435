#pragma once

#include "battle/player/skill/SkillParamContinuousSkillBase.h"

/// Charge Arrow between its launch and its release: each turn that a friend starts adds one charge.
class SkillParamChargeArrow : public SkillParamContinuousSkillBase
{
public:
    void Init() override;
    void OnSkillExecuted() override;
    void AddDelegate() override;
    void RemoveDelegate() override;

    int GetChargeTurn() const { return m_nChargeTurn; }

private:
    void OnPlayerTurnEndEvent();
    void OnMyTurnEnter() { ++m_nChargeTurn; }

    bool m_bIsLege = false; ///< The legendary skill starts fully charged.
    int m_nChargeTurn = 0;
};
