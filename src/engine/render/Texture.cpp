/*
 * Supplies the pixels of textures and what is derived from them: PNG files, opacity and the rows
 * that have changed.
 */
#include "engine/render/Texture.h"

#include "engine/object/Reflect.h"

#include <algorithm>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

REFLECT(engine::Texture, engine::Asset, FIELDS(Width, Height, Repeat, Mipmaps));
REFLECT(engine::RenderTexture, engine::Texture);

namespace engine
{
bool Bitmap::SavePng(const std::string& path) const
{
    constexpr int Channels = 4;
    return !Pixels.empty() && stbi_write_png(path.c_str(), Width, Height, Channels, Pixels.data(), Width * Channels);
}

Bitmap Texture::Paint() const
{
    Bitmap white(1, 1);
    std::ranges::fill(white.Pixels, 255);
    return white;
}

// Paints the whole picture once and keeps the answer, so later changes to the pixels do not alter
// it. Alpha is each fourth byte, and the scan ends at the first that is not 255; an empty bitmap
// counts as not opaque.
bool Texture::IsOpaque() const
{
    if (!_isOpaque)
    {
        const Bitmap pixels = Paint();
        bool isOpaque = !pixels.Pixels.empty();
        for (size_t alpha = 3; isOpaque && alpha < pixels.Pixels.size(); alpha += 4)
            isOpaque = pixels.Pixels[alpha] == 255;
        _isOpaque = isOpaque;
    }
    return *_isOpaque;
}

BitmapTexture::BitmapTexture(int width, int height) : Content(width, height)
{
    Width = width;
    Height = height;
}

void BitmapTexture::MarkRows(int top, int count)
{
    // Equal ends mean that no row is marked. Otherwise the range grows to span both: rows 10 to 14
    // and then 30 to 32 give 10 to 32, end excluded, with the unchanged rows between.
    const bool wasClean = ChangedBegin == ChangedEnd;
    ChangedBegin = wasClean ? top : std::min(ChangedBegin, top);
    ChangedEnd = wasClean ? top + count : std::max(ChangedEnd, top + count);
}

RenderTexture::RenderTexture(int width, int height)
{
    Width = width;
    Height = height;
}
} // namespace engine
