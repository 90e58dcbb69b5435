/*
 * Picks one of three coroutines on the first frame, by whether a battle context exists and whether
 * it marks this player as the host. Without a context the battle is still ahead: the coroutine
 * signs up, loads data, audio and icons, and waits for the menu's outcome. With one the battle is
 * over: the session is finished, a success is reported and the result is shown, after which a host
 * goes to the home scene and a guest to the relaunch scene. The screen is covered before the next
 * scene is loaded.
 */
#include "app/scene/SuddenMultiEntryRoot.h"

#include "app/SceneNames.h"
#include "battle/presentation/screen/SubEffectSystem.h"
#include "battle/stage/BattleContext.h"
#include "core/audio/AudioSystem.h"
#include "core/bundles/AssetBundleSystem.h"
#include "masterdata/MasterDataSystem.h"
#include "net/api/NewAuthSystem.h"
#include "net/api/UserDataSystem.h"
#include "net/multi/MultiManager.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Fader.h"
#include "ui/framework/overlays/MasterDataWait.h"
#include "ui/framework/overlays/NowLoading.h"
#include "ui/multi/SuddenMultiQuestMenu.h"
#include "userdata/UserDataUser.h"

#include <set>

REFLECT(SuddenMultiEntryRoot, engine::Component);

namespace sudden_multi_entry_root
{
constexpr const char* Music = "bgm_10003";
/// A player who has never played signs up under this name, which other players see in the arena and among the
/// helpers until the player enters their own at the end of the tutorial.
constexpr const char* NewPlayerName = "新米冒険者";

Ref<SuddenMultiQuestMenu> Menu()
{
    return CommonHudManager::Instance()->SuddenMultiQuestMenu();
}

void StartMusic()
{
    AudioSystem::Instance()->StopAll();
    AudioSystem::Instance()->Play(Music);
}

// Returns once the fade has covered the screen, so that the callers can close the menu and change
// the scene unseen.
engine::Task CoverScreen()
{
    const Ref<Fader> fader = CommonHudManager::Instance()->Fader();
    fader->RequestStart();
    co_await engine::Until([fader] { return fader->IsFadeOuted(); });
}

// Has to follow the request it waits for, since it looks only at whether an update is running now.
engine::Task AwaitUserData()
{
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    co_await engine::While([users] { return users->IsUpdating(); });
}

// The other players who stayed in the cleared battle to its end.
int CountGuests(const BattleContext& battle, const std::string& ownId)
{
    // A set counts a player once, however many party entries carry the same id: entries of A, A, B
    // and the player's own id give 2.
    std::set<std::string> guests;
    for (const BattleContext::PartyMemberInfo& member : battle.PartyMember)
    {
        if (member.PlayerId != ownId && !member.IsConnectionLost)
            guests.insert(member.PlayerId);
    }
    return static_cast<int>(guests.size());
}

void FinishSession()
{
    if (const Ref<MultiManager> manager = MultiManager::Instance())
        manager->FinalManager();
}
} // namespace sudden_multi_entry_root

using namespace sudden_multi_entry_root;

void SuddenMultiEntryRoot::OnCreated()
{
    // Runs before OnFirstFrame starts a coroutine, so a running cache download is already held
    // back when the loads of this scene begin.
    const Ref<AssetBundleSystem> bundles = AssetBundleSystem::Instance();
    if (bundles->IsCaching())
        bundles->SetCachingSpeedZero();
}

void SuddenMultiEntryRoot::OnFirstFrame()
{
    CommonHudManager::Instance()->Fader()->RequestEnd();
    const Ref<BattleContext> battle = BattleContext::Instance();
    if (!battle)
        StartTask(_WaitMultiGuestStartInitialize());
    else if (battle->IsSuddenMultiHost)
        StartTask(_WaitMultiHostEndInitialize());
    else
        StartTask(_WaitMultiGuestEndInitialize());
}

engine::Task SuddenMultiEntryRoot::_WaitMultiGuestStartInitialize()
{
    const Ref<CommonHudManager> hud = CommonHudManager::Instance();
    StartMusic();
    loading_sign::Raise();
    const Ref<NewAuthSystem> login = NewAuthSystem::Instance();
    if (login->NeedSignUp())
    {
        // The sign-up is waited for before the loads below start; a player who already has an
        // account skips both.
        login->RequestSignupForSuddenMulti(NewPlayerName);
        co_await engine::While([login] { return login->IsBusy(); });
    }
    if (!MasterDataSystem::Instance()->IsReady())
        co_await AwaitMasterData();
    AudioSystem::Instance()->LoadAndRegister(AudioSystem::BankSetPath, AudioSystem::SingleListPath);
    co_await engine::While([] { return AudioSystem::Instance()->IsLoading(); });
    IconHolderSystem::Instance()->LoadBattleIcon();
    co_await engine::Until([] { return IconHolderSystem::Instance()->IsBattleIconLoaded(); });

    loading_sign::Lower();
    const Ref<SuddenMultiQuestMenu> menu = Menu();
    menu->RequestStartGuestStart();
    // This ends on either outcome, a started battle or a cancelled one. Which of the two it was is
    // asked after the fade, when the choice of the next scene depends on it.
    co_await engine::Until([menu] { return menu->IsStartBattleResulted(); });
    co_await CoverScreen();
    menu->RequestEnd();
    AudioSystem::Instance()->StopAll();
    if (menu->IsStartBattleCanceled())
    {
        engine::Scenes::Load(scene_names::Relaunch);
        co_return;
    }
    // The touch effect is off during the battle; _WaitMultiGuestEndInitialize turns it on again.
    SubEffectSystem::Instance()->StopTouchDragEffect();
    engine::Scenes::Load(scene_names::Battle);
}

// Unlike a guest, the host reports how many guests stayed, asks for fresh user data before
// leaving, and goes home instead of relaunching.
engine::Task SuddenMultiEntryRoot::_WaitMultiHostEndInitialize()
{
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    StartMusic();
    FinishSession();
    const Ref<BattleContext> battle = BattleContext::Instance();
    const bool isSuccess = battle->IsSuddenMultiSuccess;
    if (isSuccess)
    {
        // With guests A and B in the party and B's connection lost, the count reported is 1.
        users->RequestSuddenlyMultiFinish(true, CountGuests(*battle, users->GetUserData()->player->id));
        co_await AwaitUserData();
    }
    loading_sign::Lower();
    const Ref<SuddenMultiQuestMenu> menu = Menu();
    // The reward count is read after the wait above, when the finish request is no longer running.
    if (isSuccess)
        menu->RequestStartHostResult(users->SuddenlyMultiHostRewardCount());
    else
        menu->RequestStartFailed();
    co_await engine::Until([menu] { return menu->IsResultEnd(); });
    users->RequestUpdateUserData();
    co_await AwaitUserData();
    co_await CoverScreen();
    menu->RequestEnd();
    AudioSystem::Instance()->StopAll();
    engine::Scenes::Load(scene_names::HomeInitialize);
}

engine::Task SuddenMultiEntryRoot::_WaitMultiGuestEndInitialize()
{
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    StartMusic();
    FinishSession();
    const Ref<BattleContext> battle = BattleContext::Instance();
    const bool isSuccess = battle->IsSuddenMultiSuccess;
    if (isSuccess)
    {
        users->RequestSuddenlyMultiFinish(false, 0);
        co_await AwaitUserData();
    }
    loading_sign::Lower();
    const Ref<SuddenMultiQuestMenu> menu = Menu();
    if (isSuccess)
        menu->RequestStartGuestResult();
    else
        menu->RequestStartFailed();
    co_await engine::Until([menu] { return menu->IsResultEnd(); });
    co_await CoverScreen();
    menu->RequestEnd();
    // The context goes only after its last use here. Were it left in place, the next visit to this
    // scene would find it in OnFirstFrame and show a result instead of the entry menu.
    battle->GetNode()->Destroy();
    AudioSystem::Instance()->StopAll();
    SubEffectSystem::Instance()->RunTouchDragEffect();
    engine::Scenes::Load(scene_names::Relaunch);
}
