/*
 * Plays the battle's screen wipes and announcements by handing them to HUD widgets, and reports
 * whether those widgets are still at work. Plain announcements share one route: the method fills
 * in the text where there is some, then _StartDemo brings the HUD up, activates the demo and plays
 * its sounds. The cut-in, game over and quest clear need extra steps and take routes of their own.
 * The battle learns that an announcement has ended by polling the busy queries.
 */
#include "ui/battle/BattleHudManager.h"

#include "battle/stage/BattleContext.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/EnemyTables.h"
#include "masterdata/tables/QuestTables.h"
#include "masterdata/tables/RaidTables.h"
#include "net/multi/MultiManager.h"
#include "ui/battle/hud/BattleHudDemos.h"
#include "ui/battle/hud/BattleHudWipe.h"
#include "ui/battle/hud/HudSupport.h"
#include "ui/battle/hud/widgets/BattleHudTopMenu.h"
#include "ui/battle/result/BattleResultMenu.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/NowLoading.h"

// callSe silences this direction alone; CallWipeIn plays the same sound on each call.
void BattleHudManager::CallWipeOut(bool callSe, bool isAtOnce)
{
    _BringUp();
    if (isAtOnce)
        Wipe->CallOutAtOnce();
    else
        Wipe->CallOut();
    if (callSe)
        hud::Play("bsystem_wipe");
}

void BattleHudManager::CallWipeIn()
{
    _BringUp();
    Wipe->CallIn();
    hud::Play("bsystem_wipe");
}

bool BattleHudManager::IsWipeBusy() const
{
    return Wipe->IsBusy();
}

bool BattleHudManager::IsWiped() const
{
    return Wipe->IsWiped();
}

bool BattleHudManager::IsWipeCovering() const
{
    return Wipe->IsCovering();
}

// The quest title, knock-down, clear terms, final mode count and retreat demos do not count here,
// so a caller that has to wait for one of them must ask its own query. Through the game over
// query, a running loading overlay also counts as busy.
bool BattleHudManager::IsDemoBusy() const
{
    return IsDemoCutinBusy() || IsDemoPlTurnBusy() || IsDemoPlTurnMultiBusy() || IsDemoEmTurnBusy() ||
           IsDemoNPcTurnBusy() || IsDemoWarningBusy() || IsDemoGameOverBusy() || IsDemoStageStartBusy() ||
           IsDemoPvpStartBusy() || IsDemoQuestStartBusy();
}

// False means that no cut-in is showing, and then the cut-in sound is left out. The skill's voice
// may still have been played by the widget in that case.
bool BattleHudManager::CallDemoCutin(int characterId, bool isBrave, int skillId, float flickAngle, int skillLv)
{
    _BringUpAvoidEffectCanvas();
    // The widget takes the skill level before the angle, the reverse of this method's order. Both
    // are numbers that convert silently, so swapping them would still compile.
    if (!CutinDemo->Call(characterId, isBrave, skillId, skillLv, flickAngle))
        return false;
    hud::Play("bsystem_cutin");
    return true;
}

bool BattleHudManager::IsDemoCutinBusy() const
{
    return CutinDemo->IsBusy();
}

void BattleHudManager::CallDemoGameOver()
{
    _BringUp();
    // A multiplayer battle shuts its manager down before the announcement starts, not when it
    // ends.
    if (_Game->QuestCategory == QUEST_CATEGORY::MULTI)
        MultiManager::Instance()->FinalManager();
    _CloseStampPlate();
    (BattleContext::IsCategory(QUEST_CATEGORY::PVP) ? GameOverDemoPvP : GameOverDemo)->Call([this] {
        // Runs from the demo's OnFrame once its animation has ended, so the loading sign comes up
        // after the announcement.
        _OnEndDemoGameOver();
    });
    CallGameoverBlackout();
}

void BattleHudManager::CallGameoverBlackout()
{
    GameoverBlackout->CallGameOver();
}

// Cancels both variants, so the caller need not know which one the quest category chose. The
// blackout is left as it is.
void BattleHudManager::CancelDemoGameOver()
{
    GameOverDemo->Cancel();
    GameOverDemoPvP->Cancel();
}

// Also true while the loading overlay runs, whatever started it, so the wait can extend beyond the
// announcement itself. Without an overlay manager only the two demos count.
bool BattleHudManager::IsDemoGameOverBusy() const
{
    const Ref<CommonHudManager> overlays = CommonHudManager::Instance();
    return GameOverDemo->IsBusy() || GameOverDemoPvP->IsBusy() || (overlays && overlays->NowLoading()->IsRunning());
}

// Has no demo widget of its own: it clears the pause menu, stamp plate and mode buttons out of the
// way and lets the result menu animate the title. With no result menu present, only the clearing
// happens.
void BattleHudManager::CallDemoQuestClear()
{
    _BringUp();
    CancelPauseMenu();
    _CloseStampPlate();
    TopMenu->PutAwayModeButtons();
    if (const Ref<BattleResultMenu> results = BattleResultMenu::Instance())
        results->OnStartTitleAnimation();
}

void BattleHudManager::CallDemoTitleStart()
{
    // Generic because the quest tables are separate types; a table only has to offer GetData and
    // rows with a name. An unknown quest id leaves the title's former text in place, and the demo
    // starts all the same.
    const auto showFrom = [this](const auto& table) {
        if (const auto quest = table.GetData(_Game->QuestId))
            QuestTitleDemo->SetText(quest->name);
    };
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    // Story and raid quests have tables of their own; the remaining categories, PVP and MULTI
    // among them, are looked up in the event table.
    if (_Game->QuestCategory == QUEST_CATEGORY::STORY)
        showFrom(master->QuestQuestData());
    else if (_Game->QuestCategory == QUEST_CATEGORY::RAID)
        showFrom(master->RaidQuestData());
    else
        showFrom(master->QuestEventQuestData());
    _StartDemo(QuestTitleDemo);
}

void BattleHudManager::CallDemoStageStart()
{
    // With StageNum 2 and StageMax 5 the text reads "2/5".
    StageStartDemo->SetText(engine::Format("{0}/{1}", _Game->StageNum, _Game->StageMax));
    _StartDemo(StageStartDemo, {"bsystem_stage_start_01", "bsystem_stage_start_02"});
}

void BattleHudManager::CallDemoWarning(int enemyId)
{
    _CloseStampPlate();
    // The names are set before the demo starts, so it never opens with those of an earlier boss
    // when the enemy is known. An unknown enemy id keeps the former names.
    if (const auto boss = MasterDataSystem::Instance()->EnemyData().GetData(enemyId))
        WarningDemo->SetEffectText(boss->effect_name_one, boss->effect_name_two);
    _StartDemo(WarningDemo, {"bsystem_warning"});
}

void BattleHudManager::CallDemoPlTurn()
{
    _StartDemo(PlTurnDemo, {"bsystem_pl_turn"});
}

bool BattleHudManager::IsDemoPlTurnBusy() const
{
    return PlTurnDemo->IsBusy();
}

void BattleHudManager::CallDemoPlTurnMulti()
{
    _StartDemo(PlTurnMultiDemo, {"bsystem_pl_turn"});
}

bool BattleHudManager::IsDemoPlTurnMultiBusy() const
{
    return PlTurnMultiDemo->IsBusy();
}

void BattleHudManager::CallDemoEmTurn()
{
    _StartDemo(EmTurnDemo, {"bsystem_em_turn"});
}

bool BattleHudManager::IsDemoEmTurnBusy() const
{
    return EmTurnDemo->IsBusy();
}

void BattleHudManager::CallDemoNpcTurn()
{
    // Shares the player turn's sound; only the widget differs.
    _StartDemo(NpcTurnDemo, {"bsystem_pl_turn"});
}

bool BattleHudManager::IsDemoNPcTurnBusy() const
{
    return NpcTurnDemo->IsBusy();
}

void BattleHudManager::CancelDemoQuestTitle()
{
    QuestTitleDemo->Cancel();
}

bool BattleHudManager::IsDemoQuestTitleBusy() const
{
    return QuestTitleDemo->IsBusy();
}

void BattleHudManager::CallDemoQuestStart()
{
    _StartDemo(QuestStartDemo, {"bsystem_quest_start"});
}

void BattleHudManager::CancelDemoQuestStart()
{
    QuestStartDemo->Cancel();
}

bool BattleHudManager::IsDemoQuestStartBusy() const
{
    return QuestStartDemo->IsBusy();
}

void BattleHudManager::CancelDemoStageStart()
{
    StageStartDemo->Cancel();
}

bool BattleHudManager::IsDemoStageStartBusy() const
{
    return StageStartDemo->IsBusy();
}

void BattleHudManager::CallDemoPvpStart()
{
    _StartDemo(PvpStartDemo, {"bsystem_stage_start_01", "bsystem_stage_start_02"});
}

void BattleHudManager::CancelDemoPvpStart()
{
    PvpStartDemo->Cancel();
}

bool BattleHudManager::IsDemoPvpStartBusy() const
{
    return PvpStartDemo->IsBusy();
}

void BattleHudManager::CancelDemoWarning()
{
    // While the HUD is not up the widget is left untouched, so this may be called at such times,
    // as may CancelDemoLittleInKnockDown.
    if (_IsHudUp())
        WarningDemo->Cancel();
}

bool BattleHudManager::IsDemoWarningBusy() const
{
    return WarningDemo->IsBusy();
}

void BattleHudManager::CallDemoLittleInKnockDown()
{
    _StartDemo(LittleInKnockDownDemo);
}

void BattleHudManager::CancelDemoLittleInKnockDown()
{
    if (_IsHudUp())
        LittleInKnockDownDemo->Cancel();
}

bool BattleHudManager::IsDemoLittleInKnockDownBusy() const
{
    return LittleInKnockDownDemo->IsBusy();
}

void BattleHudManager::CallDemoQuestClearTarms()
{
    _StartDemo(QuestClearTermsDemo);
}

void BattleHudManager::CancelDemoQuestClearTarms()
{
    QuestClearTermsDemo->Cancel();
}

bool BattleHudManager::IsDemoQuestClearTarmsBusy() const
{
    return QuestClearTermsDemo->IsBusy();
}

void BattleHudManager::CallDemoGolemFinalModeCount()
{
    _StartDemo(WarningFinalModeCountDemo);
}

void BattleHudManager::CancelDemoGolemFinalModeCount()
{
    WarningFinalModeCountDemo->Cancel();
}

bool BattleHudManager::IsDemoGolemFinalModeCountBusy() const
{
    return WarningFinalModeCountDemo->IsBusy();
}

void BattleHudManager::CallDemoRetreat()
{
    // Nothing in this method brings the mode buttons back if the retreat demo is cancelled.
    TopMenu->PutAwayModeButtons();
    _StartDemo(RetreatDemo);
}

void BattleHudManager::CancelDemoRetreat()
{
    RetreatDemo->Cancel();
}

bool BattleHudManager::IsDemoRetreatBusy() const
{
    return RetreatDemo->IsBusy();
}

void BattleHudManager::_OnEndDemoGameOver()
{
    loading_sign::Raise();
}

// Sounds are requested in the order listed, within the same call; an empty list starts the demo
// silently. Since Call gets no end callback here, it also drops one still pending on that demo.
void BattleHudManager::_StartDemo(Ref<BattleHudCommonDemo> demo, std::initializer_list<const char*> sounds)
{
    _BringUp();
    demo->Call();
    for (const char* sound : sounds)
        hud::Play(sound);
}
