#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

#include <memory>

namespace engine
{
class HttpRequest;
}

struct PlainPage;

/// Stands in for an embedded browser: shows pages of the game's own server as plain text, with a history.
class PageViewer : public engine::Component
{
public:
    static constexpr int BackKeyCode = 4;

    /// Screen pixels.
    struct Margins
    {
        int Top = 0;
        int Left = 0;
        int Bottom = 0;
        int Right = 0;
    };

    Ref<engine::ScrollView> Scroll;
    Ref<engine::Text> Heading;
    Ref<engine::Text> Body;
    /// An inactive button with a label, copied for each link.
    Ref<engine::Button> LinkPattern;

    engine::Event<bool, std::string> OnLoadComplete;
    engine::Event<int> OnKeyCode;

    PageViewer();
    ~PageViewer() override;

    void SetMargins(Margins margins);
    void SetVisible(bool isVisible);
    /// The address is a path on the game's server, or begins with that server's address.
    void Load(const std::string& url);
    /// Whether the address is a page of the game's own server, which this viewer shows.
    static bool IsOwnPage(const std::string& url);
    bool CanGoBack() const { return _Position > 0; }
    bool CanGoForward() const { return _Position + 1 < std::ssize(_History); }
    void GoBack() { Visit(_Position - 1); }
    void GoForward() { Visit(_Position + 1); }

protected:
    void OnFrame() override;

private:
    void Visit(int position);
    void Present(const PlainPage& page);

    std::vector<std::string> _History;
    int _Position = -1;
    std::unique_ptr<engine::HttpRequest> _Request;
    std::vector<Ref<engine::Node>> _Links;
};
