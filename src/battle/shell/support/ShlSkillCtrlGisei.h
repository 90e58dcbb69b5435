#pragma once

#include "battle/shell/support/ShlSkillCtrl.h"

/// The knight's sacrifice: the blows that land on allies near it are taken by its owner instead, shared with the
/// owners of the other sacrifices near the ally, less the part that the sacrifice cuts.
class ShlSkillCtrlGisei : public ShlSkillCtrl
{
public:
    void Init() override;
    void Move() override;
    void Final() override;
    void OnTurnEnterCharacterBase() override;
    void OnTurnLeaveCharacterBase() override;
    void OnExecuteSkill(SkillInfo::SKILL_ID) override;
    void OnEnableSkillCtrl() override;
    void OnResurrect() override;

    bool OnPreDamagePlayers(HitInfo& mine, HitInfo& other);

    int Count = 0;
    int Turn = 2;
    float DamageCutRate = 70;
    float Distance = 4;
    int64_t Damage = 0; ///< The share of the last blow taken over, for this frame.
    std::vector<std::string> efcNameList;

private:
    void ShowRange();
    void RemoveHandlers();
};
