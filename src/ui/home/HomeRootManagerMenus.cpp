/*
 * Opens, updates and closes the menus of the home scene, as the handlers for the states in
 * HomeRootManager's table. An Enter handler mostly switches the music and background, closes the
 * other menus, starts its own and withdraws the dock's home menu; the Update handlers watch the
 * open menu and pass its outcome on as flow parameters or as a new dock tab. The battle context,
 * if one is left, decides how the quest and multiplayer menus open and whether a clear is
 * reported. UpdateMultiQuestMenu then destroys it when the battle was a multiplayer one or its
 * quest finish succeeded.
 */
#include "ui/home/HomeRootManager.h"

#include "app/bridge/Analytics.h"
#include "app/bridge/DeeplinkComponent.h"
#include "app/bridge/GameKitComponent.h"
#include "app/overlay/AllButtonMasking.h"
#include "app/overlay/ConnectionWaiting.h"
#include "battle/stage/BattleContext.h"
#include "core/audio/AudioSystem.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/QuestRequests.h"
#include "net/api/requests/RaidRequests.h"
#include "ui/character/party/PartyMenu.h"
#include "ui/collection/book/BookMenu.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Fader.h"
#include "ui/gacha/GachaMenu.h"
#include "ui/home/HomeBgManager.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/dock/HomeDockManager.h"
#include "ui/home/dock/HomeSubMenu.h"
#include "ui/home/view/HomeViewGachaManager.h"
#include "ui/home/view/HomeViewHomeManager.h"
#include "ui/home/view/HomeViewRootManager.h"
#include "ui/home/view/demo/HomeDemoManager.h"
#include "ui/multi/MultiQuestMenu.h"
#include "ui/quest/QuestMenu.h"
#include "ui/quest/dungeon/DungeonMenu.h"
#include "ui/shop/offer/OfferItemMenu.h"
#include "ui/shop/vip/VipCourseMenu.h"
#include "ui/system/help/HelpMenu.h"
#include "ui/system/help/TutorialListMenu.h"
#include "ui/system/hint/HintMenu.h"
#include "userdata/UserDataUser.h"

namespace home_menus
{
// A track added here must also go into the list in SwitchMusic, or it would play on under the next
// one.
constexpr std::string_view HomeMusic = "bgm_00004";
constexpr std::string_view PartyMusic = "bgm_00001";
constexpr std::string_view MultiMusic = "bgm_10003";
constexpr std::string_view OldDungeonMusic = "bgm_00010";
constexpr std::string_view DungeonMusic = "bgm_00017";
constexpr std::string_view DefenceRaidMusic = "bgm_00020";
constexpr std::string_view ArenaMusic = "bgm_00022";

/// Plays one of the home's tracks, and fades the others out.
void SwitchMusic(std::string_view track)
{
    constexpr float FadeOut = 0.2f;
    for (std::string_view other :
         {HomeMusic, PartyMusic, MultiMusic, OldDungeonMusic, DungeonMusic, DefenceRaidMusic, ArenaMusic})
        if (other != track)
            AudioSystem::Instance()->Stop(std::string(other), FadeOut);
    AudioSystem::Instance()->Play(std::string(track));
}

// Without a battle the category counts as STORY, which has no case of its own and so gives the
// home track. EVENT and RAID end there too.
std::string_view QuestMusicAfter(const Ref<BattleContext>& battle)
{
    switch (battle ? battle->QuestCategory : QUEST_CATEGORY::STORY)
    {
    case QUEST_CATEGORY::DUNGEON_OLD: return OldDungeonMusic;
    case QUEST_CATEGORY::DUNGEON: return DungeonMusic;
    case QUEST_CATEGORY::DEFENCE_RAID_QUEST:
    case QUEST_CATEGORY::DEFENCE_RAID_BOSS: return DefenceRaidMusic;
    case QUEST_CATEGORY::PVP: return ArenaMusic;
    default: return HomeMusic;
    }
}

// A null request counts as not succeeded, so callers can pass a packet the battle never made.
bool HasSucceeded(const Ref<PacketObject>& request)
{
    return request && request->IsSuccess;
}

/// Tells the game services and the analytics of a quest that was cleared.
void ReportClear(const BattleContext& battle)
{
    const Ref<GameKitComponent> services = GameKitComponent::Instance();
    std::string event;
    // Builds the event's name: a story quest of world 3 gives "storyquest_3". Categories without a
    // case, such as DUNGEON and PVP, leave the name empty and send no event.
    switch (battle.QuestCategory)
    {
    case QUEST_CATEGORY::STORY: event = "storyquest_" + std::to_string(battle.WorldId); break;
    case QUEST_CATEGORY::EVENT: event = "eventquest"; break;
    case QUEST_CATEGORY::RAID:
        services->ClearRaid();
        event = "raidquest";
        break;
    case QUEST_CATEGORY::DUNGEON_OLD:
        services->ClearDungeon();
        event = "dungeonquest_" + std::to_string(battle.WorldId);
        break;
    case QUEST_CATEGORY::MULTI:
        services->ClearMulti();
        event = "multiquest";
        break;
    default: break;
    }
    // Sent for each cleared quest, whatever its category. It is the total from the user data, not
    // a step of one, so a repeated report does not count twice.
    services->ClearQuestCount(UserDataSystem::Instance()->GetUserData()->player->total_quest_clear_count);
    if (!event.empty())
        Analytics::TrackEvent(event, std::to_string(battle.QuestId));
}
} // namespace home_menus

// A party menu whose root canvas is busy is closed by way of RequestEnd; otherwise only
// InternalPrefabClose is called. The existence test comes first, so that closing does not ask for
// a menu that is not there.
void HomeRootManager::_PartyMenuEnd()
{
    if (!_HomeResources->IsPartyMenuExist())
        return;
    const Ref<PartyMenu> menu = _HomeResources->PartyMenu();
    if (menu->CanvasOf(PartyMenu::CanvasType::ROOT)->IsBusy())
        menu->RequestEnd(_HomeResources);
    else
        menu->InternalPrefabClose();
}

// Also called by handlers that start one of these menus right after, so the close has to come
// before the start.
void HomeRootManager::CloseMenus()
{
    CloseMenusBesideGacha();
    if (_HomeResources->IsGachaMenuExist())
        _HomeResources->GachaMenu()->RequestEnd();
}

void HomeRootManager::CloseMenusBesideGacha()
{
    if (_HomeResources->IsQuestMenuExist())
        _HomeResources->QuestMenu()->RequestEnd();
    if (_HomeResources->IsDungeonMenuExist())
        _HomeResources->DungeonMenu()->RequestEnd();
    _PartyMenuEnd();
    if (_HomeResources->IsMultiQuestMenuExist())
        _HomeResources->MultiQuestMenu()->RequestEnd();
}

void HomeRootManager::EnterHome()
{
    // Coming back from the question whether to quit, the top screen is still in place, and setting
    // it up again would restart its view and menus.
    if (CameFrom("CheckQuit"))
        return;
    // The state can be entered while the dock already points elsewhere, as after a battle, when
    // Initialize selects the quest tab. The top screen is then not built, and only the figures
    // below are reported.
    if (FsmHome->GetIntParameter("HomeMenu") == static_cast<int>(HomeDockManager::StateType::HOME))
    {
        CommonHudManager::Instance()->Fader()->RequestEnd();
        home_menus::SwitchMusic(home_menus::HomeMusic);
        _HomeResources->HomeBg()->RequestEnd();
        CloseMenus();
        const Ref<HomeDockManager> dock = _HomeResources->HomeDock();
        dock->CallLeftMenu();
        dock->CallRightMenu();
        dock->UpdatePresentBadge();
        _SetHomeView();
    }
    const Shared<UserDataUser> user = UserDataSystem::Instance()->GetUserData();
    GameKitComponent::Instance()->OwnGold(user->player->gold);
    GameKitComponent::Instance()->OwnWeapon(static_cast<int>(user->equipments.size()));
}

void HomeRootManager::UpdateHome()
{
    const Ref<HomeSubMenu> subMenu = _HomeResources->HomeSubMenu();
    if (subMenu->IsBusy() && subMenu->IsGoTitle())
    {
        Raise("CallQuit");
        // Cleared at once, so that one tap on the title button raises "CallQuit" once and not on
        // each update.
        subMenu->ClearGoTitle();
    }
    const Ref<DeeplinkComponent> link = DeeplinkComponent::Instance();
    // A room number from a link waits until the sub menu is closed, then moves the dock to the
    // multiplayer tab as a tap would. The flow follows through "HomeMenu".
    if (!subMenu->IsBusy() && link && link->IsMqrnoFromDeeplinkMessageExist())
    {
        _HomeResources->HomeDock()->SetStateExternal(HomeDockManager::StateType::MULTIQUEST);
        _HomeResources->HomeDock()->HutterSelect();
    }

    if (!_HomeViewHomeManager)
        return;
    // Index 0 means that no character is in focus and hides the status menu; another value, such
    // as 2, is handed on as the character to show.
    if (const int focused = _HomeViewHomeManager->NowIndex(); focused != 0)
        _HomeResources->HomeDock()->CallCharacterStatusMenu(focused);
    else
        _HomeResources->HomeDock()->CancelCharacterStatusMenu();
}

// The button mask started here stays until LeaveTransition, so no second choice can be made while
// the screens change.
void HomeRootManager::EnterTransition()
{
    _ClearView();
    CommonHudManager::Instance()->AllButtonMasking()->RequestStart();
}

void HomeRootManager::UpdateTransition()
{
    // Runs over several updates: the cover is requested once no demo view is on and the cover is
    // idle, then nothing happens while it is busy, and when it runs the flow is told to go on.
    const Ref<Transition> cover = CommonHudManager::Instance()->Transition();
    const auto view = ViewManager->CurrentView();
    if (cover->IsRunning())
        Raise("IsTransitionRunning");
    else if (!cover->IsBusy() && (!view || !view->IsDemo()))
        cover->RequestStart();
}

void HomeRootManager::LeaveTransition()
{
    CommonHudManager::Instance()->Transition()->RequestEnd();
    CommonHudManager::Instance()->AllButtonMasking()->RequestEnd();
    // A quest that is being started keeps its menu open.
    if (FsmHome->GetBoolParameter("StartQuest") || FsmHome->GetBoolParameter("StartMultiQuest"))
        return;
    // Reached only when no quest is starting. The early return above keeps the view as well as the
    // menus.
    CloseMenus();
    _ClearView();
}

// First of three steps to the quest menu. The mask set here is lifted by UpdateQuestMenuInitWait,
// after the data has arrived.
void HomeRootManager::EnterQuestMenuInit()
{
    CommonHudManager::Instance()->AllButtonMasking()->RequestStart();
    _HomeResources->HomeBg()->RequestEnd();
    _HomeResources->HomeDock()->CancelHomeMenu();
    _ClearView();
}

void HomeRootManager::UpdateQuestMenuInit()
{
    const Ref<UserDataSystem> user = UserDataSystem::Instance();
    // Waits for running updates to end and for valid data before sending its own request, so that
    // the next state's wait on IsUpdating covers the friend list.
    if (user->IsUpdating() || !user->IsUserDataValid())
        return;
    user->RequestUpdateFriendListFollow(false);
    Raise("IsQuestMenuStartInitialize");
}

void HomeRootManager::UpdateQuestMenuInitWait()
{
    // The request was sent in the state before this one; the menu is not opened until no update is
    // running.
    if (UserDataSystem::Instance()->IsUpdating())
        return;
    Raise("IsQuestMenuInitialized");
    CommonHudManager::Instance()->AllButtonMasking()->RequestEnd();
}

void HomeRootManager::EnterQuestMenu()
{
    using namespace home_menus;
    // Only the way through the initialization opens the menu. Entered from elsewhere, the menu and
    // its music are left as they are.
    if (!CameFrom("QuestMenuInitWait"))
        return;
    const Ref<BattleContext> battle = BattleContext::Instance();
    SwitchMusic(QuestMusicAfter(battle));
    _HomeResources->HomeDock()->CancelHomeMenu();
    _ClearView();
    if (!battle)
    {
        _HomeResources->QuestMenu()->RequestStart(_HomeResources, ViewManager);
        return;
    }
    // After a battle the menu opens directly at a place taken from the context, which takes a
    // task. Clears are reported for a successful quest or raid finish; either packet may be null.
    StartTask(_HomeResources->QuestMenu()->RequestStartDirect(_HomeResources, ViewManager, battle));
    if (HasSucceeded(battle->PacketQuestFinish) || HasSucceeded(battle->PacketRaidFinish))
        ReportClear(*battle);
}

void HomeRootManager::EnterMultiQuestMenu()
{
    home_menus::SwitchMusic(home_menus::MultiMusic);
    _HomeResources->HomeBg()->RequestStart(HomeBgManager::CanvasType::MULTI_TOP);
    // Closes the multiplayer menu too, if there is one, so this must stay ahead of its
    // RequestStart.
    CloseMenus();
    const Ref<BattleContext> battle = BattleContext::Instance();
    _HomeResources->MultiQuestMenu()->RequestStart(_HomeResources->HomeDock(), _HomeResources->EquipmentOverWindow(),
                                                   _HomeResources, battle);
    // After a battle the lists are fetched again here; a tap on the tab fetches them itself.
    if (_Multi_Back)
        StartTask(MultiQuestMenu::_GetMultiQuestList());
    _HomeResources->HomeDock()->CancelHomeMenu();
    // The context can still be read here: it is UpdateMultiQuestMenu, which runs later, that
    // destroys it and resets _Multi_Back.
    if (battle && home_menus::HasSucceeded(battle->PacketMultiFinish))
        home_menus::ReportClear(*battle);
}

void HomeRootManager::UpdateMultiQuestMenu()
{
    const Ref<MultiQuestMenu> menu = _HomeResources->MultiQuestMenu();
    using State = MultiQuestMenu::StateType;
    using Bg = HomeBgManager::CanvasType;
    // Background and view are requested anew on each update. HomeBgManager returns at once when
    // asked for the background it already shows, so only a change of the menu's state starts a
    // fade.
    switch (menu->State())
    {
    case State::TOP:
        _HomeResources->HomeBg()->RequestStart(Bg::MULTI_TOP);
        _SetMultiQuestTopView();
        break;
    case State::MENU:
        _HomeResources->HomeBg()->RequestStart(Bg::MULTI);
        _ClearView();
        break;
    case State::ROOM:
        _HomeResources->HomeBg()->RequestStart(Bg::MULTI_ROOM);
        _SetMultiQuestRoomView();
        break;
    case State::NONE: _ClearView(); break;
    }
    // The flow's own parameter guards the branch: once raised, later updates do not start the
    // connection sign again.
    if (menu->IsBattleStartDecided() && !FsmHome->GetBoolParameter("StartMultiQuest"))
    {
        Raise("StartMultiQuest");
        CommonHudManager::Instance()->ConnectionWaiting()->RequestStart();
    }

    const Ref<BattleContext> battle = BattleContext::Instance();
    // Cleans up after the battle that led here. _Multi_Back is tested first and reset with the
    // context, so a later visit to the tab neither selects this path nor fetches the lists a
    // second time.
    if (battle && (_Multi_Back || home_menus::HasSucceeded(battle->PacketQuestFinish)))
    {
        CommonHudManager::Instance()->Fader()->RequestEnd();
        battle->GetNode()->Destroy();
        _Multi_Back = false;
    }
}

void HomeRootManager::EnterPartyMenu()
{
    home_menus::SwitchMusic(home_menus::PartyMusic);
    _HomeResources->HomeBg()->RequestStart(HomeBgManager::CanvasType::PARTY);
    CloseMenus();
    // Raised by _OnCallSmith to open the menu at the smith. It is reset here, or the next plain
    // tap on the party tab would land at the smith again.
    if (FsmHome->GetBoolParameter("IsOpenSmith"))
    {
        _HomeResources->PartyMenu()->RequestSmithStart(_HomeResources, ViewManager);
        FsmHome->SetParameter("IsOpenSmith", false);
    }
    else
    {
        _HomeResources->PartyMenu()->RequestStart(_HomeResources, ViewManager);
    }
    _HomeResources->HomeDock()->CancelHomeMenu();
}

void HomeRootManager::EnterGachaMenu()
{
    home_menus::SwitchMusic(home_menus::PartyMusic);
    // The gacha's own close would only race its new start.
    CloseMenusBesideGacha();
    const auto gachaView = ViewManager->GetView<HomeViewGachaManager>(HomeViewRootManager::ViewType::GACHA);
    // A rank pack's offer or a VIP course's popup on its way to the shop opens the gacha menu at its article, the
    // offer first; both then close, the offer emptying the image holders before the gacha menu fills them.
    const Ref<OfferItemMenu> offer = _HomeResources->OfferItemMenu();
    const Ref<VipCourseMenu> course = _HomeResources->VipCourseMenu();
    const Ref<GachaMenu> gacha = _HomeResources->GachaMenu();
    // Captures the locals by reference, so it may be used only within this method.
    const auto start = [&](GachaMenu::TopTabType tab, int articleId) {
        gacha->RequestStart(_HomeResources->HomeDock(), _HomeResources->HomeBg(), _HomeResources->HomeDemoManager(),
                            gachaView->TargetTextures, tab, articleId);
    };
    // Both numbers are read before the two popups are closed, so closing them cannot change the
    // choice. 0 stands for no article: an offer of 12 with a course of 5 opens the shop at 12,
    // while an offer of 0 with a course of 5 opens the VIP tab at 5.
    const int offered = offer->IsShopTransition() ? offer->ShopArticleId() : 0;
    const int courseId = course->IsShopTransition() ? course->ArticleId() : 0;
    offer->RequestEnd();
    course->RequestEnd();
    if (offered != 0)
        start(GachaMenu::TopTabType::Shop, offered);
    else if (courseId != 0)
        start(GachaMenu::TopTabType::Vip, courseId);
    else
        gacha->RequestStart(_HomeResources->HomeDock(), _HomeResources->HomeBg(), _HomeResources->HomeDemoManager(),
                            gachaView->TargetTextures, GachaMenu::TopTabType::Gacha);
    _HomeResources->HomeDock()->CancelHomeMenu();
    _ClearView();
}

void HomeRootManager::UpdateGachaMenu()
{
    const Ref<HomeDemoManager> demo = _HomeResources->HomeDemoManager();
    // While the draw's presentation is starting or running, the home's view is cleared on each
    // update; the gacha view comes back at the first update after it.
    if (demo->IsGachaDemoBusy() || demo->IsGachaDemoRunning())
        _ClearView();
    else
        _SetGachaView();
}

// Starts no track of its own, so the music of the screen before plays on, as it does in the hint
// and help menus.
void HomeRootManager::EnterBookMenu()
{
    CloseMenus();
    _HomeResources->HomeDock()->CancelHomeMenu();
    _HomeResources->BookMenu()->RequestStart(_HomeResources->HomeDock());
}

void HomeRootManager::UpdateBookMenu()
{
    const Ref<BookMenu> book = _HomeResources->BookMenu();
    // The rest of the method still runs in this update, since the state changes only after the
    // flow has seen the dock's new tab.
    if (book->IsEnd)
        _ReturnToSubMenu();
    _HomeResources->HomeBg()->RequestStart(HomeBgManager::CanvasType::PROFILE);
    // The detail view is set only while the book is in one of its modes; with NONE the list has no
    // such view behind it.
    if (book->Mode() != BookMenu::ModeType::NONE)
        _SetBookDetailView();
    if (!book->IsStart)
    {
        // One wait is enough: a new one takes the place of the last.
        StopTask("_WaitHomeView");
        StartTask(_WaitHomeView(), "_WaitHomeView");
    }
}

void HomeRootManager::LeaveBookMenu()
{
    _HomeResources->BookMenu()->RequestEnd();
}

void HomeRootManager::EnterHintMenu()
{
    CloseMenus();
    _HomeResources->HomeDock()->CancelHomeMenu();
    _HomeResources->HintMenu()->RequestStart();
}

void HomeRootManager::UpdateHintMenu()
{
    if (_HomeResources->HintMenu()->IsEnd)
        _ReturnToSubMenu();
}

void HomeRootManager::LeaveHintMenu()
{
    _HomeResources->HintMenu()->RequestEnd();
}

void HomeRootManager::EnterHelpMenu()
{
    CloseMenus();
    _HomeResources->HomeDock()->CancelHomeMenu();
    _HomeResources->HelpMenu()->RequestStart(_HomeResources->TutorialListMenu());
}

void HomeRootManager::UpdateHelpMenu()
{
    // Being idle is taken as being closed, so the menu has to be busy from its RequestStart on, or
    // the first update would already go back.
    if (!_HomeResources->HelpMenu()->IsBusy())
        _ReturnToSubMenu();
}

void HomeRootManager::LeaveHelpMenu()
{
    // The tutorial list was handed to the help menu at its start, and is closed along with it
    // here.
    _HomeResources->HelpMenu()->RequestEnd();
    _HomeResources->TutorialListMenu()->RequestEnd();
}

// Does not move the flow itself: OnFrame copies the dock's HOME into "HomeMenu", and the state's
// Leave handler then closes the page.
void HomeRootManager::_ReturnToSubMenu()
{
    _HomeResources->HomeDock()->SetStateExternal(HomeDockManager::StateType::HOME);
    _HomeResources->HomeSubMenu()->RequestStart();
}

// Called by the equipment overflow window through the callback set in Initialize.
void HomeRootManager::_OnCallHome()
{
    _HomeResources->HomeDock()->SetStateExternal(HomeDockManager::StateType::HOME);
    _HomeResources->HomeDock()->HutterSelect();
}

void HomeRootManager::_OnCallSmith()
{
    // Raised before the tab changes, so that EnterPartyMenu finds it set however soon the flow
    // gets there.
    Raise("IsOpenSmith");
    _HomeResources->HomeDock()->SetStateExternal(HomeDockManager::StateType::PARTY);
    _HomeResources->HomeDock()->HutterSelect();
}
