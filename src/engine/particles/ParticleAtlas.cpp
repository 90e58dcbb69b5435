/*
 * Paints the particle shapes into one bitmap of 8 by 4 cells and tells where each of them lies in
 * it. Paint finds the sprite of each pixel from its cell, maps the pixel to shape coordinates and
 * lets Draw work out its opacity and brightness; Draw passes the symbols with a dark edge on to
 * Symbol, apart from the skull. Shapes are combined from distances, with min joining two, max
 * intersecting them and a minus sign turning one inside out, and a shading helper then makes a
 * texel of the result. UvOf repeats the cell arithmetic of Paint, so the order of the enumerators
 * is the layout and the two must change together.
 */
#include "engine/particles/ParticleAtlas.h"

#include "engine/object/Reflect.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

REFLECT_ENUM(engine::ParticleSprite, Square, Glow, Disc, Ring, Halo, Star, Sparkle, Streak, Puff, Flame, Drop, Shard,
             Leaf, Heart, Plus, Arrow, Chevron, Bubble, Bolt, Crescent, Burst, Snowflake, Swirl, Shield, Sword, Skull,
             Note, Feather, Web, Anger, Beam, Sleep);

namespace engine
{
// Shapes are drawn in a square from -1 to 1, mostly as signed distances: negative inside, positive outside.
namespace particle_atlas
{
// The 32 cells are exactly used up by the 32 sprites. One more needs another row, or UvOf would
// place it below the texture: (4 - 1 - 4) * 96 + 4 = -92.
constexpr int Columns = 8;
constexpr int Rows = 4;
constexpr int CellSize = 96;
/// Clear pixels round each shape, so that filtering never reaches its neighbour.
constexpr int Margin = 4;
// The size of a pixel in shape units, 2 / 88 or about 0.023. The range from -1 to 1 covers the
// inner 88 pixels, so whatever a shape draws beyond it spills into the margin.
constexpr float PixelSize = 2.0f / (CellSize - 2 * Margin);

struct Texel
{
    float Alpha = 0.0f;
    float Brightness = 1.0f;
};

float Circle(Vec2 p, Vec2 center, float radius)
{
    return (p - center).Length() - radius;
}

// Distance to a line with round ends. The nearest point is found by projecting p onto the line and
// clamping it to the ends, so `from` and `to` must differ or this divides by zero. A radius of 0
// gives the plain distance to the segment.
float Stroke(Vec2 p, Vec2 from, Vec2 to, float radius)
{
    const Vec2 way = to - from;
    return (p - from - way * Clamp01(Dot(p - from, way) / Dot(way, way))).Length() - radius;
}

float Polygon(Vec2 p, std::initializer_list<Vec2> corners)
{
    float distance = 2.0f;
    bool inside = false;
    // Starting from the last corner closes the outline, so callers don't repeat the first one. The
    // corners may run either way round.
    Vec2 previous = *(corners.end() - 1);
    for (Vec2 corner : corners)
    {
        distance = std::min(distance, Stroke(p, previous, corner, 0.0f));
        // Counts the edges that a ray from p to the right crosses; an odd number means inside.
        // Comparing both ends in the same way counts a shared corner once and skips level edges,
        // which would divide by zero.
        if ((corner.y > p.y) != (previous.y > p.y) &&
            p.x < corner.x + (previous.x - corner.x) * (p.y - corner.y) / (previous.y - corner.y))
            inside = !inside;
        previous = corner;
    }
    return inside ? -distance : distance;
}

/// Folds the plane so that a shape drawn upwards, right of the Y axis, repeats all the way round.
Vec2 Fold(Vec2 p, int count)
{
    const float wedge = 2.0f * Pi / static_cast<float>(count);
    // The angle is measured from the Y axis. With a count of 4 the wedge is 90 degrees, so a point
    // at 100 degrees goes to 10, and one at 80 goes to -10 and is mirrored to 10 as well.
    const float angle = std::abs(std::remainder(std::atan2(p.x, p.y), wedge));
    return Vec2{std::sin(angle), std::cos(angle)} * p.Length();
}

// A star whose points reach out to `tip` and whose notches lie at `valley`. After folding, a
// single edge from a tip to the next notch stands for all of them.
float Spikes(Vec2 p, int count, float valley, float tip)
{
    const float halfWedge = Pi / static_cast<float>(count);
    const Vec2 side{std::sin(halfWedge) * valley, std::cos(halfWedge) * valley};
    const Vec2 folded = Fold(p, count);
    const Vec2 edge = side - Vec2{0.0f, tip};
    // The cross product is negative on the side of the edge where the centre lies.
    const bool inside = edge.x * (folded.y - tip) - edge.y * folded.x < 0.0f;
    return Stroke(folded, {0.0f, tip}, side, 0.0f) * (inside ? -1.0f : 1.0f);
}

Texel Filled(float distance, float brightness = 1.0f)
{
    // Fades over one pixel to smooth the outline: opacity is 1 half a pixel inside, 0.5 on the
    // edge and 0 half a pixel outside.
    return {Clamp01(0.5f - distance / PixelSize), brightness};
}

/// With a dark edge, so that a symbol reads on any ground.
Texel Edged(float distance)
{
    constexpr float EdgeWidth = 0.1f;
    // The shape grows by the edge width, and that added band has brightness 0.3. Symbols must
    // leave room for it: the star reaches 0.76 + 0.1 for its rounding + 0.1 here = 0.96.
    return Filled(distance - EdgeWidth, Lerp(0.3f, 1.0f, Filled(distance).Alpha));
}

/// A little darker round the edge, like the outline of a figure.
Texel Rimmed(float distance, float brightness = 1.0f)
{
    constexpr float RimWidth = 0.09f;
    // Unlike in Edged, the darker band lies inside the outline, so the shape keeps its size.
    return Filled(distance, Lerp(0.66f, brightness, Filled(distance + RimWidth).Alpha));
}

Texel Soft(float nearness)
{
    // A smoothstep, level at both ends, so that a glow shows no visible ring where it starts or
    // stops.
    const float t = Clamp01(nearness);
    return {t * t * (3.0f - 2.0f * t)};
}

Texel Puff(Vec2 p)
{
    const auto cloud = [](Vec2 q) { return std::min(Circle(Fold(q, 5), {0.0f, 0.5f}, 0.46f), Circle(q, {}, 0.6f)); };
    // The same cloud, moved up and to the left, marks the bright part; what it leaves uncovered at
    // the lower right gets 0.8.
    return Filled(cloud(p), Lerp(0.8f, 1.0f, Filled(cloud(p + Vec2{0.12f, -0.2f})).Alpha));
}

Texel Flame(Vec2 p)
{
    // Bends the flame sideways, by nothing below y = -0.4 and by the full amount from 0.6 up, so
    // the base stays put while the tip sways.
    p.x -= 0.14f * std::sin(p.y * 4.0f) * Clamp01(p.y + 0.4f);
    return Rimmed(
        std::min(Circle(p, {0.0f, -0.38f}, 0.58f), Polygon(p, {{-0.53f, -0.15f}, {0.53f, -0.15f}, {0.0f, 0.98f}})));
}

Texel Skull(Vec2 p)
{
    // Mirrors the right side onto the left, so one eye and one stroke of the jaw serve for both.
    const Vec2 half{std::abs(p.x), p.y};
    const float bone = std::min(Circle(p, {0.0f, 0.15f}, 0.7f), Stroke(half, {0.2f, -0.3f}, {0.2f, -0.66f}, 0.2f));
    // Cuts the eyes out before the edge is added. The edge then takes 0.1 of each hole's radius of
    // 0.19 and leaves 0.09 clear.
    return Edged(std::max(bone, -Circle(half, {0.3f, 0.05f}, 0.19f)));
}

Texel Swirl(Vec2 p)
{
    const float radius = p.Length();
    const float arm = std::sin(3.0f * std::atan2(p.y, p.x) + 8.0f * radius);
    // Three arms wind outwards. The other factors fade them out from radius 0.75 to 1, and towards
    // the middle, where the angle has no meaning.
    return {Clamp01(3.0f * (arm - 0.1f)) * Soft(4.0f * (1.0f - radius)).Alpha * Clamp01(4.0f * radius)};
}

Texel Web(Vec2 p)
{
    const Vec2 q = Fold(p, 8);
    // Distance to the nearest of the sagging cross threads, 0.27 apart. The 0.01 keeps the
    // division valid in the very middle.
    const float threads = std::abs(std::remainder(q.y + 0.75f * q.x - 0.9f * q.x * q.x / (q.y + 0.01f), 0.27f));
    return Filled(std::max(std::min(q.x, q.y < 0.85f ? threads : 1.0f) - 0.022f, q.y - 0.98f));
}

Texel Symbol(ParticleSprite sprite, Vec2 p)
{
    using enum ParticleSprite;
    const Vec2 half{std::abs(p.x), p.y};
    switch (sprite)
    {
    case Star: return Edged(Spikes(p, 5, 0.36f, 0.76f) - 0.1f);
    case Heart:
        return Edged(std::min(Circle(half, {0.38f, 0.28f}, 0.46f),
                              Polygon(p, {{-0.72f, -0.03f}, {0.0f, 0.3f}, {0.72f, -0.03f}, {0.0f, -0.78f}})));
    case Plus: return Edged(Stroke(Fold(p, 4), {}, {0.0f, 0.6f}, 0.24f));
    case Arrow:
        // Drawn on the mirrored half, with the closing edge far off at x = -1. An edge along x = 0
        // would make the distance zero there and split the arrow down the middle. The shield does
        // the same.
        return Edged(
            Polygon(half, {{-1.0f, 0.9f}, {0.0f, 0.85f}, {0.7f, 0.0f}, {0.3f, 0.0f}, {0.3f, -0.8f}, {-1.0f, -0.8f}}));
    case Shield:
        return Edged(Polygon(
            half, {{-1.0f, 0.8f}, {0.0f, 0.8f}, {0.66f, 0.58f}, {0.56f, -0.3f}, {0.0f, -0.82f}, {-1.0f, -0.8f}}));
    case Sword:
        return Edged(
            std::min({Polygon(p, {{0.0f, 0.88f}, {0.2f, 0.6f}, {0.18f, -0.3f}, {-0.18f, -0.3f}, {-0.2f, 0.6f}}),
                      Stroke(half, {0.0f, -0.35f}, {0.38f, -0.35f}, 0.1f), Stroke(p, {}, {0.0f, -0.76f}, 0.1f)}));
    case Note:
        return Edged(std::min({Circle(p, {-0.25f, -0.48f}, 0.34f), Stroke(p, {0.0f, -0.45f}, {0.0f, 0.75f}, 0.09f),
                               Stroke(p, {0.03f, 0.72f}, {0.5f, 0.4f}, 0.13f)}));
    case Anger: {
        const Vec2 quarter{std::abs(p.x), std::abs(p.y)};
        // Four arcs, each bending round a corner at 0.8, cut off by a square of that size.
        return Edged(
            std::max(std::abs(Circle(quarter, {0.8f, 0.8f}, 0.54f)) - 0.12f, std::max(quarter.x, quarter.y) - 0.8f));
    }
    // Of the present sprites only Sleep gets here. A new one without a case in either switch would
    // be drawn as this Z too.
    default:
        return Edged(
            std::min({Stroke(p, {-0.5f, 0.6f}, {0.5f, 0.6f}, 0.14f), Stroke(p, {0.5f, 0.6f}, {-0.5f, -0.6f}, 0.14f),
                      Stroke(p, {-0.5f, -0.6f}, {0.5f, -0.6f}, 0.14f)}));
    }
}

Texel Draw(ParticleSprite sprite, Vec2 p)
{
    using enum ParticleSprite;
    const float radius = p.Length();
    const Vec2 half{std::abs(p.x), p.y};
    switch (sprite)
    {
    case Square: return Filled(std::max(half.x, std::abs(p.y)) - 0.98f);
    case Glow: return Soft(1.0f - radius);
    case Disc: return Filled(radius - 0.98f);
    case Ring: return Filled(std::abs(radius - 0.9f) - 0.08f);
    case Halo: return {Filled(radius - 0.98f).Alpha * std::pow(Clamp01(radius), 4.0f)};
    // Not a true distance, only a value with the right sign; the 0.5 adjusts how sharp the edge
    // looks.
    case Sparkle: return Filled(0.5f * (std::pow(half.x, 0.55f) + std::pow(std::abs(p.y), 0.55f) - 1.0f));
    case Streak: return Filled(Polygon(p, {{0.0f, 1.0f}, {0.9f, 0.45f}, {0.0f, -1.0f}, {-0.9f, 0.45f}}));
    // The qualification is needed, because `using enum` makes the plain name mean the enumerator
    // here.
    case Puff: return particle_atlas::Puff(p);
    case Flame: return particle_atlas::Flame(p);
    case Drop:
        return Filled(
            std::min(Circle(p, {0.0f, 0.38f}, 0.56f), Polygon(p, {{-0.51f, 0.15f}, {0.51f, 0.15f}, {0.0f, -0.98f}})));
    case Shard:
        return Rimmed(Polygon(p, {{0.05f, 0.98f}, {0.6f, -0.1f}, {0.0f, -0.95f}, {-0.55f, 0.1f}}),
                      p.x > 0.0f ? 0.75f : 1.0f);
    // Mirroring one off-centre circle gives a pointed lens, 0.47 to each side and about 0.96 up
    // and down.
    case Leaf: return Rimmed(Circle(half, {-0.75f, 0.0f}, 1.22f), p.x > 0.0f ? 0.78f : 1.0f);
    case Chevron: return Filled(Stroke(half, {0.0f, 0.35f}, {0.7f, -0.35f}, 0.22f));
    case Bubble: return {std::max(Draw(Halo, p).Alpha, Filled(Circle(p, {-0.38f, 0.42f}, 0.18f)).Alpha)};
    case Bolt:
        return Filled(Polygon(p, {{0.5f, 1.0f},
                                  {-0.15f, 1.0f},
                                  {-0.55f, 0.25f},
                                  {-0.05f, 0.3f},
                                  {-0.5f, -0.35f},
                                  {-0.05f, -0.3f},
                                  {-0.05f, -1.0f},
                                  {0.5f, -0.02f},
                                  {0.08f, -0.08f},
                                  {0.55f, 0.58f},
                                  {0.08f, 0.52f}}));
    case Crescent: return Filled(std::max(radius - 0.98f, -Circle(p, {0.0f, -0.42f}, 1.05f)));
    // The second, smaller star is upside down, so its points fall into the notches of the first.
    case Burst: return Filled(std::min(Spikes(p, 5, 0.3f, 0.98f), Spikes({p.x, -p.y}, 5, 0.36f, 0.72f)));
    case Snowflake: {
        const Vec2 q = Fold(p, 6);
        return Filled(std::min(Stroke(q, {}, {0.0f, 0.88f}, 0.08f), Stroke(q, {0.0f, 0.48f}, {0.24f, 0.7f}, 0.07f)));
    }
    case Swirl: return particle_atlas::Swirl(p);
    case Skull: return particle_atlas::Skull(p);
    case Feather:
        return Filled(Circle({std::abs(p.x + 0.25f * p.y * p.y), p.y}, {-1.3f, 0.0f}, 1.62f),
                      p.x > 0.0f ? 0.88f : 1.0f);
    case Web: return particle_atlas::Web(p);
    case Beam: return {Soft(1.6f * (1.0f - half.x)).Alpha * Soft(2.5f * (1.0f - std::abs(p.y))).Alpha};
    default: return Symbol(sprite, p);
    }
}
} // namespace particle_atlas

const ParticleAtlas& ParticleAtlas::Instance()
{
    // Built on the first call and shared from then on.
    static const ParticleAtlas atlas;
    return atlas;
}

Rect ParticleAtlas::UvOf(ParticleSprite sprite)
{
    using namespace particle_atlas;
    constexpr float AtlasWidth = Columns * CellSize;
    constexpr float AtlasHeight = Rows * CellSize;
    constexpr float Inner = CellSize - 2 * Margin;
    const int index = static_cast<int>(sprite);
    const int left = index % Columns * CellSize + Margin;
    // Texture coordinates count rows from the bottom, while Paint puts the first row at the top.
    // Star, number 5, gets left = 5 * 96 + 4 = 484 and bottom = 3 * 96 + 4 = 292.
    const int bottom = (Rows - 1 - index / Columns) * CellSize + Margin;
    return {static_cast<float>(left) / AtlasWidth, static_cast<float>(bottom) / AtlasHeight, Inner / AtlasWidth,
            Inner / AtlasHeight};
}

Vec2 ParticleAtlas::SolidUv()
{
    const Rect square = UvOf(ParticleSprite::Square);
    // The middle of the square is 44 pixels from its cell's inner border, so filtering picks up
    // nothing but white.
    return {square.x + 0.5f * square.width, square.y + 0.5f * square.height};
}

Bitmap ParticleAtlas::Paint() const
{
    using namespace particle_atlas;
    Bitmap bitmap(Columns * CellSize, Rows * CellSize);
    const auto fromMiddle = [](int pixel) {
        // Samples the middle of the pixel, which keeps mirrored shapes symmetrical: pixels 4 and
        // 91 of a cell give -0.989 and 0.989.
        return (static_cast<float>(pixel % CellSize - CellSize / 2) + 0.5f) * PixelSize;
    };
    for (int y = 0; y < bitmap.Height; ++y)
    {
        for (int x = 0; x < bitmap.Width; ++x)
        {
            const auto sprite = static_cast<ParticleSprite>(y / CellSize * Columns + x / CellSize);
            // Bitmap rows run downwards and shapes upwards, hence the minus.
            const Texel texel = Draw(sprite, {fromMiddle(x), -fromMiddle(y)});
            uint8_t* pixel = bitmap.At(x, y);
            // Brightness isn't multiplied by opacity, so clear pixels keep theirs and filtering
            // doesn't pull black into the outlines.
            std::fill_n(pixel, 3, static_cast<uint8_t>(255.0f * texel.Brightness));
            pixel[3] = static_cast<uint8_t>(255.0f * texel.Alpha);
        }
    }
    return bitmap;
}
} // namespace engine
