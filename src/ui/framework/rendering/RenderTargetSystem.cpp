/*
 * Redirects scene cameras into a smaller texture and shows it on a quad through a separate camera.
 * The state is static, so settings and cameras reach it without an instance. Resize and SetActive
 * both end in UpdateCameraActive, which switches the quad and its cameras according to
 * RenderTarget(). RenderTargetDrawCamera reads the same result every frame, so both sides agree on
 * whether a target is in use.
 */
#include "ui/framework/rendering/RenderTargetSystem.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Sprite.h"
#include "userdata/persist/PersistSetting.h"

REFLECT(RenderTargetSystem, engine::Component, FIELDS(BackgroundColor, CameraDepth, Layer));
REFLECT(RenderTargetDrawCamera, engine::Component);

namespace render_target_system
{
// The player's graphics setting reduces the render targets, or turns them off.
[[maybe_unused]] const bool ServesSettings = [] {
    // An empty value leaves the last rate in place and only switches the target off.
    PersistSetting::Setting::ApplyReducedScale = [](std::optional<float> reducedScale) {
        if (reducedScale)
            RenderTargetSystem::Resize(*reducedScale);
        RenderTargetSystem::SetActive(reducedScale.has_value());
    };
    return true;
}();
} // namespace render_target_system

void RenderTargetSystem::Initialize(int width, int height)
{
    constexpr float BeforeAllCameras = -100.0f;
    Aspect = static_cast<float>(width) / static_cast<float>(height);
    DefaultWidth = width;
    DefaultHeight = height;
    Camera = _AddCamera(GetNode(), 1 << Layer, CameraDepth);

    Mesh = engine::Node::Create("RenderTargetMesh", GetNode());
    Mesh->SetLocalScale({Aspect, 1.0f, 1.0f});
    // One unit ahead of the camera on the parent node, within its far clip of 2.
    Mesh->SetLocalPosition(Vec3::Forward);
    Mesh->Layer = Layer;
    MeshRenderer = Mesh->AddComponent<engine::SpriteRenderer>();
    MeshRenderer->Sprite = New<engine::Sprite>();
    // Makes the quad one unit high before scaling, to match the orthographic half-height of 0.5.
    MeshRenderer->PixelsPerUnit = MeshRenderer->Sprite->Size.y;

    // With a culling mask of 0 this camera draws no objects; its low depth puts its background
    // fill ahead of the scene cameras.
    RtClearCamera = _AddCamera(engine::Node::Create("RtClearCamera", GetNode()), 0, BeforeAllCameras);
    RtClearCamera->GetNode()->AddComponent<RenderTargetDrawCamera>();

    Active = true;
    // The rate is static and may still be 1 from an earlier instance. Zero keeps Resize from
    // returning early, so the texture is created.
    _SizeRate = 0.0f;
    Resize(1.0f);
}

void RenderTargetSystem::Resize(float sizeRate)
{
    if (_SizeRate == sizeRate)
        return;
    _SizeRate = sizeRate;
    CreateRenderTarget();
    UpdateCameraActive();
}

void RenderTargetSystem::SetActive(bool active)
{
    Active = active;
    UpdateCameraActive();
}

Shared<engine::RenderTexture> RenderTargetSystem::RenderTarget()
{
    // A rate of 1 counts as no target even while Active is set.
    return Active && _SizeRate != 1.0f ? _RenderTarget : nullptr;
}

void RenderTargetSystem::OnDestroyed()
{
    // Static members outlive the component, so the texture has to be let go here.
    _RenderTarget = nullptr;
    Active = false;
}

void RenderTargetSystem::CreateRenderTarget()
{
    // Settings can call Resize before Initialize has built the quad; then just the rate is stored.
    if (!MeshRenderer)
        return;
    // A 1080x1920 default at rate 0.5 gives a 540x960 texture.
    _RenderTarget = New<engine::RenderTexture>(engine::ToInt(static_cast<float>(DefaultWidth) * _SizeRate),
                                               engine::ToInt(static_cast<float>(DefaultHeight) * _SizeRate));
    MeshRenderer->Sprite->Texture = _RenderTarget;
}

void RenderTargetSystem::UpdateCameraActive()
{
    if (!Camera)
        return;
    const bool isReduced = static_cast<bool>(RenderTarget());
    Camera->SetEnabled(isReduced);
    RtClearCamera->SetEnabled(isReduced);
    MeshRenderer->SetEnabled(isReduced);
}

Ref<engine::Camera> RenderTargetSystem::_AddCamera(Ref<engine::Node> node, int cullingMask, float depth) const
{
    node->SetLocalPosition({0.0f, 0.0f, -1.0f});
    const Ref<engine::Camera> camera = node->AddComponent<engine::Camera>();
    camera->BackgroundColor = BackgroundColor;
    camera->CullingMask = cullingMask;
    camera->Orthographic = true;
    camera->OrthographicSize = 0.5f;
    camera->FarClip = 2.0f;
    camera->Depth = depth;
    return camera;
}

void RenderTargetDrawCamera::OnCreated()
{
    Camera = GetComponent<engine::Camera>();
}

void RenderTargetDrawCamera::OnFrame()
{
    // Read anew each frame because Resize replaces the texture; null sends the camera back to the
    // screen.
    Camera->TargetTexture = RenderTargetSystem::RenderTarget();
}
