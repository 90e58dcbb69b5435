#pragma once

#include "engine/ui/Graphic.h"

namespace engine
{
class Sprite;
class Texture;

/// Shows a sprite, or nothing when it has none. A sprite with a border is sliced: its corners keep their size.
class Image : public Graphic
{
public:
    enum class FillType
    {
        None,
        Horizontal,
        Vertical,
        Radial,
    };

    Shared<engine::Sprite> Sprite;
    bool PreserveAspect = false;
    /// Repeats the sprite at its own size instead of stretching it.
    bool Tiled = false;
    /// Shifts the tiles, in tiles.
    Vec2 TileOffset{0.0f, 0.0f};
    /// Shows only FillAmount of the picture: from the left, from the bottom, or clockwise from the top.
    FillType Fill = FillType::None;
    float FillAmount = 1.0f;
    bool FillReversed = false;

    /// Gives the rectangle the sprite's own size.
    void SetNativeSize();

    float PreferredWidth() override;
    float PreferredHeight() override;
    void Paint(Painter& painter, Vec2 min, Vec2 max) override;
    bool IsOpaque() const override;
};

/// Shows a part of a texture, such as a camera's target, or nothing when it has none.
class RawImage : public Graphic
{
public:
    Shared<engine::Texture> Texture;
    Vec2 UvOffset{0.0f, 0.0f};
    Vec2 UvSize{1.0f, 1.0f};

    void Paint(Painter& painter, Vec2 min, Vec2 max) override;
};
} // namespace engine
