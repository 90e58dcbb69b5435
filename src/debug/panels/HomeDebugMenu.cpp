/*
 * Turns the numbers typed into the panel into server requests and scene actions. Player and arena
 * commands go through SendCommand, which shows the spinner and sends, and then through
 * _AwaitCommand, which waits for the answer, refreshes the player's data and hides the spinner.
 * The raid boss commands do without the spinner and the refresh, and wait only to release the
 * request. All of these waits run on the overlay, while the smith scene's task runs on the panel
 * and uses _SmithScene to tell showing from putting away.
 */
#include "debug/panels/HomeDebugMenu.h"

#include "app/overlay/ConnectionWaiting.h"
#include "app/overlay/WebWindow.h"
#include "core/bundles/AssetBundleSystem.h"
#include "debug/DebugMenu.h"
#include "engine/object/Fault.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "net/api/PacketSystem.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/DebugRequests.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/home/HomeRootResources.h"
#include "ui/system/conversation/ConversationMenu.h"

REFLECT(HomeDebugMenu, DebugMenuPanelBase,
        FIELDS(InfoWebView, SappireCount, AddPaidSappire, ChangeRank, ChangePlayerRank, AddExpValue, AddPlayerExp,
               OpenMessage, ConversationInfoId, ArenaWorldID, ArenaForceMatching, staminaInfo1, staminaInfo2,
               VSPlayerID, RankPoint, ArenaForceStaminaRecovery, ArenaChangeRankPoint, Info, Info2, DefenceWorldID,
               QuestID, RemainingTime, AppearBoss, AppearTimeChange, SmithDemo));

namespace home_debug_menu
{
constexpr float WindowWidth = 0.7f;
constexpr float WindowHeight = 0.5f;
constexpr const char* SmithScenePath = "home/prefab/blacksmith_demo.prefab";
/// The news that the game's own server publishes.
constexpr const char* NewsPagePath = "/notices";

/// Shows the spinner, then creates and sends one debug request with its body filled from the panel.
template <class Packet, class Fill>
Ref<Packet> SendCommand(Fill fill, bool showsSpinner = true)
{
    // This start is paired with the RequestEnd at the end of _AwaitCommand. A caller that passes
    // false therefore has to wait in some other way, as the boss commands do with ReleaseWhenDone.
    if (showsSpinner)
        CommonHudManager::Instance()->ConnectionWaiting()->RequestStart();
    const Ref<Packet> request = PacketSystem::Instance()->CreatePacket<Packet>();
    // The fill runs here and now, before Send, so the callers' lambdas can capture the panel by
    // pointer and need not outlive this call.
    fill(*request->SendData);
    request->Send();
    return request;
}
/// A command goes on while the panel is hidden: its task runs on the overlay, which is always active, so the spinner
/// it showed is always hidden again.
void RunOnOverlay(engine::Task task)
{
    DebugMenu::Instance()->StartTask(std::move(task));
}

/// Lets the client release a request that nobody waits for once it has been answered.
engine::Task ReleaseWhenDone(Ref<PacketObject> request)
{
    // The request is a by-value parameter and is captured by value too, so the task holds its own
    // reference for as long as it waits.
    co_await engine::Until([request] { return request->IsDone(); });
    request->IsUsed = true;
}
} // namespace home_debug_menu

void HomeDebugMenu::OnCreated()
{
    DebugMenuPanelBase::OnCreated();
    SetName("Home");
    SetWindowSize({home_debug_menu::WindowWidth, home_debug_menu::WindowHeight});
    // The keys repeat field names from the REFLECT list as plain strings, which the compiler does
    // not compare with the fields. Renaming a field means changing its key here as well.
    SetAttribute("InfoWebView", {.Header = "WebView"});
    SetAttribute("SappireCount", {.Header = "有償サファイア付与"});
    SetAttribute("ChangeRank", {.Header = "プレイヤーランク変更"});
    SetAttribute("AddExpValue", {.Header = "プレイヤー経験値付与"});
    SetAttribute("OpenMessage", {.Header = "会話画面表示"});
    SetAttribute("ArenaWorldID", {.Header = "アリーナ"});
    SetAttribute("Info", {.Header = "DefenceRaidBossAppear"});
    SetAttribute("SmithDemo", {.Header = "鍛冶屋の強化演出"});
    // The inner lambda copies the member pointer, because the handler parameter is gone by the
    // time the button is pressed. The action itself is a field of this panel, so it can be taken
    // by reference.
    const auto bind = [this](DebugAction& action, void (HomeDebugMenu::*handler)()) {
        action.Invoke = [this, handler] { (this->*handler)(); };
    };
    bind(InfoWebView, &HomeDebugMenu::OnWebViewInfo);
    bind(AddPaidSappire, &HomeDebugMenu::OnAddPaidSappire);
    bind(ChangePlayerRank, &HomeDebugMenu::OnChangePlayerRank);
    bind(AddPlayerExp, &HomeDebugMenu::OnAddPlayerExp);
    bind(OpenMessage, &HomeDebugMenu::OnOpenConversation);
    bind(ArenaForceMatching, &HomeDebugMenu::OnArenaForceMatching);
    bind(ArenaForceStaminaRecovery, &HomeDebugMenu::OnArenaForceStaminaRecovery);
    bind(ArenaChangeRankPoint, &HomeDebugMenu::OnArenaChangeRankPoint);
    bind(AppearBoss, &HomeDebugMenu::OnAppearBoss);
    bind(AppearTimeChange, &HomeDebugMenu::OnChangeBossAppearTime);
    bind(SmithDemo, &HomeDebugMenu::OnSmithDemo);
}

void HomeDebugMenu::OnOpenConversation()
{
    const Ref<ConversationMenu> conversation = CommonHudManager::Instance()->ConversationMenu();
    // The return comes before SetCloseWindow, so a press during a busy conversation changes
    // nothing and leaves the overlay open.
    if (conversation->IsBusy())
        return;
    conversation->RequestStart(ConversationInfoId);
    if (const Ref<DebugMenu> overlay = DebugMenu::Instance())
        overlay->SetCloseWindow(true);
}

void HomeDebugMenu::OnWebViewInfo()
{
    CommonHudManager::Instance()->WebWindow()->RequestStart(home_debug_menu::NewsPagePath,
                                                            WebWindow::CallType::Internal, "", "", "お知らせ");
}

void HomeDebugMenu::OnAddPaidSappire()
{
    home_debug_menu::RunOnOverlay(AddPaidSappireCoroutine());
}
void HomeDebugMenu::OnChangePlayerRank()
{
    home_debug_menu::RunOnOverlay(OnWaitChangePlayerRank());
}
void HomeDebugMenu::OnAddPlayerExp()
{
    home_debug_menu::RunOnOverlay(OnWaitAddPlayerExp());
}
void HomeDebugMenu::OnArenaForceMatching()
{
    home_debug_menu::RunOnOverlay(OnWaitArenaForceMatching());
}
void HomeDebugMenu::OnArenaForceStaminaRecovery()
{
    home_debug_menu::RunOnOverlay(OnWaitArenaForceStaminaRecovery());
}
void HomeDebugMenu::OnArenaChangeRankPoint()
{
    home_debug_menu::RunOnOverlay(OnWaitArenaChangeRankPoint());
}

// This is a plain function that returns a task, not a coroutine: the request is filled and sent
// during the button press, and only the waiting is left to the overlay. Changing SappireCount
// afterwards does not affect a request already sent. The other commands that return _AwaitCommand
// work the same way, but refresh UserData instead of RealTimeInfo.
engine::Task HomeDebugMenu::AddPaidSappireCoroutine()
{
    return _AwaitCommand(home_debug_menu::SendCommand<PacketObjectDebugAddPaidCoin>(
                             [this](api::DebugQuantity& send) { send.quantity = SappireCount; }),
                         Refresh::RealTimeInfo);
}

engine::Task HomeDebugMenu::OnWaitChangePlayerRank()
{
    return _AwaitCommand(home_debug_menu::SendCommand<PacketObjectDebugChangeRank>(
                             [this](api::DebugRank& send) { send.rank = ChangeRank; }),
                         Refresh::UserData);
}

engine::Task HomeDebugMenu::OnWaitAddPlayerExp()
{
    return _AwaitCommand(home_debug_menu::SendCommand<PacketObjectDebugAddPlayerExp>(
                             [this](api::DebugExp& send) { send.add_exp = AddExpValue; }),
                         Refresh::UserData);
}

engine::Task HomeDebugMenu::OnWaitArenaForceMatching()
{
    return _AwaitCommand(home_debug_menu::SendCommand<PacketObjectDebugArenaForceMatching>(
                             [this](api::DebugWorld& send) { send.world_id = ArenaWorldID; }),
                         Refresh::UserData);
}

engine::Task HomeDebugMenu::OnWaitArenaForceStaminaRecovery()
{
    return _AwaitCommand(home_debug_menu::SendCommand<PacketObjectDebugArenaForceStaminaRecovery>(
                             [this](api::VsPlayerId& send) { send.vsplayer_id = VSPlayerID; }),
                         Refresh::UserData);
}

engine::Task HomeDebugMenu::OnWaitArenaChangeRankPoint()
{
    // Both fields go out in one request, so a RankPoint left at its initial 0 is sent as 0 and not
    // left out.
    return _AwaitCommand(
        home_debug_menu::SendCommand<PacketObjectDebugArenaChangeRankPoint>([this](api::DebugArenaPoint& send) {
            send.vsplayer_id = VSPlayerID;
            send.rank_point = RankPoint;
        }),
        Refresh::UserData);
}

void HomeDebugMenu::OnAppearBoss()
{
    // The server's answer is the only feedback: nothing waits for it.
    const auto request = home_debug_menu::SendCommand<PacketObjectDebugAppearDefenceRaidBoss>(
        [this](api::DebugDefenceRaidBoss& send) {
            send.defence_raid_id = DefenceWorldID;
            send.quest_id = QuestID;
        },
        false);
    // The task does not look at the outcome. It is there because this handler would otherwise
    // never set IsUsed on the request.
    home_debug_menu::RunOnOverlay(home_debug_menu::ReleaseWhenDone(request));
}

// Takes the same route as OnAppearBoss with the remaining time added. With the panel's initial
// values it sends raid 1, quest 10 and remaining time 1.
void HomeDebugMenu::OnChangeBossAppearTime()
{
    const auto request = home_debug_menu::SendCommand<PacketObjectDebugDefenceRaidBossAppearTime>(
        [this](api::DebugDefenceRaidBossTime& send) {
            send.defence_raid_id = DefenceWorldID;
            send.quest_id = QuestID;
            send.remaining_time = RemainingTime;
        },
        false);
    home_debug_menu::RunOnOverlay(home_debug_menu::ReleaseWhenDone(request));
}

// Static, and given its own reference to the request, so the wait does not depend on the panel's
// fields. Success and failure take the same path to the end, which is what guarantees that the
// spinner is ended after either answer.
engine::Task HomeDebugMenu::_AwaitCommand(Ref<PacketObject> request, Refresh refresh)
{
    // Going through a reference to the object lets typeid give the concrete packet class, so the
    // log names the command and not just PacketObject.
    const PacketObject& sent = *request;
    const std::string name = engine::TypeName(typeid(sent));
    co_await engine::Until([request] { return request->IsSuccess || request->IsFailed; });
    Log::Info("{} {}", name, request->IsSuccess ? "succeeded." : "failed.");
    // Set only after the last read of the request's result, since the client may release the
    // request from here on.
    request->IsUsed = true;
    co_await engine::NextFrame();
    const Ref<UserDataSystem> user = UserDataSystem::Instance();
    if (refresh == Refresh::RealTimeInfo)
        user->RequestUpdatePlayerRealTimeInfo();
    else
        user->RequestUpdateUserData();
    // The spinner stays up through the refresh as well, so the player's data has been read again
    // by the time it goes.
    co_await engine::While([user] { return user->IsUpdating(); });
    CommonHudManager::Instance()->ConnectionWaiting()->RequestEnd();
}

void HomeDebugMenu::OnSmithDemo()
{
    // Started on the panel, unlike the server commands. The task closes the overlay only as its
    // last step, when nothing is left to wait for.
    StartTask(_PresentSmith());
}

engine::Task HomeDebugMenu::_PresentSmith()
{
    Ref<HomeRootResources> home;
    // The first match is kept: once home is set, the conditional passes over the remaining roots
    // without searching them.
    for (const Ref<engine::Node>& root : engine::Scenes::Roots())
        home = home ? home : root->GetComponentInChildren<HomeRootResources>(true);
    // The scene stands in the home screen's place for its 3D views, so it exists only there.
    if (!home)
        co_return;
    // A scene that is already up makes this press the closing one. It undoes the steps of the
    // opening press, and clearing the reference lets the next press open the scene again.
    if (_SmithScene)
    {
        _SmithScene->Destroy();
        _SmithScene = nullptr;
        home->HudRoot->SetActive(true);
        co_return;
    }
    const Ref<AssetBundleSystem> bundles = AssetBundleSystem::Instance();
    bundles->LoadASync(home_debug_menu::SmithScenePath);
    co_await engine::While([bundles] { return bundles->IsLoading(); });
    const auto scene = bundles->GetAsset<engine::Template>(home_debug_menu::SmithScenePath);
    // Frames pass during the load, so the home screen is checked a second time. The HUD is hidden
    // only after this test, so a failed load leaves the screen as it was.
    if (!scene || !home)
        co_return;
    home->HudRoot->SetActive(false);
    // The scene goes under DemoRoot and not HudRoot, which has just been made inactive.
    _SmithScene = engine::Instantiate(scene, home->DemoRoot);
    // The overlay steps out of the way of the scene's own start button.
    DebugMenu::Instance()->SetCloseWindow(true);
}
