#pragma once

#include "ui/home/view/demo/HomeCutScenes.h"

namespace engine
{
class Animator;
class AnimatorController;
class Button;
class Image;
} // namespace engine

/// The cut-scene of an awakening: the character's card before and after stand before an animated camera, change places
/// halfway through its cut, and the awakened one is revealed with a burst of light. A touch skips it.
class AwakeningDemoCtrl : public AwakeningCutScene
{
public:
    enum class RNO
    {
        VFX_LOAD,
        LOADING,
        INIT,
        MOVE,
        END,
    };

    static constexpr const char* NORMAL_CHARA_CUT1 = "awakening_0001_cam";
    static constexpr const char* NORMAL_CHARA_CUT2 = "awakening_0002_cam";
    static constexpr float FadeTime = 1.0f;

    /// Its first child carries the camera's animator; the camera lies below.
    Ref<engine::Node> CameraObj;
    Shared<engine::AnimatorController> CameraController;
    Shared<engine::AnimatorController> CharaController;
    float CameraFoV = 35.5f;
    /// The glow over the camera's picture, which low graphics go without.
    Ref<engine::Node> Bloom;
    /// The black picture that covers the screen while the scene fades in.
    Ref<engine::Image> fadeTexture;
    /// The start button of development mode.
    Ref<engine::Button> DebugStartButton;
    bool DEMO_DEBUG = false;

    RNO Rno = RNO::VFX_LOAD;
    bool isStarted = false;
    bool isSwapped = false;
    float fadeAlpha = 0.0f;
    bool isFading = false;
    float fadeTimer = 0.0f;

    void OnDebugStart();

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    engine::Task _InitFade();
    void vfxLoad();
    void initModels();
    void startScene();
    void swapModelPos();
    void stopScene();
    bool debugDestroyObjs();
    void _Fade();
    void _Move();
    Ref<engine::Animator> _CameraAnimator() const;
    bool _IsTouched() const;
};

/// Lets a clip of the cut-scene's camera say that its cut has ended, by an event at its end.
class AnimatorExitCue : public engine::Component
{
public:
    void SetExit();
};
