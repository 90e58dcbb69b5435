/*
 * Takes the shared systems through set-up, per-frame work and teardown. The camera is set up here
 * but gets no per-frame call from this class.
 */
#include "app/CommonSystemRootManager.h"

#include "battle/presentation/screen/CameraSystem.h"
#include "core/audio/AudioSystem.h"
#include "core/bundles/AssetBundleSystem.h"
#include "core/touch/TouchSystem.h"
#include "ui/framework/rendering/RenderTargetSystem.h"

REFLECT(CommonSystemRootManager, engine::Component, FIELDS(_RenderTargetSystem));

namespace common_system_root_manager
{

// Skips a system whose instance is already gone. The fold runs in the order of the template
// arguments, so that list is the teardown order.
template <class... Systems>
void FinalizeLiving()
{
    ((Systems::Instance() ? Systems::Instance()->Final() : void()), ...);
}

} // namespace common_system_root_manager

void CommonSystemRootManager::OnFirstFrame()
{
    const Ref<CameraSystem> camera = CameraSystem::Instance();
    AssetBundleSystem::Instance()->Init();
    AudioSystem::Instance()->Init();
    TouchSystem::Instance()->Init();
    camera->Init();
    // Comes after the camera's Init, since the targets take their size from it.
    _RenderTargetSystem->Initialize(camera->CameraPixelWidth(), camera->CameraPixelHeight());
}

void CommonSystemRootManager::OnFrame()
{
    AssetBundleSystem::Instance()->Move();
    AudioSystem::Instance()->Move();
    TouchSystem::Instance()->Move();
}

void CommonSystemRootManager::OnDestroyed()
{
    common_system_root_manager::FinalizeLiving<AssetBundleSystem, AudioSystem, TouchSystem, CameraSystem>();
}
