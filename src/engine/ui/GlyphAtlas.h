#pragma once

#include "engine/ui/Painter.h"

namespace engine
{
/// A letter in a shared texture.
struct AtlasGlyph
{
    /// None for a letter that draws nothing.
    const Texture* Page = nullptr;
    /// Around the pen on the base line, in font sizes.
    Box Bounds{};
    Box Uv{};
    bool IsColored = false;
};

/// Finds the letter, drawing it into the atlas at its first use. Near sizes share their pixels.
const AtlasGlyph& FindGlyph(char32_t character, float size, bool bold, float outline);
} // namespace engine
