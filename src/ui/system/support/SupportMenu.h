#pragma once

#include "ui/framework/menu/HudManagerBase.h"

#include <string>

/// Writing to the game's support: three kinds of inquiry, each opening the mail program with a form to fill in and
/// the player's id and device below it. A banned account sees it as a notice that cannot be closed.
class SupportMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        FADER,
        SUPPORT,
        ACCOUNT_BAN,
    };

    enum class SupportMailType
    {
        Opinion,
        GameTrouble,
        PaymentTrouble,
    };

    std::string SUPPORT_ADDRESS;
    /// The store's page on checking a purchase, quoted in the mail about payments.
    std::string PaymentHelpUrl;
    Ref<engine::Text> DeviceInfo;
    Ref<engine::Node> SupportButtonClose;

    SupportMenu() : HudManagerBase(CanvasType::ACCOUNT_BAN) {}

    void RequestStart(const std::string& user_short_id, bool is_ban);
    void RequestEnd() { _RequestEndAllCanvases(); }

    void OnSupportDecide(int type);
    void OnSupportClose();
    void OnClickSupportButton();

    // The pieces of the mail, public for their checks.
    std::string _RetrieveDeviceInfo() const;
    static std::string _CreateMainSubject(int type);
    std::string _CreateMainBody(int type) const;
    /// The mailto link, with every part escaped so that nothing in it can end its parameter or add another.
    std::string _MailLink(const std::string& subject, const std::string& body) const;

private:
    void _ExecOpenEmail(const std::string& subject, const std::string& body) const;
    static std::string _ExcapeUrl(const std::string& text);

    bool _IsSetup = false;
    std::string _UserShortId;
};
