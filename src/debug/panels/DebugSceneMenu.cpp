/*
 * Binds each button to an action from one shared factory, which turns a scene name into a lambda
 * that loads the scene and then closes the debug overlay.
 */
#include "debug/panels/DebugSceneMenu.h"

#include "debug/DebugMenu.h"
#include "engine/scene/Scenes.h"

REFLECT(DebugSceneMenu, DebugMenuPanelBase, FIELDS(ApiTester, CoinEfcTest, VfxViewer, AudioEditor, ReturnHome));

namespace debug_scene_menu
{
/// Loads the scene and puts the overlay away, so that the scene's own controls take the touches.
DebugAction Opens(const char* scene)
{
    // The lambda keeps the pointer, not a copy of the text, so the name has to outlive the button.
    // The string literals passed by OnCreated do.
    return {[scene] {
        engine::Scenes::Load(scene);
        if (const Ref<DebugMenu> menu = DebugMenu::Instance())
            menu->SetCloseWindow(true);
    }};
}
} // namespace debug_scene_menu

void DebugSceneMenu::OnCreated()
{
    DebugMenuPanelBase::OnCreated();
    SetName("Scenes");
    SetWindowSize({0.5f, 0.45f});
    SetAttribute("ApiTester", {.Header = "Development"});
    SetAttribute("ReturnHome", {.Header = "Back"});
    ApiTester = debug_scene_menu::Opens("apitester");
    CoinEfcTest = debug_scene_menu::Opens("coinefctest");
    VfxViewer = debug_scene_menu::Opens("vfxviewer");
    AudioEditor = debug_scene_menu::Opens("audioeditor");
    ReturnHome = debug_scene_menu::Opens("home");
}
