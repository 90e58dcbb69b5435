#pragma once

#include "engine/render/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

#include <optional>
#include <vector>

namespace engine
{
/// Looks along its node's Z axis and draws what it sees to the screen or into a texture.
class Camera : public Component
{
public:
    enum class ClearMode
    {
        SolidColor,
        DepthOnly,
        Nothing,
    };

    /// The first enabled camera whose node has the tag "MainCamera".
    static Ref<Camera> Main();
    /// The enabled cameras, in drawing order.
    static std::vector<Camera*> All();

    /// The viewport in pixels of the target.
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    /// Screen points are pixels, viewport points run from 0 to 1; z is the distance in front of the camera.
    Vec3 WorldToScreenPoint(const Vec3& point) const;
    Vec3 WorldToViewportPoint(const Vec3& point) const;
    Vec3 ScreenToWorldPoint(const Vec3& point) const;
    Vec3 ViewportToWorldPoint(const Vec3& point) const;
    /// Starts on the near plane.
    Ray ScreenPointToRay(Vec2 point) const;
    /// Half the height of the view, in world units, at that distance.
    float HalfHeightAt(float distance) const;

    void ResetReplacementShader() { ReplacementShader.reset(); }

    bool Orthographic = false;
    /// Half the height of an orthographic view.
    float OrthographicSize = 5.0f;
    /// Vertical, in degrees.
    float FieldOfView = 60.0f;
    float NearClip = 0.3f;
    float FarClip = 1000.0f;
    /// Cameras of higher depth draw later.
    float Depth = 0.0f;
    /// Draws after the canvases, which cover all other cameras.
    bool IsOverInterface = false;
    int CullingMask = Layers::AllMask;
    ClearMode Clear = ClearMode::SolidColor;
    Color BackgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// In fractions of the target.
    Rect Viewport{0.0f, 0.0f, 1.0f, 1.0f};
    /// None draws to the screen.
    Shared<RenderTexture> TargetTexture;
    /// Draws solid meshes with this shader in place of their own.
    std::optional<Shader> ReplacementShader;
    /// What the ground queue draws in batches (markers, pools, glows) is cut to the box on the screen of this rectangle
    /// of the plane y = 0, given by its corners (x, z of the one, then of the other); none cuts nothing.
    std::optional<Vec4> GroundBounds;
    /// Cuts the ground queue to the ellipse that fills the ground bounds instead, as the walls of a round arena do.
    bool GroundIsRound = false;
    /// Full-screen materials that the picture goes through after the scene. One whose "_Rate" is 0 costs nothing.
    std::vector<Shared<Material>> ImagePasses;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};
} // namespace engine
