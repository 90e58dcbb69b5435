/*
 * Draws sprites and raw textures into a node's rectangle. Image::Paint settles the box, selects
 * the texture and then picks one of four ways to draw: radial, tiled, sliced or plain. The last
 * three share PaintCut, which crops quads to the filled part of the box, while the radial fill
 * builds triangles instead. RawImage maps its texture window straight onto one quad.
 */
#include "engine/ui/Image.h"

#include "engine/object/Reflect.h"
#include "engine/ui/Painter.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace image
{
const Box WholeTexture{{0.0f, 0.0f}, {1.0f, 1.0f}};

Box FitInside(const Box& box, Vec2 size)
{
    // The smaller ratio decides, so both sides fit: a 50 by 50 sprite in a 200 by 100 box is
    // scaled by 2 and centred as 100 by 100.
    const Vec2 half = size * (0.5f * std::min(box.Size().x / size.x, box.Size().y / size.y));
    return {box.Center() - half, box.Center() + half};
}

Box FilledPart(const Image& image, const Box& box)
{
    const float amount = Clamp01(image.FillAmount);
    // A reversed fill is measured from the far end: an amount of 0.25 covers the fractions 0.75 to
    // 1.
    const float from = image.FillReversed ? 1.0f - amount : 0.0f;
    if (image.Fill == Image::FillType::Horizontal)
        return {box.At({from, 0.0f}), box.At({from + amount, 1.0f})};
    if (image.Fill == Image::FillType::Vertical)
        return {box.At({0.0f, from}), box.At({1.0f, from + amount})};
    return box;
}

/// Draws what lies within `shown` of a quad.
void PaintCut(Painter& painter, const Box& box, const Box& uv, const Box& shown, const Color& color)
{
    const Box cut = box.Intersection(shown);
    // An empty box gives an empty cut as well, so this also keeps uvAt from dividing by a zero
    // size.
    if (cut.IsEmpty())
        return;
    const auto uvAt = [&](Vec2 point) {
        return uv.At({(point.x - box.Min.x) / box.Size().x, (point.y - box.Min.y) / box.Size().y});
    };
    painter.Quad(cut, {uvAt(cut.Min), uvAt(cut.Max)}, color);
}

void PaintSliced(Painter& painter, const Sprite& sprite, const Box& box, const Box& shown, const Color& color)
{
    // Corners that do not fit shrink together, so that round ones stay round.
    const auto room = [](float length, float border) { return border > 0.0f ? length / (2.0f * border) : 1.0f; };
    const Vec2 border = sprite.Border;
    // One factor serves both axes: a border of 20 in a box 30 wide has room for 30 / 40, so all
    // corners are drawn at 0.75 of their size. A side without a border puts no limit on it.
    const Vec2 corner = border * std::min({1.0f, room(box.Size().x, border.x), room(box.Size().y, border.y)});
    const Vec2 cornerUv{border.x / sprite.Size.x, border.y / sprite.Size.y};
    const Vec2 cuts[] = {box.Min, box.Min + corner, box.Max - corner, box.Max};
    // The texture is cut at the full border even when the corners shrink, so each corner still
    // shows its whole picture.
    const Vec2 uvCuts[] = {WholeTexture.Min, cornerUv, WholeTexture.Max - cornerUv, WholeTexture.Max};
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            const Box cell{{cuts[column].x, cuts[row].y}, {cuts[column + 1].x, cuts[row + 1].y}};
            const Box uv{{uvCuts[column].x, uvCuts[row].y}, {uvCuts[column + 1].x, uvCuts[row + 1].y}};
            PaintCut(painter, cell, uv, shown, color);
        }
    }
}

/// A fan of eighths, each of which ends at a corner or at the middle of a side.
void PaintRadial(Painter& painter, const Image& image, const Box& box)
{
    // With eighths the rim of a sector never bends round a corner, so one triangle covers it
    // exactly.
    constexpr int Sectors = 8;
    const auto rimAt = [&image](float turn) {
        const float angle = turn * 2.0f * Pi * (image.FillReversed ? -1.0f : 1.0f);
        const Vec2 direction{std::sin(angle), std::cos(angle)};
        // Dividing by the longer component pushes the circle's point out to the square: an eighth
        // of a turn gives the corner (1, 1), a quarter the middle of the right side.
        return WholeTexture.Center() + direction * (0.5f / std::max(std::abs(direction.x), std::abs(direction.y)));
    };
    const float amount = Clamp01(image.FillAmount);
    for (int sector = 0; sector < Sectors && static_cast<float>(sector) / Sectors < amount; ++sector)
    {
        const float from = static_cast<float>(sector) / Sectors;
        // The last sector stops at the amount: 0.3 paints two whole eighths and a third from 0.25
        // to 0.3.
        const float to = std::min(from + 1.0f / Sectors, amount);
        painter.Triangle(box, WholeTexture, {WholeTexture.Center(), rimAt(from), rimAt(to)}, image.Color);
    }
}
} // namespace image

void Image::SetNativeSize()
{
    if (!Sprite)
        return;
    GetRect()->SetWidth(PreferredWidth());
    GetRect()->SetHeight(PreferredHeight());
}

float Image::PreferredWidth()
{
    return Sprite ? Sprite->Size.x : 0.0f;
}

float Image::PreferredHeight()
{
    return Sprite ? Sprite->Size.y : 0.0f;
}

void Image::Paint(Painter& painter, Vec2 min, Vec2 max)
{
    using namespace image;
    if (!Sprite)
        return;
    const Vec2 size = Sprite->Size;
    const Box box = PreserveAspect ? FitInside({min, max}, size) : Box{min, max};
    const Vec2 tiles{box.Size().x / size.x, box.Size().y / size.y};

    painter.Use(Sprite->Texture.Get());
    // The order sets the precedence: a radial fill ignores tiling and borders, and tiling ignores
    // borders. Tiles come from coordinates beyond 1, so a box three sprites wide runs from 0 to 3.
    if (Fill == FillType::Radial)
        PaintRadial(painter, *this, box);
    else if (Tiled)
        PaintCut(painter, box, {TileOffset, TileOffset + tiles}, FilledPart(*this, box), Color);
    else if (Sprite->Border.LengthSquared() > 0.0f)
        PaintSliced(painter, *Sprite, box, FilledPart(*this, box), Color);
    else
        PaintCut(painter, box, WholeTexture, FilledPart(*this, box), Color);
}

bool Image::IsOpaque() const
{
    // Errs towards false: fitting the aspect may leave strips bare, and any fill type counts as
    // see-through even at a full amount.
    return Sprite && Sprite->Texture && !PreserveAspect && Fill == FillType::None && !Additive && Color.a >= 1.0f &&
           Sprite->Texture->IsOpaque();
}

void RawImage::Paint(Painter& painter, Vec2 min, Vec2 max)
{
    if (!Texture)
        return;
    painter.Use(Texture.Get());
    // The window is not clamped, and a negative UvSize component mirrors the picture along that
    // axis.
    painter.Quad({min, max}, {UvOffset, UvOffset + UvSize}, Color);
}
} // namespace engine

REFLECT(engine::Graphic, engine::Component, FIELDS(Color, RaycastTarget, Additive, Saturation));
REFLECT_ENUM(engine::Image::FillType, None, Horizontal, Vertical, Radial);
REFLECT(engine::Image, engine::Graphic, FIELDS(PreserveAspect, Tiled, TileOffset, Fill, FillAmount, FillReversed),
        OPTIONAL_FIELDS(Sprite));
REFLECT(engine::RawImage, engine::Graphic, FIELDS(UvOffset, UvSize), OPTIONAL_FIELDS(Texture));
