#include "app/overlay/WebView.h"

#include "app/kits/PageViewer.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Widgets.h"
#include "ui/framework/menu/CanvasGroupManager.h"

REFLECT(WebView, engine::Component, FIELDS(ViewerPrefab, headerInset, bottomInset, LeftInset, RightInset, Canvas),
        OPTIONAL_FIELDS(GrayOutBackButton, GrayOutForwardButton));

void WebView::Show(const std::string& url, Callback onShowSuccess, Callback onShowFailed, Callback onReceivedBackKey)
{
    using engine::Screen;
    _OnShowSuccess = std::move(onShowSuccess);
    _OnShowFailed = std::move(onShowFailed);
    _OnReceivedBackKey = std::move(onReceivedBackKey);
    _errorMessage.clear();
    if (!_webView)
        AttachViewer();
    _webView->SetMargins({.Top = engine::ToInt(Screen::Height * headerInset),
                          .Left = engine::ToInt(Screen::Width * LeftInset),
                          .Bottom = engine::ToInt(Screen::Height * bottomInset),
                          .Right = engine::ToInt(Screen::Width * RightInset)});
    _webView->Load(url);
}

void WebView::AttachViewer()
{
    _webView = engine::Instantiate(ViewerPrefab, GetNode())->GetComponent<PageViewer>();
    _webView->OnLoadComplete.Add(this, &WebView::OnLoadComplete);
    _webView->OnKeyCode.Add(this, &WebView::OnKeyCode);
}

void WebView::Hide()
{
    if (_webView)
        _webView->SetVisible(false);
}

void WebView::Reset()
{
    if (_webView)
        _webView->GetNode()->Destroy();
    _webView = nullptr;
    StopAllTasks();
    _Check();
}

void WebView::Back()
{
    if (CanGoBack())
        _webView->GoBack();
    _Check();
}

void WebView::Forward()
{
    if (CanGoForward())
        _webView->GoForward();
    _Check();
}

bool WebView::CanGoBack() const
{
    return _webView && _webView->CanGoBack();
}

bool WebView::CanGoForward() const
{
    return _webView && _webView->CanGoForward();
}

std::string WebView::PageHeading() const
{
    return _webView ? _webView->Heading->Value : "";
}

void WebView::OnLoadComplete(bool success, std::string error)
{
    if (!_webView)
        return;
    if (success)
    {
        StartTask(_CanvasCheck());
        return;
    }
    Log::Info("Something wrong in webview loading: {}", error);
    _errorMessage = std::move(error);
    if (_OnShowFailed)
        _OnShowFailed();
}

void WebView::OnKeyCode(int keyCode)
{
    if (keyCode == PageViewer::BackKeyCode && _OnReceivedBackKey)
        _OnReceivedBackKey();
}

engine::Task WebView::_CanvasCheck()
{
    co_await engine::While([this] { return Canvas->IsTransition(); });
    _Check();
    _webView->SetVisible(true);
    if (_OnShowSuccess)
        _OnShowSuccess();
}

void WebView::_Check()
{
    if (GrayOutBackButton)
        GrayOutBackButton->SetActive(!CanGoBack());
    if (GrayOutForwardButton)
        GrayOutForwardButton->SetActive(!CanGoForward());
}
