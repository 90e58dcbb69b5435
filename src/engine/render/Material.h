#pragma once

#include "engine/render/Texture.h"

#include <map>
#include <string>

namespace engine
{
/// How a material turns its properties into colour.
enum class Shader
{
    /// "_MainTex" times the vertex colour and "_Color" (or twice "_TintColor"), plus "_AddColor".
    Unlit,
    /// The same in two tones of light, with a dark outline.
    Toon,
    /// `Toon` under "_PlWinLightDir", "_PlWinLightColor" and "_PlWinAmbientColor".
    ToonSpotlit,
    /// A full-screen pass that adds "_Color" at the strength "_Rate".
    ScreenTint,
    /// A full-screen pass that drains the picture to shades of "_Color" at the strength "_Rate".
    ScreenDrain,
};

/// When a camera draws a material, and whether other things can hide it.
enum class RenderQueue
{
    /// Behind everything.
    Backdrop,
    /// Over the backdrop and under all solid things: shadows and markers.
    Ground,
    Solid,
    /// Far to near, hidden by solid things.
    Transparent,
    /// Far to near, hidden by nothing.
    Overlay,
};

/// A shader with the values of its named properties.
class Material : public Asset
{
public:
    static constexpr const char* MainTextureName = "_MainTex";

    Material() = default;
    explicit Material(engine::Shader shader, RenderQueue queue = RenderQueue::Solid) : Shader(shader), Queue(queue) {}

    /// A colour that was never set is white, except "_AddColor" (clear) and "_TintColor" (half grey).
    Color GetColor(const std::string& name = "_Color") const;
    void SetColor(const std::string& name, const Color& value) { Colors[name] = value; }
    float GetFloat(const std::string& name, float fallback = 0.0f) const;
    void SetFloat(const std::string& name, float value) { Floats[name] = value; }
    Vec4 GetVector(const std::string& name) const;
    void SetVector(const std::string& name, const Vec4& value) { Vectors[name] = value; }
    Shared<Texture> GetTexture(const std::string& name = MainTextureName) const;
    void SetTexture(const std::string& name, Shared<Texture> value) { Textures[name] = std::move(value); }
    Vec2 GetTextureOffset(const std::string& name = MainTextureName) const;
    void SetTextureOffset(const std::string& name, Vec2 value) { TextureOffsets[name] = value; }
    Vec2 GetTextureScale(const std::string& name = MainTextureName) const;
    void SetTextureScale(const std::string& name, Vec2 value) { TextureScales[name] = value; }

    /// "_Color" times twice "_TintColor".
    Color Tint() const;

    /// A material of its own with the same values and the same textures.
    Shared<Material> Clone() const;

    /// Sets a colour for every material that has none of its own by that name.
    static void SetGlobalColor(const std::string& name, const Color& value);

    engine::Shader Shader = engine::Shader::Toon;
    RenderQueue Queue = RenderQueue::Solid;
    /// From 0 (covers what is behind it) to 1 (is added to it); for the queues other than `Solid`.
    float Glow = 0.0f;
    /// False for a solid that draws nothing of its own but hides what stands behind it; it must be drawn before what
    /// it hides (a lower `SortingOrder`) and after what it should leave to be seen.
    bool WritesColor = true;
    /// For a solid mesh: where other solids stand in front of it, its shape shows through them in this colour, so
    /// that what matters is never lost behind them. Such meshes are drawn after the other solids, by their
    /// `SortingOrder`; a clear colour (the usual) shows nothing.
    Color HiddenTint = Color::Clear;
    /// The rim of that shape, drawn where its outline would be, so that the shape reads over what is as light or as
    /// dark as the tint; a clear colour leaves the rim in the tint.
    Color HiddenEdge = Color::Clear;
    /// For the ground queue: a camera's ground bounds leave it whole (a shade over all that the camera shows).
    bool Unbounded = false;
    std::map<std::string, Color> Colors;
    std::map<std::string, float> Floats;
    std::map<std::string, Vec4> Vectors;
    std::map<std::string, Shared<Texture>> Textures;
    std::map<std::string, Vec2> TextureOffsets;
    std::map<std::string, Vec2> TextureScales;
};
} // namespace engine
