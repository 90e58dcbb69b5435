#pragma once

#include "ui/framework/menu/HudManagerBase.h"

#include <functional>

class WebView;

/// Shows a web page inside the game or, after asking, hands its address to the device's browser.
class WebWindow : public HudManagerBase
{
    REFLECTED;

public:
    enum class CanvasType
    {
        BG,
        ROOT,
        EVENTBONUS,
        WEBVIEW,
    };

    enum class CallType
    {
        Internal,
        External,
    };

    using Callback = std::function<void()>;

    Ref<WebView> webView;
    Ref<engine::Text> Title;
    Ref<engine::Text> CheckTitle;
    Ref<engine::Toggle> EventCheckToggle;
    Ref<engine::Text> EventCheckMessage;

    WebWindow() : HudManagerBase(CanvasType::WEBVIEW) {}

    // The title and message are those of the question that an External call asks; webTitle heads an Internal page.
    void RequestStart(const std::string& url, CallType callType);
    void RequestStart(const std::string& url, CallType callType, const std::string& title, const std::string& message,
                      const std::string& webTitle);
    void RequestStart(const std::string& url, CallType callType, const std::string& title, const std::string& message,
                      Callback onOpen, Callback onClose, const std::string& webTitle);
    /// Shows an event notice; the callback learns whether the player ticked its check box.
    void EventWebViewRequestStart(const std::string& url, const std::string& title, const std::string& toggleText,
                                  std::function<void(bool)> onEventClose);
    /// Closes without a sound or a callback.
    void RequestEnd();

    void OnCancel();
    void OnBack();
    void OnForward();

private:
    void _OnOpenExternalBrowserConfirmed();
    engine::Task _StartInternalWebView();
    void _OnShow();
    void _OnReceivedBackKey();
    void NotifyOpened();
    void NotifyClosed();

    std::string _Url;
    Callback _OnOpen;
    Callback _OnClose;
    std::function<void(bool)> _OnEventClose;
    /// The page's bottom margin in each layout, as a share of the screen's height.
    float _NormalBottomInset = 0.0f;
    float _EventBottomInset = 0.0f;
};
