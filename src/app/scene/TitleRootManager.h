#pragma once

#include "app/scene/AdditiveSceneManager.h"
#include "ui/framework/menu/HudManagerBase.h"

class FlickCustomValue;

/// The title screen. A tap runs the start checks (login, terms of use, content version) and reports to the launch flow.
class TitleRootManager : public HudManagerBase, public IAdditiveScene
{
public:
    enum class CanvasType
    {
        ROOT,
        TOP,
        FADER_ALPHA,
        DOWNLOAD_CONFIRM,
        EULA,
    };

    /// Development builds bind these.
    Ref<engine::Button> AccountResetDebug;
    Ref<engine::Node> AccountResetDebugConfirm;

    Ref<engine::Text> Version;
    Ref<engine::Node> MultiButton;
    Ref<engine::Node> VelmarMembersButton;
    Shared<::FlickCustomValue> FlickCustomValue;

    TitleRootManager() : HudManagerBase(CanvasType::EULA) {}

    bool IsDisposable() const override { return _IsEnd; }
    Ref<engine::Node> GetRootObject() const override { return GetNode(); }

    void OnTitle();
    void OnMulti();
    void OnEulaAgree();
    void OnEulaClose();
    void OnDownLoadConfirmAccept();
    void OnDownLoadConfirmClose();
    void OnConfirmClearCache();
    void OnMigrate();
    void OnVelmarMembers();

    void OnAccountMigrate();
    /// Gives up the registration and every local record.
    void OnAccountReset();

protected:
    void OnCreated() override;
    void OnFirstFrame() override;

private:
    void PrepareSettings();
    void ResetSettings();
    void StartChecks(bool isMulti);
    /// Deals with a banned or taken-over account; false for one that may go on.
    bool ShowAccountProblem();
    /// Offers a new game when the device's login cannot be read; false when it can.
    bool ShowDamagedSave();
    engine::Task _CheckMultiEnable();
    engine::Task _CheckVelmarMembersEnable();
    engine::Task _CheckSequence();
    engine::Task _FinishTitleSceneSequence();

    bool _IsEnd = false;
    bool _IsMulti = false;
};
