#pragma once

#include "ui/battle/hud/widgets/BattleHudQuestMenu.h"

/// The window of the battle's menu button: the quest so far, the settings, and retiring. The battle polls it.
class BattleHudPauseMenu : public BattleHudQuestMenu
{
public:
    Ref<engine::Text> QuestName;
    Ref<engine::Text> StageNum;
    Ref<engine::Text> StageMax;

    void Request(const Game& game);
    void Cancel();
    bool IsBusy() const;
    /// Stays true for the rest of the battle.
    bool IsRetire() const { return _IsRetire; }

    void OnBack();
    void OnGameSetting();
    void OnRetire();

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void _ShowQuestName();
    /// The stage counter and the finds, which the battle changes while the menu is open.
    void _ShowProgress();
    void _Retire();

    bool _IsRetire = false;
    bool _IsRetireDialogActive = false;
};
