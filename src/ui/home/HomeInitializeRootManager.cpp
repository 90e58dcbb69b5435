/*
 * Prepares the way into home in one long task, started when the root is created, while OnFrame
 * polls the flag that the task sets at its end. The task waits for pending updates, resets the
 * user data, shows a tips page, sets up billing and then fetches the player's state request by
 * request. The tips page and the loading sign outlast this scene: HomeRootManager::Initialize
 * takes them down.
 */
#include "ui/home/HomeInitializeRootManager.h"

#include "app/billing/PaymentKitComponent.h"
#include "battle/stage/BattleContext.h"
#include "core/audio/AudioSystem.h"
#include "core/bundles/AssetBundleSystem.h"
#include "engine/platform/Device.h"
#include "masterdata/enums/TipsType.h"
#include "net/api/NewAuthSystem.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/QuestRequests.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/MasterDataWait.h"
#include "ui/framework/overlays/NowLoading.h"
#include "ui/framework/overlays/TipsMenu.h"
#include "ui/home/UserDataWait.h"
#include "userdata/boxes/UserDataPanelMissionBox.h"
#include "userdata/persist/Persist.h"
#include "userdata/persist/PersistFlag.h"

REFLECT(HomeInitializeRootManager, engine::Component);
REFLECT(HomeReloader, engine::Component);

void HomeInitializeRootManager::OnCreated()
{
    engine::Application::VSyncCount = 2;
    engine::Application::TargetFrameRate = 30;
    // The stored version is written and flushed only when it differs from the one the login
    // brought.
    if (Persist::dlc.Data().Version != NewAuthSystem::Instance()->DlcVersion)
    {
        Persist::dlc.Data().Version = NewAuthSystem::Instance()->DlcVersion;
        Persist::dlc.Flush();
    }
    StartTask(_Initialize(), "_Initialize");
}

void HomeInitializeRootManager::OnFrame()
{
    // The flag is set as the last step of _Initialize, so home is not loaded on half-refreshed
    // data.
    if (IsInitialized)
        engine::Scenes::Load("home");
}

engine::Task HomeInitializeRootManager::_Initialize()
{
    loading_sign::Raise();
    // What the player did on the way here may still be on its way to the server, such as a sale in the results or a
    // retreat from a floor; the fresh start of the user data would drop it.
    co_await engine::While([] { return UserDataSystem::Instance()->IsUpdating(); });
    UserDataSystem::Instance()->Initialize();
    AssetBundleSystem::Instance()->UnloadAll();
    AudioSystem::Instance()->LoadAndRegister(AudioSystem::BankSetPath, AudioSystem::SingleListPath);
    co_await AwaitMasterData();
    ShowTips();

    const Ref<PaymentKitComponent> billing = PaymentKitComponent::Instance();
    billing->Initialize();
    // An error ends the wait as well, so a player whose billing fails still gets home.
    co_await engine::Until([billing] { return billing->IsReady() || billing->IsError(); });
    co_await RefreshUserData();

    AudioSystem::Instance()->ClearSingleBanks();
    // Unloaded a second time, as the steps since the first unload may have loaded bundles again.
    AssetBundleSystem::Instance()->UnloadAll();
    if (PersistFlag::info.Data().IsLVersionOld())
    {
        PersistFlag::info.Data().UpdateVersion();
        PersistFlag::info.Flush();
    }
    IsInitialized = true;
}

// Picks the page by what the last battle left behind. Without a battle context the player comes
// from the title; with one, a finish packet that was sent means a completed quest, while a missing
// or unsent packet counts as failed. A page that is already up is kept.
void HomeInitializeRootManager::ShowTips()
{
    const Ref<TipsMenu> tips = CommonHudManager::Instance()->Tips();
    if (tips->IsBusy())
        return;
    const Ref<BattleContext> battle = BattleContext::Instance();
    if (!battle)
    {
        tips->RequestStart(TIPS_TYPE::TITLE_HOME);
        Log::Info("CallTips : TITLE_HOME");
    }
    else if (battle->PacketQuestFinish && battle->PacketQuestFinish->IsSent)
    {
        tips->RequestStart(TIPS_TYPE::QUEST_HOME);
        Log::Info("CallTips : QUEST_HOME");
    }
    else
    {
        tips->RequestStart(TIPS_TYPE::QUEST_FAILED);
        Log::Info("CallTips : QUEST_FAILED");
    }
}

// Sends the requests strictly one after another, each awaited before the next. The raid, ranking
// and defence raid lists are asked for only if their open lists, read after the earlier answers,
// are not empty.
engine::Task HomeInitializeRootManager::RefreshUserData()
{
    const Ref<UserDataSystem> user = UserDataSystem::Instance();
    co_await Answered(user->RequestUpdateUserData());
    co_await Answered(user->RequestUpdateStoryWorldList());
    co_await Answered(user->RequestUpdateDungeonWorldList());
    co_await Answered(user->RequestUpdateLargeScaleEventOpenList());
    if (!user->GetRaidOpenListReceived().empty())
        co_await Answered(user->RequestUpdateRaidWorldList());
    // Held as a copy, because its first entry is read after another await, during which the stored
    // list could change.
    if (const std::vector<int> rankings = user->GetRankingOpenListReceived(); !rankings.empty())
    {
        co_await Answered(user->RequestUpdateRankingWorldList());
        co_await Answered(user->RequestUpdateRankingTotalRanking(rankings.front(), 0));
    }
    if (!user->GetDefenceRaidOpenListReceived().empty())
        co_await Answered(user->RequestUpdateDefenceRaidWorldList());
    co_await Answered(user->RequestUpdateMissionCheck());
    co_await Answered(user->RequestUpdateDailyMissionCheck());
    co_await Answered(user->RequestUpdateOpenPanelIDs());
    // One request for each panel, in turn: with 10 panels this adds 10 round trips to the loading
    // time.
    for (const Shared<UserDataPanel>& panel : user->GetAllPanels())
        co_await Answered(user->RequestUpdatePanelMissionCheck(panel->id));
    co_await Answered(user->RequestUpdateQuestTop());
}
