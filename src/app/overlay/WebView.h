#pragma once

#include "core/Core.h"

#include <functional>

class CanvasGroupManager;
class PageViewer;

/// The web window's page area: it makes a page viewer when a page is opened and destroys it when the window closes.
class WebView : public engine::Component
{
public:
    using Callback = std::function<void()>;

    Shared<engine::Template> ViewerPrefab;
    /// The page's margins, as shares of the screen's height and width.
    float headerInset = 0.0f;
    float bottomInset = 0.0f;
    float LeftInset = 0.0f;
    float RightInset = 0.0f;
    /// Covers for the navigation buttons while they lead nowhere.
    Ref<engine::Node> GrayOutBackButton;
    Ref<engine::Node> GrayOutForwardButton;
    /// The page waits for this canvas to finish opening.
    Ref<CanvasGroupManager> Canvas;

    void Show(const std::string& url, Callback onShowSuccess, Callback onShowFailed, Callback onReceivedBackKey);
    void Hide();
    void Reset();
    void Back();
    void Forward();
    bool CanGoBack() const;
    bool CanGoForward() const;
    /// The heading of the page shown, or nothing.
    std::string PageHeading() const;

private:
    void AttachViewer();
    void OnLoadComplete(bool success, std::string error);
    void OnKeyCode(int keyCode);
    engine::Task _CanvasCheck();
    void _Check();

    Ref<PageViewer> _webView;
    std::string _errorMessage;
    Callback _OnShowSuccess;
    Callback _OnShowFailed;
    Callback _OnReceivedBackKey;
};
