/*
 * Opens web pages in an overlay and reports opening and closing to callbacks. Each request stores
 * its callbacks and address before it opens a set of canvases and starts a task, because the task
 * reads them only once the web view is active. The player's way out runs through OnCancel, which
 * closes the canvases first and then notifies. An external address goes to a dialog first, and
 * only the confirmed answer leads on to the device's browser.
 */
#include "app/overlay/WebWindow.h"

#include "app/kits/PageViewer.h"
#include "app/overlay/WebView.h"
#include "core/audio/AudioSystem.h"
#include "engine/platform/Device.h"
#include "engine/ui/Widgets.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"

REFLECT(WebWindow, HudManagerBase,
        FIELDS(webView, Title, CheckTitle, EventCheckToggle, EventCheckMessage, _NormalBottomInset, _EventBottomInset),
        METHODS(OnCancel, OnBack, OnForward));

void WebWindow::RequestStart(const std::string& url, CallType callType)
{
    RequestStart(url, callType, "ここから先は外部に接続します", "外部ブラウザを起動します。\nよろしいですか？", "");
}

void WebWindow::RequestStart(const std::string& url, CallType callType, const std::string& title,
                             const std::string& message, const std::string& webTitle)
{
    RequestStart(url, callType, title, message, nullptr, nullptr, webTitle);
}

void WebWindow::RequestStart(const std::string& url, CallType callType, const std::string& title,
                             const std::string& message, Callback onOpen, Callback onClose, const std::string& webTitle)
{
    // The stored callbacks are replaced here even for an External call, so they wait through the
    // dialog until the player answers.
    _OnOpen = std::move(onOpen);
    _OnClose = std::move(onClose);
    Title->SetText(webTitle);
    webView->bottomInset = _NormalBottomInset;
    _Url = url;
    if (callType == CallType::External)
    {
        // Declining drops the callbacks, or the next event notice would run them.
        CommonHudManager::Instance()->Dialog()->RequestStart(
            message, true, [this] { _OnOpenExternalBrowserConfirmed(); }, [this] { _OnOpen = _OnClose = nullptr; },
            title);
    }
    else if (callType == CallType::Internal)
    {
        _RequestStart({CanvasType::ROOT, CanvasType::BG, CanvasType::WEBVIEW});
        StartTask(_StartInternalWebView());
    }
}

void WebWindow::EventWebViewRequestStart(const std::string& url, const std::string& title,
                                         const std::string& toggleText, std::function<void(bool)> onEventClose)
{
    _OnEventClose = std::move(onEventClose);
    CheckTitle->SetText(title);
    EventCheckMessage->SetText(toggleText);
    webView->bottomInset = _EventBottomInset;
    _Url = url;
    _RequestStart({CanvasType::EVENTBONUS, CanvasType::BG, CanvasType::WEBVIEW});
    // The check box stays hidden until _OnShow, which runs when the page has either loaded or
    // failed.
    EventCheckToggle->GetNode()->SetActive(false);
    // Clears the tick left by an earlier notice, since NotifyClosed reports whatever the toggle
    // holds at that time.
    EventCheckToggle->SetIsOn(false);
    StartTask(_StartInternalWebView());
}

void WebWindow::RequestEnd()
{
    webView->Reset();
    webView->Hide();
    _RequestEndAllCanvases();
}

void WebWindow::OnCancel()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    RequestEnd();
    NotifyClosed();
}

void WebWindow::OnBack()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    webView->Back();
}

void WebWindow::OnForward()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    webView->Forward();
}

void WebWindow::_OnOpenExternalBrowserConfirmed()
{
    // No browser on this system knows the game's own pages: they open here instead, as plain text, and the window
    // tells its callbacks when it opens and when the player closes it.
    if (PageViewer::IsOwnPage(_Url))
    {
        _RequestStart({CanvasType::ROOT, CanvasType::BG, CanvasType::WEBVIEW});
        StartTask(_StartInternalWebView());
        return;
    }
    // A refusal is only logged: both callbacks still run, so the caller is not left waiting.
    if (!engine::Device::OpenUrl(_Url))
        Log::Warning("The address {} was not opened.", _Url);
    NotifyOpened();
    NotifyClosed();
}

engine::Task WebWindow::_StartInternalWebView()
{
    // Show must wait for the node to become active, which happens some time after the canvases
    // were requested.
    co_await engine::Until([this] { return webView->GetNode()->IsActive(); });
    const auto onShow = [this] { _OnShow(); };
    // Success and failure share one handler, so a failed page also gets its heading and check box.
    // NotifyOpened follows at once and does not wait for the page to load.
    webView->Show(_Url, onShow, onShow, [this] { _OnReceivedBackKey(); });
    NotifyOpened();
}

void WebWindow::_OnShow()
{
    // A page opened without a title of its own is headed by its own heading.
    if (Title->Value.empty())
        Title->SetText(webView->PageHeading());
    EventCheckToggle->GetNode()->SetActive(true);
}

// Steps back through the pages visited while there are any, and closes the window after that.
void WebWindow::_OnReceivedBackKey()
{
    if (webView->CanGoBack())
        OnBack();
    else
        OnCancel();
}

void WebWindow::NotifyOpened()
{
    // The field is emptied before the call, so the callback runs once and may itself start a
    // request whose new callbacks are not wiped afterwards.
    if (const Callback onOpen = std::exchange(_OnOpen, nullptr))
        onOpen();
}

void WebWindow::NotifyClosed()
{
    if (const Callback onClose = std::exchange(_OnClose, nullptr))
        onClose();
    if (const auto onEventClose = std::exchange(_OnEventClose, nullptr))
        onEventClose(EventCheckToggle->IsOn());
}
