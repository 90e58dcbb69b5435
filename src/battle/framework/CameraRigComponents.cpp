/*
 * Passes camera values on at engine callbacks: a background colour to a shader global once, and an
 * animated scale to the cameras under its node on late frames.
 */
#include "battle/framework/CameraRigComponents.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"

REFLECT(ShaderReplace, engine::Component);
REFLECT(MayaCameraConverter, engine::Component);

void ShaderReplace::OnFirstFrame()
{
    engine::Material::SetGlobalColor("_GlobalCol", GetComponent<engine::Camera>()->BackgroundColor);
}

void MayaCameraConverter::OnFirstFrame()
{
    _cameras = GetComponentsInChildren<engine::Camera>();
}

void MayaCameraConverter::OnLateFrame()
{
    // Equal near and far planes mean that the animation has not written the scale.
    const Vec3 scale = GetNode()->LocalScale();
    if (scale.x == scale.y)
    {
        return;
    }
    for (const Ref<engine::Camera>& camera : _cameras)
    {
        camera->NearClip = scale.x;
        camera->FarClip = scale.y;
        camera->FieldOfView = scale.z;
    }
    // A scale of (0.3, 500, 40) has now become near 0.3, far 500 and field of view 40. Resetting
    // it makes x equal y, so the next frame is skipped unless new values are written.
    GetNode()->SetLocalScale(Vec3::One);
}
