#include "engine/ui/PictureShape.h"

#include "engine/platform/Strings.h"
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace picture_shape
{
constexpr float Far = 1e6f;
/// An emoji's pixels span this many font sizes.
constexpr float EmojiExtent = 1.13f;

void Stamp(Bitmap& target, const Bitmap& glyph, int left, int top)
{
    for (int y = std::max(0, -top); y < std::min(glyph.Height, target.Height - top); ++y)
    {
        for (int x = std::max(0, -left); x < std::min(glyph.Width, target.Width - left); ++x)
        {
            uint8_t* pixel = target.At(left + x, top + y);
            if (glyph.At(x, y)[3] > pixel[3])
                std::copy_n(glyph.At(x, y), 4, pixel);
        }
    }
}

/// Spreads the distances over the grid in two sweeps; knight's moves keep thick outlines round.
void Spread(std::vector<float>& distances, int width, int height)
{
    struct Step
    {
        int X;
        int Y;
        float Length;
    };
    constexpr float Diagonal = 1.41421f;
    constexpr float Knight = 2.23607f;
    constexpr Step Steps[] = {{-1, 0, 1.0f},    {0, -1, 1.0f},   {-1, -1, Diagonal}, {1, -1, Diagonal},
                              {-2, -1, Knight}, {2, -1, Knight}, {-1, -2, Knight},   {1, -2, Knight}};
    for (int sweep = 0; sweep < 2; ++sweep)
    {
        float* cell = distances.data();
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x, ++cell)
            {
                for (const Step& step : Steps)
                {
                    if (x + step.X < 0 || x + step.X >= width || y + step.Y < 0)
                        continue;
                    const float via = cell[step.Y * width + step.X] + step.Length;
                    *cell = via < *cell ? via : *cell;
                }
            }
        }
        std::ranges::reverse(distances);
    }
}
} // namespace picture_shape

PictureShape::PictureShape(const PictureLayer& layer, float resolution)
    : _Layer(layer), _Bounds{layer.Size * -0.5f, layer.Size * 0.5f}
{
    using Shape = PictureLayer::ShapeType;
    if (layer.Shape == Shape::Text || layer.Shape == Shape::Emoji)
    {
        _DrawLetters(resolution);
        _MeasureLetterDistances();
    }
    else if (!layer.Points.empty())
    {
        const auto [left, right] = std::ranges::minmax(layer.Points, {}, &Vec2::x);
        const auto [bottom, top] = std::ranges::minmax(layer.Points, {}, &Vec2::y);
        _Bounds = {{left.x - layer.Radius, bottom.y - layer.Radius}, {right.x + layer.Radius, top.y + layer.Radius}};
    }
}

void PictureShape::_DrawLetters(float resolution)
{
    using namespace picture_shape;
    const std::u32string text = utf8::Decode(_Layer.Text);
    const bool isEmoji = _Layer.Shape == PictureLayer::ShapeType::Emoji && !text.empty();
    float advance = 0.0f;
    for (const char32_t character : text)
        advance += Font::Advance(character, true);

    float size = _Layer.Size.y;
    if (!isEmoji && _Layer.Size.x > 0.0f && advance * size > _Layer.Size.x)
        size = _Layer.Size.x / advance;
    const Vec2 extent{isEmoji ? size : advance * size, size};
    if (!isEmoji && _Layer.FlushLeft && _Layer.Size.x > extent.x)
        _LetterShift = (_Layer.Size.x - extent.x) * 0.5f;
    _Bounds = {extent * -0.5f - Vec2{_LetterShift, 0.0f}, extent * 0.5f - Vec2{_LetterShift, 0.0f}};
    _PixelsPerUnit = resolution;

    const float margin = _Layer.Outline + _Layer.Blur + size * 0.2f + 2.0f / resolution;
    _Letters = Bitmap(ToInt((extent.x + 2.0f * margin) * resolution), ToInt((extent.y + 2.0f * margin) * resolution));
    if (isEmoji)
    {
        const Bitmap emoji = Font::RasterizeEmoji(text[0], RoundToInt(size * resolution / EmojiExtent)).Image;
        Stamp(_Letters, emoji, (_Letters.Width - emoji.Width) / 2, (_Letters.Height - emoji.Height) / 2);
        return;
    }
    const int baseLine = _Letters.Height / 2 + RoundToInt(Font::BaseLineDrop * size * resolution);
    float pen = margin;
    for (const char32_t character : text)
    {
        const GlyphBitmap glyph = Font::Rasterize(character, RoundToInt(size * resolution), true);
        Stamp(_Letters, glyph.Image, RoundToInt(pen * resolution) + glyph.Left, baseLine - glyph.Top);
        pen += Font::Advance(character, true) * size;
    }
}

void PictureShape::_MeasureLetterDistances()
{
    _LetterDistances.resize(_Letters.Pixels.size() / 4);
    for (size_t i = 0; i < _LetterDistances.size(); ++i)
    {
        const float coverage = _Letters.Pixels[i * 4 + 3] / 255.0f;
        _LetterDistances[i] = coverage > 0.0f ? 0.5f - coverage : picture_shape::Far;
    }
    picture_shape::Spread(_LetterDistances, _Letters.Width, _Letters.Height);
}

float PictureShape::Distance(float x, float y) const
{
    switch (_Layer.Shape)
    {
    case PictureLayer::ShapeType::Box: return _BoxDistance(x, y);
    case PictureLayer::ShapeType::Ellipse: return _EllipseDistance(x, y);
    case PictureLayer::ShapeType::Polygon: return _PathDistance(x, y, true) - _Layer.Radius;
    case PictureLayer::ShapeType::Line: return _PathDistance(x, y, false) - _Layer.Radius;
    default: return _LetterDistance(x, y);
    }
}

float PictureShape::_BoxDistance(float x, float y) const
{
    const float radius = std::min({_Layer.Radius, _Bounds.Max.x, _Bounds.Max.y});
    const float beyondX = std::abs(x) - _Bounds.Max.x + radius;
    const float beyondY = std::abs(y) - _Bounds.Max.y + radius;
    if (beyondX > 0.0f && beyondY > 0.0f)
        return std::hypot(beyondX, beyondY) - radius;
    return std::max(beyondX, beyondY) - radius;
}

float PictureShape::_EllipseDistance(float x, float y) const
{
    // The level of the ellipse's equation over its slope: exact for a circle, close enough near any other rim.
    const float unitX = x / _Bounds.Max.x;
    const float unitY = y / _Bounds.Max.y;
    const float level = std::hypot(unitX, unitY);
    const float slope = std::hypot(unitX / _Bounds.Max.x, unitY / _Bounds.Max.y);
    return slope > 0.0f ? level * (level - 1.0f) / slope : -std::min(_Bounds.Max.x, _Bounds.Max.y);
}

float PictureShape::_PathDistance(float x, float y, bool isClosed) const
{
    const Vec2* points = _Layer.Points.data();
    const size_t count = _Layer.Points.size();
    float nearest = picture_shape::Far;
    bool isInside = false;
    for (size_t i = isClosed ? 0 : 1; i < count; ++i)
    {
        const Vec2& from = points[i == 0 ? count - 1 : i - 1];
        const float edgeX = points[i].x - from.x;
        const float edgeY = points[i].y - from.y;
        const float offsetX = x - from.x;
        const float offsetY = y - from.y;
        const float lengthSquared = edgeX * edgeX + edgeY * edgeY;
        const float along = lengthSquared > 0.0f ? Clamp01((offsetX * edgeX + offsetY * edgeY) / lengthSquared) : 0.0f;
        const float awayX = offsetX - edgeX * along;
        const float awayY = offsetY - edgeY * along;
        nearest = std::min(nearest, awayX * awayX + awayY * awayY);
        if (isClosed && (from.y > y) != (points[i].y > y) && offsetX < edgeX * offsetY / edgeY)
            isInside = !isInside;
    }
    return isInside ? -std::sqrt(nearest) : std::sqrt(nearest);
}

Vec2 PictureShape::_ToLetterPixel(float x, float y) const
{
    return {(x + _LetterShift) * _PixelsPerUnit + static_cast<float>(_Letters.Width - 1) / 2.0f,
            static_cast<float>(_Letters.Height - 1) / 2.0f - y * _PixelsPerUnit};
}

float PictureShape::_LetterDistance(float x, float y) const
{
    const Vec2 pixel = _ToLetterPixel(x, y);
    const int column = static_cast<int>(pixel.x);
    const int row = static_cast<int>(pixel.y);
    if (pixel.x < 0.0f || pixel.y < 0.0f || column + 1 >= _Letters.Width || row + 1 >= _Letters.Height)
        return picture_shape::Far;
    const float* upper = &_LetterDistances[row * _Letters.Width + column];
    const float* lower = upper + _Letters.Width;
    const float across = pixel.x - static_cast<float>(column);
    const float down = pixel.y - static_cast<float>(row);
    return Lerp(Lerp(upper[0], upper[1], across), Lerp(lower[0], lower[1], across), down) / _PixelsPerUnit;
}

Color PictureShape::OwnColor(float x, float y) const
{
    if (_Layer.Shape != PictureLayer::ShapeType::Emoji || _Layer.Silhouette)
        return {1.0f, 1.0f, 1.0f, 1.0f};
    const Vec2 at = _ToLetterPixel(x, y);
    const uint8_t* pixel = _Letters.At(std::clamp(RoundToInt(at.x), 0, _Letters.Width - 1),
                                       std::clamp(RoundToInt(at.y), 0, _Letters.Height - 1));
    return {pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] > 0 ? 1.0f : 0.0f};
}
} // namespace engine
