/*
 * Builds camera-facing ribbons out of quads for a draw list. LineRenderer takes its points from a
 * field, while TrailRenderer collects them in Follow, which a frame step runs for the enabled
 * trails; both hand them to AddRibbon.
 */
#include "engine/render/LineRenderer.h"

#include "engine/object/Reflect.h"
#include "engine/particles/ParticleAtlas.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Roster.h"
#include "engine/scene/Time.h"

#include <algorithm>

REFLECT(engine::RibbonRenderer, engine::BatchedRenderer, FIELDS(StartWidth, EndWidth, StartColor, EndColor));
REFLECT(engine::LineRenderer, engine::RibbonRenderer, FIELDS(Positions, UseWorldSpace));
REFLECT(engine::TrailRenderer, engine::RibbonRenderer, FIELDS(Lifetime, MinVertexDistance));

namespace engine
{
namespace line_renderer
{
// Trails age and grow here, in the simulation phase, and not while drawing, so adding the
// triangles of one trail several times does not age it.
const FrameStep FollowAll(Frame::Phase::Simulation, 0, [] {
    Roster<TrailRenderer>::Run("simulation", [](TrailRenderer& each) { each.Follow(Time::Delta()); });
});
} // namespace line_renderer

void RibbonRenderer::AddRibbon(DrawList& list, const ViewFrame& view, const std::vector<Vec3>& points) const
{
    if (points.size() < 2)
        return;

    DrawState state = list.State();
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    if (!state.Picture)
    {
        // One row across the middle of the beam gives the soft edges.
        state.Picture = &ParticleAtlas::Instance();
        uv = ParticleAtlas::UvOf(ParticleSprite::Beam);
        uv.y += uv.height * 0.5f;
        // Without height, v stays the same along the whole ribbon and only u changes, from one
        // edge to the other. A picture of the material's own is stretched once from start to end
        // instead.
        uv.height = 0.0f;
        list.SetState(state);
    }

    const Color materialTint = CurrentMaterial().Tint();
    const size_t last = points.size() - 1;
    DrawVertex previousLeft;
    DrawVertex previousRight;
    for (size_t i = 0; i <= last; ++i)
    {
        // Goes by the count of points, not by length: the second of five points is at 0.25 however
        // far away it is.
        const float along = static_cast<float>(i) / static_cast<float>(last);
        // An inner point takes the direction between its two neighbours, so adjoining quads share
        // an edge without a gap; the end points use their single neighbour.
        const Vec3 heading = points[std::min(i + 1, last)] - points[i > 0 ? i - 1 : 0];
        // At right angles to both the ribbon and the view, which turns the flat side to the
        // camera. Half the width goes to either side.
        const Vec3 side = Cross(heading, view.Forward).Normalized() * (0.5f * Lerp(StartWidth, EndWidth, along));
        const PackedColor tint = PackColor(Lerp(StartColor, EndColor, along) * materialTint, CurrentMaterial().Glow);
        const float v = uv.y + uv.height * along;
        const DrawVertex left{points[i] - side, {uv.x, v}, tint};
        const DrawVertex right{points[i] + side, {uv.x + uv.width, v}, tint};
        if (i > 0)
            list.AddQuad(previousLeft, previousRight, right, left);
        previousLeft = left;
        previousRight = right;
    }
}

void LineRenderer::AddTriangles(DrawList& list, const ViewFrame& view)
{
    // A copy, since the transform below must not change the stored local points.
    std::vector<Vec3> points = Positions;
    if (!UseWorldSpace)
    {
        for (Vec3& point : points)
            point = GetNode()->TransformPoint(point);
    }
    AddRibbon(list, view, points);
}

void TrailRenderer::AddTriangles(DrawList& list, const ViewFrame& view)
{
    std::vector<Vec3> points;
    // Newest first, so the start width and colour are at the node and the end ones at the tail.
    for (auto mark = _marks.rbegin(); mark != _marks.rend(); ++mark)
        points.push_back(mark->Position);
    AddRibbon(list, view, points);
}

void TrailRenderer::Follow(float seconds)
{
    for (Mark& mark : _marks)
        mark.Age += seconds;
    // Runs before the new mark is added, so that one starts at age 0.
    std::erase_if(_marks, [this](const Mark& mark) { return mark.Age >= Lifetime; });

    const Vec3 position = GetNode()->Position();
    // A resting node adds nothing until its last mark expires; then a single mark remains, too few
    // for AddRibbon to draw.
    if (_marks.empty() || Distance(_marks.back().Position, position) >= MinVertexDistance)
        _marks.push_back({position});
}

void TrailRenderer::OnEnabled()
{
    RibbonRenderer::OnEnabled();
    Roster<TrailRenderer>::Join(this);
}

void TrailRenderer::OnDisabled()
{
    Roster<TrailRenderer>::Leave(this);
    RibbonRenderer::OnDisabled();
    // Otherwise a trail enabled again elsewhere would stretch there from its old place.
    Clear();
}
} // namespace engine
