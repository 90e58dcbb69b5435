#pragma once

#include <optional>

#include "engine/assets/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"
#include "engine/object/Shared.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
/// Pixels in memory: four bytes each (red, green, blue, straight alpha), the top row first.
struct Bitmap
{
    Bitmap() = default;
    Bitmap(int width, int height) : Width(width), Height(height), Pixels(static_cast<size_t>(width) * height * 4) {}

    uint8_t* At(int x, int y) { return &Pixels[(static_cast<size_t>(y) * Width + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &Pixels[(static_cast<size_t>(y) * Width + x) * 4]; }
    bool SavePng(const std::string& path) const;

    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;
};

/// What the graphics device keeps for a texture or a mesh; released with its owner.
struct DeviceResource
{
    virtual ~DeviceResource() = default;
};

/// Holds a device resource. A copy starts without one, so that its owners stay copyable.
struct DeviceSlot
{
    DeviceSlot() = default;
    DeviceSlot(const DeviceSlot&) {}
    DeviceSlot& operator=(const DeviceSlot&)
    {
        Resource.reset();
        return *this;
    }

    std::unique_ptr<DeviceResource> Resource;
};

/// A picture that can be drawn. Its pixels are asked for when it is first seen, so a game without a window never
/// pays for them. Texture coordinates run from (0, 0) at the bottom left to (1, 1) at the top right.
class Texture : public Asset
{
public:
    /// The pixels. The bitmap may have any resolution; `Width` and `Height` are what layout goes by.
    virtual Bitmap Paint() const;
    /// Whether every pixel covers what is behind it fully; worked out from the pixels when first asked.
    virtual bool IsOpaque() const;

    int Width = 1;
    int Height = 1;
    bool Repeat = false;
    /// Keeps smaller copies for pictures that are shown well below their size.
    bool Mipmaps = false;

    mutable DeviceSlot Device;

private:
    mutable std::optional<bool> _isOpaque;
};

/// A texture whose pixels are written by code, a few at a time, such as a glyph atlas.
class BitmapTexture : public Texture
{
public:
    BitmapTexture(int width, int height);

    Bitmap Paint() const override { return Content; }
    /// Tells that these rows of `Content` have changed.
    void MarkRows(int top, int count);

    Bitmap Content;
    mutable int ChangedBegin = 0;
    mutable int ChangedEnd = 0;
};

/// A texture, with a depth buffer, that cameras draw into.
class RenderTexture : public Texture
{
public:
    RenderTexture() = default;
    RenderTexture(int width, int height);

    /// What cameras draw into it is not known here.
    bool IsOpaque() const override { return false; }
};
} // namespace engine
