/*
 * Opens the defence raid's map page for one world, fills it from user and master data, and closes
 * it again. RequestStart stores the world, back callback and view manager, then runs a task that
 * fetches the server lists one after another, builds the top page and opens its canvases. If a
 * boss has just appeared, the same task plays the animation and its conversations before the offer
 * menu is asked for. WorldId and _DefenceRaidId are the shared keys: the helpers look the world
 * and event rows up again through them, so both must be set before anything is built.
 */
#include "ui/event/defence_raid/DefenceRaidQuestMenu.h"

#include "app/GameDateTimeSystem.h"
#include "app/overlay/AllButtonMasking.h"
#include "app/overlay/ConnectionWaiting.h"
#include "app/overlay/WebWindow.h"
#include "core/Defines.h"
#include "core/audio/AudioSystem.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/DefenceRaidTables.h"
#include "masterdata/tables/TextTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/collection/reward/MultiIcon.h"
#include "ui/event/common/EventQuestMenu.h"
#include "ui/event/defence_raid/DefenceRaidWidgets.h"
#include "ui/event/defence_raid/box/DefenceRaidBoxMenu.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/view/HomeViewDefenceRaidManager.h"
#include "ui/home/view/HomeViewRootManager.h"
#include "ui/quest/QuestMenu.h"
#include "ui/quest/QuestScreens.h"
#include "ui/quest/widgets/RewardRows.h"
#include "ui/shop/offer/OfferItemMenu.h"
#include "ui/system/conversation/ConversationMenu.h"
#include "ui/system/tutorial/TutorialMenu.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataDefenceRaid.h"
#include "userdata/boxes/UserDataWorldChunk.h"
#include "userdata/persist/PersistConversation.h"
#include "userdata/persist/PersistProgress.h"

// Parts under plain FIELDS are dereferenced directly, such as TopPointText and TopStamina, while
// the optional ones go through the parts helpers or a null test. Moving a field between the groups
// means changing how the code touches it. A new button handler has to be added to METHODS as well.
REFLECT(DefenceRaidQuestMenu, HudManagerBase,
        FIELDS(QuestButtonBase, RewardBase, RescueBase, BossEntryBase, BossRewardBase, ItemCounterBase),
        FIELDS(TopPointText, TopStamina, TopBossHpFrame, TopQuestButtonRoot, TopQuestButtonPositions,
               TopItemCounterRoot, RewardBossRewardListRoot, RescueRescueListRoot, BossEntryPlayerListRoot),
        OPTIONAL_FIELDS(TopInfoButton, TopPeriodFrame, TopPeriodText, TopBossEncountAnimator, TopRescueListButton,
                        TopRewardButtonBadgeIcon, TopRescueListButtonBadgeIcon, TopItemFrame, TopDefenceRaidLevelFrame,
                        TopDefenceRaidLevelText),
        OPTIONAL_FIELDS(RewardPersonalTabBadgeIcons, RewardGlobalTabBadgeIcons, RewardRewardEmptyListText,
                        RewardTotalBeatCountText, RewardTabPersonal, RewardTabGlobal, RewardReceiveAllPersonalButton,
                        RewardReceiveAllGlobalButton, RewardReceiveAllDummyButton, RewardBossRewardListScrollRect),
        OPTIONAL_FIELDS(RescueRescueEmptyListText, RescueRescueListScrollRect, RescueRescueRequestDescription,
                        StaminaRecoveryItemItemImage, StaminaRecoveryItemItemName, StaminaRecoveryItemItemCount,
                        StaminaRecoveryItemDescription, BossEntryPlayerListScrollRect),
        METHODS(OnTopBack, OnInformation, OnBoxGacha, OnStaminaRecoveryItemUse, OnStaminaRecoveryItemClose,
                OnBossEntryClose, OnRescueList, OnRescueListClose, OnReward, OnRewardClose, OnRewardPersonalTab,
                OnRewardGlobalTab, OnReceiveAllPersonalReward, OnReceiveAllGlobalReward));

using namespace quest_screens;

namespace defence_raid_quest_menu
{
constexpr int FirstVisitTutorial = 28;
constexpr int SecondsPerMinute = 60;
constexpr float MusicFade = 0.2f;

// Suspends until the user data system reports no update in progress. Await it straight after a
// request and before reading that request's result.
engine::Task WhileUpdating()
{
    co_await engine::While([] { return UserDataSystem::Instance()->IsUpdating(); });
}

// Gives null for a missing view manager too, so callers need just one test on the result.
Ref<HomeViewDefenceRaidManager> ViewOf(const Ref<HomeViewRootManager>& views)
{
    return views ? views->GetView<HomeViewDefenceRaidManager>(HomeViewRootManager::ViewType::DEFENCE_RAID) : nullptr;
}
} // namespace defence_raid_quest_menu

std::string DefenceRaidQuestMenu::_PeriodText(engine::DateTime closedAt)
{
    // Hour and minute are padded to two digits, month and day are not: 5 March, 9:05 reads "3/5
    // 09:05".
    return engine::Format("{}年 {}/{} {:02}:{:02}まで", closedAt.Year(), closedAt.Month(), closedAt.Day(),
                          closedAt.Hour(), closedAt.Minute());
}

Shared<UserDataWorld> DefenceRaidQuestMenu::_World() const
{
    // Looked up on each call instead of being kept, so it reflects the latest fetch. Null when the
    // chunk or the world is absent, which callers have to handle.
    const auto chunk = Users()->GetDefenceRaidWorldChunkData();
    return chunk ? chunk->GetWorld(WorldId) : nullptr;
}

Shared<MasterDataDefenceRaidDefenceRaidRow> DefenceRaidQuestMenu::_Event() const
{
    return Master().GetDefenceRaidDefenceRaidByWorldId(WorldId);
}

bool DefenceRaidQuestMenu::_IsRunning() const
{
    // The event counts as over once its rewards are open or the closing time is reached; a
    // ClosedAt equal to the current time is already over. A true result also guarantees that
    // _World() was not null.
    const auto world = _World();
    return world && !world->is_reward_open && world->ClosedAt > GameDateTimeSystem::Now();
}

// Opening and closing ------------------------------------------------------------------------------------------------

void DefenceRaidQuestMenu::RequestStart(int worldId, std::function<void()> onBack,
                                        Ref<HomeRootResources> homeRootResources,
                                        Ref<HomeViewRootManager> homeViewRootManager, bool isBossAppeared,
                                        int beforeRank)
{
    // The members are filled before the task starts because the sequence reads them through
    // _World() and _IsRunning(). A world without an event row gives the id 0.
    const auto event = Master().GetDefenceRaidDefenceRaidByWorldId(worldId);
    WorldId = worldId;
    _HomeRootResources = homeRootResources;
    _OnBack = std::move(onBack);
    _DefenceRaidId = event ? event->id : 0;
    _HomeViewRootManager = homeViewRootManager;
    _BeforeRank = beforeRank;
    // A second start while the first is still fetching replaces it, so two sequences don't build
    // the same page.
    StopTask("_RequestStartSequence");
    StartTask(_RequestStartSequence(_DefenceRaidId, worldId, isBossAppeared), "_RequestStartSequence");
}

void DefenceRaidQuestMenu::Restart()
{
    // Closing first removes the old enemies and canvases. The members can be passed back in
    // because RequestStart takes its parameters by value, so its assignments work on copies.
    RequestEnd();
    RequestStart(WorldId, _OnBack, _HomeRootResources, _HomeViewRootManager, false, _BeforeRank);
}

void DefenceRaidQuestMenu::RequestEnd()
{
    _RequestEndAllCanvases();
    _ClearAll3DEnemy();
    if (_HomeViewRootManager)
        _HomeViewRootManager->SetView(HomeViewRootManager::ViewType::NONE);
}

engine::Task DefenceRaidQuestMenu::_RequestStartSequence(int defenceRaidId, int worldId, bool isBossAppeared)
{
    using defence_raid_quest_menu::WhileUpdating;
    // The requests run strictly one at a time: each is followed by a wait, so the next starts
    // after the previous update has ended. The waiting overlay stays up for the whole chain.
    const Ref<UserDataSystem> users = Users();
    const Ref<ConnectionWaiting> waiting = CommonHudManager::Instance()->ConnectionWaiting();
    waiting->RequestStart();
    users->RequestUpdateDefenceRaidWorldList();
    co_await WhileUpdating();
    users->RequestUpdateDefenceRaidQuestList(defenceRaidId, worldId);
    co_await WhileUpdating();
    users->RequestUpdateDefenceRaidBossRewardList(defenceRaidId);
    co_await WhileUpdating();
    users->RequestDefenceRaidBossBeatCountRewardCheck(defenceRaidId);
    co_await WhileUpdating();
    users->RequestDefenceRaidBossBeatCountRewardCount(defenceRaidId);
    co_await WhileUpdating();
    const auto rescues = users->RequestUpdateDefenceRaidRescueList(defenceRaidId);
    co_await WhileUpdating();
    // IsSuccess is read after the wait, when the request has finished. A failure stores -1, the
    // value that stands for "not fetched", so the list isn't taken for a recent one.
    _RescueListFetchedAt = rescues->IsSuccess ? engine::Time::RealNow() : -1;
    waiting->RequestEnd();
    // The page is filled before its canvases are started, so it doesn't open with the contents of
    // an earlier visit.
    _SetupTop(defenceRaidId, worldId);
    _SetupRescueList();
    _RequestStart({CanvasType::ROOT, CanvasType::BG, CanvasType::TOP});

    // Tested again here because the period may have ended, in which case the map was left hidden
    // and there is nothing to animate over.
    if (isBossAppeared && _IsRunning())
    {
        const Ref<AllButtonMasking> mask = CommonHudManager::Instance()->AllButtonMasking();
        mask->RequestStart();
        // Waits for the top page to finish opening, with buttons masked, so the animation plays on
        // a page that is already running.
        co_await engine::Until([this] { return CanvasOf(CanvasType::TOP)->IsRunning(); });
        co_await _BossEncountAnimationSequence();
        // The conversations block every button beneath them themselves; the mask, drawn above them, would also block
        // their own.
        mask->RequestEnd();
        co_await _ConversationBossAppear();
    }
    // Comes after the animation and conversations so that the offer menu doesn't open on top of
    // them.
    _Offer();
}

void DefenceRaidQuestMenu::_Offer()
{
    // Hands over the rank from before the visit once. If RequestStart was given 12, the first call
    // passes 12 and later ones pass the uninitialised marker until the next RequestStart. The rank
    // is dropped even when there are no home resources.
    if (_HomeRootResources)
        _HomeRootResources->OfferItemMenu()->RequestStart(_HomeRootResources, _BeforeRank);
    _BeforeRank = DEFINES::UNINITIALIZE_BEFORE_RANK;
}

// The top page -------------------------------------------------------------------------------------------------------

void DefenceRaidQuestMenu::_SetupTop(int defenceRaidId, int worldId)
{
    // Old buttons go first, otherwise building the page again would stack a second set on the map.
    DestroyChildren(TopQuestButtonRoot);
    const auto world = _World();
    const auto row = Master().DefenceRaidWorldData().GetData(worldId);
    // Needs both the flag and a usable address, since OnInformation opens the row's url without
    // testing it again.
    parts::Show(TopInfoButton, row && row->is_info && QuestMenu::_IsUrl(row->url));
    if (world)
        parts::SetText(TopPeriodText, _PeriodText(world->ClosedAt));
    _UpdatePointText(world ? world->point : 0);
    _UpdateBadge();

    // Once the event is over, the map parts are hidden and the reward period page opens instead.
    // Points and badges were set above because they apply in both cases. Below this branch `world`
    // is known to be non-null.
    if (!_IsRunning())
    {
        parts::Hide(TopPeriodFrame, TopStamina, TopQuestButtonRoot, TopBossHpFrame, TopRescueListButton, TopItemFrame,
                    TopItemCounterRoot, TopDefenceRaidLevelFrame);
        // The busy test keeps a rebuild from starting the page a second time while it is already
        // up.
        if (!CanvasOf(CanvasType::REWARD_PERIOD)->IsBusy())
            _RequestStart(CanvasType::REWARD_PERIOD);
        _Offer();
        return;
    }

    // The view is switched to the raid before the quest loop below places enemy models in it.
    if (_HomeViewRootManager)
        _HomeViewRootManager->SetView(HomeViewRootManager::ViewType::DEFENCE_RAID);
    const auto event = _Event();
    parts::Show(TopPeriodFrame, true);
    parts::Show(TopStamina, true);
    // The table value is multiplied by 60 to get seconds: 5 becomes 300. Without an event row the
    // time is 0.
    TopStamina->SetUp(worldId, (event ? event->stamina_recovery_time : 0) * defence_raid_quest_menu::SecondsPerMinute);
    parts::Show(TopItemFrame, true);
    parts::Show(TopItemCounterRoot, true);
    _SetupItemCounterFrame(event);
    parts::Show(TopDefenceRaidLevelFrame, true);
    parts::SetText(TopDefenceRaidLevelText, std::to_string(world->defence_raid_level));

    parts::Show(TopQuestButtonRoot, true);
    // Shared by quest and boss buttons; the flag and boss id passed back tell _OnQuestButton which
    // kind was pressed.
    const auto start = [self = Ref<DefenceRaidQuestMenu>(this)](int questId, int need, bool isBoss, int bossId) {
        self->_OnQuestButton(questId, need, isBoss, bossId);
    };
    // Makes a button only if the quest's location is a valid index into TopQuestButtonPositions.
    // With 6 positions, 0 to 5 pass and 6 gives null, so the quest is left off the map.
    const auto button = [this](int questId) -> Ref<DefenceRaidQuestStatus> {
        const auto quest = Master().DefenceRaidQuestData().GetData(questId);
        if (!quest || quest->location < 0 || quest->location >= std::ssize(TopQuestButtonPositions))
            return nullptr;
        const Ref<DefenceRaidQuestStatus> made = engine::Instantiate(QuestButtonBase, TopQuestButtonRoot);
        made->GetNode()->SetActive(true);
        return made;
    };
    // Dereferences the quest row unchecked, so call it just after `button` has returned non-null
    // for the same id.
    const auto positionOf = [this](int questId) {
        return TopQuestButtonPositions.at(
            static_cast<size_t>(Master().DefenceRaidQuestData().GetData(questId)->location));
    };
    for (const auto& quest : world->GetAllQuests())
    {
        if (const Ref<DefenceRaidQuestStatus> made = button(quest->quest_id))
        {
            const engine::Vec2 at = positionOf(quest->quest_id);
            made->SetQuestStatus(quest->quest_id, at.x, at.y, start);
            _PlaceEnemy(quest->quest_id);
        }
    }

    // The player's own boss uses the same button template as the quests. Its hit point frame
    // depends on the button: with no boss, or a boss quest without a valid location, the frame is
    // hidden.
    const auto boss = Users()->GetMyDefenceRaidBoss(defenceRaidId);
    const Ref<DefenceRaidQuestStatus> bossButton = boss ? button(boss->quest_id) : nullptr;
    if (boss && bossButton)
    {
        const engine::Vec2 at = positionOf(boss->quest_id);
        bossButton->SetBossStatus(boss->quest_id, boss->id, boss->already_attack, boss->is_rescue, at.x, at.y, start,
                                  [self = Ref<DefenceRaidQuestMenu>(this)](int id) { self->_OnRescueRequest(id); });
        parts::Show(TopBossHpFrame, true);
        TopBossHpFrame->SetStatus(
            boss, WorldId, nullptr, [self = Ref<DefenceRaidQuestMenu>(this)](int id) { self->_OnBossEntry(id); },
            [self = Ref<DefenceRaidQuestMenu>(this)] { self->_OnMyBossCountFinish(); });
        _PlaceEnemy(boss->quest_id);
    }
    else
    {
        parts::Show(TopBossHpFrame, false);
    }
    parts::Show(TopRescueListButton, true);
    // Closes the reward period page if an earlier build left it open, as the event is running now.
    if (CanvasOf(CanvasType::REWARD_PERIOD)->IsBusy())
        _RequestEnd(CanvasType::REWARD_PERIOD);

    // The flag is saved before the tutorial is requested, so it isn't offered again on later
    // visits. A visit after the event's end returns earlier and leaves the flag unset.
    auto& progress = PersistProgress::progress.Data();
    if (!progress.DoneDefenceRaid)
    {
        progress.DoneDefenceRaid = true;
        PersistProgress::progress.Flush();
        CommonHudManager::Instance()->TutorialMenu()->RequestCount(defence_raid_quest_menu::FirstVisitTutorial);
    }
}

void DefenceRaidQuestMenu::_PlaceEnemy(int questId)
{
    // Locations count from 1 here and the last anchor is included: with 5 anchors, 1 to 5 are
    // accepted. Location 0 can therefore have a button but no model.
    const auto view = defence_raid_quest_menu::ViewOf(_HomeViewRootManager);
    const auto quest = Master().DefenceRaidQuestData().GetData(questId);
    if (!view || !quest || quest->location < 1 || quest->location > std::ssize(view->EnemyAnchors))
        return;
    // Scale and offsets are stored as whole thousandths, so 1500 becomes 1.5 and -250 becomes
    // -0.25. Dividing by a float keeps the fraction.
    const float rate = MODEL_VIEW_DATA_RATE;
    view->SetEnemy(quest->model_id, quest->location, static_cast<float>(quest->model_scale) / rate,
                   {static_cast<float>(quest->model_offset_x) / rate, static_cast<float>(quest->model_offset_y) / rate,
                    static_cast<float>(quest->model_offset_z) / rate});
}

void DefenceRaidQuestMenu::_UpdatePointText(int64_t point)
{
    TopPointText->SetText(EventQuestMenu::Grouped(point));
}

void DefenceRaidQuestMenu::_UpdateBadge()
{
    // Personal tabs follow the bosses with rewards, global tabs the beat-count rewards, and the
    // top button lights up for either. Reads data already held, so call it again after a fetch or
    // a receipt.
    const Ref<UserDataSystem> users = Users();
    const bool hasBeatCount = users->GetDefenceRaidBossBeatCountRewardCount() > 0;
    const bool hasBoss = !users->GetRewardDefenceRaidBosses(_DefenceRaidId).empty();
    for (const auto& badge : RewardPersonalTabBadgeIcons)
        parts::Show(badge, hasBoss);
    for (const auto& badge : RewardGlobalTabBadgeIcons)
        parts::Show(badge, hasBeatCount);
    parts::Show(TopRewardButtonBadgeIcon, hasBoss || hasBeatCount);
    parts::Show(TopRescueListButtonBadgeIcon, !users->GetOtherPlayerDefenceRaidBosses(_DefenceRaidId).empty());
}

void DefenceRaidQuestMenu::_SetupItemCounterFrame(const Shared<MasterDataDefenceRaidDefenceRaidRow>& event)
{
    // Clearing first lets this run again as a refresh. Without an event the row of counters stays
    // empty.
    DestroyChildren(TopItemCounterRoot);
    if (!event)
        return;
    for (const int itemId : {event->attack_up_item_id, event->defence_up_item_id, event->mana_full_item_id,
                             event->stamina_increment_item_id})
        _CreateItemCounter(itemId);
}

void DefenceRaidQuestMenu::_CreateItemCounter(int itemId)
{
    const Ref<MultiIcon> counter = engine::Instantiate(ItemCounterBase, TopItemCounterRoot);
    counter->GetNode()->SetActive(true);
    // The count is a snapshot taken when the icon is made; a changed stock shows after the
    // counters are rebuilt.
    counter->SetData(static_cast<int>(MATERIAL_TYPE::ITEM), itemId, User().GetItemCount(itemId));
}

void DefenceRaidQuestMenu::_ClearAll3DEnemy()
{
    if (const auto view = defence_raid_quest_menu::ViewOf(_HomeViewRootManager))
        view->ClearAllEnemy();
}

void DefenceRaidQuestMenu::_OnGachaExecReload(int64_t point)
{
    // Called back from the box menu with the new point total. The counters are rebuilt too, so
    // they show the item counts held after the draw.
    _UpdatePointText(point);
    _SetupItemCounterFrame(_Event());
}

void DefenceRaidQuestMenu::OnTopBack()
{
    PlayCancel();
    AudioSystem::Instance()->Play("bgm_00004");
    AudioSystem::Instance()->Stop("bgm_00020", defence_raid_quest_menu::MusicFade);
    // The callback runs before the canvases are ended and the view is cleared, so the caller acts
    // while this menu is still set up.
    if (_OnBack)
        _OnBack();
    RequestEnd();
}

void DefenceRaidQuestMenu::OnInformation()
{
    PlayDecide();
    if (const auto row = Master().DefenceRaidWorldData().GetData(WorldId))
        CommonHudManager::Instance()->WebWindow()->RequestStart(row->url, WebWindow::CallType::Internal, "", "",
                                                                row->web_title);
}

void DefenceRaidQuestMenu::OnBoxGacha()
{
    PlayDecide();
    _HomeRootResources->DefenceRaidBoxMenu()->RequestStart(
        _DefenceRaidId, WorldId,
        [self = Ref<DefenceRaidQuestMenu>(this)](int64_t point) { self->_OnGachaExecReload(point); });
}

// The boss's appearance ----------------------------------------------------------------------------------------------

engine::Task DefenceRaidQuestMenu::_BossEncountAnimationSequence()
{
    AudioSystem::Instance()->Play("system_heroraid_bosspop");
    // The sound plays even when the page has no animator; then the sequence ends at once.
    if (!TopBossEncountAnimator)
        co_return;
    const Ref<engine::Animator> animator = TopBossEncountAnimator;
    animator->GetNode()->SetActive(true);
    // A normalized time of 1 means one full play of the state. The reference is tested again after
    // every frame, since the node may be gone by the time the task resumes.
    while (animator && animator->CurrentState().NormalizedTime < 1.0f)
        co_await engine::NextFrame();
    if (animator)
        animator->GetNode()->SetActive(false);
}

engine::Task DefenceRaidQuestMenu::_ConversationBossAppear()
{
    // The list of open conversations is refreshed before any is played, and the world is read
    // after the wait so that its level is current.
    Users()->RequestUpdateConversationOpenList();
    co_await defence_raid_quest_menu::WhileUpdating();
    const auto world = _World();
    if (!world)
        co_return;
    auto& log = PersistConversation::info.Data().ConversationInfoList;
    for (const auto& conversation : Master().GetDefenseRaidConversationListById(WorldId, world->defence_raid_level))
    {
        using Info = PersistConversation::ConversationInfo;
        const int id = conversation->id;
        const auto own = std::ranges::find(log, id, &Info::Id);
        // A view_count of 0 means no limit. With a limit of 2, the conversation plays while the
        // logged count is missing or 1 and is skipped once it reaches 2.
        if (conversation->view_count != 0 && own != log.end() && own->Count >= conversation->view_count)
            continue;
        const Ref<ConversationMenu> player = CommonHudManager::Instance()->ConversationMenu();
        // The conversation player is shared, so one already under way has to finish first.
        co_await engine::While([player] { return player->IsBusy(); });
        // Set before the request: if the end callback came during RequestStart, setting it
        // afterwards would leave the wait below without an end.
        _IsConversationRunning = true;
        player->RequestStart(id, nullptr,
                             [self = Ref<DefenceRaidQuestMenu>(this)] { self->OnCallBackEndConversation(); });
        co_await engine::While([this] { return _IsConversationRunning; });
        bool isLogged = false;
        for (Info& entry : log)
        {
            if (entry.Id != id)
                continue;
            // Limited conversations count up; unlimited ones are held at 0, as their count isn't
            // compared.
            entry.Count = conversation->view_count == 0 ? 0 : entry.Count + 1;
            isLogged = true;
        }
        // A first viewing has no entry to raise, so one is added with a count of 1.
        if (!isLogged)
            log.push_back({id, 1});
        // Saved after each conversation, so leaving partway through the list keeps the ones
        // already seen.
        PersistConversation::info.Flush();
    }
}
