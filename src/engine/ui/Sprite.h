#pragma once

#include "engine/render/Texture.h"

namespace engine
{
/// A texture with the size at which it is meant to be shown.
class Sprite : public Asset
{
public:
    Shared<engine::Texture> Texture;
    /// In canvas units.
    Vec2 Size{100.0f, 100.0f};
    /// The width of the side slices and the height of the top and bottom ones, which an Image does not stretch.
    Vec2 Border{0.0f, 0.0f};

    const Shared<engine::Texture>& GetTexture() const { return Texture; }
};
} // namespace engine
