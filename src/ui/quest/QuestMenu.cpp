/*
 * Runs the top screen of the quest tab, the moves between it and the story map, and the return
 * from a battle to the list it was started from. Screens are canvases that are asked to start or
 * end; tasks wait on their state between the steps, with buttons blocked and a fader as cover
 * where a press or a half-built screen would do harm. Both ways in call Attach first, because the
 * rest reaches the home's menus and views through what it stores. The current category, world,
 * area and quest are shared members, which the confirmation and the reward preview read, so they
 * have to be set before a quest is called.
 */
#include "ui/quest/QuestMenu.h"
#include "ui/shop/offer/OfferItemMenu.h"

#include "app/GameDateTimeSystem.h"
#include "battle/stage/BattleContext.h"
#include "core/Defines.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/QuestTables.h"
#include "net/api/requests/DefenceRaidRequests.h"
#include "net/api/requests/QuestRequests.h"
#include "net/api/requests/RaidRequests.h"
#include "net/api/requests/RankingRequests.h"
#include "ui/event/arena/ArenaMenu.h"
#include "ui/event/defence_raid/DefenceRaidQuestMenu.h"
#include "ui/event/raid/RaidQuestMenu.h"
#include "ui/event/ranking/RankingQuestMenu.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/overlays/Fader.h"
#include "ui/home/HomeBgManager.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/dock/HomeDockManager.h"
#include "ui/home/view/HomeViewQuestManager.h"
#include "ui/home/view/HomeViewRootManager.h"
#include "ui/quest/EquipmentOverWindow.h"
#include "ui/quest/QuestScreens.h"
#include "ui/quest/confirmation/QuestConfirmationMenu.h"
#include "ui/quest/dungeon/DungeonMenu.h"
#include "ui/quest/dungeon/DungeonStamina.h"
#include "ui/quest/dungeon/OldDungeonMap.h"
#include "ui/quest/events/EventBannerStatus.h"
#include "ui/quest/events/EventDetailStatus.h"
#include "ui/quest/widgets/QuestListStatus.h"
#include "ui/quest/widgets/QuestTop.h"
#include "ui/quest/widgets/RewardRows.h"
#include "ui/quest/widgets/SmallWidgets.h"
#include "ui/system/tutorial/TutorialMenu.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataWorldChunk.h"
#include "userdata/persist/PersistGame.h"
#include "userdata/persist/PersistProgress.h"

#include <regex>

using namespace quest_screens;

REFLECT(QuestMenu, HudManagerBase,
        FIELDS(QuestTop, WorldNumberText, WorldNameText, QuestButtonDifficultyButtons, QuestDifficultyButtons,
               DifficultyMenuDifficultyButtons, QuestAreaName, AreaListRoot, QuestListBasePrefab, AreaReleaseAnimator,
               AreaReleaseString, AreaClearTint, WorldClearTint),
        FIELDS(QuestWorldList, QuestWorldCursor, QuestWorldMenuHeader, ScrollRectQuestWorldSelect,
               QuestWorldSelectMapRoot, _WhiteOut, _ParticleWorldOpen1, _ParticleWorldOpen2),
        FIELDS(QuestRewardQuestName, QuestRewardListRoot, QuestRewardBasePrefab, EventBannerTitle, EventBannerListRoot,
               EventBannerBasePrefab, EventDetailTopBanner, EventInfoButton, EventDetailListRoot, EventDetailBasePrefab,
               DungeonBannerListRoot, DungeonMap, TopDungeonStamina, DungeonOpenConditionList),
        METHODS(OnTopQuest, OnTopQuestBack, OnTopEvent, OnTopDungeon, OnTopArena, OnQuestMenuBack, OnQuestRewardBack,
                OnAreaMenuBack, CallArea, OnButtonWorld, OnWorldMenuBack, OnButtonDifficulty, OnDifficultyMenuButton),
        METHODS(OnEventBannerListBack, OnEventDetailListBack, OnEventInfo, OnDungeonBannerListBack, OnDungeonBack,
                OnDungeonInfo, CloseWindowForDungeonUnlockCondition));

namespace quest_menu
{
constexpr int DungeonTutorial = 2;

// Goes through the replies in argument order and skips those that are null or have no data yet. If
// several had data, the last one would win; if none has, the result is UNINITIALIZE_BEFORE_RANK,
// which stands for no known rank.
template <class... Requests>
int RankBefore(const Requests&... finishes)
{
    int rank = DEFINES::UNINITIALIZE_BEFORE_RANK;
    const auto read = [&](const auto& finish) {
        if (finish && finish->ReceiveData)
            rank = finish->ReceiveData->response_player.before.rank;
    };
    (read(finishes), ...);
    return rank;
}

// The quest's finish reply says so first; without one, the boss fight's.
bool IsBossAppeared(const BattleContext& battle)
{
    if (const auto& quest = battle.PacketDefenceRaidQuestFinish; quest && quest->ReceiveData)
        return quest->ReceiveData->is_emergence;
    if (const auto& boss = battle.PacketDefenceRaidBossFinish; boss && boss->ReceiveData)
        return boss->ReceiveData->is_emergence;
    return false;
}
} // namespace quest_menu

// Has to run before anything that uses the home's menus, its backdrop or the quest view, since
// those pointers are set here.
void QuestMenu::Attach(Ref<HomeRootResources> resources, Ref<HomeViewRootManager> views)
{
    _HomeRootResources = resources;
    _HomeViewRootManager = views;
    _HomeViewQuestManager = views->GetView<HomeViewQuestManager>(HomeViewRootManager::ViewType::QUEST);
    resources->HomeDock()->UnhideFooterMenu();
}

void QuestMenu::RequestStart(Ref<HomeRootResources> resources, Ref<HomeViewRootManager> views)
{
    Attach(resources, views);
    _UpdateTop();
    // The result is dropped on purpose of the flow here: the top opens either way, with the window
    // as a notice. CallQuest is where the same check holds a quest back.
    _CheckEquipmentOver();
    _RequestStart({CanvasType::ROOT, CanvasType::TOP, CanvasType::TOP_BG});
}

engine::Task QuestMenu::RequestStartDirect(Ref<HomeRootResources> resources, Ref<HomeViewRootManager> views,
                                           Ref<BattleContext> battle)
{
    Attach(resources, views);
    // The battle's choice is copied into the menu's own members because the reopening methods work
    // from these, and the context is destroyed at the end.
    _QuestCategory = battle->QuestCategory;
    _WorldId = battle->WorldId;
    _AreaId = battle->AreaId;
    _QuestId = battle->QuestId;
    _BeforeRank = quest_menu::RankBefore(battle->PacketQuestFinish, battle->PacketDungeonFinish,
                                         battle->PacketRaidFinish, battle->PacketRankingFinish,
                                         battle->PacketDefenceRaidBossFinish, battle->PacketDefenceRaidQuestFinish);
    CommonHudManager::Instance()->Fader()->RequestEnd();
    // The sign that the home left up over its set-up stays until the list that the battle came from is open again:
    // most lists ask the server first, which on a slow line takes seconds. The story map holds it itself while it
    // waits under its cover.
    if (_QuestCategory != QUEST_CATEGORY::STORY)
        StartTask(_HoldSignUntilAListOpens(), "_HoldSignUntilAListOpens");

    switch (_QuestCategory)
    {
    // ReopenStory is not awaited, unlike most of the other branches, so it has to read what it
    // needs from the battle before it returns: the context is destroyed right after the switch.
    case QUEST_CATEGORY::STORY: ReopenStory(*battle); break;
    case QUEST_CATEGORY::EVENT: co_await ReopenEvent(); break;
    case QUEST_CATEGORY::DUNGEON_OLD: _UpdateDungeon(battle); break;
    case QUEST_CATEGORY::DUNGEON:
        OpenDungeonMenu(battle);
        co_await _UpdateDungeonBanner();
        break;
    // No list is opened here for this category, which is why _HoldSignUntilAListOpens ends its
    // wait on the category alone.
    case QUEST_CATEGORY::MULTI: break;
    case QUEST_CATEGORY::RAID: co_await ReopenRaid(); break;
    case QUEST_CATEGORY::RANKING: co_await ReopenRanking(); break;
    case QUEST_CATEGORY::DEFENCE_RAID_QUEST:
    case QUEST_CATEGORY::DEFENCE_RAID_BOSS: co_await ReopenDefenceRaid(quest_menu::IsBossAppeared(*battle)); break;
    case QUEST_CATEGORY::PVP: co_await ReopenArena(); break;
    default: co_await _UpdateEventRequest(); _OnRequestStartDirect();
    }
    // Stays the last step, since the branches above still read the battle, and a task that waits
    // for the server delays it until the list has been dealt with.
    battle->GetNode()->Destroy();
}

engine::Task QuestMenu::_HoldSignUntilAListOpens()
{
    // The sign lasts as long as this local does, so it goes when the wait is over or when the task
    // is dropped before that.
    const LoadingSign sign;
    co_await engine::Until([this] { return _QuestCategory == QUEST_CATEGORY::MULTI || _IsAListOpen(); });
}

// Checks this menu's own canvases first, then the separate menus that have screens of their own,
// and last the dialog, so that a notice in place of a list ends the wait too. A menu is asked for
// its state only after it is known to exist.
bool QuestMenu::_IsAListOpen() const
{
    // The root, the backdrop and the cover open before the list they frame.
    for (size_t index = 0; index < Canvases.size(); ++index)
        if (const auto canvas = static_cast<CanvasType>(index);
            canvas != CanvasType::ROOT && canvas != CanvasType::TOP_BG && canvas != CanvasType::FADER &&
            CanvasOf(canvas)->IsStartingOrRunning())
            return true;
    const Ref<HomeRootResources>& menus = _HomeRootResources;
    return (menus->IsRaidQuestMenuExist() && menus->RaidQuestMenu()->IsBusy()) ||
           (menus->IsRankingQuestMenuExist() && menus->RankingQuestMenu()->IsBusy()) ||
           (menus->IsDefenceRaidQuestMenuExist() && menus->DefenceRaidQuestMenu()->IsBusy()) ||
           (menus->IsArenaMenuExist() && menus->ArenaMenu()->IsBusy()) ||
           (menus->IsDungeonMenuExist() && menus->DungeonMenu()->IsBusy()) ||
           CommonHudManager::Instance()->Dialog()->IsBusy();
}

// Back from a raid battle, the raid's own menu opens again, unless its quests have ended meanwhile.
engine::Task QuestMenu::ReopenRaid()
{
    co_await _UpdateEventRequest();
    const auto chunk = Users()->GetRaidWorldChunkData();
    const auto world = chunk ? chunk->GetWorld(_WorldId) : nullptr;
    // A world that is unknown, or whose closing time is exactly now, counts as ended, and the
    // general return path takes over. The rank is not taken on that path here, so it is still
    // there for a later offer.
    if (!world || world->ClosedAt <= GameDateTimeSystem::Now())
    {
        _OnRequestStartDirect();
        co_return;
    }
    _RequestStart(CanvasType::ROOT);
    // The event's menu offers what the rank rise brought; taken here, it is not offered again by the next list.
    _OpenRaidMenu(_TakeBeforeRank());
}

engine::Task QuestMenu::ReopenRanking()
{
    co_await _UpdateEventRequest();
    const auto chunk = Users()->GetRankingWorldChunkData();
    const auto world = chunk ? chunk->GetWorld(_WorldId) : nullptr;
    if (!world || world->ClosedAt <= GameDateTimeSystem::Now())
    {
        _OnRequestStartDirect();
        co_return;
    }
    _RequestStart(CanvasType::ROOT);
    // Follows the same steps as the raid's return; the false tells the ranking menu not to send
    // the reward check this time.
    _OpenRankingMenu(_TakeBeforeRank(), false);
}

// Back from a defence raid battle its menu opens again, telling it whether the battle made a boss appear.
engine::Task QuestMenu::ReopenDefenceRaid(bool isBossAppeared)
{
    // Unlike the raid and the ranking, no closing time is checked here, so the menu opens even
    // when the event's time has run out.
    co_await _UpdateEventRequest();
    _RequestStart(CanvasType::ROOT);
    _OpenDefenceRaidMenu(isBossAppeared, _TakeBeforeRank());
}

// Can be called with any screen up: it collects every canvas but the root and the fader, asks them
// all to end under the fader, closes the separate menus, and then starts the top afresh. Nothing
// is awaited, so the order of the requests alone decides what stays open.
void QuestMenu::RequestRestart()
{
    StopMusic({"bgm_00010", "bgm_00017", "bgm_00020", "bgm_00022"});
    PlaySound("bgm_00004");
    _HomeRootResources->HomeDock()->UnhideFooterMenu();
    Users()->CancelEdit();

    // Comes before the canvases are closed, because a sequence still running could open one of
    // them again afterwards.
    StopMapSequences();
    std::vector<CanvasType> screens;
    for (size_t index = 0; index < Canvases.size(); ++index)
        if (const auto canvas = static_cast<CanvasType>(index);
            canvas != CanvasType::ROOT && canvas != CanvasType::FADER)
            screens.push_back(canvas);
    _ClearView();
    _RequestStartAndEnd({CanvasType::ROOT, CanvasType::FADER}, screens);
    CloseDungeonMenu();
    CloseEventMenus();
    QuestDifficultyButtons->SetActive(false);

    _UpdateTop();
    // The top's two canvases were among those just asked to end, so this request has to come after
    // that one.
    _RequestStart({CanvasType::ROOT, CanvasType::TOP, CanvasType::TOP_BG});
    _RequestEnd(CanvasType::FADER);
}

void QuestMenu::RequestEnd()
{
    StopMapSequences();
    _RequestEndAllCanvases();
    // The view manager is null until Attach has run, so the menu can be asked to end without ever
    // having been started.
    if (_HomeViewQuestManager)
        _HomeViewQuestManager->PointManager->ClearCallback();
    CloseEventMenus();
}

// Closes just the event menus that exist. The dungeon menu is not among them; RequestRestart
// closes it separately.
void QuestMenu::CloseEventMenus()
{
    if (_HomeRootResources && _HomeRootResources->IsRaidQuestMenuExist())
        _HomeRootResources->RaidQuestMenu()->RequestEnd();
    if (_HomeRootResources && _HomeRootResources->IsRankingQuestMenuExist())
        _HomeRootResources->RankingQuestMenu()->RequestEnd();
    if (_HomeRootResources && _HomeRootResources->IsDefenceRaidQuestMenuExist())
        _HomeRootResources->DefenceRaidQuestMenu()->RequestEnd();
    if (_HomeRootResources && _HomeRootResources->IsArenaMenuExist())
        _HomeRootResources->ArenaMenu()->RequestEnd();
}

engine::Task QuestMenu::_GetStoryWorld()
{
    co_await Fetch(Users()->RequestUpdateStoryWorldList());
}

void QuestMenu::_UpdateTop()
{
    auto& progress = PersistProgress::progress.Data();
    // The flag is set and written out before the guide is asked for, so the guide comes up once
    // for this save, even if the game is closed while it is showing.
    if (!progress.DoneTutorialWorld5 && quest_conditions::IsStoryWorldClear(::QuestTop::DungeonWorldId))
    {
        progress.DoneTutorialWorld5 = true;
        PersistProgress::progress.Flush();
        CommonHudManager::Instance()->TutorialMenu()->RequestCount(quest_menu::DungeonTutorial);
    }
    QuestTop->SetBannerData();
    QuestTop->SetDungeonButton();
    UpdateDungeonStamina();
    _HomeRootResources->HomeBg()->RequestStart(HomeBgManager::CanvasType::QUEST_TOP);
}

void QuestMenu::_ClearView()
{
    _HomeViewRootManager->SetView(HomeViewRootManager::ViewType::NONE);
}

// The whole text has to be an address: one with a space, or with words before the scheme, does not
// match. Besides http and https the pattern also takes a scheme with one more s in front, such as
// shttp. The expression is static, so it is compiled once, at the first call.
bool QuestMenu::_IsUrl(const std::string& input)
{
    static const std::regex address(R"(s?https?://[-_.!~*'()a-zA-Z0-9;/?:@&=+$,%#]+)");
    return std::regex_match(input, address);
}

// Binds a member function to this menu as a plain callback. The pointer to the menu is held
// without ownership, so whatever keeps the callback must not call it after the menu is gone.
std::function<void(int)> QuestMenu::Handler(IdHandler method)
{
    return [this, method](int id) { (this->*method)(id); };
}

void QuestMenu::OnTopQuest()
{
    // The top can still be reached behind an event list that has opened over it.
    if (!_IsOpenAndStaying(CanvasType::TOP) || CanvasOf(CanvasType::EVENT_BANNER)->IsStartingOrRunning() ||
        CanvasOf(CanvasType::EVENT_DETAIL)->IsStartingOrRunning())
        return;
    PlayDecide();
    StartTask(_EnterStory());
}

engine::Task QuestMenu::_EnterStory()
{
    const auto hasWorlds = [] {
        const auto story = Users()->GetStoryWorldChunkData();
        return story && !story->WorldIds.empty();
    };
    // The story's worlds may not have come with the home's data: they are asked for again, and without them the top
    // stays.
    if (!hasWorlds())
    {
        {
            // No second press while they are asked for; the mask goes too when the menu is left meanwhile.
            struct Mask
            {
                Mask() { BlockButtons(true); }
                ~Mask() { BlockButtons(false); }
            } mask;
            co_await Fetch(Users()->RequestUpdateStoryWorldList());
        }
        if (!hasWorlds())
            co_return;
    }
    // The category changes only once there are worlds, so a failed request leaves the menu's state
    // as it was. The same check makes front() below valid: if the saved world is 7 and it is not
    // available, the first of the listed worlds is used instead.
    _QuestCategory = QUEST_CATEGORY::STORY;
    _WorldId = PersistGame::info.Data().LastStoryWorldId;
    // The saved world may be another account's.
    if (const auto story = Users()->GetStoryWorldChunkData(); !story->IsWorldAvailable(_WorldId))
        _WorldId = story->WorldIds.front();
    co_await _TransitionWorldQuest();
}

// Takes the top away only after the fader has begun to come up, and opens the map's canvases after
// that. The fader is not ended in this method, whereas _TransitionQuestTop ends the one it starts.
engine::Task QuestMenu::_TransitionWorldQuest()
{
    BlockButtons(true);
    _RequestStart(CanvasType::FADER);
    co_await engine::Until([this] { return CanvasOf(CanvasType::FADER)->IsBusy(); });
    _RequestEnd({CanvasType::TOP, CanvasType::TOP_BG});
    _HomeRootResources->HomeBg()->RequestEnd();
    BlockButtons(false);
    _RequestStart({CanvasType::QUEST_BUTTON, CanvasType::QUEST});
    _SetViewWorldQuest();
}

// Expects the caller to have blocked the buttons and asked the top to end: the wait lasts as long
// as the top is busy, and the buttons are released here.
engine::Task QuestMenu::LeaveTop()
{
    // A second banner that is pressed before the top has gone would change the category under the open list.
    co_await engine::While([this] { return CanvasOf(CanvasType::TOP)->IsBusy(); });
    BlockButtons(false);
}

void QuestMenu::OnTopQuestBack()
{
    PlayCancel();
    QuestDifficultyButtons->SetActive(false);
    StartTask(_TransitionQuestTop());
}

engine::Task QuestMenu::_TransitionQuestTop()
{
    BlockButtons(true);
    co_await engine::NextFrame();
    // The points on the map lose their callback before the fade starts, so that a tap during it
    // cannot choose an area on a map that is about to go.
    _HomeViewQuestManager->PointManager->ClearCallback();
    _RequestStart(CanvasType::FADER);
    // Waits until the fader is fully running, not merely starting, because the view is cleared
    // next and would otherwise be seen to vanish.
    co_await engine::Until([this] { return CanvasOf(CanvasType::FADER)->IsRunning(); });

    _ClearView();
    _RequestEnd({CanvasType::QUEST_BUTTON, CanvasType::QUEST});
    _RequestStart({CanvasType::TOP, CanvasType::TOP_BG});
    _UpdateTop();
    // The fader stays until the map's canvases have closed and the top, or at least its backdrop,
    // is running. Lifting it sooner would show both screens at once or neither.
    co_await engine::While(
        [this] { return CanvasOf(CanvasType::QUEST_BUTTON)->IsBusy() || CanvasOf(CanvasType::QUEST)->IsBusy(); });
    co_await engine::Until(
        [this] { return CanvasOf(CanvasType::TOP)->IsRunning() || CanvasOf(CanvasType::TOP_BG)->IsRunning(); });
    _RequestEnd(CanvasType::FADER);
    BlockButtons(false);
}

// True means that the player may go on. Owning exactly the maximum is allowed: with a limit of
// 100, 100 pieces pass and 101 open the window. Away from the dock's quest state the answer is
// true without a window, whatever the count.
bool QuestMenu::_CheckEquipmentOver()
{
    if (std::ssize(User().equipments) <= User().player->max_equipment ||
        _HomeRootResources->HomeDock()->State() != HomeDockManager::StateType::QUEST)
        return true;
    _HomeRootResources->EquipmentOverWindow()->RequestStart();
    return false;
}

// Three handlers have nearly the same name: this one starts a quest, the one with a leading
// underscore previews a story quest's rewards, and the one with a doubled Event previews an event
// quest's.
void QuestMenu::CallbackOnEventDetailListButton(int questId)
{
    PlayDecide();
    CallQuest(questId);
}

void QuestMenu::CallQuest(int questId)
{
    if (!_CheckEquipmentOver())
        return;
    _QuestId = questId;
    // The cost of a floor is checked for the old dungeon alone; the other categories skip
    // CanAffordFloor. When it refuses, the confirmation stays closed, though _QuestId already
    // holds the new quest.
    if (_QuestCategory != QUEST_CATEGORY::DUNGEON_OLD || CanAffordFloor(questId))
        _HomeRootResources->QuestConfirmationMenu()->RequestStart(_QuestCategory, _WorldId, _AreaId, _QuestId);
}

void QuestMenu::OnQuestMenuBack()
{
    PlayCancel();
    _HomeRootResources->HomeDock()->UnhideFooterMenu();
    _HomeRootResources->QuestConfirmationMenu()->RequestEnd();
}

// Works for any range whose elements dereference to a reward, which lets story and event quests
// share one preview. The body is in this source file, so a call from another one would not find
// it.
template <class Rewards>
void QuestMenu::ShowRewards(const std::string& questName, const Rewards& rewards, const Shared<UserDataQuest>& quest)
{
    QuestRewardQuestName->SetText(questName);
    // The rows of the quest shown before are removed first, or the new ones would be added below
    // them.
    DestroyChildren(QuestRewardListRoot->GetNode());
    for (const auto& reward : rewards)
    {
        const Ref<QuestFirstReward> row = engine::Instantiate(QuestRewardBasePrefab, QuestRewardListRoot->GetNode());
        row->SetReward(*reward);
        row->SetIsClear(quest);
    }
    // Puts the list back to its top, since the last preview may have been left scrolled down.
    QuestRewardListRoot->AnchoredPosition.y = 0.0f;
    _RequestStart(CanvasType::FIRST_REWARD);
}

void QuestMenu::_CallbackOnEventDetailListButton(int questId)
{
    PlayDecide();
    CallReward(questId);
}

// The quest's progress is looked up under the current world and area, so those must already be the
// ones it belongs to. A quest without a master row opens nothing.
void QuestMenu::CallReward(int questId)
{
    _QuestId = questId;
    if (const auto row = Master().QuestQuestData().GetData(questId))
        ShowRewards(row->name, Master().GetQuestRewardGroup(row->first_reward_group_id),
                    Users()->GetStoryWorldChunkData()->GetQuest(_WorldId, _AreaId, questId));
}

void QuestMenu::_CallbackOnEventEventDetailListButton(int questId)
{
    PlayDecide();
    CallEventReward(questId);
}

void QuestMenu::CallEventReward(int questId)
{
    _QuestId = questId;
    // Old dungeon floors share the event quests' master table but keep their progress in a chunk
    // of their own. The open canvas, not the category, decides which chunk is read.
    const auto worlds = CanvasOf(CanvasType::DUNGEON_OLD)->IsBusy() ? Users()->GetDungeonOldWorldChunkData()
                                                                    : Users()->GetEventWorldChunkData();
    if (const auto row = Master().QuestEventQuestData().GetData(questId))
        ShowRewards(row->name, Master().GetEventQuestRewardGroup(row->first_reward_group_id),
                    worlds->GetQuest(_WorldId, _AreaId, questId));
}

void QuestMenu::OnQuestRewardBack()
{
    PlayCancel();
    _RequestEnd(CanvasType::FIRST_REWARD);
}

void QuestMenu::ShowUnlockConditions(const DungeonConditions& conditions)
{
    // The lines are filled in before the window opens, so it never comes up with the conditions of
    // another quest.
    conditions.Show(DungeonOpenConditionList);
    OpenWindowForDungeonUnlockCondition();
}

// Taking the rank also clears it, so a second call passes on the value for no known rank instead
// of offering for the same rise again.
void QuestMenu::OfferRankUpItem()
{
    _HomeRootResources->OfferItemMenu()->RequestStart(_HomeRootResources, _TakeBeforeRank());
}

// The rank before the last battle, for the one offer that its rise may bring.
int QuestMenu::_TakeBeforeRank()
{
    // Returns the old value and resets the member in one step: with 12 stored, the first call
    // gives 12 and the next gives UNINITIALIZE_BEFORE_RANK, until another battle sets it.
    return std::exchange(_BeforeRank, DEFINES::UNINITIALIZE_BEFORE_RANK);
}
