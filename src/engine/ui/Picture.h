#pragma once

#include "engine/render/Texture.h"

#include <optional>

namespace engine
{
/// One shape of a Picture. Lengths are the picture's units, from its middle, with Y up.
struct PictureLayer
{
    enum class ShapeType
    {
        Box,
        Ellipse,
        /// Through Points, grown by Radius.
        Polygon,
        /// Through Points, Radius to each side.
        Line,
        /// The letters of Text, Size.y high and squeezed to Size.x if that is set.
        Text,
        /// The first character of Text as an emoji, Size.y high, in its own colours times Fill.
        Emoji,
    };

    enum class GradientType
    {
        None,
        Vertical,
        Horizontal,
        Radial,
    };

    enum class BlendType
    {
        Over,
        /// Only where the layers below have already painted.
        Inside,
        Erase,
    };

    ShapeType Shape = ShapeType::Box;
    Vec2 Center{0.0f, 0.0f};
    Vec2 Size{0.0f, 0.0f};
    /// Anticlockwise, in degrees.
    float Angle = 0.0f;
    float Radius = 0.0f;
    std::vector<Vec2> Points;
    std::string Text;
    /// Keeps only a band of this width along the inside of the edge.
    float Stroke = 0.0f;
    float Blur = 0.0f;

    Color Fill{1.0f, 1.0f, 1.0f, 1.0f};
    /// The colour at the bottom, the right or the rim.
    Color FillEnd{1.0f, 1.0f, 1.0f, 1.0f};
    GradientType Gradient = GradientType::None;
    /// Paints an emoji in Fill alone.
    bool Silhouette = false;
    float Outline = 0.0f;
    Color OutlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    BlendType Blend = BlendType::Over;
    /// Text narrower than Size.x starts at the left end of that width instead of standing in its middle.
    bool FlushLeft = false;
};

/// A texture described by layers of smooth shapes, and painted when it is first shown.
class Picture : public Texture
{
public:
    std::vector<PictureLayer> Layers;
    /// Pixels per unit; soft pictures need few.
    float Resolution = 1.0f;

    Bitmap Paint() const override;
};
} // namespace engine
