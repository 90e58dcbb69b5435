/*
 * Runs the menu window opened during a battle. Opening it stores the battle's context, fills in
 * the quest name, stage counter and finds from it, and pops up `Root`; while the window is busy,
 * the counters are read again each frame. Retiring passes through the shared dialog, whose answer
 * comes back by callback and, on yes, sets the flag that the battle polls. `Request` has to come
 * first, since the texts and the retirement all read the stored context.
 */
#include "ui/battle/hud/widgets/BattleHudPauseMenu.h"

#include "engine/ui/Text.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/ArenaTables.h"
#include "masterdata/tables/DefenceRaidTables.h"
#include "masterdata/tables/DungeonTables.h"
#include "masterdata/tables/QuestTables.h"
#include "masterdata/tables/RaidTables.h"
#include "net/multi/MultiManager.h"
#include "ui/battle/hud/HudSupport.h"
#include "ui/framework/menu/CanvasGroupManagerOld.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/system/setting/SettingMenu.h"
#include "userdata/persist/PersistBattleResumeData.h"

REFLECT(BattleHudPauseMenu, BattleHudQuestMenu, FIELDS(QuestName, StageNum, StageMax),
        METHODS(OnBack, OnGameSetting, OnRetire));

void BattleHudPauseMenu::Request(const Game& game)
{
    // Stored before the two calls below, which read the quest and the counts from it.
    _Context = game;
    _ShowQuestName();
    _ShowProgress();
    Root->PopupCall();
}

void BattleHudPauseMenu::Cancel()
{
    Root->PopupCancel();
    // The dialog is shared, so it is ended only while this menu's own question is open. The
    // exchange clears the flag too, so a second `Cancel` leaves the dialog alone.
    if (std::exchange(_IsRetireDialogActive, false))
        CommonHudManager::Instance()->Dialog()->RequestEnd();
}

bool BattleHudPauseMenu::IsBusy() const
{
    return Root->IsBusy();
}

void BattleHudPauseMenu::OnBack()
{
    hud::Play("system_cancel_01");
    Cancel();
}

void BattleHudPauseMenu::OnGameSetting()
{
    if (_IsRetire)
        return;
    hud::Play("system_decide_01");
    CommonHudManager::Instance()->SettingMenu()->RequestStartSetting();
}

void BattleHudPauseMenu::OnRetire()
{
    if (_IsRetire)
        return;
    hud::Play("system_decide_01");
    _IsRetireDialogActive = true;
    // The dialog outlives the battle.
    const Ref<BattleHudPauseMenu> self = this;
    // Tests `self` first, as the answer may come when the menu is already gone.
    const auto answer = [self](bool retires) {
        if (!self)
            return;
        // Cleared before `_Retire`, whose `Cancel` would otherwise end a dialog that has already
        // been answered.
        self->_IsRetireDialogActive = false;
        if (retires)
            self->_Retire();
    };
    CommonHudManager::Instance()->Dialog()->RequestStart(
        "本当にリタイアしますか？", true, [answer] { answer(true); }, [answer] { answer(false); }, "確認");
}

void BattleHudPauseMenu::OnCreated()
{
    Root->Setup();
}

void BattleHudPauseMenu::OnFrame()
{
    // A shared battle goes on under the open menu: keep the stage and the finds as they are now.
    if (_Context && IsBusy())
        _ShowProgress();
}

void BattleHudPauseMenu::_ShowProgress()
{
    StageNum->SetText(std::to_string(_Context->StageNum));
    StageMax->SetText(std::to_string(_Context->StageMax));
    _ShowFinds();
}

void BattleHudPauseMenu::_ShowQuestName()
{
    // Generic because the tables differ in type. An id the table lacks leaves the former text
    // standing.
    const auto showFrom = [this](const auto& table) {
        if (const auto quest = table.GetData(_Context->QuestId))
            QuestName->SetText(quest->name);
    };
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    switch (_Context->QuestCategory)
    {
    case QUEST_CATEGORY::STORY: return showFrom(master->QuestQuestData());
    case QUEST_CATEGORY::DUNGEON: return showFrom(master->DungeonQuestData());
    case QUEST_CATEGORY::RAID: return showFrom(master->RaidQuestData());
    case QUEST_CATEGORY::RANKING: return showFrom(master->RankingQuestData());
    case QUEST_CATEGORY::DEFENCE_RAID_QUEST:
    case QUEST_CATEGORY::DEFENCE_RAID_BOSS: return showFrom(master->DefenceRaidQuestData());
    case QUEST_CATEGORY::PVP: return showFrom(master->ArenaQuestData());
    // Takes every category not listed above, MULTI included.
    default: return showFrom(master->QuestEventQuestData());
    }
}

void BattleHudPauseMenu::_Retire()
{
    _IsRetire = true;
    // A MULTI quest ends through its manager and reports no loss. For the others, `_ReportLoss`
    // returns true if it sends a report and sees to the resume data itself; a STORY quest gets
    // false, so its data is deleted here at once.
    if (_Context->QuestCategory == QUEST_CATEGORY::MULTI)
        MultiManager::Instance()->FinalManager();
    else if (!_ReportLoss())
        PersistBattleResumeData::ResumeData.Delete();
    Cancel();
}
