#include "ui/system/migration/VelmarMembersMenu.h"

#include "app/overlay/ConnectionWaiting.h"
#include "app/overlay/WebWindow.h"
#include "core/audio/AudioSystem.h"
#include "engine/ui/Widgets.h"
#include "net/api/NewAuthSystem.h"
#include "net/api/PacketSystem.h"
#include "net/api/requests/AccountRequests.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"

REFLECT(VelmarMembersMenu, HudManagerBase,
        FIELDS(MembersSiteUrl, ConnectMailAddress, ConnectPassword, ConnectViewPasswordToggle, ConnectReceiveMail,
               ConnectedMailAdress, DescriptionMigrateCaution),
        OPTIONAL_FIELDS(DescriptionScrollContent),
        METHODS(OnConnectConnect, OnConnectBack, OnConnectViewPasswordToggle, OnConnectForgetPassword,
                OnConnectRegisterVelmarMembers, OnVelmarMembersDescription, OnDescriptionBack, OnConnectedClose,
                OnConnectedVelmarMembersPage));

namespace velmar_members_menu
{

constexpr const char* UnknownError = "不明なエラーが発生しました。";
constexpr const char* NotLinked = "VME022";

api::MembersError ErrorOf(const PacketObject& packet)
{
    api::MembersError error{.is_error = false};
    if (const auto json = engine::Json::Parse(packet.ResultJson))
        engine::FromJson(*json, error);
    return error;
}

// The two requests differ only in what they send and in what their answers lead to.
template <class Request, class OnSuccess, class OnError>
engine::Task Run(Ref<Request> request, OnSuccess onSuccess, OnError onError)
{
    const Ref<ConnectionWaiting> spinner = CommonHudManager::Instance()->ConnectionWaiting();
    spinner->RequestStart();
    request->Send();
    co_await engine::Until([request] { return request->IsDone(); });
    spinner->RequestEnd();
    if (request->IsSuccess)
        onSuccess(*request);
    else if (request->IsProcessError)
        onError(ErrorOf(*request));
    else if (!PacketSystem::Instance()->IsFailPause())
        CommonHudManager::Instance()->Dialog()->RequestStart(UnknownError, "OK", "", false, nullptr, nullptr, "エラー");
    request->IsUsed = true;
}

} // namespace velmar_members_menu

void VelmarMembersMenu::OnCreated()
{
    _CautionSapphireText =
        "※Android端末とAndroid以外の端末\n間での引き継ぎの際は、所持している\n【サファイア】は引き継がれませ"
        "ん。\n";
    DescriptionMigrateCaution->SetText(_CautionSapphireText);
}

void VelmarMembersMenu::RequestStart()
{
    StartTask(_RequestAuthVelmarMembersStatus());
}

// The packet system's own dialog for a lost login or an old version holds all traffic until it is answered, so this
// menu's dialog never takes its place.
void VelmarMembersMenu::ShowError(const std::string& message)
{
    if (PacketSystem::Instance()->IsFailPause())
        return;
    CommonHudManager::Instance()->Dialog()->RequestStart(message, "OK", "", false, nullptr, nullptr, "エラー");
}

engine::Task VelmarMembersMenu::_RequestAuthVelmarMembersStatus()
{
    const auto request = PacketSystem::Instance()->CreatePacket<PacketObjectVelmarMembersStatus>();
    request->SendData->player_id = NewAuthSystem::Instance()->AuthData().DeviceID;
    co_await velmar_members_menu::Run(
        request, [this](auto& done) { _OnRequestSuccessAuthVelmarMembersStatus(done.ReceiveData->email); },
        [this](const api::MembersError& error) { _OnRequestErrorAuthVelmarMembersStatus(error.code); });
}

void VelmarMembersMenu::_OnRequestSuccessAuthVelmarMembersStatus(const std::string& email)
{
    ConnectedMailAdress->SetText(email);
    _RequestStart({CanvasType::ROOT, CanvasType::FADER, CanvasType::CONNECTED});
}

void VelmarMembersMenu::_OnRequestErrorAuthVelmarMembersStatus(const std::string& code)
{
    if (code != velmar_members_menu::NotLinked)
        return ShowError(velmar_members_menu::UnknownError);
    ConnectMailAddress->SetText("");
    ConnectPassword->SetText("");
    ConnectViewPasswordToggle->SetIsOnWithoutNotify(false);
    ShowPassword();
    ConnectReceiveMail->SetIsOnWithoutNotify(true);
    _RequestStart({CanvasType::ROOT, CanvasType::FADER, CanvasType::CONNECT});
}

void VelmarMembersMenu::OnConnectConnect()
{
    AudioSystem::Instance()->Play("system_decide_01");
    if (ConnectMailAddress->GetText().empty() || ConnectPassword->GetText().empty())
        return ShowError("メールアドレスとパスワードを\n入力してください。");
    StartTask(_RequestAuthVelmarMembersConnect());
}

// A reply that says the link failed is a failure, whatever its status.
engine::Task VelmarMembersMenu::_RequestAuthVelmarMembersConnect()
{
    const auto request = PacketSystem::Instance()->CreatePacket<PacketObjectVelmarMembersConnect>();
    *request->SendData = {ConnectMailAddress->GetText(), ConnectPassword->GetText(), ConnectReceiveMail->IsOn(),
                          NewAuthSystem::Instance()->AuthData().DeviceID};
    co_await velmar_members_menu::Run(
        request,
        [this](auto& done) {
            if (done.ReceiveData->is_success)
                _OnRequestSuccessAuthVelmarMembersConnect();
            else
                ShowError(velmar_members_menu::UnknownError);
        },
        [](const api::MembersError& error) { _OnRequestFailedAuthVelmarMembersConnect(error.code); });
}

void VelmarMembersMenu::_OnRequestSuccessAuthVelmarMembersConnect()
{
    ConnectedMailAdress->SetText(ConnectMailAddress->GetText());
    CommonHudManager::Instance()->Dialog()->RequestStart(
        "連携に成功しました。", "OK", "", false,
        [self = Ref<VelmarMembersMenu>(this)] {
            if (self)
                self->_SwitchPage(CanvasType::CONNECT, CanvasType::CONNECTED);
        },
        nullptr, "velmar members連携");
}

void VelmarMembersMenu::_OnRequestFailedAuthVelmarMembersConnect(const std::string& code)
{
    ShowError(ConnectFailureText(code));
}

std::string VelmarMembersMenu::ConnectFailureText(const std::string& code)
{
    if (code == "VME004")
        return "メールアドレスまたはパスワードが\n正しくありません。\n10回入力に失敗すると、\n24時間入力ができなくなり"
               "ますので\nご注意ください。";
    if (code == "VME006")
        return "10回入力に失敗したため、\n入力がロックされました。\nロックは24時間後に解除されます。";
    if (code == "VME023")
        return "入力したメールアドレスは\nすでに連携済みです。\n\nこの端末のデータと連携したい場合は\n一度連携を解除し"
               "てください。";
    return velmar_members_menu::UnknownError;
}

void VelmarMembersMenu::_SwitchPage(CanvasType from, CanvasType to)
{
    _RequestEnd(from);
    _RequestStart(to);
}

void VelmarMembersMenu::ShowPassword()
{
    ConnectPassword->Content = ConnectViewPasswordToggle->IsOn() ? engine::InputField::ContentType::Standard
                                                                 : engine::InputField::ContentType::Password;
}

void VelmarMembersMenu::OpenPage(const std::string& url)
{
    CommonHudManager::Instance()->WebWindow()->RequestStart(url, WebWindow::CallType::External);
}

void VelmarMembersMenu::OnConnectBack()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    RequestEnd();
}

void VelmarMembersMenu::OnConnectViewPasswordToggle(bool)
{
    ShowPassword();
}

void VelmarMembersMenu::OnConnectForgetPassword()
{
    OpenPage(_PasswordResetURL());
}

void VelmarMembersMenu::OnConnectRegisterVelmarMembers()
{
    AudioSystem::Instance()->Play("system_decide_01");
    OpenPage(_VelmarMembersRegisterURL());
}

void VelmarMembersMenu::OnVelmarMembersDescription()
{
    if (DescriptionScrollContent)
        DescriptionScrollContent->AnchoredPosition = {DescriptionScrollContent->AnchoredPosition.x, 0};
    _SwitchPage(CanvasType::CONNECT, CanvasType::DESCRIPTION);
}

void VelmarMembersMenu::OnDescriptionBack()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    _SwitchPage(CanvasType::DESCRIPTION, CanvasType::CONNECT);
}

void VelmarMembersMenu::OnConnectedClose()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    RequestEnd();
}

void VelmarMembersMenu::OnConnectedVelmarMembersPage()
{
    OpenPage(_VelmarMembersURL());
}
