#include "engine/render/gl/FramePainter.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Ui.h"

#include <algorithm>
#include <ranges>
#include <tuple>

namespace engine::gl
{
bool FramePainter::Draw(Target& screen, bool leaveOutBlank)
{
    _painter.DrawCalls = 0;
    View whole;
    whole.Into = &screen;
    whole.Viewport = {0.0f, 0.0f, static_cast<float>(screen.Width), static_cast<float>(screen.Height)};
    _painter.ClearBeforeFirstUse(screen, Color{0.0f, 0.0f, 0.0f, 1.0f});

    // The interface is gathered first, since a menu over the whole screen hides the cameras under it.
    const bool isCovered = Ui::Draw(_interface);
    DrawCameras(screen, false, isCovered);

    // Interface nodes may be turned out of their plane, so the view has depth to spare.
    whole.HalfHeight = 0.5f * Screen::Height;
    whole.Far = 4.0f * Screen::Height;
    whole.Near = -whole.Far;
    whole.WorldToView = Mat4::Compose({-0.5f * Screen::Width, -0.5f * Screen::Height, 0.0f}, Quat::Identity, Vec3::One);
    _painter.DrawBatches(whole, _interface);
    _interface.Clear();

    DrawCameras(screen, true, false);
    return _painter.FinishFirstUse(!leaveOutBlank);
}

void FramePainter::Drain(Target& target, const Color& shade, float rate)
{
    Material material(Shader::ScreenDrain);
    material.SetColor("_Color", shade);
    material.SetFloat("_Rate", rate);
    View view;
    view.Into = &target;
    view.Viewport = {0, 0, static_cast<float>(target.Width), static_cast<float>(target.Height)};
    _painter.RunImagePass(view, material);
}

void FramePainter::DrawCameras(Target& screen, bool overInterface, bool isScreenHidden)
{
    for (const Camera* camera : Camera::All())
    {
        // A camera that draws into a texture still does, as the interface may show that texture.
        if (camera->IsOverInterface == overInterface && !(isScreenHidden && !camera->TargetTexture))
            DrawCamera(*camera, screen);
    }
}

View FramePainter::ViewOf(const Camera& camera, Target& screen)
{
    // Outline limits as fractions of the picture's height.
    constexpr float ThinnestOutline = 1.25f / 960.0f;
    constexpr float ThickestOutline = 2.6f / 960.0f;

    View view;
    view.Into = camera.TargetTexture ? &_painter.TargetOf(*camera.TargetTexture) : &screen;
    const auto width = static_cast<float>(view.Into->Width);
    const auto height = static_cast<float>(view.Into->Height);
    const Rect& part = camera.Viewport;
    view.Viewport = {part.x * width, part.y * height, part.width * width, part.height * height};
    view.WorldToView = Mat4::Compose(camera.GetNode()->Position(), camera.GetNode()->Rotation(), Vec3::One).Inverse();
    view.Orthographic = camera.Orthographic;
    view.HalfHeight = camera.HalfHeightAt(1.0f);
    view.Near = camera.NearClip;
    view.Far = camera.FarClip;
    view.OutlineRange = {std::max(1.0f, ThinnestOutline * height), std::max(2.0f, ThickestOutline * height)};
    return view;
}

void FramePainter::DrawCamera(const Camera& camera, Target& screen)
{
    const View view = ViewOf(camera, screen);
    if (view.Viewport.width < 1.0f || view.Viewport.height < 1.0f || view.HalfHeight <= 0.0f)
        return;

    const Ref<Node> node = camera.GetNode();
    const ViewFrame frame{node->Position(), node->Rotation(), node->Right(), node->Up(), node->Forward()};
    Gather(camera, frame);
    _groundClip.reset();
    _groundRound.reset();
    if (const std::optional<Vec4>& bounds = camera.GroundBounds)
    {
        // In screen points, as clips are.
        Vec2 low{1e9f, 1e9f};
        Vec2 high{-1e9f, -1e9f};
        for (const Vec2 corner : {Vec2{bounds->x, bounds->y}, Vec2{bounds->z, bounds->w}, Vec2{bounds->x, bounds->w},
                                  Vec2{bounds->z, bounds->y}})
        {
            const Vec3 seen = camera.WorldToViewportPoint({corner.x, 0.0f, corner.y});
            const Vec2 point{seen.x * Screen::Width, seen.y * Screen::Height};
            low = {std::min(low.x, point.x), std::min(low.y, point.y)};
            high = {std::max(high.x, point.x), std::max(high.y, point.y)};
        }
        _groundClip = Rect{low.x, low.y, std::max(0.0f, high.x - low.x), std::max(0.0f, high.y - low.y)};
        // The box on the screen holds the ellipse's picture, so the box still saves the pixels beyond it.
        if (camera.GroundIsRound)
            _groundRound = Vec4{(bounds->x + bounds->z) / 2, (bounds->y + bounds->w) / 2,
                                std::abs(bounds->z - bounds->x) / 2, std::abs(bounds->w - bounds->y) / 2};
    }
    if (camera.Clear == Camera::ClearMode::SolidColor)
        _painter.Clear(view, camera.BackgroundColor);
    else if (camera.Clear == Camera::ClearMode::DepthOnly && !_items.empty())
        _painter.Clear(view, std::nullopt);

    _hidden.clear();
    for (size_t first = 0; first < _items.size();)
    {
        // What shows through is tinted once the transparent things are drawn, and under what is drawn over all.
        if (_items[first].Queue > RenderQueue::Transparent && !_hidden.empty())
        {
            Flush(view);
            TintHiddenShapes(view);
        }
        // Meshes that show through and share an order are one figure, which shows through what came before it, never
        // through itself: so a figure's weapon does not tint its arm.
        size_t end = first + 1;
        int shapeGroup = 0;
        if (_items[first].ShowsThrough)
        {
            while (end < _items.size() && _items[end].ShowsThrough && _items[end].Order == _items[first].Order)
                ++end;
            shapeGroup = _painter.NextShapeGroup();
        }
        for (size_t i = first; i < end; ++i)
        {
            DrawItem(_items[i], camera, view, frame, shapeGroup);
            if (shapeGroup > 0)
                _hidden.emplace_back(&_items[i], shapeGroup);
        }
        first = end;
    }
    Flush(view);
    TintHiddenShapes(view);

    for (const Shared<Material>& pass : camera.ImagePasses)
        _painter.RunImagePass(view, *pass);
    if (camera.TargetTexture)
        view.Into->Resolve();
}

void FramePainter::Gather(const Camera& camera, const ViewFrame& frame)
{
    _items.clear();
    for (Renderer* renderer : Renderer::All())
    {
        const Ref<Node> node = renderer->GetNode();
        if (!Layers::Contains(camera.CullingMask, node->Layer))
            continue;
        const Material& material = renderer->CurrentMaterial();
        const RenderQueue queue = material.Queue;
        const float nearness =
            queue > RenderQueue::Solid ? Dot(frame.Position - node->Position(), frame.Forward) : 0.0f;
        const bool showsThrough = queue == RenderQueue::Solid && material.HiddenTint.a > 0.0f;
        _items.push_back({renderer, queue, showsThrough, renderer->SortingOrder, nearness});
    }
    // What shows through the solids comes after all that may hide it.
    std::ranges::stable_sort(_items, {}, [](const Item& item) {
        return std::tuple(item.Queue, item.ShowsThrough, item.Order, item.Nearness);
    });
}

void FramePainter::DrawItem(const Item& item, const Camera& camera, const View& view, const ViewFrame& frame,
                            int shapeGroup)
{
    const Material& material = item.Source->CurrentMaterial();
    if (auto* batched = dynamic_cast<BatchedRenderer*>(item.Source))
    {
        DrawState state;
        state.Picture = material.GetTexture().Get();
        state.DepthTest = item.Queue == RenderQueue::Solid || item.Queue == RenderQueue::Transparent;
        if (item.Queue == RenderQueue::Ground && !material.Unbounded)
        {
            state.Clip = _groundClip;
            state.RoundCut = _groundRound;
        }
        _list.SetState(state);
        batched->AddTriangles(_list, frame);
        return;
    }

    auto* model = dynamic_cast<MeshRendererBase*>(item.Source);
    if (!model || !model->Mesh)
        return;
    Flush(view);
    model->GetJointMatrices(_joints);
    const Shader shader =
        item.Queue == RenderQueue::Solid ? camera.ReplacementShader.value_or(material.Shader) : material.Shader;
    _painter.DrawMesh(view, *model->Mesh, _joints, material, shader, Light::On(model->GetNode()->Layer), shapeGroup);
}

void FramePainter::TintHiddenShapes(const View& view)
{
    // The last drawn first: where two hidden shapes overlap, the later figure's tint is the one that shows.
    for (const auto& [item, shapeGroup] : std::views::reverse(_hidden))
    {
        auto* model = dynamic_cast<MeshRendererBase*>(item->Source);
        if (!model || !model->Mesh)
            continue;
        model->GetJointMatrices(_joints);
        const Material& material = item->Source->CurrentMaterial();
        _painter.TintHiddenShape(view, *model->Mesh, _joints, material.HiddenTint, material.HiddenEdge, shapeGroup);
    }
    _hidden.clear();
}

void FramePainter::Flush(const View& view)
{
    _painter.DrawBatches(view, _list);
    _list.Clear();
}
} // namespace engine::gl
