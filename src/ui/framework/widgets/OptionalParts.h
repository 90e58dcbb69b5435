#pragma once

#include "core/Core.h"
#include "engine/ui/Widgets.h"

/// Setters for widgets that many layouts share, each of which binds only the parts that it shows: an unbound part is
/// skipped.
namespace parts
{
void Show(const Ref<engine::Node>& part, bool isShown);
void Show(const Ref<engine::Component>& part, bool isShown);
void SetText(const Ref<engine::Text>& part, std::string text);
/// The number in plain decimal digits, as most cards and counters write theirs.
void SetNumber(const Ref<engine::Text>& part, int64_t number);
/// The number with its thousands grouped ("{0:#,0}"), as the header writes gold and sapphires.
void SetFigure(const Ref<engine::Text>& part, int64_t number);
void SetColor(const Ref<engine::Graphic>& part, engine::Color color);
void SetWidth(const Ref<engine::UiRect>& part, float width);

/// The sprite is only looked up for a bound part.
template <class Lookup>
void SetSprite(const Ref<engine::Image>& part, Lookup lookUp)
{
    if (part)
        part->Sprite = lookUp();
}

template <class... Parts>
void Hide(const Parts&... all)
{
    (Show(all, false), ...);
}

template <class... Texts>
void SetAll(const std::string& text, const Texts&... all)
{
    (SetText(all, text), ...);
}

/// Shows the first `count` entries, as of stars or pips, and hides the rest.
template <class T>
void ShowFirst(const std::vector<Ref<T>>& list, int count)
{
    for (int i = 0; i < std::ssize(list); ++i)
        Show(list[i], i < count);
}

/// Shows one entry and hides the rest; an index outside the list hides them all.
template <class T>
void ShowOnly(const std::vector<Ref<T>>& list, int index)
{
    for (int i = 0; i < std::ssize(list); ++i)
        Show(list[i], i == index);
}
} // namespace parts
