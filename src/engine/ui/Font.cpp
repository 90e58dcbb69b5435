/*
 * Measures and draws single characters with FreeType, falling back to colour emoji where the bold
 * typeface has no glyph. GetFaces opens the fonts on first use and shares them with all functions
 * here. Plain letters are drawn from their outlines at the wanted size, while emoji are loaded as
 * ready-made colour bitmaps and scaled. Measuring and drawing choose between the two by the same
 * test, so the advance fits the picture.
 */
#include "engine/ui/Font.h"

#include "engine/object/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine
{
namespace font
{
constexpr const char* RegularPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* BoldPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr const char* EmojiPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr float SubpixelsPerPixel = 64.0f;
constexpr float EmojiAdvance = 1.2f;
constexpr char32_t VariationSelector = 0xFE0F;

/// The open font files, for the whole run.
struct Faces
{
    Faces()
    {
        FT_Init_FreeType(&Library);
        FT_Stroker_New(Library, &Stroker);
        Regular = Open(RegularPath);
        Bold = Open(BoldPath);
        Emoji = Open(EmojiPath);
        // Picks the first of the font's fixed bitmap sizes; RasterizeEmoji scales from there to
        // the wanted size.
        if (Emoji)
            FT_Select_Size(Emoji, 0);
    }

    ~Faces()
    {
        // The stroker belongs to the library and must go first. Closing the library also closes
        // the faces.
        FT_Stroker_Done(Stroker);
        FT_Done_FreeType(Library);
    }

    FT_Face Open(const char* path) const
    {
        FT_Face face = nullptr;
        // A font that fails to open stays null after the log entry, and the functions that draw or
        // measure then give an empty result.
        if (FT_New_Face(Library, path, 0, &face) != 0)
            Log::Error("The font {} cannot be opened.", path);
        return face;
    }

    FT_Face Text(bool bold) const { return bold ? Bold : Regular; }

    bool NeedsEmoji(char32_t character) const
    {
        // Bold is asked for both weights, so a character does not switch between letter and emoji
        // with the weight.
        return Emoji && FT_Get_Char_Index(Bold, character) == 0 && FT_Get_Char_Index(Emoji, character) != 0;
    }

    FT_Library Library = nullptr;
    FT_Stroker Stroker = nullptr;
    FT_Face Regular = nullptr;
    FT_Face Bold = nullptr;
    FT_Face Emoji = nullptr;
};

const Faces& GetFaces()
{
    static const Faces faces;
    return faces;
}

float MeasureAdvance(char32_t character, bool bold)
{
    const FT_Face face = GetFaces().Text(bold);
    // The variation selector only modifies the character before it and takes no room of its own.
    if (!face || character == VariationSelector)
        return 0.0f;
    if (GetFaces().NeedsEmoji(character))
        return EmojiAdvance;
    FT_Fixed advance = 0;
    // Without scaling, the advance comes in font units: 500 units in a font with 1000 per em give
    // 0.5 font sizes, whatever pixel size the face is set to.
    FT_Get_Advance(face, FT_Get_Char_Index(face, character), FT_LOAD_NO_SCALE, &advance);
    return static_cast<float>(advance) / static_cast<float>(face->units_per_EM);
}

Bitmap FromCoverage(const FT_Bitmap& source)
{
    Bitmap image(static_cast<int>(source.width), static_cast<int>(source.rows));
    std::ranges::fill(image.Pixels, uint8_t{255});
    for (int y = 0; y < image.Height; ++y)
    {
        // Rows are reached through the pitch, since they may be longer in memory than the width.
        for (int x = 0; x < image.Width; ++x)
            image.At(x, y)[3] = source.buffer[y * source.pitch + x];
    }
    return image;
}

/// Adds a bilinear sample of premultiplied blue, green, red and alpha to `sum`.
void AddSample(const FT_Bitmap& source, float x, float y, float (&sum)[4])
{
    const int left = static_cast<int>(std::floor(x));
    const int top = static_cast<int>(std::floor(y));
    // The bounds leave out rows and columns beyond the edge, which thus count as transparent and
    // soften the border.
    for (int row = std::max(top, 0); row <= std::min(top + 1, static_cast<int>(source.rows) - 1); ++row)
    {
        for (int column = std::max(left, 0); column <= std::min(left + 1, static_cast<int>(source.width) - 1); ++column)
        {
            // At x = 2.25, column 2 weighs 0.75 and column 3 weighs 0.25; the same goes for the
            // rows, and the two weights are multiplied.
            const float weight =
                (1.0f - std::abs(x - static_cast<float>(column))) * (1.0f - std::abs(y - static_cast<float>(row)));
            for (int channel = 0; channel < 4; ++channel)
                sum[channel] += weight * source.buffer[row * source.pitch + column * 4 + channel];
        }
    }
}

Bitmap FromColor(const FT_Bitmap& source, float scale)
{
    Bitmap image(ToInt(std::ceil(static_cast<float>(source.width) * scale)),
                 ToInt(std::ceil(static_cast<float>(source.rows) * scale)));
    // Enough samples on each axis that no source pixel is skipped when shrinking: a scale of 0.25
    // takes 4, hence 16 for each pixel.
    const int taps = ToInt(std::ceil(1.0f / scale));
    const auto sourceAt = [scale, taps](int pixel, int tap) {
        // Spreads the taps evenly over the target pixel and maps them to source pixel centres. At
        // a scale of 0.25, the taps of pixel 0 land on 0, 1, 2 and 3.
        return (static_cast<float>(pixel) + (static_cast<float>(tap) + 0.5f) / static_cast<float>(taps)) / scale - 0.5f;
    };
    for (int y = 0; y < image.Height; ++y)
    {
        for (int x = 0; x < image.Width; ++x)
        {
            float sum[4] = {};
            for (int tap = 0; tap < taps * taps; ++tap)
                AddSample(source, sourceAt(x, tap % taps), sourceAt(y, tap / taps), sum);
            uint8_t* pixel = image.At(x, y);
            // Dividing by alpha undoes the premultiplication, and 2 - channel turns blue, green,
            // red into red, green, blue. Without any alpha there is nothing to divide by.
            for (int channel = 0; channel < 3 && sum[3] > 0.0f; ++channel)
                pixel[channel] = static_cast<uint8_t>(255.0f * Clamp01(sum[2 - channel] / sum[3]));
            // Alpha is the average over all taps, with 0.5 added so that the cast rounds.
            pixel[3] = static_cast<uint8_t>(std::min(sum[3] / static_cast<float>(taps * taps) + 0.5f, 255.0f));
        }
    }
    return image;
}
} // namespace font

float Font::Advance(char32_t character, bool bold)
{
    // One map for each weight. A result of 0 is remembered too, so each character is measured only
    // once.
    static std::unordered_map<char32_t, float> known[2];
    const auto [entry, isNew] = known[bold].try_emplace(character);
    if (isNew)
        entry->second = font::MeasureAdvance(character, bold);
    return entry->second;
}

GlyphBitmap Font::Rasterize(char32_t character, int size, bool bold, float outline)
{
    const font::Faces& faces = font::GetFaces();
    const FT_Face face = faces.Text(bold);
    if (!face || size <= 0 || character == font::VariationSelector)
        return {};
    if (faces.NeedsEmoji(character))
        return outline > 0.0f ? GlyphBitmap{} : RasterizeEmoji(character, size);

    FT_Glyph glyph = nullptr;
    FT_Set_Pixel_Sizes(face, 0, size);
    // Hinting and embedded bitmaps are turned off, because the stroker needs an outline to work
    // on.
    if (FT_Load_Char(face, character, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) || FT_Get_Glyph(face->glyph, &glyph))
        return {};
    if (outline > 0.0f)
    {
        // The stroker takes its radius in 64ths of a pixel, so an outline of 1.5 becomes 96.
        FT_Stroker_Set(faces.Stroker, RoundToInt(outline * font::SubpixelsPerPixel), FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
        // Passing true frees the plain glyph and puts the stroked one in its place.
        FT_Glyph_Stroke(&glyph, faces.Stroker, true);
    }
    GlyphBitmap result;
    // On success the glyph is replaced by a bitmap glyph, which makes the cast below valid. On
    // failure the old one remains, so FT_Done_Glyph has exactly one glyph to free either way.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true) == 0)
    {
        const auto rendered = reinterpret_cast<FT_BitmapGlyph>(glyph);
        result = {font::FromCoverage(rendered->bitmap), rendered->left, rendered->top};
    }
    FT_Done_Glyph(glyph);
    return result;
}

GlyphBitmap Font::RasterizeEmoji(char32_t character, int size)
{
    const FT_Face face = font::GetFaces().Emoji;
    // Only a colour bitmap is accepted, since FromColor reads four bytes for each pixel.
    if (!face || FT_Load_Char(face, character, FT_LOAD_COLOR) || face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA)
        return {};
    const FT_GlyphSlot slot = face->glyph;
    // Makes the picture as wide as the advance: at size 20 it should be 24 pixels, so a bitmap 96
    // wide is scaled by 0.25. The top is scaled alike to keep its place above the base line.
    const float scale = static_cast<float>(size) * font::EmojiAdvance / static_cast<float>(slot->bitmap.width);
    return {font::FromColor(slot->bitmap, scale), 0, RoundToInt(static_cast<float>(slot->bitmap_top) * scale), true};
}
} // namespace engine
