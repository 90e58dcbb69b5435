#pragma once

#include "engine/ui/Graphic.h"

#include <map>
#include <memory>
#include <string>

namespace engine
{
struct TextLayout;

/// Where something sits within a rectangle.
enum class Alignment
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// The alignment as fractions of the spare room, from the lower left.
Vec2 AlignmentFactors(Alignment alignment);

/// A label. With RichText it understands nested <color=#rrggbb[aa]>, <color=name>, <size=n> and <b> tags.
class Text : public Graphic
{
public:
    std::string Value;
    int FontSize = 36;
    bool Bold = true;
    bool RichText = true;
    Alignment Align = Alignment::MiddleCenter;
    /// Breaks lines at the rectangle's width; otherwise they may overflow.
    bool Wrap = false;
    /// Draws a text that is too large for its rectangle smaller.
    bool ShrinkToFit = false;
    float LineSpacing = 1.0f;
    /// 0 for no outline.
    float OutlineWidth = 0.0f;
    engine::Color OutlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// Multiplies the colour at the foot of each letter, for a gradient.
    engine::Color FootTint{1.0f, 1.0f, 1.0f, 1.0f};
    /// Pieces of Value that are shown as other text, the way a special font would: "s" as a small "HITS".
    std::map<std::string, std::string> Ligatures;
    /// Draws a bar after the last letter.
    bool ShowCaret = false;

    Text();
    ~Text() override;

    void SetText(std::string text) { Value = std::move(text); }
    const std::string& GetText() const { return Value; }
    /// The text without its tags.
    std::string PlainText() const;

    /// The width of the longest line when nothing is wrapped.
    float PreferredWidth() override;
    /// The height of the lines at the rectangle's present width.
    float PreferredHeight() override;
    void Paint(Painter& painter, Vec2 min, Vec2 max) override;

private:
    struct Cache;

    const TextLayout& _Layout(Cache& cache, float wrapWidth) const;
    const TextLayout& _FittedLayout(Vec2 size, float& scale);

    std::unique_ptr<Cache> _Measured;
    std::unique_ptr<Cache> _Trial;
};
} // namespace engine
