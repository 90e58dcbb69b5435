/*
 * Forwards size and viewport queries straight to ReferenceCamera, which must be assigned before
 * any of these three is called.
 */
#include "battle/presentation/screen/CameraSystem.h"

#include "engine/render/Camera.h"

int CameraSystem::CameraPixelWidth() const
{
    return ReferenceCamera->PixelWidth();
}

int CameraSystem::CameraPixelHeight() const
{
    return ReferenceCamera->PixelHeight();
}

engine::Rect CameraSystem::CameraRect() const
{
    return ReferenceCamera->Viewport;
}

REFLECT(CameraSystem, engine::Component, FIELDS(ReferenceCamera, ReferenceResolution));
