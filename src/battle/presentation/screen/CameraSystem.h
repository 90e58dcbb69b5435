#pragma once

#include "core/Singleton.h"

namespace engine
{
class Camera;
}

/// Tells every screen the size and viewport of the game's reference camera.
class CameraSystem : public Singleton<CameraSystem>
{
public:
    int CameraPixelWidth() const;
    int CameraPixelHeight() const;
    engine::Rect CameraRect() const;
    Vec2 Resolution() const { return ReferenceResolution; }
    /// The cameras never letterbox the picture themselves.
    /// Not called yet: a layout that waits for the window's shape to settle would ask this.
    bool IsStableAspect() const { return false; }

    Ref<engine::Camera> ReferenceCamera;
    Vec2 ReferenceResolution{1080, 1920};
};
