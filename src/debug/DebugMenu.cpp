/*
 * Steps the debug overlay through its three modes and takes in the panels' windows. No mode is
 * stored: CurrentMode reads it from which nodes are active, and a step switches the nodes to suit
 * the next one. A step comes from the debug key or from a close request, both handled in OnFrame.
 */
#include "debug/DebugMenu.h"

#include "debug/DebugMenuPanelBase.h"
#include "debug/DebugMenuSimpleNode.h"
#include "debug/DebugMenuTabNode.h"
#include "engine/input/Input.h"
#include "engine/scene/Template.h"
#include "engine/ui/Ui.h"

REFLECT(DebugMenuPanelNode, engine::Component);
REFLECT(DebugMenu, engine::Component, FIELDS(SimpleNode, TabNode, PanelNode, Masking, PanelWindow, RowPrototypes));

namespace debug_menu
{
// Each new window opens a little below and to the right of the one before, as fractions of the screen.
constexpr float CascadeLeft = 0.05f;
constexpr float CascadeTop = 0.14f;
constexpr float CascadeStep = 0.03f;
} // namespace debug_menu

void DebugMenu::OnCreated()
{
    Singleton::OnCreated();
    GetNode()->KeepAcrossScenes();
}

void DebugMenu::OnFirstFrame()
{
    SimpleNode->GetNode()->SetActive(false);
    TabNode->GetNode()->SetActive(false);
    PanelNode->GetNode()->SetActive(false);
    Masking->SetActive(false);
}

void DebugMenu::OnFrame()
{
    // Only the key is held back by _CantInActive; a close request still steps the overlay.
    const bool isKeyed = engine::Input::IsDebugKeyUp() && !_CantInActive;
    if (_CloseWindow || isKeyed)
    {
        _CloseWindow = false;
        _Step();
    }
    const bool isPicking = TabNode->GetNode()->IsActiveSelf();
    // The mask follows the picker here, whichever code switched it, and is touched only when the
    // two differ.
    if (Masking->IsActiveSelf() != isPicking)
        Masking->SetActive(isPicking);
}

DebugMenu::Mode DebugMenu::CurrentMode() const
{
    if (SimpleNode->GetNode()->IsActiveSelf())
        return Mode::FrameRate;
    return TabNode->GetNode()->IsActiveSelf() ? Mode::Full : Mode::Hidden;
}

void DebugMenu::_Step()
{
    // Chosen before any node is switched, because CurrentMode reads those same nodes.
    const Mode next = CurrentMode() == Mode::Hidden      ? Mode::FrameRate
                      : CurrentMode() == Mode::FrameRate ? Mode::Full
                                                         : Mode::Hidden;
    SimpleNode->GetNode()->SetActive(next == Mode::FrameRate);
    TabNode->GetNode()->SetActive(next == Mode::Full);
    PanelNode->GetNode()->SetActive(next == Mode::Full);
}

void DebugMenu::SetActivePanel(const Ref<DebugMenuPanelBase>& panel, bool active)
{
    panel->GetNode()->SetActive(active);
    PanelNode->GetNode()->SetActive(active);
}

void DebugMenu::ShowOnly(const Ref<DebugMenuPanelBase>& panel)
{
    // Read before the loop hides every panel, or a second pick of the same panel would show it
    // again instead of closing it.
    const bool wasShowing = panel->GetNode()->IsActiveSelf();
    for (const Ref<DebugMenuPanelBase>& other : Panels)
        other->GetNode()->SetActive(false);
    if (!wasShowing)
        SetActivePanel(panel, true);
}

Ref<engine::Node> DebugMenu::_NewPanelNode()
{
    // Made awake at the top of the scene, so that the panel's creation hook runs as it is added; it moves under the
    // panel node afterwards.
    return engine::Instantiate(PanelWindow);
}

void DebugMenu::_Adopt(const Ref<DebugMenuPanelBase>& panel)
{
    using namespace debug_menu;
    // Taken before the panel is listed, so the first window opens at 5% and 14% of the screen and
    // the third at 11% and 20%.
    const auto count = static_cast<float>(Panels.size());
    panel->GetNode()->SetParent(PanelNode->GetNode(), false);
    panel->GetNode()->Name = panel->Name();
    panel->GetNode()->SetActive(false);
    panel->SetWindowPosition({engine::Ui::Width * (CascadeLeft + CascadeStep * count),
                              engine::Ui::Height * (CascadeTop + CascadeStep * count)});
    Panels.push_back(panel);
    TabNode->AddPanel(panel);
}
