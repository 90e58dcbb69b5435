/*
 * Drives the home scene from a state machine whose states are matched by name to a table of
 * handlers. The scene's events call OnEnterState, OnUpdateState and OnLeaveState, which run the
 * handler of the current state; handlers answer by raising parameters, and the flow decides from
 * these where to go. In the other direction, OnFrame copies the dock's chosen tab into the flow as
 * "HomeMenu". The arrival runs from EnterHomeInit, which starts the loading, to
 * UpdateHomeInitWait, which polls until all is there and then calls Initialize once.
 */
#include "ui/home/HomeRootManager.h"
#include "ui/collection/login/LoginBonusMenu.h"

#include "app/SceneNames.h"
#include "app/bridge/GameKitComponent.h"
#include "app/overlay/AndroidBackButton.h"
#include "battle/presentation/screen/SubEffectSystem.h"
#include "battle/stage/BattleContext.h"
#include "core/audio/AudioSystem.h"
#include "core/bundles/AssetBundleSystem.h"
#include "engine/platform/Device.h"
#include "masterdata/MasterDataSystem.h"
#include "net/api/NewAuthSystem.h"
#include "net/api/UserDataSystem.h"
#include "ui/collection/friend/FriendMenu.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Fader.h"
#include "ui/framework/overlays/NowLoading.h"
#include "ui/framework/overlays/TipsMenu.h"
#include "ui/home/HomeBgManager.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/dock/HomeDockManager.h"
#include "ui/home/dock/HomeSubMenu.h"
#include "ui/home/view/HomeViewRootManager.h"
#include "ui/quest/EquipmentOverWindow.h"
#include "userdata/persist/PersistSetting.h"

// FriendButton may be left unset by the scene, which is why OnFrame tests it before use.
REFLECT(HomeRootManager, engine::Component, FIELDS(ViewManager), OPTIONAL_FIELDS(FriendButton, BackKeyArea),
        METHODS(OnEnterState, OnUpdateState, OnLeaveState, OnFriendMenu, OnBackKey));

// Finds the table row for the flow's current state. The rows are static, so the returned reference
// stays valid after the state changes, but it then describes the old state.
const HomeRootManager::State& HomeRootManager::CurrentState() const
{
    using Self = HomeRootManager;
    // Stands for states without a row: it has no handlers and does not follow the dock, so such a
    // state passes without effect here.
    static const State Unhandled;
    // The names must equal those of the flow letter for letter. A misspelt one raises no error;
    // its state simply falls to Unhandled. Handlers not given in a row stay null, and Run skips
    // them.
    static const State States[] = {
        {.Name = "HomeInit", .Enter = &Self::EnterHomeInit},
        {.Name = "HomeInitWait", .Update = &Self::UpdateHomeInitWait},
        {.Name = "BattleResult", .Update = &Self::UpdateBattleResult},
        {.Name = "HomeIn", .FollowsDock = true, .Update = &Self::UpdateHomeIn},
        {.Name = "Home", .FollowsDock = true, .Enter = &Self::EnterHome, .Update = &Self::UpdateHome},
        {.Name = "HomeTransition",
         .Enter = &Self::EnterTransition,
         .Update = &Self::UpdateTransition,
         .Leave = &Self::LeaveTransition},
        {.Name = "QuestMenuInit", .Enter = &Self::EnterQuestMenuInit, .Update = &Self::UpdateQuestMenuInit},
        {.Name = "QuestMenuInitWait", .Update = &Self::UpdateQuestMenuInitWait},
        {.Name = "QuestMenu", .FollowsDock = true, .Enter = &Self::EnterQuestMenu, .Update = &Self::UpdateQuestMenu},
        {.Name = "MultiQuestMenu",
         .FollowsDock = true,
         .Enter = &Self::EnterMultiQuestMenu,
         .Update = &Self::UpdateMultiQuestMenu},
        {.Name = "PartyMenu", .FollowsDock = true, .Enter = &Self::EnterPartyMenu},
        {.Name = "GachaMenu", .FollowsDock = true, .Enter = &Self::EnterGachaMenu, .Update = &Self::UpdateGachaMenu},
        {.Name = "HomeSubBookMenu",
         .FollowsDock = true,
         .Enter = &Self::EnterBookMenu,
         .Update = &Self::UpdateBookMenu,
         .Leave = &Self::LeaveBookMenu},
        {.Name = "HomeSubHintMenu",
         .FollowsDock = true,
         .Enter = &Self::EnterHintMenu,
         .Update = &Self::UpdateHintMenu,
         .Leave = &Self::LeaveHintMenu},
        {.Name = "HomeSubHelpMenu",
         .FollowsDock = true,
         .Enter = &Self::EnterHelpMenu,
         .Update = &Self::UpdateHelpMenu,
         .Leave = &Self::LeaveHelpMenu},
        {.Name = "CheckQuest", .Update = &Self::UpdateCheckQuest, .Leave = &Self::LeaveCheckQuest},
        {.Name = "WaitQuestPrepare", .Enter = &Self::EnterWaitQuestPrepare, .Update = &Self::UpdateWaitQuestPrepare},
        {.Name = "StartQuest", .Enter = &Self::EnterStartQuest},
        {.Name = "StartQuestMulti", .Enter = &Self::EnterStartQuestMulti},
        {.Name = "Quit", .Enter = &Self::EnterQuit},
    };
    const auto found = std::ranges::find(States, FsmHome->CurrentState().Name, &State::Name);
    return found != std::end(States) ? *found : Unhandled;
}

// The argument selects a column of the table, such as &State::Enter, and the current state selects
// the row. A null entry means that the state has nothing to do at that event.
void HomeRootManager::Run(Handler State::* handler)
{
    if (const Handler step = CurrentState().*handler)
        (this->*step)();
}

void HomeRootManager::OnEnterState()
{
    Run(&State::Enter);
}

void HomeRootManager::OnUpdateState()
{
    Run(&State::Update);
}

void HomeRootManager::OnLeaveState()
{
    // This needs the flow to still report the state being left when the event comes; otherwise the
    // next state's Leave would run.
    Run(&State::Leave);
}

void HomeRootManager::OnCreated()
{
    // Both are fetched here once and used without a null test from then on, so the scene has to
    // provide them.
    FsmHome = GetComponent<SorvaneLibrary::Fsm>();
    _HomeResources = GetComponent<HomeRootResources>();
    PersistSetting::setting.Data().Apply();
    _ClearView();
}

void HomeRootManager::OnFirstFrame()
{
    engine::Application::PreventSleep = false;
}

void HomeRootManager::OnFrame()
{
    // States that do not follow the dock, such as HomeTransition, keep the last value, so a tab
    // chosen meanwhile reaches the flow only in the next state that does follow it.
    if (CurrentState().FollowsDock)
        FsmHome->SetParameter("HomeMenu", static_cast<int>(_HomeResources->HomeDock()->State()));
    // The button belongs to the top screen, and goes with the dock's side panels.
    if (FriendButton)
    {
        const bool isTop = _IsTopScreen();
        // The node is touched only when its visibility has to change, not on each frame.
        if (FriendButton->IsActiveSelf() != isTop)
            FriendButton->SetActive(isTop);
    }
}

bool HomeRootManager::_IsTopScreen() const
{
    // The existence test comes before HomeDock(), so the dock is not asked for its canvas while
    // there is none.
    return CurrentState().Name == "Home" && _HomeResources->IsHomeDockExist() &&
           _HomeResources->HomeDock()->CanvasOf(HomeDockManager::CanvasType::LEFT_SIDE)->IsRunning();
}

// With the sub menu open on the top screen neither branch applies, as "Home" is not among the tabs
// of _IsBareTab, and the key does nothing here.
void HomeRootManager::OnBackKey()
{
    // The back key on the bare top screen asks, as the sub menu's title button does, whether to leave for the title.
    if (_IsTopScreen() && !_HomeResources->HomeSubMenu()->IsBusy())
        Raise("CallQuit");
    else if (_IsBareTab())
        _HomeResources->HomeDock()->OnHome();
}

bool HomeRootManager::_IsBareTab() const
{
    // A tab of the dock on its own first page, with no screen of it above that offers a way back, is left for the
    // home by the back key, as by the dock's home button, and only while that button is shown.
    static constexpr std::string_view Tabs[] = {"QuestMenu", "MultiQuestMenu", "PartyMenu", "GachaMenu"};
    // Checked in order of cost: the state's name and the footer first, the search through the
    // scene's back buttons last.
    if (std::ranges::find(Tabs, CurrentState().Name) == std::end(Tabs) || !_HomeResources->IsHomeDockExist() ||
        !_HomeResources->HomeDock()->CanvasOf(HomeDockManager::CanvasType::FOOTER)->IsRunning())
        return false;
    // BackKeyArea is itself such a button and is left out of the count. One other uncovered button
    // is enough to leave the key to the screen it belongs to.
    for (const Ref<AndroidBackButton>& button : engine::Scenes::FindComponents<AndroidBackButton>())
        if (button->GetNode() != BackKeyArea && button->IsUncovered())
            return false;
    return true;
}

void HomeRootManager::OnFriendMenu()
{
    AudioSystem::Instance()->Play("system_decide_01");
    _HomeResources->FriendMenu()->RequestStart();
}

// Sorts the arrivals. A multiplayer context only sets _Multi_Back, which later picks the dock's
// tab; another context raises "IsQuestResult"; without a context neither happens and the flow goes
// on as from the title.
void HomeRootManager::EnterHomeInit()
{
    SubEffectSystem::Instance()->RunTouchDragEffect();
    CommonHudManager::Instance()->Fader()->RequestStart(0);
    PrepareInitialize();
    if (BattleContext::IsCategory(QUEST_CATEGORY::MULTI))
        _Multi_Back = true;
    else if (BattleContext::Instance())
        Raise("IsQuestResult");
}

void HomeRootManager::PrepareInitialize()
{
    _HomeResources->Initialize();
    _HomeResources->Load();
    // On low graphics the battle's icons go before the home's are loaded, so that both sets are
    // not held at once.
    if (PersistSetting::IsLowGraphics())
        IconHolderSystem::Instance()->UnloadBattleIcon();
    IconHolderSystem::Instance()->LoadHomeIcon();
}

void HomeRootManager::UpdateHomeInitWait()
{
    // Called on each update until all four conditions hold in the same frame. The flow has to
    // leave this state on "IsHomeInitialized", or Initialize would run again.
    if (AssetBundleSystem::Instance()->IsLoading() || !UserDataSystem::Instance()->IsUserDataValid() ||
        !MasterDataSystem::Instance()->IsReady() || !IconHolderSystem::Instance()->IsHomeIconLoaded())
        return;
    Initialize();
    Raise("IsHomeInitialized");
}

void HomeRootManager::Initialize()
{
    using Tab = HomeDockManager::StateType;
    _HomeResources->SetLock(!PersistSetting::IsLowGraphics());
    // The callbacks hold this object's bare pointer, so the window must not call them after the
    // root is gone.
    _HomeResources->EquipmentOverWindow()->SetCallback([this] { _OnCallHome(); }, [this] { _OnCallSmith(); });
    _InitializeQuestAndDungeonView();
    AudioSystem::Instance()->StopCategory(AudioCategoryType::Bgm);
    _HomeResources->HomeBg()->RequestEnd();
    _HomeResources->HomeSubMenu()->RegisterSubMenues(_HomeResources);

    const Ref<HomeDockManager> dock = _HomeResources->HomeDock();
    // Coming from a battle, the dock opens on the tab the battle was started from and the login
    // bonus is left out. The tab is set before the dock's RequestStart below.
    if (BattleContext::Instance())
    {
        dock->SetStateExternal(_Multi_Back ? Tab::MULTIQUEST : Tab::QUEST);
    }
    else
    {
        // Read before it is cleared below, so the bonus menu gets the true value once, and a later
        // return to home passes false.
        const bool isFirstLogin = NewAuthSystem::Instance()->IsFirstLogin();
        _HomeResources->LoginBonusMenu()->RequestStart(_HomeResources, [this] { _OnLoginBonusClose(); }, isFirstLogin);
        if (isFirstLogin)
            GameKitComponent::Instance()->ClearTutorial();
        NewAuthSystem::Instance()->SetFirstLogin(false);
    }
    dock->RequestStart(_HomeResources);
    // The tips page and the loading sign were put up before this scene; they go last, when the
    // dock has been started behind them.
    CommonHudManager::Instance()->Tips()->RequestEnd();
    loading_sign::Lower();
}

// Holds the flow while the jingle sounds. If it is not playing at all, the state ends at its first
// update.
void HomeRootManager::UpdateHomeIn()
{
    constexpr const char* OpeningJingle = "bgm_10004";
    if (!AudioSystem::Instance()->IsPlaying(OpeningJingle))
        Raise("IsHomeInEnd");
}

void HomeRootManager::EnterQuit()
{
    // Done before the scene change, so the next scene starts without the home's bundles.
    AssetBundleSystem::Instance()->UnloadAll();
    engine::Scenes::Load(scene_names::Relaunch);
}
