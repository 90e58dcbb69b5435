#pragma once

#include "ui/home/view/demo/HomeCutScenes.h"

namespace engine
{
class Animator;
class AnimatorController;
class Image;
} // namespace engine

/// The cut-scene of an evolution: out of black, the camera circles the character before, the two forms change places
/// halfway through the first cut, and a closing cut with its light ends on the new form. One touch skips it.
class EvolutionDemoCtrl : public EvolutionCutScene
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

    static constexpr const char* NORMAL_CHARA_CUT1 = "evolution_0001_cam";
    static constexpr const char* NORMAL_CHARA_CUT2 = "evolution_0002_cam";
    static constexpr const char* BIG_CHARA_CUT1 = "evolution_0003_cam";
    static constexpr const char* BIG_CHARA_CUT2 = "evolution_0004_cam";
    static constexpr float FadeTime = 1.0f;

    bool DEMO_DEBUG = false;
    RNO Rno = RNO::VFX_LOAD;
    float CameraFoV = 35.5f;
    Shared<engine::AnimatorController> CameraController;
    Shared<engine::AnimatorController> CharaController;
    Ref<engine::Node> CameraObj;
    /// The glow over the picture, which a low graphics setting switches off.
    Ref<engine::Node> BloomEffect;
    /// The black over everything while the scene fades in.
    Ref<engine::Image> fadeTexture;
    /// Shown only in development mode, before the scene has started.
    Ref<engine::Node> DebugStartButton;
    bool isStarted = false;
    bool isSwapped = false;
    float fadeAlpha = 1.0f;
    bool isFading = false;
    float fadeTimer = 0.0f;

    /// The node that carries a model's animator: the model itself, or the first animator below it.
    static Ref<engine::Node> GetHomeModelObj(const Ref<engine::Node>& obj);

    void OnDebugStart();

private:
    REFLECTED;

    void OnCreated() override;
    void OnEnabled() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDestroyed() override;
    void vfxLoad();
    void initModels();
    void startScene();
    void stopScene();
    void _CheckStarted();
    bool swapModelPos();
    Ref<engine::Animator> _CameraAnimator() const;
    void _PlayModel(const PartyMember& member, const char* normalState, const char* bigState) const;

    bool _IsFirstEnable = true;
};

/// Raised by the camera's animation when the cut-scene is over: it sets the animator's flag that the demo watches.
class EvolutionDemoCameraExit : public engine::Component
{
public:
    void OnExitEvent();

private:
    REFLECTED;
};
