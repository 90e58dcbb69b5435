/*
 * Opens the maintenance window with a growing animation and, when it is closed, shrinks it and
 * loads the relaunch scene. The scene change hangs on the end of the closing animation.
 */
#include "app/scene/MaintenanceRootManager.h"

#include "app/SceneNames.h"
#include "core/audio/AudioSystem.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Widgets.h"
#include "net/api/PacketSystem.h"

REFLECT(MaintenanceRootManager, engine::Component,
        FIELDS(MaintenanceWindow, MaintenanceWindowCanvas, MaintenanceMessage), METHODS(OnClose));

namespace maintenance_root_manager
{

constexpr float WindowSeconds = 0.25f;

} // namespace maintenance_root_manager

void MaintenanceRootManager::_SetupWindow()
{
    MaintenanceMessage->SetText(PacketSystem::Instance()->MaintenanceMessage());
    // The scale set in the scene is read before it is zeroed, because it is the size the animation
    // must grow back to.
    const Vec3 scale = MaintenanceWindow->LocalScale();
    MaintenanceWindow->SetActive(true);
    MaintenanceWindow->SetLocalScale(Vec3::Zero);
    engine::Tween::ScaleTo(MaintenanceWindow, scale,
                           {.Time = maintenance_root_manager::WindowSeconds,
                            .Easing = engine::Ease::OutBack,
                            .OnComplete = [this] { _OnWindowOpen(); }});
}

void MaintenanceRootManager::OnClose()
{
    AudioSystem::Instance()->Play("system_decide_01");
    _ToRelaunch();
}

void MaintenanceRootManager::_ToRelaunch()
{
    // Input is turned off before the window shrinks, so a second press cannot start the closing
    // again. _OnWindowOpen turns it on once the window has its full size.
    MaintenanceWindowCanvas->Interactable = false;
    engine::Tween::ScaleTo(MaintenanceWindow, Vec3::Zero,
                           {.Time = maintenance_root_manager::WindowSeconds,
                            .Easing = engine::Ease::InBack,
                            .OnComplete = _OnWindowClose});
}

void MaintenanceRootManager::_OnWindowOpen()
{
    MaintenanceWindowCanvas->Interactable = true;
}

void MaintenanceRootManager::_OnWindowClose()
{
    engine::Scenes::Load(scene_names::Relaunch);
}
