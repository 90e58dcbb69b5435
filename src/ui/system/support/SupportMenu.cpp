/*
 * Opens the support menu and turns the chosen kind of inquiry into a mail. OnSupportDecide builds
 * subject and body from the same type number, _MailLink joins them into one escaped link, and
 * DeviceKit opens it. The player id given to RequestStart is kept for the mail, so the menu has to
 * be started before an inquiry is chosen.
 */
#include "ui/system/support/SupportMenu.h"

#include "app/bridge/DeviceKit.h"
#include "core/audio/AudioSystem.h"
#include "engine/platform/Device.h"
#include "engine/platform/Strings.h"
#include "engine/ui/Widgets.h"
#include "net/api/NewAuthSystem.h"

REFLECT(SupportMenu, HudManagerBase, FIELDS(SUPPORT_ADDRESS, PaymentHelpUrl, DeviceInfo, SupportButtonClose),
        METHODS(OnSupportDecide, OnSupportClose, OnClickSupportButton));

namespace support_menu
{

// Tells the player not to edit anything below it, where the id and device details stand.
constexpr const char* Separator = "------------以下編集不要------------\n";
constexpr const char* BlankLines = "\n\n\n\n\n\n\n\n";

constexpr const char* OpinionForm = "ご記入ください\n"
                                    "→\n";
constexpr const char* TroubleForm = "ご記入ください\n"
                                    "\n"
                                    "問題の発生日時（●月●日 ●時●分頃 等）\n"
                                    "→\n"
                                    "発生している事象の詳細\n"
                                    "→\n";
// Ends with the heading of the store's help page, because _CreateMainBody appends PaymentHelpUrl
// right after it. Text added at the end would come between the two.
constexpr const char* PaymentForm =
    "\n"
    "※購入したサファイアが反映されない場合、以下の情報をお送りください。\n"
    "▼Androidをご利用のお客様\n"
    "・サファイア購入後にGoogle Playから発行される領収書に記載のある注文番号\n"
    "注文番号（取引ID）は、「（GPA.）4桁-4桁-4桁-5桁」の数列で構成された番号となっております。\n"
    "領収書は以下の方法で確認することができます。\n"
    "【購入後にGoogle Playから送られてくるメール】\n"
    "サファイアを購入すると、Google Playに登録しているメールアドレス宛てにGoogle "
    "playから購入情報（領収書）のメールが送られてきます。\n"
    "Google Playにログインしているメールアドレスに購入情報（領収書）が届いていないかご確認をお願いいたします。\v\n"
    "\n"
    "▼Google ペイメントセンターでの確認方法\n"
    "Google Playのヘルプに確認方法が記載されておりますので、下記のリンクよりご確認をお願いいたします。\n"
    "【Google Play ヘルプ】\n";

} // namespace support_menu

void SupportMenu::RequestStart(const std::string& user_short_id, bool is_ban)
{
    // Stored first, because _RetrieveDeviceInfo reads it for the text below.
    _UserShortId = user_short_id;
    if (!_IsSetup)
    {
        DeviceInfo->SetText(_RetrieveDeviceInfo());
        _IsSetup = true;
    }
    SupportButtonClose->SetActive(!is_ban);
    _RequestStart({CanvasType::ROOT, CanvasType::FADER, is_ban ? CanvasType::ACCOUNT_BAN : CanvasType::SUPPORT});
}

void SupportMenu::OnSupportDecide(int type)
{
    AudioSystem::Instance()->Play("system_decide_01");
    _ExecOpenEmail(_CreateMainSubject(type), _CreateMainBody(type));
}

void SupportMenu::OnSupportClose()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    RequestEnd();
}

// Leads from the ban notice to the inquiry page. ROOT and FADER stay open, and the close button
// stays hidden as RequestStart left it.
void SupportMenu::OnClickSupportButton()
{
    AudioSystem::Instance()->Play("system_decide_01");
    _RequestEnd(CanvasType::ACCOUNT_BAN);
    _RequestStart(CanvasType::SUPPORT);
}

std::string SupportMenu::_RetrieveDeviceInfo() const
{
    return "アプリ名【Vantorin】\n"
           "ユーザーID【" +
           _UserShortId + "】\n" + "アプリVer【" + NewAuthSystem::Instance()->ApplicationVersion + "】\n" + "機種【" +
           engine::Device::Model() + "】\n" + "OS【" + engine::Device::OperatingSystem() + "】";
}

// The number follows the order of SupportMailType: 0 opinion, 1 game trouble, 2 payment. Another
// number gives an empty subject, and in _CreateMainBody a mail without a form but still with the
// device details.
std::string SupportMenu::_CreateMainSubject(int type)
{
    switch (static_cast<SupportMailType>(type))
    {
    case SupportMailType::Opinion: return "お問い合わせ【Vantorin】ご意見・ご要望";
    case SupportMailType::GameTrouble: return "お問い合わせ【Vantorin】ゲームに関する不具合";
    case SupportMailType::PaymentTrouble: return "お問い合わせ【Vantorin】ゲーム内課金に関する不具合";
    }
    return "";
}

std::string SupportMenu::_CreateMainBody(int type) const
{
    std::string form;
    switch (static_cast<SupportMailType>(type))
    {
    case SupportMailType::Opinion: form = support_menu::OpinionForm; break;
    case SupportMailType::GameTrouble: form = support_menu::TroubleForm; break;
    case SupportMailType::PaymentTrouble:
        // A payment inquiry asks for the time and details of the trouble as well. The first
        // literal is made a std::string because two plain literals cannot be joined with a plus.
        form = std::string(support_menu::TroubleForm) + support_menu::PaymentForm + PaymentHelpUrl + "\n";
        break;
    }
    return form + support_menu::BlankLines + support_menu::Separator + _RetrieveDeviceInfo();
}

// Meant for one part at a time, not for the finished link, whose own question mark, equals signs
// and ampersands must stay as they are.
std::string SupportMenu::_ExcapeUrl(const std::string& text)
{
    return engine::EscapeUrl(text);
}

std::string SupportMenu::_MailLink(const std::string& subject, const std::string& body) const
{
    // The address is escaped too, keeping its one at sign, so that a setting cannot smuggle in parameters.
    const std::string address = engine::ReplaceAll(_ExcapeUrl(SUPPORT_ADDRESS), "%40", "@");
    return "mailto:" + address + "?subject=" + _ExcapeUrl(subject) + "&body=" + _ExcapeUrl(body);
}

void SupportMenu::_ExecOpenEmail(const std::string& subject, const std::string& body) const
{
    DeviceKit::App::OpenUrl(_MailLink(subject, body));
}
