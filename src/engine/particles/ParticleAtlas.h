#pragma once

#include "engine/render/Texture.h"

namespace engine
{
/// The white shapes that particles are made of.
enum class ParticleSprite
{
    Square,
    Glow,
    Disc,
    Ring,
    Halo,
    Star,
    Sparkle,
    Streak,
    Puff,
    Flame,
    Drop,
    Shard,
    Leaf,
    Heart,
    Plus,
    Arrow,
    Chevron,
    Bubble,
    Bolt,
    Crescent,
    Burst,
    Snowflake,
    Swirl,
    Shield,
    Sword,
    Skull,
    Note,
    Feather,
    Web,
    Anger,
    Beam,
    Sleep,
};

/// One texture with all the particle shapes, so that every effect on the screen can share a draw call.
class ParticleAtlas : public Texture
{
public:
    static const ParticleAtlas& Instance();
    static Rect UvOf(ParticleSprite sprite);
    /// A point of plain white.
    static Vec2 SolidUv();

    Bitmap Paint() const override;
};
} // namespace engine
