#include "app/kits/PageViewer.h"

#include "app/kits/PlainPage.h"
#include "engine/input/Input.h"
#include "engine/net/HttpRequest.h"
#include "engine/ui/Widgets.h"
#include "net/api/PacketSystem.h"

REFLECT(PageViewer, engine::Component, FIELDS(Scroll, Heading, Body, LinkPattern));

PageViewer::PageViewer() = default;
PageViewer::~PageViewer() = default;

void PageViewer::SetMargins(Margins margins)
{
    // The node is stretched over the whole screen, so its size is a difference from the screen's.
    const Ref<engine::UiRect> rect = GetComponent<engine::UiRect>();
    rect->SizeDelta = {-static_cast<float>(margins.Left + margins.Right),
                       -static_cast<float>(margins.Top + margins.Bottom)};
    rect->AnchoredPosition =
        Vec2{static_cast<float>(margins.Left - margins.Right), static_cast<float>(margins.Bottom - margins.Top)} * 0.5f;
}

void PageViewer::SetVisible(bool isVisible)
{
    Scroll->GetNode()->SetActive(isVisible);
}

void PageViewer::Load(const std::string& url)
{
    _History.resize(_Position + 1);
    _History.push_back(url);
    Visit(_Position + 1);
}

bool PageViewer::IsOwnPage(const std::string& url)
{
    return url.starts_with('/') || url.starts_with(PacketSystem::Instance()->RuntimeUrlBase() + "/");
}

void PageViewer::Visit(int position)
{
    constexpr int TimeoutSeconds = 10;
    _Position = position;
    const std::string& server = PacketSystem::Instance()->RuntimeUrlBase();
    const std::string url = _History.at(position).starts_with('/') ? server + _History[position] : _History[position];
    _Request.reset();
    if (IsOwnPage(url))
        _Request = std::make_unique<engine::HttpRequest>(url, std::nullopt, engine::HttpHeaders(), TimeoutSeconds);
    else
        OnLoadComplete.Raise(false, "The page is not on the game's server.");
}

void PageViewer::OnFrame()
{
    if (engine::Input::IsBackKeyUp())
        OnKeyCode.Raise(BackKeyCode);
    if (!_Request || !_Request->IsDone())
        return;
    const std::unique_ptr<engine::HttpRequest> request = std::move(_Request);
    if (request->Error().empty())
        Present(PlainPage::FromHtml(request->Body()));
    OnLoadComplete.Raise(request->Error().empty(), request->Error());
}

void PageViewer::Present(const PlainPage& page)
{
    Heading->GetNode()->SetActive(!page.Heading.empty());
    Heading->SetText(page.Heading);
    Body->SetText(page.Text);
    for (const Ref<engine::Node>& link : std::exchange(_Links, {}))
        link->Destroy();
    for (const PlainPage::Link& link : page.Links)
    {
        const Ref<engine::Button> button = engine::Instantiate(LinkPattern, LinkPattern->GetNode()->Parent());
        button->GetNode()->SetActive(true);
        button->GetComponentInChildren<engine::Text>()->SetText(link.Label);
        button->OnClick.Add(this, [this, address = link.Address] { Load(address); });
        _Links.push_back(button->GetNode());
    }
    Scroll->SetVerticalNormalizedPosition(1.0f);
}
