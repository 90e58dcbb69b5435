#include "app/kits/PlainPage.h"

#include "engine/platform/Strings.h"

#include <algorithm>
#include <optional>

namespace plain_page
{

constexpr std::string_view BlockTags[] = {"/p", "/h1", "/h2", "/h3", "/ul", "/ol", "/div"};
constexpr std::string_view LineTags[] = {"br", "br/", "/li", "/tr"};
constexpr std::string_view HiddenTags[] = {"head", "script", "style"};

std::string Unescape(std::string text)
{
    constexpr std::pair<const char*, const char*> Entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&nbsp;", " "}, {"&amp;", "&"}};
    for (const auto& [entity, character] : Entities)
        text = engine::ReplaceAll(text, entity, character);
    return text;
}

std::string AddressOf(std::string_view tag)
{
    constexpr std::string_view Attribute = "href=\"";
    const size_t start = tag.find(Attribute);
    if (start == std::string_view::npos)
        return {};
    tag.remove_prefix(start + Attribute.size());
    return Unescape(std::string(tag.substr(0, tag.find('"'))));
}

/// Takes the text up to the mark, and the mark, off the front.
std::string_view TakeUntil(std::string_view& rest, char mark)
{
    const std::string_view taken = rest.substr(0, rest.find(mark));
    rest.remove_prefix(std::min(rest.size(), taken.size() + 1));
    return taken;
}

} // namespace plain_page

PlainPage PlainPage::FromHtml(std::string_view html)
{
    using namespace plain_page;
    PlainPage page;
    std::string awaitedEndTag;
    bool isInLink = false;
    while (!html.empty())
    {
        const std::string text = Unescape(engine::Trim(TakeUntil(html, '<')));
        const std::string_view tag = TakeUntil(html, '>');
        const std::string name = engine::ToLower(tag.substr(0, tag.find(' ')));
        if (!awaitedEndTag.empty())
        {
            if (name == awaitedEndTag)
                awaitedEndTag.clear();
            continue;
        }

        (isInLink ? page.Links.back().Label : page.Text) += text;
        if (name == "a")
            page.Links.push_back({{}, AddressOf(tag)});
        isInLink = name == "a" || (isInLink && name != "/a");
        if (name == "/h1" && page.Heading.empty() && !engine::Contains(page.Text, "\n"))
            page.Heading = std::exchange(page.Text, {});
        else if (name == "li")
            page.Text += "・";
        else if (std::ranges::count(LineTags, name) > 0)
            page.Text += "\n";
        else if (std::ranges::count(BlockTags, name) > 0)
            page.Text = engine::Trim(page.Text) + "\n\n";
        else if (std::ranges::count(HiddenTags, name) > 0)
            awaitedEndTag = "/" + name;
    }
    page.Text = engine::Trim(page.Text);
    return page;
}
