/*
 * Lays the lines between the cells of a board and fills their overlays. LaySphereRoutes makes a
 * line for each cell whose earlier cell is present, and returns the one into the cell just opened
 * with an empty fill, which OpenSphereAnimationAsync can then run up to full. The open record is
 * indexed by board position, the route list by the cells' order.
 */
#include "ui/character/sphere/SphereRoute.h"

#include "engine/ui/Widgets.h"
#include "ui/character/sphere/SphereStatus.h"

#include <algorithm>
#include <cmath>

REFLECT(SphereRoute, engine::Component, FIELDS(_RouteImage, _RouteOverlayImage));

void SphereRoute::SetOverlay(bool isShown)
{
    _RouteOverlayImage->GetNode()->SetActive(isShown);
    if (isShown)
        _RouteOverlayImage->FillAmount = 1.0f;
}

void SphereRoute::SetOverlayFillAmount(float amount)
{
    _RouteOverlayImage->FillAmount = amount;
}

Ref<engine::UiRect> SphereRoute::RootImageRectTransform()
{
    if (!_RootImageRectTransform)
        _RootImageRectTransform = _RouteImage->GetRect();
    return _RootImageRectTransform;
}

Ref<engine::UiRect> SphereRoute::RootOverlayImageRectTransform()
{
    if (!_RootOverlayImageRectTransform)
        _RootOverlayImageRectTransform = _RouteOverlayImage->GetRect();
    return _RootOverlayImageRectTransform;
}

engine::Task SphereRoute::OpenSphereAnimationAsync()
{
    _RouteOverlayImage->GetNode()->SetActive(true);
    float timer = 0.0f;
    while (timer < FillSeconds)
    {
        // The time is added before the fill is set, so the first frame already shows some of it:
        // at 0.1 seconds a frame the fill goes 0.37, 0.74, 1.0.
        timer += engine::Time::Delta();
        _RouteOverlayImage->FillAmount = std::min(timer / FillSeconds, 1.0f);
        co_await engine::NextFrame();
    }
    _RouteOverlayImage->FillAmount = 1.0f;
}

float SphereRoute::_GetAim(engine::Vec2 from, engine::Vec2 to)
{
    constexpr float DegreesPerRadian = 57.29578f;
    return std::atan2(to.y - from.y, to.x - from.x) * DegreesPerRadian;
}

// A position that is negative or past the record's end counts as closed.
bool IsSphereOpenAt(const std::vector<bool>& open, int position)
{
    return position >= 0 && static_cast<size_t>(position) < open.size() && open[static_cast<size_t>(position)];
}

Ref<SphereRoute> LaySphereRoutes(const std::vector<Ref<SphereStatus>>& cells, const std::vector<bool>& open,
                                 const Ref<SphereRoute>& prefab, const Ref<engine::Node>& root,
                                 const std::function<engine::Vec2(int)>& cellPosition,
                                 std::vector<Ref<SphereRoute>>& routes)
{
    // The line's picture stands upright, so a route's angle is a quarter turn less than its direction.
    constexpr float RouteTurn = 90.0f;
    Ref<SphereRoute> opened;
    for (const Ref<SphereStatus>& cell : cells)
    {
        const int from = cell->ReleaseCondition;
        const bool hasEarlier = from >= 1 && std::ranges::any_of(cells, [&](const Ref<SphereStatus>& other) {
                                    return other->SpherePosition == from;
                                });
        if (!hasEarlier)
        {
            // The empty place keeps routes[i] matched to cells[i], provided that the list came in
            // empty, since nothing is cleared here.
            routes.emplace_back();
            continue;
        }
        const Ref<SphereRoute> route = engine::Instantiate(prefab, root);
        route->SetOverlay(IsSphereOpenAt(open, cell->SpherePosition));
        const engine::Vec2 start = cellPosition(from);
        const engine::Vec2 end = cellPosition(cell->SpherePosition);
        const engine::Vec2 delta = end - start;
        route->GetNode()->GetComponent<engine::UiRect>()->AnchoredPosition = start;
        // From (0, 0) to (30, 40) the aim is about 53.1 degrees, so the node turns by -36.9 and
        // the line becomes 50 long.
        route->GetNode()->SetLocalEulerAngles({0.0f, 0.0f, SphereRoute::_GetAim(start, end) - RouteTurn});
        const Ref<engine::UiRect> line = route->RootImageRectTransform();
        line->SetHeight(std::sqrt(delta.x * delta.x + delta.y * delta.y));
        // Copied after the height is set, so that the overlay gets the same length.
        route->RootOverlayImageRectTransform()->SizeDelta = line->SizeDelta;
        route->GetNode()->SetActive(true);
        routes.push_back(route);
        if (cell->IsOpenCurrent)
        {
            // The emptying must follow SetOverlay, which puts a shown overlay back to full. If
            // several cells carry the flag, the last one's route is returned.
            opened = route;
            route->SetOverlayFillAmount(0.0f);
        }
    }
    return opened;
}
