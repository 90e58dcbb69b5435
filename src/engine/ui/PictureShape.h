#pragma once

#include "engine/ui/Painter.h"
#include "engine/ui/Picture.h"

namespace engine
{
/// A picture layer's shape as a distance from its edge, negative inside, in the layer's own space.
class PictureShape
{
public:
    PictureShape(const PictureLayer& layer, float resolution);

    const Box& Bounds() const { return _Bounds; }
    float Distance(float x, float y) const;
    /// The colour that an emoji has at the point; white for other shapes.
    Color OwnColor(float x, float y) const;

private:
    void _DrawLetters(float resolution);
    void _MeasureLetterDistances();
    float _BoxDistance(float x, float y) const;
    float _EllipseDistance(float x, float y) const;
    float _PathDistance(float x, float y, bool isClosed) const;
    float _LetterDistance(float x, float y) const;
    Vec2 _ToLetterPixel(float x, float y) const;

    const PictureLayer& _Layer;
    Box _Bounds;
    /// Letters are drawn to a bitmap, with a margin, and their distances measured from that.
    Bitmap _Letters;
    std::vector<float> _LetterDistances;
    float _PixelsPerUnit = 1.0f;
    /// How far flush-left letters sit to the left of the layer's middle.
    float _LetterShift = 0.0f;
};
} // namespace engine
