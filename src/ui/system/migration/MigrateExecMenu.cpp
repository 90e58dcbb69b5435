#include "ui/system/migration/MigrateExecMenu.h"

#include "app/overlay/ConnectionWaiting.h"
#include "core/audio/AudioSystem.h"
#include "engine/platform/Strings.h"
#include "engine/platform/TextFormat.h"
#include "engine/ui/Widgets.h"
#include "net/api/NewAuthSystem.h"
#include "net/api/PacketSystem.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/AccountRequests.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/overlays/Fader.h"
#include "userdata/UserDataUser.h"
#include "userdata/persist/PersistBattleResumeData.h"
#include "userdata/persist/PersistConversation.h"
#include "userdata/persist/PersistGame.h"
#include "userdata/persist/PersistHiddenEventInfo.h"
#include "userdata/persist/PersistNewInfo.h"
#include "userdata/persist/PersistProgress.h"
#include "userdata/persist/PersistSetting.h"
#include "userdata/persist/PersistSort.h"

REFLECT(MigrateExecMenu, HudManagerBase,
        FIELDS(CautionSapphire, PublishMigrationCodeCautionSapphire, MigrateVelmarMembersMailAddress,
               MigrateVelmarMembersPassword, MigrateVelmarMembersViewPasswordToggle, MigrateMigrationCodeUserCode,
               MigrateMigrationCodePassword, MigrateMigrationCodeViewPasswordToggle, PublishMigrationCodeUserCode,
               PublishMigrationCodePassword, PublishMigrationCodeViewPasswordToggle),
        OPTIONAL_FIELDS(CautionItunes, CautionScrollContent, PublishMigrationCodeScrollContent),
        METHODS(OnCautionOk, OnClose, OnSelectMigrationTypeVelmarMembers, OnSelectMigrationTypeMigrationCode,
                OnMigrateVelmarMembersMigrate, OnMigrateVelmarMembersBack, OnMigrateVelmarMembersViewPasswordToggle,
                OnMigrateMigrationCodeMigrate, OnMigrateMigrationCodeBack, OnMigrateMigrationCodeViewPasswordToggle,
                OnMigrated, OnPublishMigrationCodeRegist, OnPublishMigrationCodeViewPasswordToggle));

namespace migrate_exec_menu
{

constexpr const char* ErrorTitle = "エラー";
constexpr const char* LinkTitle = "データ連携";
constexpr const char* UnknownError = "不明なエラーが発生しました。";
constexpr const char* BadUserCodeLength = "ユーザーコードの文字数が不正です。";
constexpr const char* BadPasswordLength =
    "パスワードの文字数が不正です。\nパスワードは8文字以上、\n12文字以下で入力してください。";

void PlayDecide()
{
    AudioSystem::Instance()->Play("system_decide_01");
}

void PlayCancel()
{
    AudioSystem::Instance()->Play("system_cancel_01");
}

template <class Record>
void Reset(UnstablePersist<Record>& file)
{
    file.Data().ResetAllInfo();
    file.Flush();
    file.Delete();
}

// A validation failure names the input at fault; null when the error is no validation failure.
const char* ValidationText(const MigrateExecMenu::ReceiveErrorFormat& error)
{
    if (!error.is_valid_error)
        return nullptr;
    if (!error.reason.email.empty())
        return BadUserCodeLength;
    if (!error.reason.password.empty())
        return BadPasswordLength;
    return UnknownError;
}

MigrateExecMenu::ReceiveErrorFormat ErrorOf(const PacketObject& packet)
{
    MigrateExecMenu::ReceiveErrorFormat error{.is_error = false};
    if (const auto json = engine::Json::Parse(packet.ResultJson))
        engine::FromJson(*json, error);
    return error;
}

} // namespace migrate_exec_menu

void MigrateExecMenu::OnCreated()
{
    _CautionSapphireText =
        "Android端末とAndroid以外の端末\n間での引き継ぎの際は、所持している\n【サファイア】は引き継がれません。";
    CautionSapphire->SetText(engine::Format("・{0}\n", _CautionSapphireText));
    PublishMigrationCodeCautionSapphire->SetText(engine::Format("※{0}", _CautionSapphireText));
}

void MigrateExecMenu::ScrollToTop(const Ref<engine::UiRect>& content)
{
    if (content)
        content->AnchoredPosition = {content->AnchoredPosition.x, 0};
}

void MigrateExecMenu::ShowPassword(const Ref<engine::InputField>& input, const Ref<engine::Toggle>& toggle)
{
    input->Content =
        toggle->IsOn() ? engine::InputField::ContentType::Standard : engine::InputField::ContentType::Password;
}

void MigrateExecMenu::RequestStart(Callback on_migrate_ok)
{
    _OnMigrateOk = std::move(on_migrate_ok);
    ScrollToTop(CautionScrollContent);
    for (const Ref<engine::InputField>& input : {MigrateVelmarMembersMailAddress, MigrateMigrationCodeUserCode,
                                                 MigrateVelmarMembersPassword, MigrateMigrationCodePassword})
        input->SetText("");
    MigrateVelmarMembersViewPasswordToggle->SetIsOnWithoutNotify(false);
    MigrateMigrationCodeViewPasswordToggle->SetIsOnWithoutNotify(false);
    ShowPassword(MigrateVelmarMembersPassword, MigrateVelmarMembersViewPasswordToggle);
    ShowPassword(MigrateMigrationCodePassword, MigrateMigrationCodeViewPasswordToggle);
    _RequestStart({CanvasType::ROOT, CanvasType::FADER, CanvasType::CAUTION});
}

void MigrateExecMenu::RequestStartMigrated(Callback on_migrated_ok)
{
    _OnMigratedOk = std::move(on_migrated_ok);
    _RequestStart({CanvasType::ROOT, CanvasType::FADER, CanvasType::MIGRATED});
}

void MigrateExecMenu::RequestStartPublishMigrationCode()
{
    ScrollToTop(PublishMigrationCodeScrollContent);
    const Shared<UserDataUser> user = UserDataSystem::Instance()->GetUserData();
    PublishMigrationCodeUserCode->SetText(user && user->player ? std::to_string(user->player->short_id) : "");
    PublishMigrationCodePassword->SetText("");
    PublishMigrationCodeViewPasswordToggle->SetIsOnWithoutNotify(false);
    ShowPassword(PublishMigrationCodePassword, PublishMigrationCodeViewPasswordToggle);
    _RequestStart({CanvasType::ROOT, CanvasType::FADER, CanvasType::PUBLISH_MIGRATION_CODE});
}

void MigrateExecMenu::_SwitchPage(CanvasType from, CanvasType to)
{
    _RequestEnd(from);
    _RequestStart(to);
}

void MigrateExecMenu::OnCautionOk()
{
    migrate_exec_menu::PlayDecide();
    _SwitchPage(CanvasType::CAUTION, CanvasType::SELECT_MIGRATION_TYPE);
}

void MigrateExecMenu::OnClose()
{
    migrate_exec_menu::PlayCancel();
    RequestEnd();
}

void MigrateExecMenu::OnSelectMigrationTypeVelmarMembers()
{
    migrate_exec_menu::PlayDecide();
    _SwitchPage(CanvasType::SELECT_MIGRATION_TYPE, CanvasType::MIGRATE_VELMAR_MEMBERS);
}

void MigrateExecMenu::OnSelectMigrationTypeMigrationCode()
{
    migrate_exec_menu::PlayDecide();
    _SwitchPage(CanvasType::SELECT_MIGRATION_TYPE, CanvasType::MIGRATE_MIGRATION_CODE);
}

void MigrateExecMenu::OnMigrateVelmarMembersBack()
{
    migrate_exec_menu::PlayCancel();
    _SwitchPage(CanvasType::MIGRATE_VELMAR_MEMBERS, CanvasType::SELECT_MIGRATION_TYPE);
}

void MigrateExecMenu::OnMigrateMigrationCodeBack()
{
    migrate_exec_menu::PlayCancel();
    _SwitchPage(CanvasType::MIGRATE_MIGRATION_CODE, CanvasType::SELECT_MIGRATION_TYPE);
}

void MigrateExecMenu::OnMigrateVelmarMembersViewPasswordToggle(bool)
{
    ShowPassword(MigrateVelmarMembersPassword, MigrateVelmarMembersViewPasswordToggle);
}

void MigrateExecMenu::OnMigrateMigrationCodeViewPasswordToggle(bool)
{
    ShowPassword(MigrateMigrationCodePassword, MigrateMigrationCodeViewPasswordToggle);
}

void MigrateExecMenu::OnPublishMigrationCodeViewPasswordToggle(bool)
{
    ShowPassword(PublishMigrationCodePassword, PublishMigrationCodeViewPasswordToggle);
}

bool MigrateExecMenu::IsEmpty(const Ref<engine::InputField>& input)
{
    return !input || input->GetText().empty();
}

// The packet system's own dialog for a lost login or an old version holds all traffic until it is answered, so this
// menu's dialog never takes its place.
void MigrateExecMenu::ShowError(const std::string& message)
{
    if (PacketSystem::Instance()->IsFailPause())
        return;
    CommonHudManager::Instance()->Dialog()->RequestStart(message, "OK", "", false, nullptr, nullptr,
                                                         migrate_exec_menu::ErrorTitle);
}

void MigrateExecMenu::OnMigrateVelmarMembersMigrate()
{
    migrate_exec_menu::PlayDecide();
    if (IsEmpty(MigrateVelmarMembersMailAddress) || IsEmpty(MigrateVelmarMembersPassword))
        return ShowError("メールアドレスとパスワードを\n入力してください。");
    StartTask(_RequestAuthVelmarMembersMigrate());
}

void MigrateExecMenu::OnMigrateMigrationCodeMigrate()
{
    migrate_exec_menu::PlayDecide();
    if (IsEmpty(MigrateMigrationCodeUserCode) || IsEmpty(MigrateMigrationCodePassword))
        return ShowError("ユーザーコードとパスワードを\n入力してください。");
    StartTask(_RequestAuthEmailMigrate());
}

void MigrateExecMenu::OnPublishMigrationCodeRegist()
{
    migrate_exec_menu::PlayDecide();
    if (IsEmpty(PublishMigrationCodePassword))
        return ShowError("パスワードを\n入力してください。");
    StartTask(_RequestAuthEmailRegister());
}

void MigrateExecMenu::OnMigrated()
{
    StartTask(_AccountResetSequence());
}

template <class Request>
engine::Task MigrateExecMenu::RunRequest(Ref<Request> request, std::function<void(Request&)> onSuccess,
                                         std::function<void(Request&)> onFailure)
{
    const Ref<ConnectionWaiting> spinner = CommonHudManager::Instance()->ConnectionWaiting();
    spinner->RequestStart();
    request->Send();
    co_await engine::Until([request] { return request->IsDone(); });
    spinner->RequestEnd();
    if (request->IsSuccess)
        onSuccess(*request);
    else if (request->IsProcessError)
        onFailure(*request);
    else
        ShowError(migrate_exec_menu::UnknownError);
    request->IsUsed = true;
}

engine::Task MigrateExecMenu::_RequestAuthVelmarMembersMigrate()
{
    const auto request = PacketSystem::Instance()->CreatePacket<PacketObjectAuthVelmarMembersMigrate>();
    const Persist::Auth& auth = NewAuthSystem::Instance()->AuthData();
    *request->SendData = {MigrateVelmarMembersMailAddress->GetText(), MigrateVelmarMembersPassword->GetText(),
                          auth.DeviceID, auth.SecretKey};
    co_await RunRequest<PacketObjectAuthVelmarMembersMigrate>(
        request, [this](auto& done) { _OnRequestSuccessAuthVelmarMembersMigrate(done.ReceiveData->old_device_id); },
        [](auto& failed) { _OnRequestFailedAuthVelmarMembersMigrate(failed); });
}

engine::Task MigrateExecMenu::_RequestAuthEmailMigrate()
{
    const auto request = PacketSystem::Instance()->CreatePacket<PacketObjectAuthEmailMigrate>();
    const Persist::Auth& auth = NewAuthSystem::Instance()->AuthData();
    *request->SendData = {MigrateMigrationCodeUserCode->GetText(), MigrateMigrationCodePassword->GetText(),
                          auth.DeviceID, auth.SecretKey};
    co_await RunRequest<PacketObjectAuthEmailMigrate>(
        request, [this](auto& done) { _OnRequestSuccessAuthEmailMigrate(done.ReceiveData->old_device_id); },
        [](auto& failed) { _OnRequestFailedAuthEmailMigrate(migrate_exec_menu::ErrorOf(failed)); });
}

engine::Task MigrateExecMenu::_RequestAuthEmailRegister()
{
    const auto request = PacketSystem::Instance()->CreatePacket<PacketObjectAuthEmailRegister>();
    const Persist::Auth& auth = NewAuthSystem::Instance()->AuthData();
    *request->SendData = {true, PublishMigrationCodeUserCode->GetText(), PublishMigrationCodePassword->GetText(),
                          auth.DeviceID, auth.SecretKey};
    co_await RunRequest<PacketObjectAuthEmailRegister>(
        request, [this](auto&) { _OnRequestSuccessAuthEmailRegister(); },
        [](auto& failed) { _OnRequestFailedAuthEmailRegister(migrate_exec_menu::ErrorOf(failed)); });
}

void MigrateExecMenu::_OnRequestSuccessAuthVelmarMembersMigrate(const std::string& old_device_id)
{
    _OnRequestSuccessMigrate(old_device_id);
}

void MigrateExecMenu::_OnRequestSuccessAuthEmailMigrate(const std::string& old_device_id)
{
    _OnRequestSuccessMigrate(old_device_id);
}

void MigrateExecMenu::_OnRequestFailedAuthVelmarMembersMigrate(const PacketObject& packet)
{
    ShowError(VelmarMembersFailureText(packet.ResultJson));
}

void MigrateExecMenu::_OnRequestFailedAuthEmailMigrate(const ReceiveErrorFormat& error)
{
    ShowError(MigrationCodeFailureText(error));
}

void MigrateExecMenu::_OnRequestFailedAuthEmailRegister(const ReceiveErrorFormat& error)
{
    ShowError(PublishFailureText(error));
}

// A reply without the old device would leave this device signed in as nobody, and its records wiped: it changes
// nothing and counts as a failure.
void MigrateExecMenu::_OnRequestSuccessMigrate(const std::string& old_device_id)
{
    if (old_device_id.empty())
        return ShowError(migrate_exec_menu::UnknownError);
    NewAuthSystem::Instance()->Migrate(old_device_id);
    _ResetPersistData();
    CommonHudManager::Instance()->Dialog()->RequestStart(
        "データの引き継ぎに成功しました。", "OK", "", false,
        [self = Ref<MigrateExecMenu>(this)] {
            if (self)
                self->StartTask(self->_ReLaunchSequence());
        },
        nullptr, migrate_exec_menu::LinkTitle);
}

void MigrateExecMenu::_OnRequestSuccessAuthEmailRegister()
{
    CommonHudManager::Instance()->Dialog()->RequestStart("パスワードを設定しました。", "OK", "", false, nullptr,
                                                         nullptr, migrate_exec_menu::LinkTitle);
}

void MigrateExecMenu::_ResetPersistData()
{
    using migrate_exec_menu::Reset;
    Reset(PersistProgress::progress);

    PersistSetting::Setting& setting = PersistSetting::setting.Data();
    setting.ButtonType = PersistSetting::Setting::BUTTON_TYPE::GREEN;
    setting.FlickMode = PersistSetting::Setting::FLICK_MODE::BEGINNER;
    setting.CurrentButtonTypeBattleAuto = PersistSetting::Setting::BUTTON_TYPE_BATTLE_AUTO::MANUAL;
    setting.IsFlasher = false;
    PersistSetting::setting.Flush();
    PersistSetting::setting.Delete();

    Reset(PersistNewInfo::info);
    Reset(PersistGame::info);
    Reset(PersistSort::sortdatas);
    CommonHudManager::Instance()->InitializeSortMenus();
    Reset(PersistConversation::info);
    PersistBattleResumeData::ResumeData.Delete();
    Reset(PersistHiddenEventInfo::info);
}

engine::Task MigrateExecMenu::CloseAndCall(Callback callback)
{
    const Ref<Fader> fader = CommonHudManager::Instance()->Fader();
    fader->RequestStart();
    co_await engine::Until([fader] { return fader->IsFadeOuted(); });
    RequestEnd();
    co_await engine::While([this] { return IsBusy(); });
    if (callback)
        callback();
}

engine::Task MigrateExecMenu::_ReLaunchSequence()
{
    co_await CloseAndCall(_OnMigrateOk);
}

engine::Task MigrateExecMenu::_AccountResetSequence()
{
    co_await CloseAndCall(_OnMigratedOk);
}

std::string MigrateExecMenu::_CreateRemainingTimeText(int seconds)
{
    std::string text;
    if (seconds > 0)
        text += engine::Format("{0}時間", seconds / 3600);
    if (const int minutes = seconds > 0 ? seconds / 60 % 60 : 0; minutes >= 1)
        text += engine::Format("{0}分", minutes);
    return text;
}

std::string MigrateExecMenu::MigrationCodeFailureText(const ReceiveErrorFormat& error)
{
    if (const char* invalid = migrate_exec_menu::ValidationText(error))
        return invalid;
    if (error.code == "000")
        return "現在プレイ中のアカウントと\n連携されているため\n引き継ぎができません。";
    if (error.code == "001" && error.trial_counter == 3)
        return "ユーザーコードまたはパスワードが\n正しくありません。\n3回入力に失敗したため、\n入力がロックされました"
               "。";
    if (error.code == "001")
        return "ユーザーコードまたはパスワードが\n正しくありません。\n3回入力に失敗すると、\n24時間入力ができなくなりま"
               "すので\nご注意ください。";
    if (error.code == "002")
        return engine::Format("3回入力に失敗したため、\n入力がロックされました。\n\nロックは{0}後に\n解除されます。",
                              _CreateRemainingTimeText(error.expires_in));
    return migrate_exec_menu::UnknownError;
}

std::string MigrateExecMenu::PublishFailureText(const ReceiveErrorFormat& error)
{
    if (const char* invalid = migrate_exec_menu::ValidationText(error))
        return invalid;
    if (error.code == "000")
        return "ユーザーコードに設定できない文字が\n使用されています。";
    if (error.code == "001")
        return "パスワードに設定できない文字が\n使用されています。";
    if (error.code == "002")
        return "ユーザーコードが他の端末で\n使用されています。";
    return migrate_exec_menu::UnknownError;
}

std::string MigrateExecMenu::VelmarMembersFailureText(const std::string& reply)
{
    const auto has = [&reply](const char* piece) { return reply.find(piece) != std::string::npos; };
    if (has("VLD114") || has("VLD115"))
        return "パスワードの文字数が不正です。";
    if (has("VME004"))
        return "メールアドレスまたはパスワードが\n正しくありません。\n3回入力に失敗すると、\n24時間入力ができなくなりま"
               "すので\nご注意ください。";
    if (has("VME022"))
        return "連携登録されていません。";
    if (has("Missing DEVICE_ID"))
        return "現在プレイ中のアカウントと\n連携されているため\n引き継ぎができません。";
    if (has("Locked Device"))
        return "3回入力に失敗したため、\n入力がロックされました。\n24時間後にロックは解除されます。";
    if (has("VME006"))
        return "3回入力に失敗したため、\n入力がロックされました。\nロックは24時間後に解除されます。";
    return migrate_exec_menu::UnknownError;
}
