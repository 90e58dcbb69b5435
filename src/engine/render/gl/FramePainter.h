#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/gl/Painter.h"

namespace engine
{
class Camera;
}

namespace engine::gl
{
/// Draws one whole frame: each camera in order of depth, then the interface.
class FramePainter
{
public:
    explicit FramePainter(int samples) : _painter(samples) {}

    /// Gives false when nothing was drawn on the black picture. With `leaveOutBlank`, `screen` is then left as it was.
    bool Draw(Target& screen, bool leaveOutBlank = false);
    /// Turns what the target shows, by that rate, into the colour's shade of its brightness.
    void Drain(Target& target, const Color& shade, float rate);
    int DrawCalls() const { return _painter.DrawCalls; }
    void Prepare(const Texture& texture) { _painter.Prepare(texture); }

private:
    struct Item
    {
        Renderer* Source;
        RenderQueue Queue;
        bool ShowsThrough;
        int Order;
        /// Zero for the queues that do not sort by it.
        float Nearness;
    };

    View ViewOf(const Camera& camera, Target& screen);
    /// Leaves out the cameras that draw onto the screen when the interface will hide all of it.
    void DrawCameras(Target& screen, bool overInterface, bool isScreenHidden);
    void DrawCamera(const Camera& camera, Target& screen);
    void Gather(const Camera& camera, const ViewFrame& frame);
    /// `shapeGroup`: the figure of a mesh that shows through (see `Painter::DrawMesh`).
    void DrawItem(const Item& item, const Camera& camera, const View& view, const ViewFrame& frame, int shapeGroup);
    /// Tints the hidden shapes of the meshes drawn so far that show through, over the transparent things drawn since,
    /// which would wash them out.
    void TintHiddenShapes(const View& view);
    void Flush(const View& view);

    Painter _painter;
    DrawList _list;
    /// The interface, gathered before the cameras under it draw.
    DrawList _interface;
    std::vector<Item> _items;
    /// The meshes drawn that show through, with their figures' numbers, waiting for their hidden shapes' tint.
    std::vector<std::pair<const Item*, int>> _hidden;
    /// The camera's ground bounds on the screen, while it draws.
    std::optional<Rect> _groundClip;
    /// The ellipse of a round camera's ground bounds on the ground, while it draws.
    std::optional<Vec4> _groundRound;
    std::vector<Mat4> _joints;
};
} // namespace engine::gl
