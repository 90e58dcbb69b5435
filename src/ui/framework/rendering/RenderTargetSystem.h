#pragma once

#include "core/Core.h"

namespace engine
{
class Camera;
class RenderTexture;
class SpriteRenderer;
} // namespace engine

/// Lets marked cameras draw at a reduced resolution, into a target that a camera of its own shows on the screen.
class RenderTargetSystem : public engine::Component
{
public:
    engine::Color BackgroundColor = engine::Color::Black;
    float CameraDepth = 0.0f;
    /// The layer of the quad that shows the target; no other camera may draw it.
    int Layer = 0;

    static inline int DefaultWidth = 0;
    static inline int DefaultHeight = 0;
    static inline Ref<engine::Camera> Camera;
    static inline Ref<engine::Camera> RtClearCamera;
    static inline Ref<engine::SpriteRenderer> MeshRenderer;
    static inline bool Active = false;
    Ref<engine::Node> Mesh;
    float Aspect = 1.0f;

    void Initialize(int width, int height);
    /// A rate of 1 draws straight to the screen.
    static void Resize(float sizeRate);
    static void SetActive(bool active);
    /// Empty while the scene is drawn straight to the screen.
    static Shared<engine::RenderTexture> RenderTarget();
    /// Scene pixels per screen pixel.
    static float SizeRate() { return Active ? _SizeRate : 1.0f; }

protected:
    void OnDestroyed() override;

private:
    static void CreateRenderTarget();
    static void UpdateCameraActive();
    Ref<engine::Camera> _AddCamera(Ref<engine::Node> node, int cullingMask, float depth) const;

    static inline Shared<engine::RenderTexture> _RenderTarget;
    static inline float _SizeRate = 0.0f;
};

/// Makes its camera draw into the reduced target whenever there is one.
class RenderTargetDrawCamera : public engine::Component
{
public:
    Ref<engine::Camera> Camera;

protected:
    void OnCreated() override;
    void OnFrame() override;
};
