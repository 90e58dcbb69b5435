#pragma once

#include "engine/render/Material.h"
#include "engine/render/gl/Programs.h"
#include "engine/render/gl/Resources.h"

#include <span>

namespace engine
{
class ModelPicture;
}

namespace engine::gl
{
/// A part of a target and the lens through which it is drawn.
struct View
{
    /// Pixels that a unit covers at that distance from the eye.
    float PixelsPerUnit(float distance) const;
    Mat4 Projection() const;
    /// False when a sphere, given in view space, lies wholly outside what the view shows.
    bool MaySee(Vec3 center, float radius) const;

    Target* Into = nullptr;
    /// In pixels of the target.
    Rect Viewport;
    Mat4 WorldToView = Mat4::Identity;
    bool Orthographic = true;
    /// Of a perspective view, at a distance of 1.
    float HalfHeight = 1.0f;
    float Near = -1.0f;
    float Far = 1.0f;
    /// The thinnest and thickest outline, in pixels.
    Vec2 OutlineRange{1.0f, 1.0f};
};

/// Issues the draw calls. Each operation sets all the state it needs, so they can come in any order.
class Painter
{
public:
    /// `samples` is for render textures; pictures of models are always smoothed.
    explicit Painter(int samples) : _samples(samples) {}

    void Clear(const View& view, std::optional<Color> color);
    /// A mesh that shows through is drawn as one of the figure `shapeGroup` (of `NextShapeGroup`), and notes where it
    /// is the nearest for that figure's hidden shape; 0 for any other mesh.
    void DrawMesh(const View& view, const Mesh& mesh, std::span<const Mat4> jointsToWorld, const Material& material,
                  Shader shader, const Color& light, int shapeGroup = 0);
    /// The number of the next figure of meshes that show through, counted since the last clear. A figure's hidden
    /// shape is tinted over what was drawn before it, never over itself nor over a figure drawn after it.
    int NextShapeGroup();
    /// Tints in one flat colour the pixels where a mesh of the figure `shapeGroup` stands behind what was drawn before
    /// that figure, over whatever has been drawn on them since that is not solid: so a transparent thing in front
    /// does not wash the tint out. Each pixel is tinted once: the figures are to be tinted last first, and a pixel
    /// tinted for a figure is not tinted for one drawn before it, nor again for its own.
    /// The outline, where the mesh has one, is drawn in `edge` (clear: in `color`).
    void TintHiddenShape(const View& view, const Mesh& mesh, std::span<const Mat4> jointsToWorld, const Color& color,
                         const Color& edge, int shapeGroup);
    /// Clip rectangles are screen points, and the viewport is taken for the whole screen.
    void DrawBatches(const View& view, const DrawList& list);
    void RunImagePass(const View& view, const Material& material);
    Target& TargetOf(const RenderTexture& texture);
    /// Clears the whole target to `color` just before the first operation that uses it, so that a frame with
    /// nothing to draw costs nothing.
    void ClearBeforeFirstUse(Target& target, const Color& color);
    /// Ends that wait. Gives false when nothing used the target, and clears it all the same if `clearAnyway`.
    bool FinishFirstUse(bool clearAnyway);
    /// Paints and uploads the texture now, if it has not been yet, and draws with it once where nothing shows.
    void Prepare(const Texture& texture);

    int DrawCalls = 0;

private:
    /// Carries out the clear that waits for this target's first use.
    void ClearIfFirstUse(const Target& target);
    void Activate(const View& view);
    GLuint TextureId(const Texture* texture);
    std::unique_ptr<Target> Photograph(const ModelPicture& picture);
    /// False when none of the joints' bounds reaches into the view, which `_jointsToView` gives.
    bool MaySee(const View& view, const MeshGeometry& geometry, float margin);
    /// Fills `_jointsToView` and gives the geometry to draw, or none when the mesh lies outside the view.
    const MeshGeometry* Place(const View& view, const Mesh& mesh, std::span<const Mat4> jointsToWorld,
                              float& outlineWidth);
    void SetLighting(Program& program, const View& view, const Material& material, Shader shader, const Color& light);
    int _samples;
    Programs _programs;
    DeviceList _list;
    Texture _white;
    std::unique_ptr<DeviceTexture> _passSource;
    /// What `Prepare` draws on.
    std::unique_ptr<Target> _rehearsal;
    std::vector<Mat4> _jointsToView;
    /// The joints' bounds in view space, of the mesh last placed.
    std::vector<Vec4> _spheresInView;
    Target* _unusedTarget = nullptr;
    Color _firstClear;
    /// The stencil's values; the figures after this many since a clear share the last, and none of them shows through
    /// another.
    static constexpr int MaxShapeGroup = 255;
    /// The last figure's number since the last clear; the stencil holds, where a figure is the nearest, its number.
    int _shapeGroup = 0;
};
} // namespace engine::gl
