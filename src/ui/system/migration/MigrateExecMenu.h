#pragma once

#include "net/api/records/AccountRecords.h"
#include "ui/framework/menu/HudManagerBase.h"

#include <functional>

class PacketObject;

/// Moves a player's data between devices. On the new device, from the title: by a linked membership account, or by the
/// migration code (user code and password) set on the old device from the home's sub menu. A third page tells a device
/// that its data has gone to another.
class MigrateExecMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        FADER,
        CAUTION,
        SELECT_MIGRATION_TYPE,
        MIGRATE_VELMAR_MEMBERS,
        MIGRATE_MIGRATION_CODE,
        MIGRATED,
        PUBLISH_MIGRATION_CODE
    };

    using Callback = std::function<void()>;
    using ReceiveErrorFormat = api::MigrationError;
    using ValidationErrorReasonFormat = api::MigrationErrorReason;

    Ref<engine::Text> CautionSapphire;
    Ref<engine::Text> PublishMigrationCodeCautionSapphire;
    Ref<engine::Node> CautionItunes;
    Ref<engine::UiRect> CautionScrollContent;
    Ref<engine::UiRect> PublishMigrationCodeScrollContent;
    Ref<engine::InputField> MigrateVelmarMembersMailAddress;
    Ref<engine::InputField> MigrateVelmarMembersPassword;
    Ref<engine::Toggle> MigrateVelmarMembersViewPasswordToggle;
    Ref<engine::InputField> MigrateMigrationCodeUserCode;
    Ref<engine::InputField> MigrateMigrationCodePassword;
    Ref<engine::Toggle> MigrateMigrationCodeViewPasswordToggle;
    Ref<engine::Text> PublishMigrationCodeUserCode;
    Ref<engine::InputField> PublishMigrationCodePassword;
    Ref<engine::Toggle> PublishMigrationCodeViewPasswordToggle;

    MigrateExecMenu() : HudManagerBase(CanvasType::PUBLISH_MIGRATION_CODE) {}

    void RequestStart(Callback on_migrate_ok);
    void RequestStartMigrated(Callback on_migrated_ok);
    void RequestStartPublishMigrationCode();
    void RequestEnd() { _RequestEndAllCanvases(); }

    void OnCautionOk();
    void OnClose();
    void OnSelectMigrationTypeVelmarMembers();
    void OnSelectMigrationTypeMigrationCode();
    void OnMigrateVelmarMembersMigrate();
    void OnMigrateVelmarMembersBack();
    void OnMigrateVelmarMembersViewPasswordToggle(bool input);
    void OnMigrateMigrationCodeMigrate();
    void OnMigrateMigrationCodeBack();
    void OnMigrateMigrationCodeViewPasswordToggle(bool input);
    void OnMigrated();
    void OnPublishMigrationCodeRegist();
    void OnPublishMigrationCodeViewPasswordToggle(bool input);

    /// The lock's remaining time: whole hours and minutes, such as 1時間30分; empty for none.
    static std::string _CreateRemainingTimeText(int seconds);
    /// What each failure of the two migrations and of publishing says.
    static std::string MigrationCodeFailureText(const ReceiveErrorFormat& error);
    static std::string PublishFailureText(const ReceiveErrorFormat& error);
    static std::string VelmarMembersFailureText(const std::string& reply);

protected:
    void OnCreated() override;

private:
    void _SwitchPage(CanvasType from, CanvasType to);
    void ShowPassword(const Ref<engine::InputField>& input, const Ref<engine::Toggle>& toggle);
    static void ShowError(const std::string& message);
    static void ScrollToTop(const Ref<engine::UiRect>& content);
    static bool IsEmpty(const Ref<engine::InputField>& input);

    engine::Task _RequestAuthVelmarMembersMigrate();
    engine::Task _RequestAuthEmailMigrate();
    engine::Task _RequestAuthEmailRegister();
    template <class Request>
    engine::Task RunRequest(Ref<Request> request, std::function<void(Request&)> onSuccess,
                            std::function<void(Request&)> onFailure);
    void _OnRequestSuccessAuthVelmarMembersMigrate(const std::string& old_device_id);
    void _OnRequestSuccessAuthEmailMigrate(const std::string& old_device_id);
    void _OnRequestSuccessMigrate(const std::string& old_device_id);
    void _OnRequestSuccessAuthEmailRegister();
    static void _OnRequestFailedAuthVelmarMembersMigrate(const PacketObject& packet);
    static void _OnRequestFailedAuthEmailMigrate(const ReceiveErrorFormat& error);
    static void _OnRequestFailedAuthEmailRegister(const ReceiveErrorFormat& error);
    void _ResetPersistData();
    engine::Task _ReLaunchSequence();
    engine::Task _AccountResetSequence();
    engine::Task CloseAndCall(Callback callback);

    std::string _CautionSapphireText;
    Callback _OnMigrateOk;
    Callback _OnMigratedOk;
};
