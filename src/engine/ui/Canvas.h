#pragma once

#include "engine/ui/UiRect.h"

#include <vector>

namespace engine
{
/// The root of a tree of interface nodes. The outermost canvas covers the screen; one inside another only
/// lifts its nodes to another SortOrder. Canvases of equal order are drawn in the order of their enabling.
class Canvas : public UiComponent
{
public:
    int SortOrder = 0;
    /// Snaps every element to a whole canvas unit.
    bool PixelPerfect = false;

    /// The enabled canvases, back to front.
    static std::vector<Ref<Canvas>> All();
    bool IsOutermost() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// Fades a subtree and switches its controls on and off together.
class CanvasGroup : public UiComponent
{
public:
    float Alpha = 1.0f;
    /// When false the controls below still catch touches, but do not answer them.
    bool Interactable = true;
    /// When false touches pass through the whole subtree.
    bool BlocksRaycasts = true;

    /// False when any group on the node or above it has switched its controls off.
    static bool AllowsInteraction(Ref<Node> node);
};

/// Clips the drawing and the touches of a subtree to its rectangle.
class Mask : public UiComponent
{
};
} // namespace engine
