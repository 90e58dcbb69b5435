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
    void DrawMesh(const View& view, const Mesh& mesh, std::span<const Mat4> jointsToWorld, const Material& material,
                  Shader shader, const Color& light);
    /// Marks the pixels where the mesh stands behind what is drawn already, and nowhere else, and gives the mark for
    /// `TintHiddenShape`; 0 when the mesh lies outside the view. A solid drawn later over a marked pixel takes the
    /// mark away, so that what stands in front of the hidden shape keeps it covered.
    int MarkHiddenShape(const View& view, const Mesh& mesh, std::span<const Mat4> jointsToWorld, const Color& edge);
    /// Tints in one flat colour the pixels that still hold the mark, over whatever has been drawn on them since.
    /// The outline, where the mesh has one, is drawn in `edge` (clear: in `color`).
    void TintHiddenShape(const View& view, const Mesh& mesh, std::span<const Mat4> jointsToWorld, const Color& color,
                         const Color& edge, int mark);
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
    /// How a hidden shape's draw reads and writes the stencil: its test against the mark, and what a drawn pixel
    /// keeps.
    struct ShapeStencil
    {
        GLenum Test;
        int Mark;
        GLenum OnDrawn;
    };
    /// Draws a hidden shape's geometry, as placed last.
    void DrawShape(const View& view, const MeshGeometry& geometry, float outlineWidth, const Color& color,
                   const Color& edge, const ShapeStencil& stencil);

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
    /// The stencil's values; a camera with more hidden meshes than this uses some marks twice.
    static constexpr int MaxShapeMark = 255;
    /// What the last hidden shape wrote into the stencil since the last clear.
    int _shapeMark = 0;
};
} // namespace engine::gl
