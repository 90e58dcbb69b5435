/*
 * Turns a character, size, weight and outline into a place in a shared texture page. FindGlyph
 * reduces the request to a key with a stepped size and outline and looks that key up. For a new
 * key it rasterizes the letter and has the atlas copy the pixels into its last page. Entries point
 * into the pages and neither is ever removed, so returned references stay valid as more letters
 * are added.
 */
#include "engine/ui/GlyphAtlas.h"

#include "engine/ui/Font.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <tuple>

namespace engine
{
namespace glyph_atlas
{
constexpr int PageSize = 2048;
// Two pixels, because the boxes of neighbours each reach one pixel into the gap and must not
// overlap.
constexpr int Margin = 2;
constexpr int RasterSizes[] = {24, 32, 42, 56, 76, 104, 144};
/// Outline widths are kept in half pixels.
constexpr float OutlineSteps = 2.0f;

/// Fills pages row by row.
class Atlas
{
public:
    AtlasGlyph Add(const GlyphBitmap& glyph, int size)
    {
        const Bitmap& image = glyph.Image;
        if (image.Width == 0 || image.Height == 0)
            return {};
        _MakeRoom(image.Width + Margin, image.Height + Margin);
        BitmapTexture& page = _Pages.back();
        for (int y = 0; y < image.Height; ++y)
            std::memcpy(page.Content.At(_Left, _Top + y), image.At(0, y), static_cast<size_t>(image.Width) * 4);
        page.MarkRows(_Top, image.Height);

        // One empty pixel all round lets the edge fade out when it is filtered.
        const auto boxAt = [&image](int left, int top, float unit) {
            const Vec2 min{static_cast<float>(left - 1), static_cast<float>(top - image.Height - 1)};
            const Vec2 extent{static_cast<float>(image.Width + 2), static_cast<float>(image.Height + 2)};
            return Box{min * unit, (min + extent) * unit};
        };
        const AtlasGlyph placed{&page, boxAt(glyph.Left, glyph.Top, 1.0f / static_cast<float>(size)),
                                boxAt(_Left, PageSize - _Top, 1.0f / PageSize), glyph.IsColored};
        _Left += image.Width + Margin;
        _RowHeight = std::max(_RowHeight, image.Height + Margin);
        return placed;
    }

private:
    void _MakeRoom(int width, int height)
    {
        // The row is checked before the page, since starting a new row can push the letter past
        // the bottom.
        if (_Left + width > PageSize)
            _StartRow(_Top + _RowHeight);
        if (_Pages.empty() || _Top + height > PageSize)
        {
            _Pages.emplace_back(PageSize, PageSize);
            _StartRow(Margin);
        }
    }

    void _StartRow(int top)
    {
        _Left = Margin;
        _Top = top;
        _RowHeight = 0;
    }

    // A deque, since adding a page must not move the ones that entries already point to.
    std::deque<BitmapTexture> _Pages;
    int _Left = Margin;
    int _Top = Margin;
    int _RowHeight = 0;
};

int RasterSize(float size)
{
    // Takes the smallest step that is not below the size, so 30 gives 32; sizes above 144 share
    // the last step.
    const auto found = std::ranges::find_if(RasterSizes, [size](int step) { return static_cast<float>(step) >= size; });
    return found == std::end(RasterSizes) ? *std::rbegin(RasterSizes) : *found;
}
} // namespace glyph_atlas

const AtlasGlyph& FindGlyph(char32_t character, float size, bool bold, float outline)
{
    using namespace glyph_atlas;
    // Never destroyed: at exit the graphics device that holds the pages is gone first.
    static Atlas& atlas = *new Atlas;
    static std::map<std::tuple<char32_t, int, bool, int>, AtlasGlyph> glyphs;

    const int rasterSize = RasterSize(size);
    // The outline scales with the letter before it is rounded: 1.5 at size 30 becomes 1.6 at
    // raster size 32, which is 3 half-pixel steps.
    const int outlineSteps = RoundToInt(outline * static_cast<float>(rasterSize) / size * OutlineSteps);
    const auto [entry, isNew] = glyphs.try_emplace({character, rasterSize, bold, outlineSteps});
    if (isNew)
    {
        const float rasterOutline = static_cast<float>(outlineSteps) / OutlineSteps;
        entry->second = atlas.Add(Font::Rasterize(character, rasterSize, bold, rasterOutline), rasterSize);
    }
    return entry->second;
}
} // namespace engine
