#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"
#include "ui/battle/BattleHudGameContext.h"

class CanvasGroupManagerOld;

/// What the pause menu and the continue menu share: the list of finds, and the report of a lost quest.
class BattleHudQuestMenu : public engine::Component
{
public:
    using Game = Shared<BattleHudGameContext>;

    Ref<CanvasGroupManagerOld> Root;
    Ref<engine::Text> EarnTreasureCopper;
    Ref<engine::Text> EarnTreasureSilver;
    Ref<engine::Text> EarnTreasureGold;
    Ref<engine::Text> EarnTreasureRainbow;
    Ref<engine::Text> EarnSecretNoteCopper;
    Ref<engine::Text> EarnSecretNoteSilver;
    Ref<engine::Text> EarnSecretNoteGold;

protected:
    void _ShowFinds();
    /// Tells the server, and then forgets the resume record. False for the kinds of quest that need no report.
    bool _ReportLoss();

    Game _Context;

private:
    static engine::Task _DeleteResumeDataWhenSent();
};
