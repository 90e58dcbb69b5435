/*
 * Runs the screen of one dungeon around the map that shows its floors. Opening it stores the
 * neighbouring menus first, then builds the map and closes the quest menu. The map passes taps
 * back through CallQuest, CallDungeonReward and OpenWindowForDungeonUnlockCondition, which open a
 * window or go on to the confirmation. A refill is reported outwards through OnStaminaRefilled and
 * comes in through UpdateDungeonStamina. Leaving runs as a task, because it may have to wait for
 * the quest menu's transition.
 */
#include "ui/quest/dungeon/DungeonMenu.h"

#include "app/overlay/WebWindow.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/DungeonTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/dock/HomeDockManager.h"
#include "ui/quest/EquipmentOverWindow.h"
#include "ui/quest/QuestMenu.h"
#include "ui/quest/QuestScreens.h"
#include "ui/quest/confirmation/QuestConfirmationMenu.h"
#include "ui/quest/dungeon/DungeonConditions.h"
#include "ui/quest/dungeon/DungeonStamina.h"
#include "ui/quest/dungeon/NewDungeonMap.h"
#include "ui/quest/widgets/RewardRows.h"
#include "ui/quest/widgets/SmallWidgets.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataWorldChunk.h"

using namespace quest_screens;

REFLECT(DungeonMenu, HudManagerBase,
        FIELDS(Map, QuestRewardBasePrefab, QuestRewardListRoot, QuestRewardQuestName, DungeonOpenConditionList,
               DungeonOpenConditionNortification, DungeonOpenConditionUnrelease),
        METHODS(OnDungeonBack, OnDungeonInfo, OnQuestRewardBack, CloseWindowForDungeonUnlockCondition));

void DungeonMenu::RequestStartDirect(int worldId, int questId, Ref<PacketObjectDungeonFinish> finish,
                                     Ref<HomeDockManager> homeDock, Ref<EquipmentOverWindow> equipmentOverWindow,
                                     Ref<QuestMenu> questMenu, Ref<HomeRootResources> resources, int beforeRank)
{
    _HomeDock = homeDock;
    _HomeResources = resources;
    _QuestMenu = questMenu;
    _EquipmentOverWindow = equipmentOverWindow;
    WorldId = worldId;
    QuestId = questId;

    _HomeDock->UnhideFooterMenu();
    Map->Show(worldId, questId, finish, beforeRank);
    _RequestStart({CanvasType::ROOT, CanvasType::DUNGEON});
    _QuestMenu->RequestEnd();
}

void DungeonMenu::CallQuest(int questId)
{
    // The limit itself still passes: with room for 100 pieces, 100 go on and 101 open the warning,
    // and that only while the dock is in its QUEST state. The early return leaves QuestId as it
    // was.
    if (std::ssize(User().equipments) > User().player->max_equipment &&
        _HomeDock->State() == HomeDockManager::StateType::QUEST)
        return _EquipmentOverWindow->RequestStart();

    QuestId = questId;
    // When the stamina falls short, CanAfford itself offers the refill, so there is no other
    // branch here.
    if (Map->CanAfford(Master().DungeonQuestData().GetData(questId)->stamina))
        _HomeResources->QuestConfirmationMenu()->RequestStart(QUEST_CATEGORY::DUNGEON, WorldId, AreaId, QuestId);
}

void DungeonMenu::CallDungeonReward(int questId)
{
    QuestId = questId;
    const auto floor = Master().DungeonQuestData().GetData(questId);
    const Shared<UserDataQuest> record = Map->PlayersFloor(questId);
    QuestRewardQuestName->SetText(floor->name);
    // The window is reused, so the rows of the floor shown before must go first.
    DestroyChildren(QuestRewardListRoot->GetNode());
    for (const auto& entry : Master().GetDungeonRewardGroup(floor->first_reward_group_id))
    {
        // An entry whose lot group is not found gets no row.
        const auto lot = Master().GetDungeonRewardLotGroup(entry->dungeon_new_reward_lot_lot_id);
        if (!lot)
            continue;
        const Ref<QuestFirstReward> row = engine::Instantiate(QuestRewardBasePrefab, QuestRewardListRoot->GetNode());
        row->SetReward(*lot);
        row->SetIsClear(record);
    }
    // Brings the list back to its top after an earlier scroll.
    QuestRewardListRoot->AnchoredPosition.y = 0.0f;
    _RequestStart(CanvasType::FIRST_REWARD);
}

void DungeonMenu::OnQuestRewardBack()
{
    PlayCancel();
    _RequestEnd(CanvasType::FIRST_REWARD);
}

void DungeonMenu::OpenWindowForDungeonUnlockCondition(const DungeonConditions& conditions, bool isReleased)
{
    _RequestStart(CanvasType::DUNGEON_OPEN_CONDITIONS);
    conditions.Show(DungeonOpenConditionList);
    DungeonOpenConditionNortification->GetNode()->SetActive(isReleased);
    DungeonOpenConditionUnrelease->GetNode()->SetActive(!isReleased);
}

void DungeonMenu::SetCallbackStaminaUpdate(std::function<void()> onStamina)
{
    if (!_OnUpdateStamina)
        _OnUpdateStamina = std::move(onStamina);
}

void DungeonMenu::OnStaminaRefilled()
{
    if (_OnUpdateStamina)
        _OnUpdateStamina();
}

// Does not call _OnUpdateStamina, so two screens that report refills to each other cannot go round
// in a loop.
void DungeonMenu::UpdateDungeonStamina()
{
    Map->DungeonInStamina->Refill();
}

void DungeonMenu::OnDungeonBack()
{
    PlayCancel();
    StopMusic({"bgm_00010", "bgm_00017"});
    PlaySound("bgm_00004");
    StartTask(QuestMenuDungeonBannerUpdate());
}

// The quest menu must be out of its transition before it is told of the return, and the spinner
// covers the wait. This screen closes after that call.
engine::Task DungeonMenu::QuestMenuDungeonBannerUpdate()
{
    ShowSpinner(true);
    co_await engine::While([this] { return _QuestMenu->IsTransition(); });
    _QuestMenu->CallbackOnDungeonMenuBack();
    RequestEnd();
    ShowSpinner(false);
}

void DungeonMenu::OnDungeonInfo()
{
    PlayDecide();
    // A world without a row opens no window.
    if (const auto world = Master().DungeonWorldData().GetData(WorldId))
        CommonHudManager::Instance()->WebWindow()->RequestStart(world->url, WebWindow::CallType::Internal, "", "",
                                                                world->webtytle);
}
