#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

/// The line from a sphere to the one that it opens from, filled once the later sphere is earned.
class SphereRoute : public engine::Component
{
public:
    Ref<engine::Image> Root;
    Ref<engine::Image> Overlay;

    static constexpr float FillSeconds = 0.27f;

    /// Showing the overlay fills it; hiding it leaves the fill as it was.
    void SetOverlay(bool isShown);
    void SetOverlayFill(float amount);
    engine::Task OpenSphereAnimationAsync();
    /// A route holds nothing beyond its own node, which the board's rebuild destroys; so there is nothing to let go.
    void ClearRoute() {}

private:
    REFLECTED;
};
