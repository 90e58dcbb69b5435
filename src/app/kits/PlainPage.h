#pragma once

#include <string>
#include <string_view>
#include <vector>

/// What is left of an HTML page for a viewer that shows only text: its paragraphs, and its links as a list.
struct PlainPage
{
    struct Link
    {
        std::string Label;
        std::string Address;
    };

    /// The first-level heading that the page opens with, if any.
    std::string Heading;
    std::string Text;
    std::vector<Link> Links;

    static PlainPage FromHtml(std::string_view html);
};
