/*
 * Runs the story map: it draws the current world's areas, plays what a battle has newly opened,
 * and fills the quest list of the area in focus. _SetViewWorldQuest starts _SetQuestViewAsync,
 * which covers and blocks the map, fetches the quests, places the areas in order of id, and then
 * either moves on to a newly opened world or unblocks the map. _News holds what the battle changed
 * and is read along the whole way, so it is cleared only at the end. _CallAreaSequence always
 * works on _AreaId, which has to be set before it starts.
 */
#include "battle/stage/BattleContext.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/QuestTables.h"
#include "net/api/records/RecordLists.h"
#include "net/api/requests/QuestRequests.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/view/HomeViewQuestManager.h"
#include "ui/home/view/HomeViewRootManager.h"
#include "ui/quest/QuestMenu.h"
#include "ui/quest/QuestScreens.h"
#include "ui/quest/widgets/QuestListStatus.h"
#include "ui/system/tutorial/TutorialMenu.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataWorldChunk.h"
#include "userdata/persist/PersistProgress.h"

using namespace quest_screens;

namespace quest_story
{
/// A window that opens once, when its quest first shows as cleared.
struct QuestTutorial
{
    // Points at the saved flag of this window, so that one loop in TakeDueTutorial can read and
    // set the flag of whichever entry it is at.
    bool PersistProgress::Progress::* IsDone;
    int WorldId;
    int QuestId;
    // The number handed to the tutorial menu; 0 is kept free, since it stands for no window in
    // TakeDueTutorial and _HeldTutorial.
    int Window;
};

// Clearing quest 3 while world 1 is shown makes window 14 due, for example.
constexpr QuestTutorial Tutorials[] = {
    {&PersistProgress::Progress::DoneTutorialWorld1Boss, 1, 3, 14},
    {&PersistProgress::Progress::DoneTutorialWorld1Area2, 1, 6, 20},
    {&PersistProgress::Progress::DoneTutorialWorld1Area3, 1, 9, 21},
    {&PersistProgress::Progress::DoneTutorialWorld2Area4, 2, 24, 19},
};

constexpr float NameCardDelay = 2.033f;
// The least time the list gets to open; _CallAreaSequence then also waits for the canvas to finish
// its transition.
constexpr float ListOpenTime = 0.5f;
constexpr float ClearMarkDelay = 0.36f;
constexpr float ClearMarkTime = 0.733f;
constexpr float NewQuestTime = 1.0f;
/// The name of the map's sequences, which end when the map is left.
constexpr const char* MapTask = "StoryMap";
} // namespace quest_story

void QuestMenu::ReopenStory(const BattleContext& battle)
{
    _News = {};
    _News.IsFromBattle = true;
    // Without a finish reply only IsFromBattle stays set: the list of the played area still opens,
    // but nothing counts as cleared or new.
    if (const auto reply = battle.PacketQuestFinish ? battle.PacketQuestFinish->ReceiveData : nullptr)
    {
        _News = {true, true, reply->new_open_quest_ids, reply->new_open_world_ids};
        _IsPlayAnimationOnNewQuest = !_News.OpenQuestIds.empty() || !_News.OpenWorldIds.empty();
    }
    _RequestStart({CanvasType::ROOT, CanvasType::QUEST_BUTTON, CanvasType::QUEST, CanvasType::FADER});
    _SetViewWorldQuest();
}

Shared<MasterDataQuestWorldRow> QuestMenu::WorldRow() const
{
    return Master().QuestWorldData().GetData(_WorldId);
}

void QuestMenu::_UpdateQuestButton()
{
    // Courses count from 1 and the buttons from 0, so course 2 shows the button at index 1.
    parts::ShowOnly(QuestButtonDifficultyButtons, WorldRow()->cource - 1);
}

void QuestMenu::SetWorldDescription()
{
    // The number shown is identity_id, which the versions of a world at different difficulties
    // share, and not the row's own id.
    WorldNumberText->SetText(fmt::format("ワールド{}", WorldRow()->identity_id));
    WorldNameText->SetText("- " + WorldRow()->name + " -");
}

void QuestMenu::_SetViewWorldQuest()
{
    _UpdateQuestButton();
    _ClearView();
    // The touch handler runs under the same task name as the map's own sequence, so
    // StopMapSequences ends both.
    _HomeViewQuestManager->PointManager->SetCallbackOnTouched(
        [this] { StartTask(_CallbackQuestSelected(), quest_story::MapTask); });
    StartTask(_SetQuestViewAsync(), quest_story::MapTask);
}

engine::Task QuestMenu::_SetQuestViewAsync()
{
    // The block is lifted at the end of this coroutine, in GoToOpenedWorld, or in StopMapSequences
    // if the run is cut short.
    _BlockMap(true);
    // The map waits under its cover for the area's quests, which can take seconds: the loading sign says so from the
    // first frame, where the spinner would come only after its delay.
    std::optional<LoadingSign> sign(std::in_place);
    co_await engine::Until([this] { return !_HomeViewRootManager->CurrentView(); });
    const std::vector<Shared<UserDataArea>> areas = SetUpMap();

    // The following area is asked for too, because the battle may have opened it: from area 5 the
    // request is for 5 and 6, or for 5 alone if the master data has no area 6.
    std::vector<int> areaIds{_AreaId};
    if (Master().QuestAreaData().Contains(_AreaId + 1))
        areaIds.push_back(_AreaId + 1);
    co_await Fetch(Users()->RequestUpdateStoryQuestList(areaIds));

    // Nothing is drawn behind the cover until the view is set, so it drops at once instead of fading to a bare
    // screen.
    _RequestEnd({CanvasType::FADER}, 0.0f, 0.0f);
    co_await engine::While([this] { return CanvasOf(CanvasType::FADER)->IsBusy(); });
    _HomeViewRootManager->SetView(HomeViewRootManager::ViewType::QUEST);
    sign.reset();
    co_await PlaceAreas(areas);

    // The flag still has the value that the previous run left. It is true when that run led here
    // through GoToOpenedWorld, which emptied _News; PlaceAreas therefore did not open the list,
    // and it is opened here after the name card.
    if (_IsNewWorldRelease)
    {
        co_await engine::Seconds(quest_story::NameCardDelay);
        co_await OpenWorldRelaseAnimationAsync(WorldRow()->identity_id);
        co_await _CallAreaSequence();
    }
    if (HasJustClearedWorld())
    {
        OnAreaMenuBack();
        co_await OpenClearWorldAnimationAsync(WorldRow()->identity_id);
    }
    CloseAreaReleaseCanvas();

    // Set for the next run, and only now, because PlaceAreas and the name card above still needed
    // the old value.
    _IsNewWorldRelease = !_News.OpenWorldIds.empty();
    if (_IsNewWorldRelease)
    {
        // GoToOpenedWorld clears the news, lifts the block and asks for the next map itself, so
        // the closing steps below are left to that map's run.
        co_await GoToOpenedWorld();
        co_return;
    }
    // _CallAreaSequence lowers this flag once its clear and new marks have played, so no window
    // opens over them.
    co_await engine::While([this] { return _IsPlayAnimationOnNewQuest; });
    _StartTutorialWindow();
    OpenHeldTutorial();
    OfferRankUpItem();
    _News = {};
    _BlockMap(false);
}

// Prepares the stage and returns the world's areas sorted by id. If _AreaId is not among them, as
// after a change of world, the last one takes its place: with areas 4, 5 and 6 and _AreaId 2, it
// becomes 6. An empty world leaves _AreaId as it is.
std::vector<Shared<UserDataArea>> QuestMenu::SetUpMap()
{
    _HomeViewQuestManager->Initialize(_HomeRootResources->HomePointHolder());
    OpenAreaReleaseCanvas();
    const auto leader = User().GetPartyCharacter(1);
    if (const auto row = leader ? Master().CharacterData().GetData(leader->character_id) : nullptr)
        _HomeViewQuestManager->SetCharacter(row->model_id, row->gender() + row->personality());

    const auto areas = records::Sorted(Users()->GetStoryWorldChunkData()->GetWorld(_WorldId)->Areas, &UserDataArea::Id);
    if (!areas.empty() && !records::Find(areas, &UserDataArea::Id, _AreaId))
        _AreaId = areas.back()->Id;
    _HomeViewQuestManager->SetStage(_WorldId);
    SetWorldDescription();
    return areas;
}

// Takes the areas by value, so that the coroutine keeps its own list while it is suspended. Back
// from area 5 with area 6 newly opened, it first opens the list of 5 with its clear mark, then
// closes it, draws the line and the point of 6, and opens the list of 6.
engine::Task QuestMenu::PlaceAreas(std::vector<Shared<UserDataArea>> areas)
{
    const Ref<HomeViewQuestManager> view = _HomeViewQuestManager;
    std::optional<Vec2> previous;
    for (const Shared<UserDataArea>& area : areas)
    {
        const bool isNew = IsNewArea(*area);
        if (area->Id == _AreaId)
        {
            view->SetAnchor(_WorldId, area->Id);
            // A new area is left out here because the branch below opens its list once its point
            // is there.
            if (_News.IsFromBattle && !isNew)
                co_await _CallAreaSequence();
        }

        const Vec2 point = view->GetPointPosition(_WorldId, area->Id);
        if (isNew)
        {
            // Puts away the list that the area before may have opened, so that the map is free for
            // the animations.
            OnAreaMenuBack();
            if (previous && !_IsNewWorldRelease)
                co_await OpenClearAreaAnimationAsync();
            // Each step is awaited, so the line is finished before the point it leads to appears.
            // The first area has no predecessor and gets no line.
            if (previous)
                co_await view->SetLineAsync(point, *previous);
            co_await view->SetPointAsync(_WorldId, area->Id);
            co_await OpenAreaReleaseAnimationAsync();
            if (!_IsNewWorldRelease)
            {
                // Has to come before the call, which reads _AreaId. The areas still to come have
                // higher ids, so they can still pass the test in IsNewArea.
                _AreaId = area->Id;
                co_await _CallAreaSequence();
            }
            view->SetAnchor(_WorldId, area->Id);
        }
        else
        {
            if (previous)
                view->SetLine(point, *previous);
            view->SetPoint(_WorldId, area->Id);
        }
        previous = point;
    }
}

// An area is new when it is not before the current one and the battle opened one of its quests
// marked is_top. A quest opened further down in an area does not count.
bool QuestMenu::IsNewArea(const UserDataArea& area) const
{
    return area.Id >= _AreaId && std::ranges::any_of(area.Quests, [this](const Shared<UserDataQuest>& quest) {
               const auto row = Master().QuestQuestData().GetData(quest->quest_id);
               return row && row->is_top && records::Contains(_News.OpenQuestIds, row->id);
           });
}

// True only for the first clear of a quest that completes its world; a replay brings clear_count
// to 2 and the animation stays away.
bool QuestMenu::HasJustClearedWorld() const
{
    const auto row = _News.IsClear ? Master().QuestQuestData().GetData(_QuestId) : nullptr;
    if (!row || !row->is_world_clear)
        return false;
    const auto quest = Users()->GetStoryWorldChunkData()->GetQuest(_WorldId, _AreaId, _QuestId);
    return quest && quest->clear_count == 1;
}

engine::Task QuestMenu::GoToOpenedWorld()
{
    const int worldId = std::ranges::max(_News.OpenWorldIds);
    int number = 0;
    for (int id : _News.OpenWorldIds)
        number = std::max(number, Master().QuestWorldData().GetData(id)->identity_id);

    // The icon of the new world starts hidden, so that ReleaseWorldIconAnimationAsync can bring it
    // in.
    OpenWorldSelectWindow(worldId, number);
    // The window opens over several frames; the focus waits until its frame has started to move.
    co_await engine::Until([this] { return CanvasOf(CanvasType::QUEST_WORLDMENU_FRAME)->IsBusy(); });
    co_await _FocusTargetAtQuestWorldMenuAsync(number);
    co_await ReleaseWorldIconAnimationAsync(number);
    co_await OpenReleaseWorldAnimationAsync(number);
    // News and block are settled before the button callback, because that can start the next map's
    // run, which reads _News and takes the block for itself.
    _News = {};
    _BlockMap(false);
    OnCallbackWorldMenuButton(worldId);
}

engine::Task QuestMenu::_CallbackQuestSelected()
{
    // The touched area is kept in a local, so a selection that changes during the request does not
    // alter which list opens.
    const std::vector<int> areaIds{_HomeViewQuestManager->SelectedAreaId()};
    co_await Fetch(Users()->RequestUpdateStoryQuestList(areaIds));
    CallArea(areaIds.front());
    _HomeViewQuestManager->SetAnchor(_WorldId, _AreaId);
}

void QuestMenu::CallArea(int areaId)
{
    _AreaId = areaId;
    StartTask(_CallAreaSequence(), quest_story::MapTask);
}

// _IsMapBlocking records that the map itself asked for the block. StopMapSequences uses it to
// release only its own, and _CallAreaSequence uses it to hold back a tutorial.
void QuestMenu::_BlockMap(bool isBlocked)
{
    _IsMapBlocking = isBlocked;
    BlockButtons(isBlocked);
}

// A stopped coroutine never reaches its closing steps, so the state it would have settled is reset
// here by hand.
void QuestMenu::StopMapSequences()
{
    // What the map still had to show is dropped with it; answers that come later only reach the player's data.
    StopTask(quest_story::MapTask);
    if (_IsMapBlocking)
        _BlockMap(false);
    _IsPlayAnimationOnNewQuest = false;
    _News = {};
    _HeldTutorial = 0;
}

// Builds the rows first and then plays the marks in turn: the list opens, the cleared quest gets
// its mark, and the new quest appears. The awaits keep these from overlapping.
engine::Task QuestMenu::_CallAreaSequence()
{
    using namespace quest_story;
    QuestDifficultyButtons->SetActive(false);
    QuestAreaName->SetText(Master().QuestAreaData().GetData(_AreaId)->name);
    DestroyChildren(AreaListRoot);

    Ref<QuestListStatus> newQuest;
    Ref<QuestListStatus> clearedQuest;
    int tutorial = 0;
    for (const Shared<UserDataQuest>& quest : Users()->GetStoryWorldChunkData()->GetArea(_WorldId, _AreaId)->Quests)
    {
        // Each due window is marked as done here, but only the last one found is opened.
        if (const int window = TakeDueTutorial(*quest))
            tutorial = window;
        const Ref<QuestListStatus> row = engine::Instantiate(QuestListBasePrefab, AreaListRoot);
        // Each row goes to the front, so quests 1, 2 and 3 are listed as 3, 2, 1.
        row->GetNode()->SetAsFirstSibling();
        row->SetQuest(quest);
        row->SetButtonCallback(Handler(&QuestMenu::CallbackOnEventDetailListButton));
        row->SetButtonRewardCallback(Handler(&QuestMenu::_CallbackOnEventDetailListButton));
        row->SetRequiredImages(*quest);
        if (_IsPlayAnimationOnNewQuest && !quest->is_clear())
        {
            // Only the last uncleared quest is held back for the animation. With 7 and 8
            // uncleared, row 7 is hidden first and shown again when row 8 takes its place.
            parts::Show(std::exchange(newQuest, row), true);
            parts::Hide(row);
        }
        else if (_IsPlayAnimationOnNewQuest && quest->quest_id == _QuestId)
        {
            clearedQuest = row;
            // The mark is hidden so that the clear animation below can bring it in.
            parts::Hide(row->IsCleared);
            row->Anim->SetTrigger("NormalOpen");
        }
    }

    _RequestStart(CanvasType::AREA);
    co_await engine::Seconds(ListOpenTime);
    co_await engine::While([this] { return CanvasOf(CanvasType::AREA)->IsTransition(); });
    if (clearedQuest)
    {
        co_await engine::Seconds(ClearMarkDelay);
        parts::Show(clearedQuest->IsCleared, true);
        clearedQuest->Anim->SetTrigger("StartClearAnimation");
        co_await engine::Seconds(ClearMarkTime);
    }
    if (newQuest)
    {
        parts::Show(newQuest, true);
        newQuest->Anim->SetTrigger("StartNewAnimation");
        co_await engine::Seconds(NewQuestTime);
    }
    // Lowered after the last wait, because _SetQuestViewAsync goes on as soon as it falls.
    _IsPlayAnimationOnNewQuest = false;
    // Within the map's news (a world's clear, the way to a new world) the guide waits for their end, rather than
    // standing over them and being carried along to the next world's map.
    if (tutorial != 0 && _IsMapBlocking)
        _HeldTutorial = tutorial;
    else if (tutorial != 0)
        CommonHudManager::Instance()->TutorialMenu()->RequestCount(tutorial);
}

void QuestMenu::OpenHeldTutorial()
{
    if (const int tutorial = std::exchange(_HeldTutorial, 0))
        CommonHudManager::Instance()->TutorialMenu()->RequestCount(tutorial);
}

// Returns the window that this quest makes due, or 0. The flag is set and saved when the window is
// found and not when it opens, so each call can change the saved progress although the method is
// const.
int QuestMenu::TakeDueTutorial(const UserDataQuest& quest) const
{
    for (const quest_story::QuestTutorial& tutorial : quest_story::Tutorials)
    {
        bool& isDone = PersistProgress::progress.Data().*tutorial.IsDone;
        if (!isDone && tutorial.WorldId == _WorldId && tutorial.QuestId == quest.quest_id && quest.is_clear())
        {
            isDone = true;
            PersistProgress::progress.Flush();
            return tutorial.Window;
        }
    }
    return 0;
}

// The map's sequences also use this to close the list, so the cancel sound plays then as well.
void QuestMenu::OnAreaMenuBack()
{
    PlayCancel();
    _RequestEnd(CanvasType::AREA);
}
