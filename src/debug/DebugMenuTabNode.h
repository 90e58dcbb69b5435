#pragma once

#include "core/Core.h"

#include <vector>

class DebugMenuPanelBase;

/// The panel picker of the full overlay: one button for each panel, which shows that panel's window alone.
class DebugMenuTabNode : public engine::Component
{
public:
    /// Where the buttons stand, and the button that each copies.
    Ref<engine::Node> List;
    Ref<engine::Node> ButtonPrototype;
    std::vector<Ref<DebugMenuPanelBase>> Panels;

    void AddPanel(const Ref<DebugMenuPanelBase>& panel);
};
