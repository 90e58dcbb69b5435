#pragma once

#include "engine/ui/Painter.h"

#include <optional>
#include <string>
#include <vector>

namespace engine
{
class TextAnimation;

/// Everything that decides where a text's letters go.
struct TextSource
{
    bool operator==(const TextSource&) const = default;

    std::string Value;
    float FontSize = 0.0f;
    bool Bold = true;
    bool RichText = true;
    float LineSpacing = 1.0f;
    /// 0 for no wrapping.
    float WrapWidth = 0.0f;
};

/// How laid-out letters are drawn.
struct TextLook
{
    Color Fill{1.0f, 1.0f, 1.0f, 1.0f};
    Color FootTint{1.0f, 1.0f, 1.0f, 1.0f};
    Color OutlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float OutlineWidth = 0.0f;
    /// As fractions of the spare room, from the lower left.
    Vec2 Align{0.5f, 0.5f};
    float Scale = 1.0f;
    bool ShowCaret = false;
    const TextAnimation* Animation = nullptr;
};

/// A text broken into lines of styled letters, by the Japanese rules on what may start and end a line.
struct TextLayout
{
    struct Letter
    {
        char32_t Character = 0;
        float Size = 0.0f;
        bool Bold = true;
        std::optional<Color> TagColor;
        float Advance = 0.0f;
    };

    struct Line
    {
        size_t Begin = 0;
        size_t End = 0;
        float Width = 0.0f;
        /// The size of its largest letter, and how far its middle lies below the text's top.
        float FontSize = 0.0f;
        float Middle = 0.0f;
    };

    TextLayout() = default;
    explicit TextLayout(const TextSource& source);

    std::string PlainText() const;
    void Paint(Painter& painter, const Box& box, const TextLook& look) const;

    std::vector<Letter> Letters;
    std::vector<Line> Lines;
    Vec2 Size{0.0f, 0.0f};
};
} // namespace engine
