#include "app/scene/PrelaunchRootManager.h"

#include "app/SceneNames.h"
#include "engine/platform/Device.h"

REFLECT(PrelaunchRootManager, engine::Component);

void PrelaunchRootManager::OnFirstFrame()
{
    engine::Application::VSyncCount = 2;
}

void PrelaunchRootManager::OnFrame()
{
    engine::Scenes::Load(scene_names::Logo);
}
