#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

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
    /// A route holds nothing beyond its own node, which the board's rebuild destroys; so there is nothing to let go.
    void ClearRoute() {}

private:
    REFLECTED;

    Ref<engine::UiRect> _RootImageRectTransform;
    Ref<engine::UiRect> _RootOverlayImageRectTransform;
};
