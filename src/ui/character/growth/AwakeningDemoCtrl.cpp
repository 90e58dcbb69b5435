/*
 * Runs the awakening cut-scene as a small state machine that OnFrame steps through Rno. _Move
 * starts the scene once PlayCnt is above zero, swaps the two cards during the camera's cut, and
 * ends when PlayCnt falls back to zero, through the camera's exit flag or a touch. Both endings go
 * through stopScene, which brings the cards to their final places whether or not the swap was
 * reached. PlayCnt, isStarted and isSwapped are the state these steps share.
 */
#include "ui/character/growth/AwakeningDemoCtrl.h"

#include "battle/presentation/effect/AnimEventReceiver.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/TransformExt.h"
#include "core/audio/AudioSystem.h"
#include "core/touch/TouchSystem.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Widgets.h"
#include "ui/home/view/demo/CutSceneSteps.h"
#include "ui/home/view/demo/HomeCard.h"
#include "userdata/persist/PersistSetting.h"

REFLECT_ENUM(AwakeningDemoCtrl::RNO, VFX_LOAD, LOADING, INIT, MOVE, END);
REFLECT(AwakeningDemoCtrl, AwakeningCutScene,
        FIELDS(CameraObj, CameraController, CharaController, CameraFoV, fadeTexture),
        OPTIONAL_FIELDS(Bloom, DebugStartButton, DEMO_DEBUG), METHODS(OnDebugStart));
REFLECT(AnimatorExitCue, engine::Component, METHODS(SetExit));

namespace awakening_demo_ctrl
{
// vfxLoad asks for one instance per entry, so a name listed twice is pooled twice.
constexpr std::array Effects{"efp_eve01_brave_00", "efp_eve01_brave_00", "efp_eve01_brave_01", "efp_eve01_brave_02",
                             "efp_eve01_brave_02"};
constexpr const char* RevealEffect = "efp_eve01_brave_02";
// Indexed like AwakeningChars: the card before, then the card after, which waits 20 units lower
// until the swap. There must be a place for each slot of that array.
constexpr std::array CardPlaces{Vec3{0.0f, 0.0f, 0.0f}, Vec3{-1.804f, -20.0f, 0.0f}};
constexpr const char* CardIdle = "DemoEnd";
constexpr const char* ExitFlag = "IsExit";
constexpr float SwapFrom = 0.5f;
constexpr float SwapUntil = 1.0f;
constexpr float MusicFade = 0.1f;
} // namespace awakening_demo_ctrl

void AnimatorExitCue::SetExit()
{
    // The flag set here is what _Move polls to end the scene; startScene clears it again.
    if (const Ref<engine::Animator> animator = GetNode()->GetComponent<engine::Animator>())
        animator->SetBool(awakening_demo_ctrl::ExitFlag, true);
}

void AwakeningDemoCtrl::OnCreated()
{
    isStarted = false;
    isSwapped = false;
    PlayCnt = 0;
    Rno = RNO::VFX_LOAD;
    if (DebugStartButton)
        DebugStartButton->OnClick.Add(this, &AwakeningDemoCtrl::OnDebugStart);
    StartTask(_InitFade(), "_InitFade");
}

engine::Task AwakeningDemoCtrl::_InitFade()
{
    co_await engine::EndOfFrame();
    // From here on _Fade writes just the alpha, so the picture keeps this black while it fades.
    fadeTexture->Color = engine::Color::Black;
}

void AwakeningDemoCtrl::OnFirstFrame()
{
    // With both cards already supplied there is nothing for development mode to stand in for, and
    // turning it off also hides the start button in OnFrame.
    if (DEMO_DEBUG && AwakeningChars[0] && AwakeningChars[1])
        DEMO_DEBUG = false;
    fadeAlpha = 1.0f;
    isFading = true;
    if (Bloom && PersistSetting::IsLowGraphics())
        Bloom->SetActive(false);
}

Ref<engine::Animator> AwakeningDemoCtrl::_CameraAnimator() const
{
    return CameraObj->Children().front()->GetComponent<engine::Animator>();
}

bool AwakeningDemoCtrl::_IsTouched() const
{
    // The scene covers the screen, so a finger on its picture counts as well as one on nothing.
    const Ref<TouchSystem> touches = TouchSystem::Instance();
    for (const auto& list : {touches->touchesGame(), touches->touchesUi()})
    {
        for (const auto& touch : list)
        {
            // A finger that was already down before this frame does not count, so holding on from
            // the previous screen does not skip the scene.
            if (touch->phase() == engine::TouchPhase::Began)
                return true;
        }
    }
    return false;
}

void AwakeningDemoCtrl::OnFrame()
{
    // The fade is stepped before the scene, so it works from the phase that the last frame left in
    // Rno.
    _Fade();
    cut_scene_steps::StepScene(Rno, [this] { vfxLoad(); }, [this] { initModels(); }, [this] { _Move(); });
    if (DebugStartButton)
        DebugStartButton->GetNode()->SetActive(DEMO_DEBUG && !isStarted);
}

void AwakeningDemoCtrl::_Fade()
{
    cut_scene_steps::StepFade(Rno, FadeTime, fadeAlpha, isFading, fadeTimer);
    fadeTexture->GetNode()->SetActive(isFading);
    fadeTexture->Color.a = fadeAlpha;
}

void AwakeningDemoCtrl::_Move()
{
    using namespace awakening_demo_ctrl;
    if (PlayCnt > 0)
    {
        if (!isStarted)
            startScene();
        else
        {
            const Ref<engine::Animator> camera = _CameraAnimator();
            const float time = camera->CurrentState().NormalizedTime;
            // The window is open at both ends: 0.49 does nothing, 0.52 swaps, and isSwapped stops
            // the next frame from swapping back. A long frame that jumps from 0.48 to 1.02 misses
            // it, and stopScene then makes the swap.
            if (!isSwapped && time > SwapFrom && time < SwapUntil)
            {
                swapModelPos();
                isSwapped = true;
            }
            if (camera->GetBool(ExitFlag))
                PlayCnt = 0;
            // A skip cuts both sounds without a fade and sets the same counter as the normal end,
            // so the block below stops the scene within this frame.
            if (_IsTouched())
            {
                const Ref<AudioSystem> audio = AudioSystem::Instance();
                audio->Stop("jingle_00004", 0.0f);
                audio->Stop("system_evolution", 0.0f);
                audio->Play("system_evolution_skip");
                PlayCnt = 0;
            }
        }
    }
    // isStarted is needed here, since a counter of zero also describes a scene that has not begun.
    if (PlayCnt <= 0 && isStarted)
    {
        stopScene();
        Rno = RNO::END;
    }
}

void AwakeningDemoCtrl::vfxLoad()
{
    for (const char* effect : awakening_demo_ctrl::Effects)
        VfxSystem::Instance()->Pool(effect, 1);
}

void AwakeningDemoCtrl::initModels()
{
    using namespace awakening_demo_ctrl;
    for (size_t i = 0; i < AwakeningChars.size(); ++i)
    {
        const Ref<HomeCard>& card = AwakeningChars[i];
        if (!card)
            continue;
        const Ref<engine::Node> node = card->GetNode();
        node->SetLocalPosition(CardPlaces[i]);
        node->SetLocalRotation(Quat::Identity);
        SetLayerRecursively(node, GetNode()->Layer);
        if (card->cardAnimator)
        {
            card->cardAnimator->SetController(CharaController);
            // This method runs again from startScene, so the receiver is added only where it is
            // missing.
            if (!card->cardAnimator->GetNode()->GetComponent<AnimEventReceiver>())
                card->cardAnimator->GetNode()->AddComponent<AnimEventReceiver>();
        }
    }
    CameraObj->SetLocalPosition(Vec3::Zero);
    CameraObj->SetLocalRotation(Quat::Identity);
    const Ref<engine::Animator> camera = _CameraAnimator();
    camera->SetController(CameraController);
    if (!camera->GetNode()->GetComponent<AnimEventReceiver>())
        camera->GetNode()->AddComponent<AnimEventReceiver>();
    if (!camera->GetNode()->GetComponent<AnimatorExitCue>())
        camera->GetNode()->AddComponent<AnimatorExitCue>();
    // The idle state is played after the controllers are set, because it is looked up by name in
    // CharaController.
    for (const Ref<HomeCard>& card : AwakeningChars)
    {
        if (card && card->cardAnimator)
            card->cardAnimator->Play(CardIdle, 0.0f);
    }
}

void AwakeningDemoCtrl::startScene()
{
    using namespace awakening_demo_ctrl;
    isStarted = true;
    isSwapped = false;
    VfxSystem::Instance()->StopForceAll();
    // Puts the cards back in their starting places, which a former run has exchanged.
    initModels();
    const Ref<AudioSystem> audio = AudioSystem::Instance();
    audio->Stop("bgm_00001", MusicFade);
    audio->Play("jingle_00004");
    audio->Play("system_evolution");
    CameraObj->GetComponentInChildren<engine::Camera>(true)->FieldOfView = CameraFoV;
    const Ref<engine::Animator> camera = _CameraAnimator();
    camera->Play(NORMAL_CHARA_CUT1, 0.0f);
    // A flag still set from a former run would make the next _Move end the scene at once.
    camera->SetBool(ExitFlag, false);
    Rno = RNO::MOVE;
}

// Exchanges the two positions, so a second call would undo the first; callers guard it with
// isSwapped. With a card missing, nothing moves.
void AwakeningDemoCtrl::swapModelPos()
{
    if (!AwakeningChars[0] || !AwakeningChars[1])
        return;
    const Ref<engine::Node> before = AwakeningChars[0]->GetNode();
    const Ref<engine::Node> after = AwakeningChars[1]->GetNode();
    const Vec3 place = before->LocalPosition();
    before->SetLocalPosition(after->LocalPosition());
    after->SetLocalPosition(place);
}

void AwakeningDemoCtrl::stopScene()
{
    using namespace awakening_demo_ctrl;
    isStarted = false;
    _CameraAnimator()->Play(NORMAL_CHARA_CUT2, 0.0f);
    // A touch before the middle of the cut ends here unswapped. The swap has to come before the
    // reveal, which is played at the awakened card's position.
    if (!isSwapped)
    {
        swapModelPos();
        isSwapped = true;
    }
    // Clears the scene's effects before the reveal starts; the other way round, the burst would be
    // stopped too.
    VfxSystem::Instance()->StopForceAll();
    if (AwakeningChars[1])
        VfxSystem::Instance()->Play(RevealEffect, AwakeningChars[1]->GetNode()->Position());
}

bool AwakeningDemoCtrl::debugDestroyObjs()
{
    bool isAny = false;
    for (Ref<HomeCard>& card : AwakeningChars)
    {
        if (card)
        {
            card->GetNode()->Destroy();
            isAny = true;
        }
        // Emptied slots are skipped by initModels and stopScene, so the scene can also run without
        // cards.
        card = nullptr;
    }
    return isAny;
}

void AwakeningDemoCtrl::OnDebugStart()
{
    if (!DEMO_DEBUG || isStarted)
        return;
    debugDestroyObjs();
    // Without this, _Move would find a started scene with a counter of zero and stop it in its
    // next step.
    PlayCnt = 1;
    startScene();
}

void AwakeningDemoCtrl::OnDestroyed()
{
    // The effects system may already be gone when this object is destroyed.
    if (const Ref<VfxSystem> effects = VfxSystem::Instance())
    {
        effects->StopForceAll();
        effects->UnloadVfxAll();
    }
}
