/*
 * Sets the frame pacing and offers the debug menu in the first frame, then moves on to the logos.
 */
#include "app/scene/PrelaunchRootManager.h"

#include "app/SceneNames.h"
#include "debug/DebugMenu.h"
#include "engine/platform/Device.h"
#include "engine/scene/Template.h"

REFLECT(PrelaunchRootManager, engine::Component, FIELDS(DebugMenuPrefab));

void PrelaunchRootManager::OnFirstFrame()
{
    engine::Application::VSyncCount = 2;
    // An instance that already exists is kept, so returning here makes no second menu.
    if (DebugMenu::IsOffered && !DebugMenu::Instance())
        engine::Instantiate(DebugMenuPrefab);
}

void PrelaunchRootManager::OnFrame()
{
    engine::Scenes::Load(scene_names::Logo);
}
