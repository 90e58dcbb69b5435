/*
 * Picks the viewport from two sources: the full 0 to 1 rectangle when the node has a
 * RenderTargetDrawCamera and a render target exists, otherwise the rectangle CameraSystem reports.
 */
#include "battle/presentation/screen/CameraSystem.h"
#include "engine/render/Camera.h"
#include "ui/framework/rendering/RenderTargetSystem.h"

/// Keeps its camera's viewport equal to the reference camera's, except while it draws into the reduced render target.
class CameraAspectStable : public engine::Component
{
protected:
    void OnFirstFrame() override
    {
        _Camera = GetComponent<engine::Camera>();
        _HasRenderTaretDrawCamera = static_cast<bool>(GetComponent<RenderTargetDrawCamera>());
        // Must be set before _UpdateCameraRect, which reads the stored flags rather than asking
        // again.
        _IsRenderTargetMode = HasRenderTarget();
        _UpdateCameraRect();
    }

    void OnFrame() override
    {
        if (std::exchange(_IsRenderTargetMode, HasRenderTarget()) != _IsRenderTargetMode)
            _UpdateCameraRect();
    }

private:
    static bool HasRenderTarget() { return static_cast<bool>(RenderTargetSystem::RenderTarget()); }

    void _UpdateCameraRect()
    {
        const bool fillsTarget = _HasRenderTaretDrawCamera && _IsRenderTargetMode;
        // The rectangle is copied, so a later change to the reference viewport shows only after
        // another call.
        _Camera->Viewport = fillsTarget ? engine::Rect{0, 0, 1, 1} : CameraSystem::Instance()->CameraRect();
    }

    Ref<engine::Camera> _Camera;
    bool _HasRenderTaretDrawCamera = false;
    bool _IsRenderTargetMode = false;
};

REFLECT(CameraAspectStable, engine::Component);
