/*
 * Holds three components that act on cameras or screen shape. HudCameraManager polls its canvases
 * and switches its cameras with them, TransitionGrabCamera renders for a single frame, and
 * ObjectFixScreenScaler corrects a node's width when enabled.
 */
#include "ui/framework/rendering/HudCameras.h"

#include "battle/presentation/screen/CameraSystem.h"
#include "engine/render/Camera.h"
#include "ui/framework/menu/CanvasGroupManager.h"

#include <algorithm>

REFLECT(HudCameraManager, engine::Component, FIELDS(Cameras, Canvases));
REFLECT(TransitionGrabCamera, engine::Component, FIELDS(Rt));
REFLECT(ObjectFixScreenScaler, engine::Component, FIELDS(_DefaultSclase, _DefaultScreenRatio));

void HudCameraManager::OnCreated()
{
    _SetCamerasActive(_IsAnyCanvasBusy());
}

void HudCameraManager::OnFrame()
{
    // Nodes are touched only when the state flips. An empty canvas list counts as not busy and
    // keeps the cameras off.
    if (_IsAnyCanvasBusy() != _CurrentActive)
        _SetCamerasActive(!_CurrentActive);
}

bool HudCameraManager::_IsAnyCanvasBusy() const
{
    return std::ranges::any_of(Canvases, [](const auto& canvas) { return canvas->IsBusy(); });
}

void HudCameraManager::_SetCamerasActive(bool isActive)
{
    _CurrentActive = isActive;
    for (const Ref<engine::Camera>& camera : Cameras)
        camera->GetNode()->SetActive(isActive);
}

void TransitionGrabCamera::OnEnabled()
{
    GetComponent<engine::Camera>()->TargetTexture = Rt;
    StartTask(_Grab());
}

engine::Task TransitionGrabCamera::_Grab()
{
    // The node must stay active until the frame ends, or the camera would not get to draw into Rt.
    co_await engine::EndOfFrame();
    GetNode()->SetActive(false);
}

void ObjectFixScreenScaler::OnEnabled()
{
    const auto width = static_cast<float>(CameraSystem::Instance()->CameraPixelWidth());
    const auto height = static_cast<float>(CameraSystem::Instance()->CameraPixelHeight());
    // Against 9:16, a 1080x1920 screen gives 1, and 1536x2048 gives 24576 / 18432, about 1.33.
    const float widening = (width * _DefaultScreenRatio.y) / (height * _DefaultScreenRatio.x);
    GetNode()->SetLocalScale({_DefaultSclase.x * widening, _DefaultSclase.y, _DefaultSclase.z});
}
