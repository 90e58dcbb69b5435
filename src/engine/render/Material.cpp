/*
 * Looks up a material's named values and supplies a fallback for names it does not hold. Colours
 * have an extra level, a table shared by all materials, which SetGlobalColor changes while the
 * program runs.
 */
#include "engine/render/Material.h"

#include "engine/object/Reflect.h"

REFLECT_ENUM(engine::Shader, Unlit, Toon, ToonSpotlit, ScreenTint, ScreenDrain);
REFLECT_ENUM(engine::RenderQueue, Backdrop, Ground, Solid, Transparent, Overlay);
REFLECT(engine::Material, engine::Asset,
        FIELDS(Shader, Queue, Glow, WritesColor, HiddenTint, HiddenEdge, Unbounded, Colors, Floats, Vectors, Textures,
               TextureOffsets, TextureScales));

namespace engine
{
namespace material
{
template <class Value>
Value ValueOr(const std::map<std::string, Value>& values, const std::string& name, const Value& fallback)
{
    const auto found = values.find(name);
    return found != values.end() ? found->second : fallback;
}

// A static inside the function exists from the first call on, so other static initialisers can use
// it too.
std::map<std::string, Color>& GlobalColors()
{
    static std::map<std::string, Color> colors{{"_AddColor", {0.0f, 0.0f, 0.0f, 0.0f}},
                                               {"_TintColor", {0.5f, 0.5f, 0.5f, 0.5f}}};
    return colors;
}
} // namespace material

Color Material::GetColor(const std::string& name) const
{
    // The material's own colour comes first, then the global one, then white.
    return material::ValueOr(Colors, name, material::ValueOr(material::GlobalColors(), name, {1.0f, 1.0f, 1.0f, 1.0f}));
}

float Material::GetFloat(const std::string& name, float fallback) const
{
    return material::ValueOr(Floats, name, fallback);
}

Vec4 Material::GetVector(const std::string& name) const
{
    return material::ValueOr(Vectors, name, {});
}

Shared<Texture> Material::GetTexture(const std::string& name) const
{
    return material::ValueOr(Textures, name, {});
}

Vec2 Material::GetTextureOffset(const std::string& name) const
{
    return material::ValueOr(TextureOffsets, name, {});
}

Vec2 Material::GetTextureScale(const std::string& name) const
{
    // A missing scale is 1, not 0, so the texture keeps its size.
    return material::ValueOr(TextureScales, name, {1.0f, 1.0f});
}

Color Material::Tint() const
{
    const Color color = GetColor();
    const Color half = GetColor("_TintColor");
    // A "_TintColor" of 0.5 is neutral, as 2 * 0.5 = 1; a value of 1 doubles the colour. Nothing
    // is clamped here, so results can exceed 1.
    return {2.0f * half.r * color.r, 2.0f * half.g * color.g, 2.0f * half.b * color.b, 2.0f * half.a * color.a};
}

Shared<Material> Material::Clone() const
{
    // The copy has its own value maps, so setting a colour on it leaves this material alone.
    return New<Material>(*this);
}

void Material::SetGlobalColor(const std::string& name, const Color& value)
{
    // Adds or replaces the entry, and shows at once in materials without a colour of that name.
    material::GlobalColors()[name] = value;
}
} // namespace engine
