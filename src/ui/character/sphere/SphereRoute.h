#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

#include <functional>
#include <vector>

class SphereStatus;

/// The line from a sphere to the one that it opens from, filled once the later sphere is earned.
class SphereRoute : public engine::Component
{
public:
    /// The line, and the earned part of it, which fills from 0 to 1.
    Ref<engine::Image> _RouteImage;
    Ref<engine::Image> _RouteOverlayImage;

    static constexpr float FillSeconds = 0.27f;

    /// Showing the overlay fills it; hiding it leaves the fill as it was.
    void SetOverlay(bool isShown);
    void SetOverlayFillAmount(float amount);
    /// The rectangles of the line and of its overlay, which the board places, turns and stretches.
    Ref<engine::UiRect> RootImageRectTransform();
    Ref<engine::UiRect> RootOverlayImageRectTransform();
    engine::Task OpenSphereAnimationAsync();
    /// The direction from one cell's position to another's, in degrees.
    static float _GetAim(engine::Vec2 from, engine::Vec2 to);
    /// A route holds nothing beyond its own node, which the board's rebuild destroys; so there is nothing to let go.
    void ClearRoute() {}

private:
    REFLECTED;

    Ref<engine::UiRect> _RootImageRectTransform;
    Ref<engine::UiRect> _RootOverlayImageRectTransform;
};

/// Whether the cell at a board position is open in a character's record of open cells.
bool IsSphereOpenAt(const std::vector<bool>& open, int position);

/// Lays a route into every cell from the cell it opens from, placed, turned and stretched between the two, and filled
/// where the later cell is open. `routes` gets one place for each cell, in the cells' order, empty where the earlier
/// cell is not on the board. Returns the route into the cell that has just been opened, emptied for its fill, if any.
Ref<SphereRoute> LaySphereRoutes(const std::vector<Ref<SphereStatus>>& cells, const std::vector<bool>& open,
                                 const Ref<SphereRoute>& prefab, const Ref<engine::Node>& root,
                                 const std::function<engine::Vec2(int)>& cellPosition,
                                 std::vector<Ref<SphereRoute>>& routes);
