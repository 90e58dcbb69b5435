/*
 * Runs the multiplayer lobby, a set of canvases that lead from a top screen through lists of
 * worlds, areas and quests, or through a room-number keypad, into a room. Button handlers store
 * the player's choice in shared fields such as `_WorldId`, `_QuestId`, `_PartyNumber` and
 * `_RoomNo`; `CreateRoom` and `JoinRoom` pass these to `MultiMenuAssistant`, whose callbacks open
 * the room or explain a failure. Hosts and guests have separate canvases and list roots, chosen by
 * `_IsJoin`, so that flag must be right before a list is built. `RequestStart` has to come first,
 * because it prepares the widgets and stores the home objects that the later handlers use.
 */
#include "ui/multi/MultiQuestMenu.h"

#include "app/bridge/DeeplinkComponent.h"
#include "app/overlay/WebWindow.h"
#include "battle/stage/BattleContext.h"
#include "core/Defines.h"
#include "engine/scene/Time.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/QuestTables.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/QuestRequests.h"
#include "net/multi/MultiManager.h"
#include "ui/character/cards/CharacterStatus.h"
#include "ui/character/cards/PartyMenuEditPartyPage.h"
#include "ui/character/cards/PlayerStatus.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/OnDemandIconHolders.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/framework/widgets/SnapScrollRects.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/UserDataWait.h"
#include "ui/home/dock/HomeDockManager.h"
#include "ui/multi/MultiMenuAssistant.h"
#include "ui/multi/MultiRectPlayer.h"
#include "ui/multi/SuddenMultiQuestMenu.h"
#include "ui/quest/EquipmentOverWindow.h"
#include "ui/quest/QuestScreens.h"
#include "ui/quest/confirmation/QuestConfirmationMenu.h"
#include "ui/quest/dungeon/DungeonConditions.h"
#include "ui/quest/events/EventBannerStatus.h"
#include "ui/quest/events/EventDetailStatus.h"
#include "ui/quest/widgets/RewardRows.h"
#include "ui/quest/widgets/SmallWidgets.h"
#include "ui/shop/offer/OfferItemMenu.h"
#include "ui/system/tutorial/TutorialMenu.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataWorldChunk.h"
#include "userdata/persist/PersistProgress.h"

REFLECT_ENUM(MultiQuestMenu::StateType, NONE, TOP, MENU, ROOM);
REFLECT(MultiQuestMenu, HudManagerBase,
        FIELDS(BannerBasePrefab, DetailBasePrefab, EditPartyButtonMaster, PartyPageButtonMaster, PartyPageMaster,
               MultiRectPlayerModel, TopComment, SuddenMultiRemainCount, SuddenMultiRemainBadge, BannerListRootHost,
               BannerListRootGuest, DetailListRootHost, DetailListRootGuest, AreaListRootHost, AreaListRootGuest,
               InputRoomNoNo, InputRoomNoPartyScrollRect, InputRoomNoPartyPageRoot, InputRoomNoPartyArrows,
               InputRoomNoPartyNumber, NoContinueRoomImage, RoomJobIcons, RoomRaceIcons, Guest, QuestMenuQuestName,
               QuestMenuDifficulty, RoomRoomNo, RoomReady, RoomStartBattle, NotActiveButton, Online, Onlined,
               NotActiveBg, ReSelect, MultiRoomFillImage, recruitLine, RectParty, RectPlayer, PlayerBgColorIndex,
               ShareTextAddress, QuestOpenConditionList, QuestRewardBasePrefab, QuestRewardListRoot,
               QuestRewardQuestName, DetailTopBannerHost, DetailTopBannerGuest, AreaTopBannerHost, AreaTopBannerGuest),
        METHODS(OnCreateRoom, OnSelectJoinGroup, OnTopBack, OnJoinRoomNumber, OnJoinRoomRandom, OnSuddenMulti,
                OnMultiBannerListBack, OnMultiAreaBack, OnMultiDetailBack, OnInputRoomNoSelect, OnInputRoomNoClear,
                OnRoomNoDecide, OnInputRoomNoBack, OnInputRoomNoParty, OnNotifyRoomBack, OnJoinRoomBack, OnRoomReady,
                OnRoomStartBattle, OnConfirmStartBattle, OnConfirmBack, OnRoomStartOnline, OnStartOnlineBack,
                OnStartOnlineDecide, OnRoomCancelOnline, OnCancelOnlineBack, OnCancelOnlineDecide, OnRoomExit,
                OnRoomLine, OnOpenNodeRoom, CloseWindowForQuestUnlockCondition, OnQuestRewardBack,
                OnEventDetailButtonClick));

using namespace quest_screens;
using Canvas = MultiQuestMenu::CanvasType;

namespace multi_quest_menu
{
// Both times are in the unit of `engine::Time::Delta`, which `_TopComment` takes off its timer.
// The greeting is up for 5, away for 3, and so comes round every 8.
constexpr float CommentShown = 5;
constexpr float CommentHidden = 3;
// The keypad and the deep link both test against this length. The dialog in `OnRoomNoDecide`
// spells out the five digits in its text, so the two must change together.
constexpr int RoomNumberLength = 5;
constexpr int MultiTutorial = 12;
} // namespace multi_quest_menu

// ---- Opening ----

void MultiQuestMenu::_Setup()
{
    // `RequestStart` calls this on every opening, but the widgets are prepared once. The same flag
    // keeps `OnFrame` and `RequestRestart` from touching widgets and home objects before the first
    // opening.
    if (_IsSetup)
        return;
    _IsSetup = true;
    _SetupRoomWidgets();
    const int remain = User().remain_suddenly_multi_count;
    // With a count of 0 the badge is hidden and its text is left as it was.
    parts::Show(SuddenMultiRemainBadge, remain >= 1);
    if (remain >= 1)
        parts::SetText(SuddenMultiRemainCount, std::to_string(remain));
}

void MultiQuestMenu::RequestStart(Ref<HomeDockManager> homeDock, Ref<EquipmentOverWindow> equipmentOverMenu,
                                  Ref<HomeRootResources> resources, Ref<BattleContext> context)
{
    _Setup();
    // The sentinel stays in place unless the context carries a battle's finish packet with its
    // answer. Each step of that chain may be null, as when the lobby is opened without a battle
    // before it.
    int rankBefore = DEFINES::UNINITIALIZE_BEFORE_RANK;
    if (context && context->PacketMultiFinish && context->PacketMultiFinish->ReceiveData)
        rankBefore = context->PacketMultiFinish->ReceiveData->response_player.before.rank;
    _HomeDock = homeDock;
    _HomeResources = resources;
    _EquipmentOverWindow = equipmentOverMenu;
    // A guest flag left from an earlier visit would send `SideOf` and the list builders to the
    // guest canvases.
    _IsJoin = false;
    _IsRoomStartBattle = false;
    BlockButtons(false);
    _RequestStart({Canvas::ROOT, Canvas::TOP});

    // An overfull box opens its window instead of a linked room or the tutorial.
    if (!_CheckEquipmentOver())
        _JoinLinkedRoomOrTeach();
    // A rank reached in the last battle may unlock an offer. Without a rank from before it there is nothing to
    // compare, and the offer menu is not even made.
    if (rankBefore != DEFINES::UNINITIALIZE_BEFORE_RANK && _HomeResources)
        _HomeResources->OfferItemMenu()->RequestStart(_HomeResources, rankBefore);
}

// A linked room comes before the tutorial. While a valid link is followed, `DoneTutorialMulti`
// stays untouched, so the tutorial waits for an opening without one. A number of any length but
// five counts as no link.
void MultiQuestMenu::_JoinLinkedRoomOrTeach()
{
    const Ref<DeeplinkComponent> link = DeeplinkComponent::Instance();
    if (const auto number = link ? link->MqrnoFromDeeplinkMessage() : std::nullopt;
        number && number->size() == multi_quest_menu::RoomNumberLength)
    {
        _IsJoin = true;
        _RoomNo = *number;
        // The message is used up before the join starts; otherwise the next opening of the lobby
        // would read the same number and join again.
        link->ClearDeeplinkMessage();
        // No party is picked on this path, so the player's current one goes into the room.
        _PartyNumber = User().player->party_number;
        JoinRoom(CREATE_TYPE::SESSION_SEARCH);
    }
    else if (auto& progress = PersistProgress::progress.Data(); !progress.DoneTutorialMulti)
    {
        // The flag is written to storage before the tutorial opens, so a tutorial that is broken
        // off does not come back on the next visit.
        progress.DoneTutorialMulti = true;
        PersistProgress::progress.Flush();
        CommonHudManager::Instance()->TutorialMenu()->RequestCount(multi_quest_menu::MultiTutorial);
    }
}

// A box that is exactly full passes: with a limit of 100, 100 pieces return false and 101 open the
// window. The window opens only while the dock is on the multi-quest page. `_HomeDock` and
// `_EquipmentOverWindow` are read without a null test, so `RequestStart` stores them before it
// calls this.
bool MultiQuestMenu::_CheckEquipmentOver()
{
    const UserDataUser& user = User();
    if (std::ssize(user.equipments) <= user.player->max_equipment ||
        _HomeDock->State() != HomeDockManager::StateType::MULTIQUEST)
        return false;
    _EquipmentOverWindow->RequestStart();
    return true;
}

// Returns to the top screen from whichever canvas is open. Any edit of the user data still under
// way is dropped first, and the dock is shown again because the keypad and the room hide it.
void MultiQuestMenu::RequestRestart()
{
    if (!_IsSetup)
        return;
    Users()->CancelEdit();
    _RequestEndAllCanvases();
    _HomeDock->UnhideMenu();
    _IsJoin = false;
    _IsRoomStartBattle = false;
    _RequestStart({Canvas::ROOT, Canvas::TOP});
}

engine::Task MultiQuestMenu::_GetMultiQuestList()
{
    const Ref<UserDataSystem> users = Users();
    ShowSpinner(true);
    // The two requests cannot run side by side: the second needs the world ids that are read from
    // the user data after the first has been answered. Without multi data it is skipped, and the
    // spinner still goes off.
    co_await Answered(users->RequestUpdateEventWorldList(static_cast<int>(QUEST_CATEGORY::MULTI)));
    if (const auto multi = users->GetMultiWorldChunkData())
        co_await Answered(users->RequestUpdateEventQuestList(multi->WorldIds));
    ShowSpinner(false);
}

// Two canvases can be busy at once while one replaces the other, so the order of the tests
// decides. On the way from the top screen to a banner list, the answer is MENU as soon as the list
// is busy, even if the top screen is still closing.
MultiQuestMenu::StateType MultiQuestMenu::State() const
{
    const auto busy = [this](Canvas canvas) { return CanvasOf(canvas)->IsBusy(); };
    if (busy(Canvas::MULTI_BANNER_HOST) || busy(Canvas::MULTI_BANNER_GUEST) || busy(Canvas::MULTI_DETAIL_HOST) ||
        busy(Canvas::MULTI_DETAIL_GUEST) || busy(Canvas::INPUT_ROOM_NO))
        return StateType::MENU;
    if (busy(Canvas::TOP) || busy(Canvas::MULTI_SELECTJOINGROUP))
        return StateType::TOP;
    if (busy(Canvas::ROOM))
        return StateType::ROOM;
    return StateType::NONE;
}

void MultiQuestMenu::OnFrame()
{
    if (!_IsSetup || !IsBusy())
        return;
    if (CanvasOf(Canvas::TOP)->IsBusy() || CanvasOf(Canvas::MULTI_SELECTJOINGROUP)->IsBusy())
        _TopComment();
    if (CanvasOf(Canvas::INPUT_ROOM_NO)->IsRunning())
        _UpdatePartyPage();
    // The room canvas can be running while the session is not ready or has no manager; the layout
    // is refreshed only when both are there.
    if (CanvasOf(Canvas::ROOM)->IsRunning() && MultiManager::Instance() && MultiManager::Instance()->IsGameReady())
        _UpdateRoomLayout();
    // The outcome of the sudden battle menu is polled. The flag raised by `OnSuddenMulti` stays up
    // until that menu has a result, and a decided start is then carried over into this menu's own
    // `_IsStartBattleDecided`.
    if (_IsSuddenMultiCalled)
    {
        const Ref<SuddenMultiQuestMenu> sudden = CommonHudManager::Instance()->SuddenMultiQuestMenu();
        if (sudden && sudden->IsStartBattleResulted())
        {
            if (sudden->IsStartBattleDecided())
                _IsStartBattleDecided = true;
            _IsSuddenMultiCalled = false;
        }
    }
}

// Flips the greeting each time the timer reaches 0: a hidden one is shown with its voice and the
// timer set to 5, a shown one is ended and the timer set to 3.
void MultiQuestMenu::_TopComment()
{
    // `OnFrame` also calls this for the join-group screen. There the timer stands still, and a
    // greeting that is already up stays up.
    if (!CanvasOf(Canvas::TOP)->IsRunning())
        return;
    _TopCommentTimer = std::max(0.f, _TopCommentTimer - engine::Time::Delta());
    if (_TopCommentTimer > 0)
        return;
    if (!CanvasOf(Canvas::TOP_COMMENT)->IsBusy())
    {
        TopComment->SetText("いらっしゃいませ～。\nみんなと協力して、がんばってくださいね！");
        _RequestStart(Canvas::TOP_COMMENT);
        _TopCommentTimer = multi_quest_menu::CommentShown;
        PlaySound("home_vo_multi");
    }
    else
    {
        _RequestEnd(Canvas::TOP_COMMENT);
        _TopCommentTimer = multi_quest_menu::CommentHidden;
    }
}

// Guards the ways from the top screen into the lobby. It refreshes part of the user data and runs
// `then` only if no login bonus is waiting. If one is, the day has changed: the dialog's single
// button relaunches the game and `then` is never run. `then` is taken by value because it has to
// outlive the wait inside this coroutine.
engine::Task MultiQuestMenu::_DateCheck(std::function<void()> then)
{
    const Ref<UserDataSystem> users = Users();
    ShowSpinner(true);
    users->RequestUpdateUserPartialData();
    co_await engine::While([users] { return users->IsUpdating(); });
    ShowSpinner(false);
    if (users->HasUnreceivedLoginBonus())
    {
        const Ref<MultiQuestMenu> self = this;
        SharedDialog()->RequestStart(
            "日付更新のため一度タイトルに戻ります。", "はい", "", false, [self] { self->StartTask(Relaunch()); }, {},
            "確認");
        co_return;
    }
    then();
}

// ---- The top screen ----

void MultiQuestMenu::OnCreateRoom()
{
    PlayDecide();
    StartTask(_DateCheck([this] {
        // Set before `BuildBannerList`, which reads it to choose the root that its rows go under.
        // The canvas started below has to be the one of the same side.
        _IsJoin = false;
        BuildBannerList();
        _RequestStartAndEnd(Canvas::MULTI_BANNER_HOST,
                            {Canvas::TOP, Canvas::TOP_COMMENT, Canvas::MULTI_SELECTJOINGROUP});
    }));
}

void MultiQuestMenu::OnSelectJoinGroup()
{
    PlayDecide();
    _RequestStartAndEnd(Canvas::MULTI_SELECTJOINGROUP, Canvas::TOP);
}

void MultiQuestMenu::OnTopBack()
{
    PlayCancel();
    _IsJoin = false;
    _RequestStartAndEnd(Canvas::TOP, Canvas::MULTI_SELECTJOINGROUP);
}

void MultiQuestMenu::OnJoinRoomNumber()
{
    PlayDecide();
    StartTask(_DateCheck([this] {
        _IsJoin = true;
        // The dock stays hidden from the keypad on into the room. `OnInputRoomNoBack` shows it
        // again if the player turns back.
        _HomeDock->HideMenu();
        _SetupInputRoomNo();
        _RequestStartAndEnd(Canvas::INPUT_ROOM_NO, {Canvas::TOP, Canvas::TOP_COMMENT, Canvas::MULTI_SELECTJOINGROUP});
    }));
}

void MultiQuestMenu::OnJoinRoomRandom()
{
    PlayDecide();
    StartTask(_DateCheck([this] {
        _IsJoin = true;
        BuildBannerList();
        _RequestStartAndEnd(Canvas::MULTI_BANNER_GUEST,
                            {Canvas::TOP, Canvas::TOP_COMMENT, Canvas::MULTI_SELECTJOINGROUP});
    }));
}

void MultiQuestMenu::ShowUnlockConditions(const DungeonConditions& conditions)
{
    conditions.Show(QuestOpenConditionList);
    OpenWindowForQuestUnlockCondition();
}

void MultiQuestMenu::OnSuddenMulti()
{
    PlayDecide();
    StartTask(_DateCheck([this] {
        // Tells `OnFrame` to start watching the sudden battle menu for its result.
        _IsSuddenMultiCalled = true;
        const Ref<HomeDockManager> dock = _HomeDock;
        // The player is read when the callback runs, not when it is made, so the header shows the
        // values of that moment.
        CommonHudManager::Instance()->SuddenMultiQuestMenu()->RequestStartHostStart([dock] {
            if (dock && dock->HeaderPlayerStatus)
                dock->HeaderPlayerStatus->SetPlayer(User().player);
        });
    }));
}

// ---- The lists ----

MultiQuestMenu::CanvasType MultiQuestMenu::SideOf(CanvasType host) const
{
    // Relies on each guest canvas standing directly after its host twin in `CanvasType`: if
    // `MULTI_DETAIL_HOST` were 7, a guest would get 8. This holds only for the banner, area and
    // detail pairs, and an enumerator put between the two of a pair would break it.
    return _IsJoin ? static_cast<CanvasType>(static_cast<int>(host) + 1) : host;
}

void MultiQuestMenu::BuildBannerList()
{
    const Ref<engine::Node> root = _IsJoin ? BannerListRootGuest : BannerListRootHost;
    DestroyChildren(root);
    const auto chunk = Users()->GetMultiWorldChunkData();
    // Without multi data the loop runs over an empty list, which leaves the root cleared and
    // without rows.
    for (const int id : chunk ? chunk->WorldIds : std::vector<int>())
    {
        // The sudden battle's world is entered through its own button on the top screen,
        // `OnSuddenMulti`, and so is left out of this list.
        if (id == MultiMenuAssistant::SuddenMultiWorldId)
            continue;
        const Ref<EventBannerStatus> banner = engine::Instantiate(BannerBasePrefab, root);
        banner->GetNode()->SetActive(true);
        banner->SetBanner(chunk->GetWorld(id));
        banner->SetButtonCallback(
            [self = Ref<MultiQuestMenu>(this)](int world) { self->CallbackOnMultiBannerListButton(world); });
    }
}

void MultiQuestMenu::CallbackOnMultiBannerListButton(int worldId)
{
    PlayDecide();
    _WorldId = worldId;
    const auto chunk = Users()->GetMultiWorldChunkData();
    const auto world = chunk ? chunk->GetWorld(worldId) : nullptr;
    if (!world)
        return;
    const bool isDummyArea = world->HasDummyArea();
    // A world with a dummy area skips the area list, so no later tap would set `_AreaId`.
    // `BuildQuestList` keeps only the area whose id equals it, and an id from a world visited
    // before would match the wrong area or none.
    if (isDummyArea)
        _AreaId = 0;
    const Ref<MultiQuestMenu> self = this;
    // The menu and the flag are passed as parameters, not captured. A coroutine copies its
    // parameters into its own frame, while captures stay in the lambda object, which is destroyed
    // at the end of this statement, long before the load is done.
    StartTask([](Ref<MultiQuestMenu> self, bool isDummyArea) -> engine::Task {
        co_await self->_OnEventBannerXL_Load(!isDummyArea);
        // The canvases change after the load, so the list is already filled when it appears.
        const CanvasType next = isDummyArea ? Canvas::MULTI_DETAIL_HOST : Canvas::MULTI_AREALIST_HOST;
        self->_RequestStartAndEnd(self->SideOf(next), self->SideOf(Canvas::MULTI_BANNER_HOST));
    }(self, isDummyArea));
}

// Loads the chosen world's large banner and then builds the list below it, areas or quests. The
// wait must come before the build, because the builders take the sprite from the holder at once. A
// world without master data has no banner to load, but its list is still built.
engine::Task MultiQuestMenu::_OnEventBannerXL_Load(bool is_area)
{
    const Ref<IconHolderEventBannerXL> banners = IconHolderSystem::Instance()->EventBannerXL;
    if (const auto world = Master().QuestEventWorldData().GetData(_WorldId))
    {
        banners->LoadIcon(world->banner_id);
        co_await engine::While([banners] { return banners->IsLoading(); });
    }
    if (is_area)
        BuildAreaList();
    else
        BuildQuestList();
}

// Hands out what the icon holder has at this moment and loads nothing itself. Call it after the
// wait in `_OnEventBannerXL_Load`. It gives null for a world without master data.
Shared<engine::Sprite> MultiQuestMenu::LoadedTopBanner() const
{
    const auto world = Master().QuestEventWorldData().GetData(_WorldId);
    return world ? IconHolderSystem::Instance()->EventBannerXL->GetIcon(world->banner_id) : nullptr;
}

void MultiQuestMenu::BuildAreaList()
{
    const Ref<engine::Node> root = _IsJoin ? AreaListRootGuest : AreaListRootHost;
    DestroyChildren(root);
    if (const Ref<engine::Image> banner = _IsJoin ? AreaTopBannerGuest : AreaTopBannerHost)
        banner->Sprite = LoadedTopBanner();
    const auto chunk = Users()->GetMultiWorldChunkData();
    const auto world = chunk ? chunk->GetWorld(_WorldId) : nullptr;
    for (const auto& area : world ? world->Areas : std::vector<Shared<UserDataArea>>())
    {
        const Ref<EventDetailStatus> row = engine::Instantiate(DetailBasePrefab, root);
        row->GetNode()->SetActive(true);
        row->SetArea(area);
        row->SetButtonCallback(
            [self = Ref<MultiQuestMenu>(this)](int id) { self->CallbackOnMultiAreaBannerListButton(id); });
    }
}

void MultiQuestMenu::CallbackOnMultiAreaBannerListButton(int areaId)
{
    PlayDecide();
    // Must be set before the load starts, since the load ends in `BuildQuestList`, which filters
    // by it. The canvases change here without waiting for that load.
    _AreaId = areaId;
    StartTask(_OnEventBannerXL_Load(false));
    _RequestStartAndEnd(SideOf(Canvas::MULTI_DETAIL_HOST), SideOf(Canvas::MULTI_AREALIST_HOST));
}

void MultiQuestMenu::BuildQuestList()
{
    const Ref<engine::Node> root = _IsJoin ? DetailListRootGuest : DetailListRootHost;
    DestroyChildren(root);
    if (const Ref<engine::Image> banner = _IsJoin ? DetailTopBannerGuest : DetailTopBannerHost)
        banner->Sprite = LoadedTopBanner();
    const auto chunk = Users()->GetMultiWorldChunkData();
    const auto world = chunk ? chunk->GetWorld(_WorldId) : nullptr;
    std::vector<Ref<EventDetailStatus>> rows;
    for (const auto& area : world ? world->Areas : std::vector<Shared<UserDataArea>>())
    {
        if (area->Id != _AreaId)
            continue;
        for (const auto& quest : area->Quests)
        {
            const Ref<EventDetailStatus> row = engine::Instantiate(DetailBasePrefab, root);
            row->GetNode()->SetActive(true);
            row->SetQuest(quest);
            const Ref<MultiQuestMenu> self = this;
            row->SetButtonCallback([self](int id) { self->CallbackOnMultiDetailListButton(id); });
            row->SetButtonRewardCallback([self](int id) { self->_CallbackOnEventMultiDetailListButton(id); });
            rows.push_back(row);
        }
    }
    // Sorts by view order, then by quest id. Rows of (order, id) (2, 501), (1, 700) and (1, 600)
    // come out as 600, 700, 501.
    std::ranges::stable_sort(
        rows, {}, [](const Ref<EventDetailStatus>& row) { return std::pair(row->ViewOrder(), row->QuestID()); });
    // Sorting the vector does not move the nodes, which stand in the order they were made. Sending
    // each row to the end in turn leaves the nodes in the vector's order.
    for (const auto& row : rows)
        row->GetNode()->SetAsLastSibling();
}

void MultiQuestMenu::OnMultiBannerListBack()
{
    PlayCancel();
    if (_IsJoin)
    {
        _RequestStartAndEnd(Canvas::TOP, Canvas::MULTI_BANNER_GUEST);
        return;
    }
    _IsJoin = false;
    _RequestStartAndEnd(Canvas::TOP, Canvas::MULTI_BANNER_HOST);
}

void MultiQuestMenu::OnMultiAreaBack()
{
    PlayCancel();
    // The area list is the last screen that shows this world's banner, so it is released on the
    // way back to the list of worlds.
    IconHolderSystem::Instance()->EventBannerXL->UnloadIcon();
    BuildBannerList();
    _RequestStartAndEnd(SideOf(Canvas::MULTI_BANNER_HOST), SideOf(Canvas::MULTI_AREALIST_HOST));
}

void MultiQuestMenu::OnMultiDetailBack()
{
    PlayCancel();
    IconHolderSystem::Instance()->EventBannerXL->UnloadIcon();
    const auto chunk = Users()->GetMultiWorldChunkData();
    const auto world = chunk ? chunk->GetWorld(_WorldId) : nullptr;
    // Retraces the way in. A world with a dummy area never showed an area list, so back leads to
    // the banners; a world that can no longer be found is treated the same.
    if (!world || world->HasDummyArea())
    {
        BuildBannerList();
        _RequestStartAndEnd(SideOf(Canvas::MULTI_BANNER_HOST), SideOf(Canvas::MULTI_DETAIL_HOST));
        return;
    }
    // The banner was unloaded above, and the area list shows it too, so this goes through the
    // loader and does not call `BuildAreaList` directly.
    StartTask(_OnEventBannerXL_Load(true));
    _RequestStartAndEnd(SideOf(Canvas::MULTI_AREALIST_HOST), SideOf(Canvas::MULTI_DETAIL_HOST));
}

void MultiQuestMenu::CallbackOnMultiDetailListButton(int questId)
{
    PlayDecide();
    _QuestId = questId;
    const Ref<MultiQuestMenu> self = this;
    // No room is made yet. The confirmation menu gets the three ways on, for a host or a guest
    // according to `IsJoin`, and calls one back with the chosen party. That is how `_PartyNumber`
    // is set before `CreateRoom` or `JoinRoom` reads it.
    QuestConfirmationMenu::Lobby lobby{
        .IsJoin = _IsJoin,
        .CreateRoomNumber = [self](int party) { self->OnSelectMakeGroupDetailCreateRoomNumber(party); },
        .CreateRoomRandom = [self](int party) { self->OnSelectMakeGroupDetailCreateRoomRandom(party); },
        .JoinRandom = [self](int party) { self->OnRoomRandom(party); },
    };
    _HomeResources->QuestConfirmationMenu()->RequestStartMulti(_WorldId, _AreaId, _QuestId, std::move(lobby));
}

void MultiQuestMenu::_CallbackOnEventMultiDetailListButton(int questId)
{
    PlayDecide();
    CallEventReward(questId);
}

void MultiQuestMenu::CallEventReward(int questId)
{
    // `_SetupEventQuestReward` takes the quest from this field, not from a parameter, so it has to
    // be set first.
    _QuestId = questId;
    _SetupEventQuestReward();
    _RequestStart(Canvas::FIRST_REWARD);
}

void MultiQuestMenu::_SetupEventQuestReward()
{
    const auto quest = Master().QuestEventQuestData().GetData(_QuestId);
    // The old rows go before the quest is tested, so an unknown quest shows an empty list and not
    // the rewards of the one before.
    DestroyChildren(QuestRewardListRoot->GetNode());
    if (!quest)
        return;
    QuestRewardQuestName->SetText(quest->name);
    _AreaId = quest->area_id;
    const auto chunk = Users()->GetMultiWorldChunkData();
    // May be null when there is no multi data or no record of the quest; the rows are still made
    // and get the null as it is.
    const Shared<UserDataQuest> record = chunk ? chunk->GetQuest(_WorldId, _AreaId, _QuestId) : nullptr;
    for (const auto& reward : Master().GetEventQuestRewardGroup(quest->first_reward_group_id))
    {
        const Ref<QuestFirstReward> row = engine::Instantiate(QuestRewardBasePrefab, QuestRewardListRoot->GetNode());
        row->SetReward(*reward);
        row->SetIsClear(record);
    }
    // The list root is reused, so without this it would open at the place where the last quest's
    // rewards were scrolled to.
    QuestRewardListRoot->AnchoredPosition.y = 0.0f;
}

void MultiQuestMenu::OnQuestRewardBack()
{
    PlayCancel();
    _RequestEnd(Canvas::FIRST_REWARD);
}

void MultiQuestMenu::OnEventDetailButtonClick()
{
    PlayDecide();
    if (const auto world = Master().QuestEventWorldData().GetData(_WorldId))
        CommonHudManager::Instance()->WebWindow()->RequestStart(world->is_event_url, WebWindow::CallType::Internal, "",
                                                                "", world->is_event_webtytle);
}

// A `SESSION_SEARCH` room is the kind that guests reach by typing its number;
// `_OnCreateRoomSuccess` treats a `RANDOM_MATCHING` room as already open to others.
void MultiQuestMenu::OnSelectMakeGroupDetailCreateRoomNumber(int partyNumber)
{
    PlayDecide();
    _PartyNumber = partyNumber;
    CreateRoom(CREATE_TYPE::SESSION_SEARCH);
}

void MultiQuestMenu::OnSelectMakeGroupDetailCreateRoomRandom(int partyNumber)
{
    PlayDecide();
    _PartyNumber = partyNumber;
    CreateRoom(CREATE_TYPE::RANDOM_MATCHING);
}

void MultiQuestMenu::OnRoomRandom(int partyNumber)
{
    PlayDecide();
    _PartyNumber = partyNumber;
    JoinRoom(CREATE_TYPE::RANDOM_MATCHING);
}

// ---- The room-number keypad ----

void MultiQuestMenu::_SetupInputRoomNo()
{
    _RoomNo.clear();
    InputRoomNoNo->SetText("");
    CanvasOf(Canvas::INPUT_ROOM_NO)->GetNode()->SetLocalScale({1, 1, 1});
    _SetupPartyPages();
}

// Builds one page for each party that may be chosen. `_PartyPages` and `_SelectablePartyNumbers`
// are filled in step, so an index into one is valid in the other; `_UpdatePartyPage` turns a page
// into a party number that way.
void MultiQuestMenu::_SetupPartyPages()
{
    // The backup keeps the party the player came with, for `RestorePartyNumber` to put back if the
    // keypad is left.
    _PartyNumber = _PartyNumberBackup = User().player->party_number;
    DestroyChildren(InputRoomNoPartyPageRoot);
    _PartyPages.clear();
    _SelectablePartyNumbers.clear();
    int cardIndex = 0;
    for (int number = 1; number <= DEFINES::PLAYER_MAX_PARTY; ++number)
    {
        if (!User().IsPartySelectable(number))
            continue;
        _SelectablePartyNumbers.push_back(number);
        AddPartyPage(number, cardIndex);
    }

    const bool canTurn = _PartyPages.size() >= 2;
    for (const Ref<engine::Node>& arrow : InputRoomNoPartyArrows)
        arrow->SetActive(canTurn);
    // Turns a party number into a page index. With parties 1, 3 and 4 selectable, a current party
    // 3 gives index 1. A current party 2 is not found, so the index is 0 and the party becomes 1.
    const auto current = std::ranges::find(_SelectablePartyNumbers, _PartyNumber);
    _CurrentPartyPageIndex =
        current == _SelectablePartyNumbers.end() ? 0 : static_cast<int>(current - _SelectablePartyNumbers.begin());
    // An incomplete current party gives way to the page shown, the first complete one.
    if (!_SelectablePartyNumbers.empty())
        _PartyNumber = _SelectablePartyNumbers[_CurrentPartyPageIndex];
    // A view that is locked would stay on the copy in front of its first page.
    InputRoomNoPartyScrollRect->Horizontal = true;
    InputRoomNoPartyScrollRect->SetContentItems(_PartyPages);
    InputRoomNoPartyScrollRect->ChangePosition(_CurrentPartyPageIndex, true);
    // Locks the view again if there is only one page, now that it stands on the right one.
    InputRoomNoPartyScrollRect->Horizontal = canTurn;
    ShowPartyNumber();
}

/// A page of the party's cards, numbered on from the cards of the pages before it.
void MultiQuestMenu::AddPartyPage(int partyNumber, int& cardIndex)
{
    const Ref<PartyMenuEditPartyPage> page = engine::Instantiate(PartyPageMaster, InputRoomNoPartyPageRoot);
    PartyMenuEditPartyPage::Cards cards;
    for (const Shared<UserDataCharacter>& member : User().GetPartyCharacters(partyNumber))
    {
        const Ref<CharacterStatus> card = engine::Instantiate(PartyPageButtonMaster, page->ContentRoot);
        if (member)
            card->SetCharacter(member);
        else
            card->ClearCharacter();
        // An empty slot still gets a card and uses up an index. If the first party has five slots,
        // the first card of the second page gets index 5 however many of those slots are filled.
        card->SetIndex(cardIndex++);
        cards.push_back(card);
    }
    page->LayoutPageContent(cards, false);
    _PartyPages.push_back(page);
}

// Called on every frame the keypad runs, and acts only when the view has come to another page. A
// swipe and an arrow both take effect here, which keeps `_PartyNumber` in line with the page on
// show.
void MultiQuestMenu::_UpdatePartyPage()
{
    if (_PartyPages.empty())
        return;
    const int page = InputRoomNoPartyScrollRect->ShownPage();
    if (page == _CurrentPartyPageIndex)
        return;
    PlaySound("system_swipe");
    _CurrentPartyPageIndex = page;
    _PartyNumber = _SelectablePartyNumbers.at(page);
    ShowPartyNumber();
}

void MultiQuestMenu::ShowPartyNumber()
{
    InputRoomNoPartyNumber->SetText(engine::Format("パーティ{}", _PartyNumber));
}

void MultiQuestMenu::OnInputRoomNoParty(int step)
{
    // Only moves the view. The party number follows when `_UpdatePartyPage` sees the new page.
    if (_PartyPages.size() >= 2)
        InputRoomNoPartyScrollRect->TurnPage(step);
}

void MultiQuestMenu::OnInputRoomNoSelect(int number)
{
    PlayDecide();
    // The fifth digit is the last one taken: "1234" may grow to "12345", and a sixth tap changes
    // nothing.
    if (_RoomNo.size() > multi_quest_menu::RoomNumberLength - 1)
        return;
    // Kept as text so that leading zeros count, as in "00123". A button must pass a single digit,
    // or the number could outgrow its length.
    _RoomNo += std::to_string(number);
    InputRoomNoNo->SetText(_RoomNo);
}

void MultiQuestMenu::OnInputRoomNoClear()
{
    PlayCancel();
    _RoomNo.clear();
    InputRoomNoNo->SetText("");
}

void MultiQuestMenu::OnRoomNoDecide()
{
    PlayDecide();
    if (_RoomNo.size() != multi_quest_menu::RoomNumberLength)
    {
        SharedDialog()->RequestStart("5桁の部屋番号を \n入力してください。", "OK", "", false, {}, {}, "参加できません");
        return;
    }
    JoinRoom(CREATE_TYPE::SESSION_SEARCH);
}

void MultiQuestMenu::RestorePartyNumber()
{
    const Ref<UserDataSystem> users = Users();
    // An edit is opened only if the party in the user data differs from the backup, so leaving the
    // keypad without a change applies nothing.
    if (_PartyNumberBackup == User().player->party_number)
        return;
    users->StartUserDataEdit(UserDataTag::PARTY_SET);
    users->GetUserData(UserDataTag::PARTY_SET)->player->party_number = _PartyNumberBackup;
    users->ApplyEdit();
}

void MultiQuestMenu::OnInputRoomNoBack()
{
    PlayCancel();
    _HomeDock->UnhideMenu();
    // The player's own party is put back before the top screen returns, since the party picked
    // here was meant only for the room not joined.
    RestorePartyNumber();
    _RequestStartAndEnd(Canvas::TOP, Canvas::INPUT_ROOM_NO);
}

void MultiQuestMenu::OnNotifyRoomBack()
{
    PlayCancel();
    _RequestStartAndEnd(Canvas::INPUT_ROOM_NO, {Canvas::FILL_BG, Canvas::NOTIFY_ROOM});
}

void MultiQuestMenu::OnJoinRoomBack()
{
    PlayCancel();
    _RequestStartAndEnd(Canvas::MULTI_SELECTJOINGROUP, {Canvas::FILL_BG, Canvas::INPUT_ROOM_NO, Canvas::NOTIFY_ROOM});
}

// ---- Creating and joining ----

void MultiQuestMenu::CreateRoom(CREATE_TYPE type)
{
    _IsRoomStartBattle = false;
    _Assistant->HostCreateRoom(type, _WorldId, _AreaId, _QuestId, _PartyNumber,
                               [self = Ref<MultiQuestMenu>(this)] { self->_OnCreateRoomSuccess(); }, {});
}

void MultiQuestMenu::JoinRoom(CREATE_TYPE type)
{
    // Any other type, such as `NONE`, is dropped before the assistant is asked for anything.
    if (type != CREATE_TYPE::SESSION_SEARCH && type != CREATE_TYPE::RANDOM_MATCHING)
        return;
    _IsRoomStartBattle = false;
    const Ref<MultiQuestMenu> self = this;
    MultiMenuAssistant::Callback onFail;
    // Only a random join has a follow-up of its own, the offer to create a room. For a room number
    // the failure callback stays empty, since a new room would not be the one asked for.
    if (type == CREATE_TYPE::RANDOM_MATCHING)
        onFail = [self] { self->_OnJoinRoomFailRandom(); };
    _Assistant->GuestCreateRoom(
        type, _RoomNo, _WorldId, _AreaId, _QuestId, _PartyNumber, [self] { self->_OnJoinRoomSuccess(); },
        std::move(onFail), [self](int questId) { self->_OnJoinRestrictionError(questId); });
}

void MultiQuestMenu::_OnCreateRoomSuccess()
{
    // A random-matching room is open from the start and shows `Onlined`. A room reached by number
    // shows `Online` in its place.
    const bool isOpen = _Assistant->RoomType() == CREATE_TYPE::RANDOM_MATCHING;
    parts::Show(Onlined, isOpen);
    parts::Show(Online, !isOpen);
    _HomeDock->HideMenu();
    _SetupRoomLayout();
    _RequestStartAndEnd(Canvas::ROOM, {Canvas::FILL_BG, Canvas::MULTI_DETAIL_HOST, Canvas::MULTI_DETAIL_GUEST,
                                       Canvas::MULTI_SELECTJOINGROUP});
}

void MultiQuestMenu::_OnJoinRoomSuccess()
{
    _HomeDock->HideMenu();
    // Both marks belong to the host's view of the room, so a guest sees neither.
    parts::Hide(Online, Onlined);
    _SetupRoomLayout();
    // A join from a deep link comes straight from the top screen, which must not stay open beneath the room.
    _RequestStartAndEnd(Canvas::ROOM, {Canvas::FILL_BG, Canvas::INPUT_ROOM_NO, Canvas::MULTI_DETAIL_GUEST,
                                       Canvas::MULTI_AREALIST_GUEST, Canvas::MULTI_SELECTJOINGROUP, Canvas::TOP,
                                       Canvas::TOP_COMMENT});
}

void MultiQuestMenu::_OnJoinRoomFailRandom()
{
    const Ref<MultiQuestMenu> self = this;
    SharedDialog()->RequestStart(
        "指定条件の部屋が見つからなかったため、\n部屋を作成します。", "はい", "", false,
        [self] {
            // The guest becomes the host of a room for the same world, quest and party, which are
            // still in the fields. The flag is cleared first so that later choices of canvas take
            // the host's side.
            self->_IsJoin = false;
            self->CreateRoom(CREATE_TYPE::RANDOM_MATCHING);
        },
        {}, "部屋作成");
}

// Answers a quest that the player's characters may not enter. The room is left first, with the
// fill image covering it meanwhile. Only once the assistant reports that this is done do the dock
// and the warning appear, and the warning's callback then closes the room canvas for the top
// screen.
void MultiQuestMenu::_OnJoinRestrictionError(int questId)
{
    parts::Show(MultiRoomFillImage, true);
    const Ref<MultiQuestMenu> self = this;
    _Assistant->LeaveRoom([self, questId] {
        parts::Show(self->MultiRoomFillImage, false);
        self->_HomeDock->UnhideMenu();
        self->_HomeResources->QuestConfirmationMenu()->RequestStartSearchStartWarning(
            questId, [self] { self->_RequestStartAndEnd(Canvas::TOP, Canvas::ROOM); });
    });
}
