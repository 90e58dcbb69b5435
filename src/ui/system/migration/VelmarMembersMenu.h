#pragma once

#include "ui/framework/menu/HudManagerBase.h"

/// Links the game account to a membership account, by which the data can later be taken to another device. It shows
/// the linked address, or the form that makes the link.
class VelmarMembersMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        FADER,
        CONNECT,
        CONNECTED,
        DESCRIPTION
    };

    /// The membership site; its pages hang below it.
    std::string MembersSiteUrl = "https://members.vantorin.invalid";
    Ref<engine::InputField> ConnectMailAddress;
    Ref<engine::InputField> ConnectPassword;
    Ref<engine::Toggle> ConnectViewPasswordToggle;
    Ref<engine::Toggle> ConnectReceiveMail;
    Ref<engine::Text> ConnectedMailAdress;
    Ref<engine::UiRect> DescriptionScrollContent;
    Ref<engine::Text> DescriptionMigrateCaution;

    VelmarMembersMenu() : HudManagerBase(CanvasType::DESCRIPTION) {}

    void RequestStart();
    void RequestEnd() { _RequestEndAllCanvases(); }

    void OnConnectConnect();
    void OnConnectBack();
    void OnConnectViewPasswordToggle(bool input);
    void OnConnectForgetPassword();
    void OnConnectRegisterVelmarMembers();
    void OnVelmarMembersDescription();
    void OnDescriptionBack();
    void OnConnectedClose();
    void OnConnectedVelmarMembersPage();

    std::string _VelmarMembersURL() const { return MembersSiteUrl + "/"; }
    std::string _VelmarMembersRegisterURL() const { return MembersSiteUrl + "/signup/register/"; }
    std::string _PasswordResetURL() const { return MembersSiteUrl + "/password/reset/"; }
    /// What a refused link says, by the membership service's code.
    static std::string ConnectFailureText(const std::string& code);

protected:
    void OnCreated() override;

private:
    engine::Task _RequestAuthVelmarMembersStatus();
    engine::Task _RequestAuthVelmarMembersConnect();
    void _OnRequestSuccessAuthVelmarMembersStatus(const std::string& email);
    void _OnRequestErrorAuthVelmarMembersStatus(const std::string& code);
    void _OnRequestSuccessAuthVelmarMembersConnect();
    static void _OnRequestFailedAuthVelmarMembersConnect(const std::string& code);
    void _SwitchPage(CanvasType from, CanvasType to);
    void ShowPassword();
    static void ShowError(const std::string& message);
    static void OpenPage(const std::string& url);

    std::string _CautionSapphireText;
};
