/*
 * Runs the title screen and decides when the launch flow may go on. Both start buttons lead
 * through StartChecks into _CheckSequence, which waits for the login and stops at the first open
 * matter: an account problem, an unreadable save, the terms of use or a content download. Agreeing
 * to the terms runs the sequence again from the top, while accepting the download goes straight to
 * _FinishTitleSceneSequence. That coroutine informs LaunchRootManager and sets _IsEnd, which
 * IsDisposable passes on. A migrated or reset account leaves through the relaunch scene instead.
 */
#include "app/scene/TitleRootManager.h"

#include "app/SceneNames.h"
#include "app/bridge/SendLogKitComponent.h"
#include "app/overlay/ConfirmClearCache.h"
#include "app/overlay/ConnectionWaiting.h"
#include "app/overlay/ScreenCleaner.h"
#include "app/scene/LaunchRootManager.h"
#include "battle/presentation/screen/SubEffectSystem.h"
#include "battle/stage/BattleContext.h"
#include "core/audio/AudioSystem.h"
#include "engine/platform/Device.h"
#include "engine/ui/Widgets.h"
#include "net/api/NewAuthSystem.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/overlays/Fader.h"
#include "ui/system/migration/MigrateExecMenu.h"
#include "ui/system/migration/VelmarMembersMenu.h"
#include "ui/system/support/SupportMenu.h"
#include "ui/system/tutorial/TutorialLogSend.h"
#include "userdata/persist/FlickCustomValue.h"
#include "userdata/persist/Persist.h"
#include "userdata/persist/PersistBattleResumeData.h"
#include "userdata/persist/PersistConversation.h"
#include "userdata/persist/PersistFlag.h"
#include "userdata/persist/PersistGame.h"
#include "userdata/persist/PersistHiddenEventInfo.h"
#include "userdata/persist/PersistNewInfo.h"
#include "userdata/persist/PersistProgress.h"
#include "userdata/persist/PersistSetting.h"
#include "userdata/persist/PersistSort.h"

REFLECT(TitleRootManager, HudManagerBase, FIELDS(Version, MultiButton, VelmarMembersButton, FlickCustomValue),
        OPTIONAL_FIELDS(AccountResetDebug, AccountResetDebugConfirm),
        METHODS(OnTitle, OnMulti, OnEulaAgree, OnEulaClose, OnDownLoadConfirmAccept, OnDownLoadConfirmClose,
                OnConfirmClearCache, OnMigrate, OnVelmarMembers));

namespace title_root_manager
{

constexpr const char* TitleMusic = "bgm_10001";

bool IsLoginBusy()
{
    return NewAuthSystem::Instance()->IsBusy();
}

// Resets the record in memory as well as the file, so that code reading it later in this run does
// not meet the old values. The extra arguments go to ResetAllInfo, for a record such as the
// settings whose defaults come from elsewhere. The deletion follows the flush, so that the flush
// does not leave a file behind.
template <class Record, class... Defaults>
void Erase(SaveFile<Record>& file, const Defaults&... defaults)
{
    file.Data().ResetAllInfo(defaults...);
    file.Flush();
    file.Delete();
}

} // namespace title_root_manager

void TitleRootManager::OnCreated()
{
    if (AccountResetDebugConfirm)
        AccountResetDebugConfirm->SetActive(false);
    _RequestStart({CanvasType::ROOT, CanvasType::TOP});
    // The title's controls stand ready under the cover: a returning player taps it the moment it comes into sight.
    CommonHudManager::Instance()->Fader()->LetTouchesThroughItsLift();
    CommonHudManager::Instance()->ScreenCleaner()->RequestStart();
    AudioSystem::Instance()->Play(title_root_manager::TitleMusic);
    PrepareSettings();
}

// Settings that are missing or were never initialized are created before they are applied. If
// applying them throws, the file is deleted, the defaults are written and Apply runs a second
// time; that call stands outside the try block, so an exception from it reaches the caller.
void TitleRootManager::PrepareSettings()
{
    if (!PersistSetting::setting.Exists() || !PersistSetting::setting.Data().IsInitialized)
        ResetSettings();
    try
    {
        PersistSetting::setting.Data().Apply();
    }
    catch (const std::exception& fault)
    {
        Log::Warning("The settings cannot be applied and are reset: {}", fault.what());
        PersistSetting::setting.Delete();
        ResetSettings();
        PersistSetting::setting.Data().Apply();
    }
}

void TitleRootManager::ResetSettings()
{
    PersistSetting::setting.Data().ResetAllInfo(*FlickCustomValue);
    PersistSetting::setting.Flush();
}

void TitleRootManager::OnFirstFrame()
{
    // The device may sleep while the title is waiting for a tap; _FinishTitleSceneSequence forbids
    // it again for the work that follows.
    engine::Application::PreventSleep = false;
    SubEffectSystem::Instance()->RunTouchDragEffect();
    // A context left over from a battle is removed here, because SuddenMultiEntryRoot takes its
    // presence to mean that a battle has just ended.
    if (const Ref<BattleContext> battle = BattleContext::Instance())
        battle->GetNode()->Destroy();
    Version->SetText("Version: 2.0.2");
    StartTask(_CheckMultiEnable());
    StartTask(_CheckVelmarMembersEnable());
}

engine::Task TitleRootManager::_CheckMultiEnable()
{
    co_await engine::While(title_root_manager::IsLoginBusy);
    const Ref<NewAuthSystem> login = NewAuthSystem::Instance();
    // One true flag is enough to hide the button. A player who has not finished the tutorial but
    // has cleared a sudden battle, for example, no longer sees it.
    MultiButton->SetActive(!login->IsTutorialCleared() && !login->IsSuddenlyMultiCleared() &&
                           !login->NeedUnRegister() && !login->IsAccountBan() && !login->IsSaveDamaged());
}

engine::Task TitleRootManager::_CheckVelmarMembersEnable()
{
    co_await engine::While(title_root_manager::IsLoginBusy);
    VelmarMembersButton->SetActive(NewAuthSystem::Instance()->IsTutorialCleared());
}

void TitleRootManager::OnTitle()
{
    // The tap is reported only for a player who still has to sign up.
    if (NewAuthSystem::Instance()->NeedSignUp())
        TutorialLogSend::Report(*this, "10", "TapStart_push");
    StartChecks(false);
}

void TitleRootManager::OnMulti()
{
    StartChecks(true);
}

// The choice is kept in a member because the checks can stop at a dialog and be taken up again by
// another button's handler, which knows nothing of the first tap. It is set before the sequence
// starts.
void TitleRootManager::StartChecks(bool isMulti)
{
    AudioSystem::Instance()->Play("system_decide_02");
    _IsMulti = isMulti;
    StartTask(_CheckSequence());
}

engine::Task TitleRootManager::_CheckSequence()
{
    const Ref<ConnectionWaiting> overlay = CommonHudManager::Instance()->ConnectionWaiting();
    if (title_root_manager::IsLoginBusy())
        overlay->RequestStart();
    // The account flags below are read only when the login has come to rest. The overlay is ended
    // whether or not it was started above.
    co_await engine::While(title_root_manager::IsLoginBusy);
    overlay->RequestEnd();

    if (ShowAccountProblem() || ShowDamagedSave())
        co_return;
    // One matter is dealt with per run. A new player first gets the terms; once OnEulaAgree has
    // stored a version, the next run passes this test and compares the content versions. Only an
    // empty entry counts as not agreed, so terms agreed to under another application version still
    // stand.
    if (PersistFlag::info.Data().EulaAgreedVersion.empty())
    {
        _RequestStart({CanvasType::EULA, CanvasType::FADER_ALPHA});
        AudioSystem::Instance()->Play("system_swipe");
    }
    else if (NewAuthSystem::Instance()->DlcVersion != Persist::dlc.Data().Version)
    {
        _RequestStart({CanvasType::DOWNLOAD_CONFIRM, CanvasType::FADER_ALPHA});
    }
    else
    {
        StartTask(_FinishTitleSceneSequence());
    }
}

// Returns true when it has opened a menu, and the callers then stop. A ban is handled first when
// the account also needs to be unregistered.
bool TitleRootManager::ShowAccountProblem()
{
    const Ref<NewAuthSystem> login = NewAuthSystem::Instance();
    if (login->IsAccountBan())
    {
        CommonHudManager::Instance()->SupportMenu()->RequestStart(login->UserShortIdAtAccountBan(), true);
    }
    else if (login->NeedUnRegister())
    {
        // The menu may answer after the title has gone, so the callback checks its reference
        // before using it.
        CommonHudManager::Instance()->MigrateExecMenu()->RequestStartMigrated([self = Ref<TitleRootManager>(this)] {
            if (self)
                self->OnAccountReset();
        });
    }
    return login->IsAccountBan() || login->NeedUnRegister();
}

// The device's login cannot be read, so it has no account now: the player may start anew, or say no and bring the old
// account back by the migration.
bool TitleRootManager::ShowDamagedSave()
{
    const Ref<NewAuthSystem> login = NewAuthSystem::Instance();
    if (!login->IsSaveDamaged())
        return false;
    // The sentence naming the kept copy is added only if there is one; with an empty name the
    // message goes straight from the notice to the question.
    const std::string kept =
        login->DamagedSaveKeptAs().empty()
            ? std::string()
            : "\n読み込めなかったデータは\n「" + login->DamagedSaveKeptAs() + "」\nとして残してあります。";
    const auto reset = [self = Ref<TitleRootManager>(this)] {
        if (self)
            self->OnAccountReset();
    };
    // Only one answer has a handler, which resets the account; the other does nothing here and
    // leaves the player on the title.
    CommonHudManager::Instance()->Dialog()->RequestStart(
        "この端末に保存されたデータが\n読み込めませんでした。" + kept +
            "\n\n新しくゲームを始めますか？\n以前のデータを引き継ぐときは\n「いいえ」を選んで「引き継ぎ」から\n手続きし"
            "てください。",
        true, reset, nullptr, "データの確認");
    return true;
}

void TitleRootManager::OnEulaAgree()
{
    TutorialLogSend::Report(*this, "20", "TermsOfServiceOK_push");
    AudioSystem::Instance()->Play("system_decide_01");
    // The version must be stored before the sequence starts again, since an empty entry would open
    // the terms once more. The flush keeps the consent for later runs.
    PersistFlag::info.Data().EulaAgreedVersion = NewAuthSystem::Instance()->ApplicationVersion;
    PersistFlag::info.Flush();
    _RequestEnd({CanvasType::EULA, CanvasType::FADER_ALPHA});
    StartTask(_CheckSequence());
}

// Nothing is stored, so the next tap on start brings the terms up again.
void TitleRootManager::OnEulaClose()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    _RequestEnd({CanvasType::EULA, CanvasType::FADER_ALPHA});
}

void TitleRootManager::OnDownLoadConfirmAccept()
{
    TutorialLogSend::Report(*this, "30", "DataDL_push");
    AudioSystem::Instance()->Play("system_decide_01");
    _RequestEnd({CanvasType::DOWNLOAD_CONFIRM, CanvasType::FADER_ALPHA});
    // The checks are not run again: nothing here has changed the saved content version, so
    // _CheckSequence would ask the same question a second time.
    StartTask(_FinishTitleSceneSequence());
}

void TitleRootManager::OnDownLoadConfirmClose()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    _RequestEnd({CanvasType::DOWNLOAD_CONFIRM, CanvasType::FADER_ALPHA});
}

// The launch flow hears of the result only when the screen is covered. _IsEnd is set last, because
// from then on IsDisposable allows the title to be removed.
engine::Task TitleRootManager::_FinishTitleSceneSequence()
{
    const Ref<Fader> fader = CommonHudManager::Instance()->Fader();
    AudioSystem::Instance()->Play("vo_titlecall");
    fader->RequestStart();
    co_await engine::Until([fader] { return fader->IsFadeOuted(); });

    SendLogKitComponent::Instance()->Initialize();
    engine::Application::PreventSleep = true;
    AudioSystem::Instance()->Stop(title_root_manager::TitleMusic);
    const Ref<LaunchRootManager> launch = engine::Scenes::FindComponent<LaunchRootManager>();
    // A multiplayer start reports its own kind of success. A normal start also marks the user as
    // valid, but only if an account exists, so a new player gets SetInitializeSuccess alone.
    if (_IsMulti)
    {
        launch->SetInitializeSuccessSM();
    }
    else
    {
        launch->SetInitializeSuccess();
        if (!NewAuthSystem::Instance()->NeedSignUp())
            launch->SetUserValid();
    }
    _IsEnd = true;
}

void TitleRootManager::OnConfirmClearCache()
{
    AudioSystem::Instance()->Play("system_decide_01");
    CommonHudManager::Instance()->ConfirmClearCache()->OnConfirmClearCache();
}

void TitleRootManager::OnMigrate()
{
    AudioSystem::Instance()->Play("system_decide_01");
    // An account problem has already opened its own menu, so a second one must not follow. A
    // damaged save does not stop the player here, because the migration is the way to bring the
    // old account back.
    if (title_root_manager::IsLoginBusy() || ShowAccountProblem())
        return;
    CommonHudManager::Instance()->MigrateExecMenu()->RequestStart([self = Ref<TitleRootManager>(this)] {
        if (self)
            self->OnAccountMigrate();
    });
}

void TitleRootManager::OnVelmarMembers()
{
    if (title_root_manager::IsLoginBusy())
        return;
    // The sound is left out for a banned account, for which ShowAccountProblem opens the support
    // menu instead.
    if (!NewAuthSystem::Instance()->IsAccountBan())
        AudioSystem::Instance()->Play("system_decide_01");
    if (ShowAccountProblem())
        return;
    CommonHudManager::Instance()->VelmarMembersMenu()->RequestStart();
}

void TitleRootManager::OnAccountMigrate()
{
    engine::Scenes::Load(scene_names::Relaunch);
}

// The relaunch comes last, after the records have been reset, so that the new start does not pick
// up the old account's progress, consent or content version.
void TitleRootManager::OnAccountReset()
{
    using title_root_manager::Erase;
    NewAuthSystem::Instance()->RequestUnregister();
    Erase(PersistProgress::progress);
    Erase(PersistSetting::setting, *FlickCustomValue);
    Erase(PersistNewInfo::info);
    Erase(PersistFlag::info);
    Erase(PersistGame::info);
    Erase(PersistSort::sortdatas);
    // The sort menus are initialized again as soon as their record is back at its defaults, so
    // that they do not go on with the old choices.
    CommonHudManager::Instance()->InitializeSortMenus();
    Erase(PersistConversation::info);
    Erase(Persist::dlc);
    PersistBattleResumeData::ResumeData.Delete();
    Erase(PersistHiddenEventInfo::info);
    engine::Scenes::Load(scene_names::Relaunch);
}
