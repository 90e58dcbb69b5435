/*
 * Rasterizes a picture from its list of layers. Paint gives each layer a LayerBrush, which finds
 * the area the layer can reach and blends it pixel by pixel over the result of the layers before
 * it. Colours stay premultiplied floats until the end, when Store converts them to bytes with
 * straight alpha. Picture space has its origin in the middle and y pointing up, while bitmap rows
 * run down.
 */
#include "engine/ui/Picture.h"

#include "engine/object/Reflect.h"
#include "engine/ui/PictureShape.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace picture
{
/// A colour with its alpha multiplied in.
struct Paint
{
    float Red = 0.0f;
    float Green = 0.0f;
    float Blue = 0.0f;
    float Alpha = 0.0f;

    static Paint Of(const Color& color, float coverage)
    {
        // Coverage acts as extra transparency: red with an alpha of 0.5 on a half covered pixel
        // becomes red 0.25 and alpha 0.25.
        const float alpha = color.a * coverage;
        return {color.r * alpha, color.g * alpha, color.b * alpha, alpha};
    }

    Paint Mixed(float ownShare, const Paint& other, float otherShare) const
    {
        return {Red * ownShare + other.Red * otherShare, Green * ownShare + other.Green * otherShare,
                Blue * ownShare + other.Blue * otherShare, Alpha * ownShare + other.Alpha * otherShare};
    }
};

/// Paints one layer pixel by pixel.
class LayerBrush
{
public:
    // The brush keeps a reference, so the layer must outlive it. An edge is never narrower than
    // one bitmap pixel, which smooths it even without blur: a resolution of 2 gives 0.5 units.
    LayerBrush(const PictureLayer& layer, float resolution)
        : _Layer(layer), _Shape(layer, resolution), _EdgeWidth(std::max(layer.Blur, 1.0f / resolution)),
          _Cos(std::cos(layer.Angle * DegToRad)), _Sin(std::sin(layer.Angle * DegToRad))
    {
    }

    /// The part of the picture that the layer can touch.
    Box Reach() const
    {
        const Box& bounds = _Shape.Bounds();
        // Letters may stand a little outside their line.
        const float margin = _Layer.Outline + _EdgeWidth + (_Layer.Text.empty() ? 0.0f : bounds.Size().y * 0.2f);
        const Vec2 half = bounds.Size() * 0.5f + Vec2{margin, margin};
        const Vec2 middle = bounds.Center();
        // The shape's bounds need not be centred on its origin, so their middle is turned along
        // with the layer.
        const Vec2 center = _Layer.Center + Vec2{middle.x * _Cos - middle.y * _Sin, middle.x * _Sin + middle.y * _Cos};
        // The half size of the upright box round the turned one: (10, 5) at 90 degrees gives (5,
        // 10).
        const Vec2 turned{half.x * std::abs(_Cos) + half.y * std::abs(_Sin),
                          half.x * std::abs(_Sin) + half.y * std::abs(_Cos)};
        return {center - turned, center + turned};
    }

    void PaintAt(float pictureX, float pictureY, Paint& below) const
    {
        const float offsetX = pictureX - _Layer.Center.x;
        const float offsetY = pictureY - _Layer.Center.y;
        // Turns the point back by the layer's angle, so that the shape itself can be measured
        // unturned.
        const float x = offsetX * _Cos + offsetY * _Sin;
        const float y = offsetY * _Cos - offsetX * _Sin;
        float distance = _Shape.Distance(x, y);
        if (_Layer.Stroke > 0.0f)
            distance = std::max(distance, -distance - _Layer.Stroke);
        // Distances are negative inside. A stroke keeps a band inwards from the edge: with a width
        // of 4, a distance of -1 stays -1, but -6 becomes 2 and falls outside.
        const float outer = _Coverage(distance - _Layer.Outline);
        if (outer <= 0.0f)
            return;

        const float inner = _Coverage(distance);
        const Paint fill = Paint::Of(_FillAt(x, y) * _Shape.OwnColor(x, y), inner);
        // The outline gets what the grown shape covers beyond the shape itself, so the two
        // coverages add up to the outer one.
        const Paint paint = fill.Mixed(1.0f, Paint::Of(_Layer.OutlineColor, outer - inner), 1.0f);
        const float share = _Layer.Blend == PictureLayer::BlendType::Over     ? 1.0f
                            : _Layer.Blend == PictureLayer::BlendType::Inside ? below.Alpha
                                                                              : 0.0f;
        // Over adds the whole paint. Inside scales it by the alpha below, which leaves that alpha
        // unchanged, and Erase adds nothing and just removes.
        below = below.Mixed(1.0f - paint.Alpha, paint, share);
    }

private:
    float _Coverage(float distance) const
    {
        // Falls from 1 to 0 across the edge width and is 0.5 on the edge itself; with a width of
        // 1, a distance of 0.25 gives 0.25. Blur eases both ends of the slope.
        const float t = Clamp01(0.5f - distance / _EdgeWidth);
        return _Layer.Blur > 0.0f ? t * t * (3.0f - 2.0f * t) : t;
    }

    Color _FillAt(float x, float y) const
    {
        if (_Layer.Gradient == PictureLayer::GradientType::None)
            return _Layer.Fill;
        const Box& bounds = _Shape.Bounds();
        const float across = (x - bounds.Min.x) / (bounds.Max.x - bounds.Min.x);
        const float down = (bounds.Max.y - y) / (bounds.Max.y - bounds.Min.y);
        // Doubled so that the end colour is reached at the middle of a side, where the distance is
        // 0.5.
        if (_Layer.Gradient == PictureLayer::GradientType::Radial)
            return Lerp(_Layer.Fill, _Layer.FillEnd, 2.0f * std::hypot(across - 0.5f, down - 0.5f));
        return Lerp(_Layer.Fill, _Layer.FillEnd,
                    _Layer.Gradient == PictureLayer::GradientType::Vertical ? down : across);
    }

    const PictureLayer& _Layer;
    PictureShape _Shape;
    float _EdgeWidth;
    float _Cos;
    float _Sin;
};

void Store(const Paint& paint, uint8_t* pixel)
{
    const auto toByte = [](float value) { return static_cast<uint8_t>(Clamp01(value) * 255.0f + 0.5f); };
    // A pixel without alpha has no colour to recover, and dividing by it would fail, so its bytes
    // are left alone.
    if (paint.Alpha <= 0.0f)
        return;
    pixel[0] = toByte(paint.Red / paint.Alpha);
    pixel[1] = toByte(paint.Green / paint.Alpha);
    pixel[2] = toByte(paint.Blue / paint.Alpha);
    pixel[3] = toByte(paint.Alpha);
}
} // namespace picture

Bitmap Picture::Paint() const
{
    const Vec2 size{static_cast<float>(Width), static_cast<float>(Height)};
    Bitmap bitmap(std::max(RoundToInt(size.x * Resolution), 1), std::max(RoundToInt(size.y * Resolution), 1));
    // Taken from the rounded bitmap size, so that the picture fills the bitmap exactly even when
    // the resolution does not divide evenly.
    const Vec2 pixelSize{size.x / static_cast<float>(bitmap.Width), size.y / static_cast<float>(bitmap.Height)};
    const auto columnAt = [&](float x) {
        return std::clamp(ToInt((x + size.x / 2.0f) / pixelSize.x), 0, bitmap.Width - 1);
    };
    const auto rowAt = [&](float y) {
        return std::clamp(ToInt((size.y / 2.0f - y) / pixelSize.y), 0, bitmap.Height - 1);
    };

    // Starts out fully transparent and holds one entry for every four bytes of the bitmap.
    std::vector<picture::Paint> paints(bitmap.Pixels.size() / 4);
    for (const PictureLayer& layer : Layers)
    {
        const picture::LayerBrush brush(layer, Resolution);
        const Box reach = brush.Reach();
        const int firstColumn = columnAt(reach.Min.x);
        const int lastColumn = columnAt(reach.Max.x);
        // Rows count down from the top, so the upper end of the reach gives the first row. Both
        // ends are clamped, which keeps a layer that sticks out within the bitmap.
        for (int row = rowAt(reach.Max.y); row <= rowAt(reach.Min.y); ++row)
        {
            const float y = size.y / 2.0f - (static_cast<float>(row) + 0.5f) * pixelSize.y;
            picture::Paint* line = &paints[row * bitmap.Width];
            // The half steps sample the middle of each pixel.
            for (int column = firstColumn; column <= lastColumn; ++column)
                brush.PaintAt((static_cast<float>(column) + 0.5f) * pixelSize.x - size.x / 2.0f, y, line[column]);
        }
    }
    for (size_t i = 0; i < paints.size(); ++i)
        picture::Store(paints[i], &bitmap.Pixels[i * 4]);
    return bitmap;
}
} // namespace engine

REFLECT_ENUM(engine::PictureLayer::ShapeType, Box, Ellipse, Polygon, Line, Text, Emoji);
REFLECT_ENUM(engine::PictureLayer::GradientType, None, Vertical, Horizontal, Radial);
REFLECT_ENUM(engine::PictureLayer::BlendType, Over, Inside, Erase);
REFLECT(engine::PictureLayer, void,
        FIELDS(Shape, Center, Size, Angle, Radius, Points, Text, Stroke, Blur, Fill, FillEnd, Gradient, Silhouette,
               Outline, OutlineColor, Blend, FlushLeft));
REFLECT(engine::Picture, engine::Texture, FIELDS(Layers, Resolution));
