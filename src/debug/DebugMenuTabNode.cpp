/*
 * Keeps each added panel and gives it a button copied from ButtonPrototype, whose click asks the
 * DebugMenu to show that panel alone.
 */
#include "debug/DebugMenuTabNode.h"

#include "debug/DebugMenu.h"
#include "debug/DebugMenuPanelBase.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

REFLECT(DebugMenuTabNode, engine::Component, FIELDS(List, ButtonPrototype));

void DebugMenuTabNode::AddPanel(const Ref<DebugMenuPanelBase>& panel)
{
    Panels.push_back(panel);
    const Ref<engine::Node> button = engine::Instantiate(ButtonPrototype, List);
    // The name is read once here; a later SetName does not reach the button or its label.
    button->Name = panel->Name();
    button->SetActive(true);
    button->FindDescendant("Label")->GetComponent<engine::Text>()->SetText(panel->Name());
    button->GetComponent<engine::Button>()->OnClick.Add(this, [panel] {
        if (const Ref<DebugMenu> menu = DebugMenu::Instance(); menu && panel)
            menu->ShowOnly(panel);
    });
}
