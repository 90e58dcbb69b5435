/*
 * Keeps laid-out text in step with its fields by comparing them, without change notices. Measuring
 * and painting calls build a TextSource, and _Layout lays the text out anew only if that source
 * differs from the one in the cache. _Measured holds the layout for the present Wrap setting, and
 * _Trial takes the passing ones at other widths.
 */
#include "engine/ui/Text.h"

#include "engine/object/Reflect.h"
#include "engine/platform/Strings.h"
#include "engine/ui/TextAnimation.h"
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine
{
/// A layout with what it was made from; comparing the two is how a changed field is noticed.
struct Text::Cache
{
    std::optional<TextSource> Source;
    TextLayout Layout;
};

Vec2 AlignmentFactors(Alignment alignment)
{
    constexpr int Columns = 3;
    // The enum runs row by row from the upper left: MiddleRight is 5, so column 2 and row 1 give
    // {1.0, 0.5}.
    const int column = static_cast<int>(alignment) % Columns;
    const int row = static_cast<int>(alignment) / Columns;
    return {static_cast<float>(column) / 2.0f, 1.0f - static_cast<float>(row) / 2.0f};
}

Text::Text() : _Measured(std::make_unique<Cache>()), _Trial(std::make_unique<Cache>()) {}

Text::~Text() = default;

const TextLayout& Text::_Layout(Cache& cache, float wrapWidth) const
{
    TextSource source{Value, static_cast<float>(FontSize), Bold, RichText, LineSpacing, wrapWidth};
    // Pieces are replaced in key order, each in the result of the one before.
    for (const auto& [piece, shown] : Ligatures)
        source.Value = ReplaceAll(source.Value, piece, shown);
    if (cache.Source != source)
    {
        cache.Layout = TextLayout(source);
        cache.Source = std::move(source);
    }
    return cache.Layout;
}

const TextLayout& Text::_FittedLayout(Vec2 size, float& scale)
{
    constexpr float ShrinkStep = 0.94f;
    constexpr float MinScale = 0.4f;

    scale = 1.0f;
    const TextLayout* layout = &_Layout(*_Measured, Wrap ? size.x : 0.0f);
    if (!ShrinkToFit)
        return *layout;
    // One line may be as tall as it likes: rectangles are often tighter than the line's leading.
    const auto fits = [&] {
        return layout->Size.x * scale <= size.x + 1.0f &&
               (layout->Lines.size() == 1 || layout->Size.y * scale <= size.y + 1.0f);
    };
    // Takes fifteen steps at most: 0.94 to the 15th is about 0.395, the first scale not above
    // MinScale.
    while (!fits() && scale > MinScale)
    {
        scale *= ShrinkStep;
        // Layouts are unscaled, so a smaller scale lets lines be longer: at 0.94, a width of 188
        // wraps at 200.
        if (Wrap)
            layout = &_Layout(*_Trial, size.x / scale);
    }
    return *layout;
}

std::string Text::PlainText() const
{
    return _Layout(*_Trial, 0.0f).PlainText();
}

float Text::PreferredWidth()
{
    // With Wrap on, _Measured holds the wrapped layout, which an unwrapped one would push out.
    return _Layout(Wrap ? *_Trial : *_Measured, 0.0f).Size.x;
}

float Text::PreferredHeight()
{
    return _Layout(*_Measured, Wrap ? GetRect()->Width() : 0.0f).Size.y;
}

void Text::Paint(Painter& painter, Vec2 min, Vec2 max)
{
    TextLook look{Color, FootTint, OutlineColor, OutlineWidth, AlignmentFactors(Align)};
    look.ShowCaret = ShowCaret;
    if (const Ref<TextAnimation> animation = GetComponent<TextAnimation>(); animation && animation->IsEnabled())
        look.Animation = animation.Get();
    // Sets look.Scale too, so it must come before the drawing.
    const TextLayout& layout = _FittedLayout(max - min, look.Scale);
    layout.Paint(painter, {min, max}, look);
}
} // namespace engine

REFLECT_ENUM(engine::Alignment, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
             LowerCenter, LowerRight);
REFLECT(engine::Text, engine::Graphic,
        FIELDS(Value, FontSize, Bold, RichText, Align, Wrap, ShrinkToFit, LineSpacing, OutlineWidth, OutlineColor,
               FootTint, Ligatures),
        METHODS(SetText));
