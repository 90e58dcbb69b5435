#pragma once

#include "core/Core.h"

namespace engine
{
class Camera;
}

/// One of the 3D views behind the home's menus, which comes and goes with a short move of its camera.
class HomeViewManagerBase : public engine::Component
{
public:
    enum class FadeType
    {
        None,
        TopInOut,
        LeftInOut,
        RightInOut,
    };

    FadeType Fade = FadeType::None;
    /// How far the camera moves.
    float FadeScale = 0.0f;
    Ref<engine::Camera> FadeCamera;
    float FadeTime = 0.0f;
    /// From how far in the view counts as being presented.
    float DemoRate = 0.0f;

    /// Starts showing or hiding.
    void SetActive(bool active);
    /// From the start of its showing to the end of its hiding.
    bool IsBusy() const { return GetNode()->IsActiveSelf(); }
    bool IsRunning() const { return _Rate == 1.0f; }
    bool IsDemo() const { return Fade != FadeType::None && DemoRate <= _Rate; }

protected:
    void OnFrame() override;

private:
    void _Setup();
    void _UpdateFade();

    bool _IsSetup = false;
    bool _State = false;
    float _FadeTime = 0.0f;
    float _Rate = 0.0f;
    Vec3 _OriginalPosition;
    Quat _OriginalRotation;
};
