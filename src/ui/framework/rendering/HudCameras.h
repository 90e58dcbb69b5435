#pragma once

#include "core/Core.h"

#include <vector>

class CanvasGroupManager;

namespace engine
{
class Camera;
class RenderTexture;
} // namespace engine

/// Keeps a menu's cameras on only while one of its canvases shows.
class HudCameraManager : public engine::Component
{
public:
    std::vector<Ref<engine::Camera>> Cameras;
    std::vector<Ref<CanvasGroupManager>> Canvases;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    bool _IsAnyCanvasBusy() const;
    void _SetCamerasActive(bool isActive);

    bool _CurrentActive = false;
};

/// Takes one picture with its camera into a texture at each activation, and then deactivates its node.
class TransitionGrabCamera : public engine::Component
{
public:
    Shared<engine::RenderTexture> Rt;

protected:
    void OnEnabled() override;

private:
    engine::Task _Grab();
};

/// Stretches its node's width by how much wider the screen is than a reference shape.
class ObjectFixScreenScaler : public engine::Component
{
    REFLECTED;

protected:
    void OnEnabled() override;

private:
    Vec3 _DefaultSclase = Vec3::One;
    Vec2 _DefaultScreenRatio{9.0f, 16.0f};
};
