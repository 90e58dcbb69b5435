#pragma once

#include "engine/render/Texture.h"

namespace engine
{
/// One drawn letter. Left and Top lead from the pen on the base line to the upper left corner of the pixels.
struct GlyphBitmap
{
    /// White with the coverage as alpha, unless IsColored.
    Bitmap Image;
    int Left = 0;
    int Top = 0;
    bool IsColored = false;
};

/// The interface's typeface, with colour emoji for the characters that it lacks.
class Font
{
public:
    /// Both in font sizes: the distance between base lines, and how far the base line lies below a line's middle.
    static constexpr float LineHeight = 1.3f;
    static constexpr float BaseLineDrop = 0.38f;

    /// How far the pen moves, in font sizes.
    static float Advance(char32_t character, bool bold);
    /// With an outline, only a band that far to both sides of the letter's edge; emoji then give nothing.
    static GlyphBitmap Rasterize(char32_t character, int size, bool bold, float outline = 0.0f);
    /// The emoji even where the typeface has a plain letter of its own; nothing when there is no such emoji.
    static GlyphBitmap RasterizeEmoji(char32_t character, int size);
};
} // namespace engine
