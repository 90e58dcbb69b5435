/*
 * Runs the event and arena side of the quest menu: it asks the server for the open events, fills
 * the banner list and opens the screen behind a pressed banner. Events and arenas share one
 * canvas, EVENT_BANNER, so its title and rows are rebuilt whenever the list changes kind. A
 * pressed banner leaves its world in _WorldId and its kind in _QuestCategory; raid, ranking,
 * defence raid and arena then open menus of their own, which return through callbacks, while
 * ordinary events open the detail list. Tasks check the canvas again after waiting, because the
 * player can move on in the meantime.
 */
#include "app/GameDateTimeSystem.h"
#include "app/overlay/ConnectionWaiting.h"
#include "app/overlay/WebWindow.h"
#include "core/Defines.h"
#include "core/audio/AudioSystem.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/QuestTables.h"
#include "net/api/UserDataSystem.h"
#include "net/api/records/RecordLists.h"
#include "ui/event/arena/ArenaMenu.h"
#include "ui/event/defence_raid/DefenceRaidQuestMenu.h"
#include "ui/event/raid/RaidQuestMenu.h"
#include "ui/event/ranking/RankingQuestMenu.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/home/HomeBgManager.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/UserDataWait.h"
#include "ui/quest/QuestMenu.h"
#include "ui/quest/QuestScreens.h"
#include "ui/quest/confirmation/QuestConfirmationMenu.h"
#include "ui/quest/events/EventBannerStatus.h"
#include "ui/quest/events/EventDetailStatus.h"
#include "userdata/boxes/UserDataArena.h"
#include "userdata/boxes/UserDataWorldChunk.h"

using namespace quest_screens;

namespace quest_events
{
constexpr float MusicFade = 0.2f;
// The heading of the banner canvas, which holds either list.
constexpr const char* EventsTitle = "イベント";
constexpr const char* ArenaTitle = "アリーナ";

// Gives an empty list when the chunk is missing, the world is unavailable or its data is null, so
// callers test one case: no quests.
std::vector<Shared<UserDataQuest>> QuestsOf(int worldId)
{
    const auto events = Users()->GetEventWorldChunkData();
    const auto world = events && events->IsWorldAvailable(worldId) ? events->GetWorld(worldId) : nullptr;
    return world ? world->GetAllQuests() : std::vector<Shared<UserDataQuest>>();
}

// A quest counts as a key quest when the time condition table has a row under its id.
bool IsKeyQuest(const Shared<UserDataQuest>& quest)
{
    return Master().EventTimeConditionData().Contains(quest->quest_id);
}
} // namespace quest_events

void QuestMenu::OnTopEvent()
{
    if (!_IsOpenAndStaying(CanvasType::TOP))
        return;
    PlayDecide();
    StartTask(OpenEventList());
    _ClearView();
}

engine::Task QuestMenu::OpenEventList()
{
    BlockButtons(true);
    co_await _UpdateEventRequest();
    // Another of the top's lists may have been opened while the events were asked for.
    if (!_IsOpenAndStaying(CanvasType::TOP))
    {
        BlockButtons(false);
        co_return;
    }
    // Set after the check above, so an abandoned opening leaves the category of the other list
    // untouched.
    _QuestCategory = QUEST_CATEGORY::EVENT;
    _UpdateEventBanner();
    _RequestStartAndEnd(CanvasType::EVENT_BANNER, CanvasType::TOP);
    co_await LeaveTop();
}

// Relies on the _WorldId kept from before. If the event has no quests left after the update, the
// player lands on the banner list instead of an empty detail screen.
engine::Task QuestMenu::ReopenEvent()
{
    // Requested here because LoadEventDetail doesn't set a background, unlike _UpdateEventBanner
    // on the fallback path.
    _HomeRootResources->HomeBg()->RequestStart(HomeBgManager::CanvasType::EVENT_BANNER);
    co_await _UpdateEventRequest();
    if (quest_events::QuestsOf(_WorldId).empty())
    {
        _OnRequestStartDirect();
        co_return;
    }
    co_await LoadEventDetail();
    _RequestStart({CanvasType::ROOT, CanvasType::TOP_BG, CanvasType::EVENT_DETAIL});
}

// Draws the banners from the data at hand and asks for nothing, so a caller that needs fresh
// events must update them first.
void QuestMenu::_OnRequestStartDirect()
{
    _QuestCategory = QUEST_CATEGORY::EVENT;
    _UpdateEventBanner();
    _RequestStart({CanvasType::ROOT, CanvasType::TOP_BG, CanvasType::EVENT_BANNER});
}

// The order matters: the world list supplies the ids for the quest request, and the open list
// decides which of the raid, ranking and defence raid lists are asked for at all. One spinner
// spans the whole chain.
engine::Task QuestMenu::_UpdateEventRequest()
{
    const Ref<UserDataSystem> users = Users();
    ShowSpinner(true);
    co_await Answered(users->RequestUpdateEventWorldList(static_cast<int>(QUEST_CATEGORY::EVENT)));
    if (const auto events = users->GetEventWorldChunkData())
        co_await Answered(users->RequestUpdateEventQuestList(events->WorldIds));
    co_await Answered(users->RequestUpdateLargeScaleEventOpenList());
    if (!users->GetRaidOpenListReceived().empty())
        co_await Answered(users->RequestUpdateRaidWorldList());
    if (const std::vector<int> rankings = users->GetRankingOpenListReceived(); !rankings.empty())
    {
        co_await Answered(users->RequestUpdateRankingWorldList());
        // Covers the first open ranking alone; the list was checked for being empty, which front()
        // requires.
        co_await Answered(users->RequestUpdateRankingTotalRanking(rankings.front(), 0));
    }
    if (!users->GetDefenceRaidOpenListReceived().empty())
        co_await Answered(users->RequestUpdateDefenceRaidWorldList());
    ShowSpinner(false);
}

// The fill is a pointer to a member function of the banner, hence the invoke, and lets one method
// serve each kind built on UserDataWorld. Arena worlds have another type and are added in
// _FillArenaBanners.
void QuestMenu::AddBanner(const Ref<engine::Node>& list, const Shared<UserDataWorld>& world, BannerFill fill,
                          IdHandler onClick)
{
    const Ref<EventBannerStatus> banner = engine::Instantiate(EventBannerBasePrefab, list);
    std::invoke(fill, *banner, world);
    banner->SetButtonCallback(Handler(onClick));
}

void QuestMenu::_UpdateEventBanner()
{
    EventBannerTitle->SetText(quest_events::EventsTitle);
    DestroyChildren(EventBannerListRoot);
    const std::tuple<Shared<UserDataWorldChunk>, BannerFill, IdHandler> limitedEvents[] = {
        {Users()->GetRaidWorldChunkData(), &EventBannerStatus::SetRaidBanner,
         &QuestMenu::CallbackOnRaidBannerListButton},
        {Users()->GetRankingWorldChunkData(), &EventBannerStatus::SetRankingBanner,
         &QuestMenu::CallbackOnRankingBannerListButton},
        {Users()->GetDefenceRaidWorldChunkData(), &EventBannerStatus::SetDefenceRaidBanner,
         &QuestMenu::CallbackOnDefenceRaidBannerListButton},
    };
    // Two passes put the running events ahead of those in their reward period, and each pass keeps
    // the order raid, ranking, defence raid. With a raid in its reward period and a ranking still
    // running, the ranking is added first and the raid second.
    for (const bool isRewardPeriod : {false, true})
        for (const auto& [chunk, fill, onClick] : limitedEvents)
            for (const int id : chunk ? chunk->WorldIds : std::vector<int>())
                if (const auto world = chunk->GetWorld(id); world && world->is_reward_open == isRewardPeriod)
                    AddBanner(EventBannerListRoot, world, fill, onClick);

    const auto events = Users()->GetEventWorldChunkData();
    // Ordinary events come after the limited ones, and an event without quests gets no banner, as
    // its detail list would be empty.
    for (const int id : events ? events->WorldIds : std::vector<int>())
        if (!quest_events::QuestsOf(id).empty())
            AddBanner(EventBannerListRoot, events->GetWorld(id), &EventBannerStatus::SetBanner,
                      &QuestMenu::CallbackOnEventBannerListButton);
    _HomeRootResources->HomeBg()->RequestStart(HomeBgManager::CanvasType::EVENT_BANNER);
}

// Shared guard of the banner handlers and the back button. A press counts only while the canvas is
// open and staying, so one that arrives after the list has begun to leave is dropped.
bool QuestMenu::_TakesBannerPress() const
{
    return _IsOpenAndStaying(CanvasType::EVENT_BANNER);
}

void QuestMenu::CallbackOnRaidBannerListButton(int worldId)
{
    if (!_TakesBannerPress())
        return;
    PlayDecide();
    _WorldId = worldId;
    _QuestCategory = QUEST_CATEGORY::RAID;
    _RequestEnd(CanvasType::EVENT_BANNER);
    _OpenRaidMenu(0);
}

// A quest chosen in the raid menu comes back through _OnRaidDecide to CallQuest, and leaving it
// goes through _OnRaidBack. The callbacks hold this menu by plain pointer, so it must outlive
// their use.
void QuestMenu::_OpenRaidMenu(int beforeRank)
{
    _HomeRootResources->RaidQuestMenu()->RequestStart(
        _WorldId, [this](int questId) { _OnRaidDecide(questId); }, [this] { _OnRaidBack(); },
        _HomeRootResources->HomeDock(), _HomeRootResources, beforeRank);
}

void QuestMenu::CallbackOnRankingBannerListButton(int worldId)
{
    if (!_TakesBannerPress())
        return;
    PlayDecide();
    _WorldId = worldId;
    _QuestCategory = QUEST_CATEGORY::RANKING;
    _RequestEnd(CanvasType::EVENT_BANNER);
    _OpenRankingMenu(0, true);
}

// Uses the raid's decide and back handlers, plus a third callback for when the ranking's period
// changes while its menu is open.
void QuestMenu::_OpenRankingMenu(int beforeRank, bool sendRewardCheck)
{
    _HomeRootResources->RankingQuestMenu()->RequestStart(
        _WorldId, [this](int questId) { _OnRaidDecide(questId); }, [this] { _OnRaidBack(); },
        [this] { _OnRankingPeriod(); }, _HomeRootResources->HomeDock(), _HomeRootResources, beforeRank,
        sendRewardCheck);
}

void QuestMenu::_OnRankingPeriod()
{
    // A sequence still running under this name is stopped first, so repeated notices don't leave
    // several running side by side.
    StopTask("_OnRankingPeriodSequence");
    StartTask(_OnRankingPeriodSequence(), "_OnRankingPeriodSequence");
}

// The ranking's state has changed: the lists are brought up to date and the player is back among the banners.
engine::Task QuestMenu::_OnRankingPeriodSequence()
{
    CommonHudManager::Instance()->ConnectionWaiting()->RequestStart();
    Users()->RequestUpdateRankingWorldList();
    co_await engine::While([] { return UserDataSystem::Instance()->IsUpdating(); });
    CommonHudManager::Instance()->ConnectionWaiting()->RequestEnd();
    // Has to follow the wait, because it rebuilds the banners from the ranking list that was just
    // updated.
    _OnRaidBack();
    // A confirmation may still be open for a quest chosen before the change; it is closed so that
    // it doesn't stay above the banners.
    if (const auto confirmation = _HomeRootResources->QuestConfirmationMenu(); confirmation->IsBusy())
        confirmation->RequestEnd();
    _HomeRootResources->HomeDock()->UnhideFooterMenu();
}

void QuestMenu::CallbackOnDefenceRaidBannerListButton(int worldId)
{
    if (!_TakesBannerPress())
        return;
    PlayDecide();
    _WorldId = worldId;
    PlaySound("bgm_00020");
    AudioSystem::Instance()->Stop("bgm_00004", quest_events::MusicFade);
    _QuestCategory = QUEST_CATEGORY::DEFENCE_RAID_QUEST;
    _RequestEnd(CanvasType::EVENT_BANNER);
    // No battle has been fought yet on this path, so the boss flag is false and the rank is the
    // uninitialized marker.
    _OpenDefenceRaidMenu(false, DEFINES::UNINITIALIZE_BEFORE_RANK);
}

// The raid's map is the home's 3D view, which the banners' background would cover.
void QuestMenu::_OpenDefenceRaidMenu(bool isBossAppeared, int beforeRank)
{
    // The way back through _OnRaidBack starts the background again, by way of _UpdateEventBanner.
    _HomeRootResources->HomeBg()->RequestEnd();
    _HomeRootResources->DefenceRaidQuestMenu()->RequestStart(
        _WorldId, [this] { _OnRaidBack(); }, _HomeRootResources, _HomeViewRootManager, isBossAppeared, beforeRank);
}

// The arena's banners sit on the same canvas as the events', so the same press guard holds for
// them.
void QuestMenu::CallbackOnArenaBannerListButton(int worldId)
{
    if (!_TakesBannerPress())
        return;
    PlayDecide();
    _WorldId = worldId;
    _QuestCategory = QUEST_CATEGORY::PVP;
    AudioSystem::Instance()->Stop("bgm_00004", quest_events::MusicFade);
    PlaySound("bgm_00022");
    _RequestEnd(CanvasType::EVENT_BANNER);
    _OpenArenaMenu();
}

void QuestMenu::_OpenArenaMenu()
{
    _HomeRootResources->ArenaMenu()->RequestStart(
        _WorldId, [this] { _OnArenaBack(); }, [this] { _OnUpdateArenaStamina(); }, _HomeRootResources);
}

// Returns to the arena's banners, not the events', so the category stays PVP and the list is
// refilled from arena data.
void QuestMenu::_OnArenaBack()
{
    _QuestCategory = QUEST_CATEGORY::PVP;
    _UpdateArenaBanner();
    _RequestStart(CanvasType::EVENT_BANNER);
}

// The banners under the arena's menu show its stamina; they follow each change of it.
void QuestMenu::_OnUpdateArenaStamina()
{
    StartTask(_RefreshArenaBanners(), "_RefreshArenaBanners");
}

engine::Task QuestMenu::_RefreshArenaBanners()
{
    co_await _UpdateArenaRequest();
    // Fills the rows without _UpdateArenaBanner, which would also request the banners' background
    // while the arena's menu is still in front.
    _FillArenaBanners();
}

engine::Task QuestMenu::_UpdateArenaRequest()
{
    co_await Answered(Users()->RequestUpdateArenaWorldList());
}

// Back from an arena battle, the arena's menu opens again, unless its season has ended meanwhile.
engine::Task QuestMenu::ReopenArena()
{
    co_await _UpdateArenaRequest();
    const auto arenas = Users()->GetArenaWorldListData();
    const auto world = arenas ? arenas->GetWorld(_WorldId) : nullptr;
    // A season counts as ended from its closing moment on: if it closes at 12:00:00, a return at
    // exactly 12:00:00 already leads to the event banners. A world no longer in the list is
    // treated the same way.
    if (!world || world->QuestClosedAt <= GameDateTimeSystem::Now())
    {
        _OnRequestStartDirect();
        co_return;
    }
    // ROOT alone is requested because the arena's menu is a separate screen; the banners follow
    // when _OnArenaBack runs.
    _RequestStart(CanvasType::ROOT);
    PlaySound("bgm_00022");
    _OpenArenaMenu();
}

void QuestMenu::_OnRaidDecide(int questId)
{
    CallQuest(questId);
}

// Common way back from raid, ranking and defence raid. The category returns to EVENT because each
// of their banner handlers changed it.
void QuestMenu::_OnRaidBack()
{
    _QuestCategory = QUEST_CATEGORY::EVENT;
    _UpdateEventBanner();
    _RequestStart(CanvasType::EVENT_BANNER);
}

// Serves the event list and the arena list alike, since both are shown on this canvas.
void QuestMenu::OnEventBannerListBack()
{
    if (!_TakesBannerPress())
        return;
    PlayCancel();
    _UpdateTop();
    _RequestStartAndEnd(CanvasType::TOP, CanvasType::EVENT_BANNER);
}

void QuestMenu::CallbackOnEventBannerListButton(int worldId)
{
    if (!_TakesBannerPress())
        return;
    PlayDecide();
    StartTask(_OnEventBannerListButtonSequence(worldId));
}

// An event with at least one key quest has its quests asked for again before it opens; the others
// use the list already received. The pressed world stays in the parameter until the check after
// the request, so an abandoned press doesn't change _WorldId.
engine::Task QuestMenu::_OnEventBannerListButtonSequence(int worldId)
{
    if (std::ranges::any_of(quest_events::QuestsOf(worldId), quest_events::IsKeyQuest))
    {
        // Held through a shared pointer because the callback fills it and this task reads it
        // afterwards. Still empty after the wait, it means that no error was reported.
        const auto errorCode = New<std::string>();
        const auto request = Users()->RequestUpdateEventQuestList(
            {worldId}, [errorCode](const std::string& code) { *errorCode = code; });
        co_await Fetch(request);
        if (*errorCode == "QST005")
            SharedDialog()->RequestStart("現在実行できるクエストはありません。", "OK", "", false, nullptr, nullptr,
                                         "イベント選択");
        // Every error code ends the sequence, QST005 included; that one merely gets a dialog
        // first.
        if (!errorCode->empty())
            co_return;
    }
    // The player may have left the list, or pressed another of its banners, while the server or the picture was
    // awaited; the list then belongs to that press.
    if (!_TakesBannerPress())
        co_return;
    // Must be set before LoadEventDetail, which takes the picture, the info button and the quest
    // rows from this world.
    _WorldId = worldId;
    _AreaId = 0;
    co_await LoadEventDetail();
    if (!_TakesBannerPress())
        co_return;
    _QuestCategory = QUEST_CATEGORY::EVENT;
    _RequestStartAndEnd(CanvasType::EVENT_DETAIL, CanvasType::EVENT_BANNER);
}

// Fills the detail screen for _WorldId but doesn't show it; the callers request the canvas
// afterwards. The world needs a row in the master data.
engine::Task QuestMenu::LoadEventDetail()
{
    const auto world = Master().QuestEventWorldData().GetData(_WorldId);
    const Ref<IconHolderEventBannerXL> banners = IconHolderSystem::Instance()->EventBannerXL;
    banners->LoadIcon(world->banner_id);
    // GetIcon has to wait until loading is over, so the holder is polled until then.
    co_await engine::While([banners] { return banners->IsLoading(); });
    EventDetailTopBanner->Sprite = banners->GetIcon(world->banner_id);
    // The button needs both the event's flag and an address that _IsUrl accepts, so it isn't
    // offered without a page to open.
    EventInfoButton->SetActive(world->is_event_info && _IsUrl(world->is_event_url));
    _UpdateEventDetail();
}

void QuestMenu::_UpdateEventDetail()
{
    DestroyChildren(EventDetailListRoot);
    // Rows are created in the order of the quests and sorted afterwards, because the view order is
    // read from the filled row. Equal view orders fall back to the quest id: (2, 10), (1, 30), (1,
    // 20) become quests 20, 30, 10.
    const auto rows = records::Sorted(
        records::Map(quest_events::QuestsOf(_WorldId),
                     [this](const Shared<UserDataQuest>& quest) {
                         const Ref<EventDetailStatus> row =
                             engine::Instantiate(EventDetailBasePrefab, EventDetailListRoot);
                         row->SetQuest(quest);
                         row->SetButtonCallback(Handler(&QuestMenu::CallbackOnEventDetailListButton));
                         row->SetButtonRewardCallback(Handler(&QuestMenu::_CallbackOnEventEventDetailListButton));
                         return row;
                     }),
        [](const Ref<EventDetailStatus>& row) { return std::pair(row->ViewOrder(), row->QuestID()); });
    for (const Ref<EventDetailStatus>& row : rows)
    {
        // Moving each row to the end in sorted order leaves the nodes in that same order.
        row->GetNode()->SetAsLastSibling();
        // Each row receives the complete sorted list, which is why this waits until all of them
        // exist.
        row->SetAllEvenetQuest(rows);
    }
    OfferRankUpItem();
}

void QuestMenu::OnEventDetailListBack()
{
    if (!_IsOpenAndStaying(CanvasType::EVENT_DETAIL))
        return;
    PlayCancel();
    // Releases the picture that LoadEventDetail loaded; opening an event again loads it anew.
    IconHolderSystem::Instance()->EventBannerXL->UnloadIcon();
    _UpdateEventBanner();
    _RequestStartAndEnd(CanvasType::EVENT_BANNER, CanvasType::EVENT_DETAIL);
}

void QuestMenu::OnEventInfo()
{
    PlayDecide();
    if (const auto world = Master().QuestEventWorldData().GetData(_WorldId))
        CommonHudManager::Instance()->WebWindow()->RequestStart(world->is_event_url, WebWindow::CallType::Internal, "",
                                                                "", world->is_event_webtytle);
}

void QuestMenu::OnTopArena()
{
    if (!_IsOpenAndStaying(CanvasType::TOP))
        return;
    PlayDecide();
    StartTask(OpenArenaList());
}

// As the other lists of the top, the arena's holds every button while it is asked for and until the top has gone.
engine::Task QuestMenu::OpenArenaList()
{
    BlockButtons(true);
    co_await _UpdateArenaRequest();
    if (!_IsOpenAndStaying(CanvasType::TOP))
    {
        BlockButtons(false);
        co_return;
    }
    // A missing list and an empty one are treated alike: the player stays on the top screen and
    // sees a notice. The buttons are released before it opens, as LeaveTop isn't reached on this
    // path.
    if (const auto arenas = Users()->GetArenaWorldListData(); !arenas || arenas->worldList.empty())
    {
        BlockButtons(false);
        SharedDialog()->RequestStart("現在、大会は開催されていません。\n大会が開催されるまでお待ちください。", false,
                                     nullptr, nullptr, "アリーナ");
        co_return;
    }
    _QuestCategory = QUEST_CATEGORY::PVP;
    _UpdateArenaBanner();
    _RequestStartAndEnd(CanvasType::EVENT_BANNER, CanvasType::TOP);
    co_await LeaveTop();
}

// For the moments when the banners come to the front: it fills them and brings up their
// background, for which the arena uses the events' one.
void QuestMenu::_UpdateArenaBanner()
{
    _FillArenaBanners();
    _HomeRootResources->HomeBg()->RequestStart(HomeBgManager::CanvasType::EVENT_BANNER);
}

void QuestMenu::_FillArenaBanners()
{
    // Set on each fill because the event list writes its own title to the same widget.
    EventBannerTitle->SetText(quest_events::ArenaTitle);
    DestroyChildren(EventBannerListRoot);
    const auto arenas = Users()->GetArenaWorldListData();
    // Without arena data the loop runs over an empty list of the same type, leaving the title
    // above no banners.
    for (const Shared<UserDataArenaWorld>& world : arenas ? arenas->worldList : decltype(arenas->worldList)())
    {
        const Ref<EventBannerStatus> banner = engine::Instantiate(EventBannerBasePrefab, EventBannerListRoot);
        banner->SetArenaBanner(*world);
        banner->SetButtonCallback(Handler(&QuestMenu::CallbackOnArenaBannerListButton));
    }
}
