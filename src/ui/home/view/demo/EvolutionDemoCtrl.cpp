/*
 * Runs the evolution scene as a state machine stepped once a frame: effects are pooled, the models
 * are put in place, and in the MOVE step PlayCnt decides what happens. The host sets PlayCnt above
 * 0 to ask for the scene; the camera's exit flag or a touch puts it back to 0, and the next frame
 * plays the closing cut and moves to END. The camera's animator is the clock, since its progress
 * times the swap of the two forms. isStarted and isSwapped keep the start and the swap from
 * happening twice in a run.
 */
#include "ui/home/view/demo/EvolutionDemoCtrl.h"

#include "battle/presentation/effect/AnimEventReceiver.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/TransformExt.h"
#include "core/audio/AudioSystem.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Widgets.h"
#include "ui/home/view/demo/CutSceneSteps.h"
#include "userdata/persist/PersistSetting.h"

REFLECT(EvolutionDemoCtrl, EvolutionCutScene, FIELDS(CameraController, CharaController, CameraObj, fadeTexture),
        OPTIONAL_FIELDS(DEMO_DEBUG, CameraFoV, BloomEffect, DebugStartButton), METHODS(OnDebugStart));
REFLECT(EvolutionDemoCameraExit, engine::Component, METHODS(OnExitEvent));

namespace evolution_demo_ctrl
{
constexpr const char* ExitFlag = "IsExit";
constexpr const char* RestState = "DemoEnd";
constexpr const char* ClosingEffect = "efp_eve01_02";
constexpr float MusicFadeOut = 0.1f;
// Bounds on the progress of the camera's current state, both exclusive: at 0.48 nothing happens,
// at 0.52 the forms swap. If no frame falls inside, stopScene makes the swap.
constexpr float SwapFrom = 0.5f;
constexpr float SwapUntil = 1.0f;

/// Where the forms stand: the one on show, and the one kept out of sight below.
const std::array<Vec3, 2> Places{Vec3(0.0f, 0.0f, 0.0f), Vec3(-1.804f, -20.0f, 0.0f)};
constexpr std::array<float, 2> Turns{0.0f, 0.0f};

/// Pooled before the camera runs, so that nothing loads during the scene.
const std::array<const char*, 5> Effects{"efp_eve01_00", "efp_eve01_00", "efp_eve01_01", "efp_eve01_02",
                                         "efp_eve01_02"};

void SetLayer(const Ref<engine::Node>& node, int layer)
{
    node->Layer = layer;
    for (const Ref<engine::Node>& child : node->Children())
        SetLayer(child, layer);
}
} // namespace evolution_demo_ctrl

// Null stays null, and a model with no animator below it comes back itself, so callers that use
// the animator unchecked need a model that has one.
Ref<engine::Node> EvolutionDemoCtrl::GetHomeModelObj(const Ref<engine::Node>& obj)
{
    if (!obj || obj->GetComponent<engine::Animator>())
        return obj;
    for (const Ref<engine::Node>& node : SorvaneLibrary::TransformExt::EnumTransform(obj, false))
    {
        if (node->GetComponent<engine::Animator>())
            return node;
    }
    return obj;
}

void EvolutionDemoCtrl::OnCreated()
{
    isStarted = false;
    isSwapped = false;
    // HomeDemoManager asks for the scene right after it instantiates the demo, so this reset has
    // to come before that or the request would be lost.
    PlayCnt = 0;
    Rno = RNO::VFX_LOAD;
    fadeTexture->Color = engine::Color::Black;
}

void EvolutionDemoCtrl::OnEnabled()
{
    if (!std::exchange(_IsFirstEnable, false))
        return;
    if (DEMO_DEBUG && EvoChars[0].m_ModelObj && EvoChars[1].m_ModelObj)
        DEMO_DEBUG = false;
    fadeAlpha = 1.0f;
    isFading = true;
    if (BloomEffect && PersistSetting::IsLowGraphics())
        BloomEffect->SetActive(false);
}

void EvolutionDemoCtrl::OnFrame()
{
    // The alpha is taken before the timer advances, so with FadeTime at 1 and frames of 0.25
    // seconds it runs 1, 0.75, 0.5, 0.25, 0.
    cut_scene_steps::StepFade(Rno, FadeTime, fadeAlpha, isFading, fadeTimer);
    cut_scene_steps::StepScene(
        Rno, [this] { vfxLoad(); }, [this] { initModels(); },
        [this] {
            if (PlayCnt > 0)
            {
                if (!isStarted)
                    startScene();
                else
                    _CheckStarted();
            }
            else if (isStarted)
            {
                stopScene();
                Rno = RNO::END;
            }
        });
}

void EvolutionDemoCtrl::_CheckStarted()
{
    const float time = _CameraAnimator()->CurrentState().NormalizedTime;
    // swapModelPos stands last because it moves the models as soon as it is called; if one is
    // missing it returns false and the forms stay put.
    if (!isSwapped && time > evolution_demo_ctrl::SwapFrom && time < evolution_demo_ctrl::SwapUntil && swapModelPos())
    {
        _PlayModel(EvoChars[1], "evolution_pl01_0002_x", "evolution_pl02_0002_x");
        isSwapped = true;
    }
    // Clearing PlayCnt does not end the scene here: OnFrame sees it on its next run and calls
    // stopScene, so a natural end and a skip share one path.
    if (_CameraAnimator()->GetBool(evolution_demo_ctrl::ExitFlag))
        PlayCnt = 0;
    if (engine::Input::TouchCount() > 0 && engine::Input::Touches().front().Phase == engine::TouchPhase::Began)
    {
        AudioSystem::Instance()->Stop("jingle_00003");
        AudioSystem::Instance()->Stop("system_evolution");
        AudioSystem::Instance()->Play("system_evolution_skip");
        PlayCnt = 0;
    }
}

void EvolutionDemoCtrl::OnLateFrame()
{
    if (DebugStartButton)
        DebugStartButton->SetActive(DEMO_DEBUG && !isStarted);
    fadeTexture->GetNode()->SetActive(isFading);
    fadeTexture->Color.a = fadeAlpha;
}

void EvolutionDemoCtrl::OnDebugStart()
{
    PlayCnt = 1;
    startScene();
}

void EvolutionDemoCtrl::OnDestroyed()
{
    if (const Ref<VfxSystem> effects = VfxSystem::Instance())
    {
        effects->StopForceAll();
        effects->UnloadVfxAll();
    }
}

void EvolutionDemoCtrl::vfxLoad()
{
    for (const char* effect : evolution_demo_ctrl::Effects)
        VfxSystem::Instance()->Pool(effect, 1);
}

Ref<engine::Animator> EvolutionDemoCtrl::_CameraAnimator() const
{
    return CameraObj->Children().front()->GetComponent<engine::Animator>();
}

// Runs in the INIT step and again from startScene, so it must be repeatable: it resets places that
// a swap has changed, and adds an event receiver only where there is none.
void EvolutionDemoCtrl::initModels()
{
    for (size_t index = 0; index < EvoChars.size(); ++index)
    {
        const Ref<engine::Node> model = GetHomeModelObj(EvoChars[index].m_ModelObj);
        if (!model)
            continue;
        model->SetLocalPosition(evolution_demo_ctrl::Places[index]);
        model->SetLocalEulerAngles({0.0f, evolution_demo_ctrl::Turns[index], 0.0f});
        evolution_demo_ctrl::SetLayer(model, GetNode()->Layer);
        model->GetComponent<engine::Animator>()->SetController(CharaController);
        if (!model->GetComponent<AnimEventReceiver>())
            model->AddComponent<AnimEventReceiver>();
    }
    CameraObj->SetLocalPosition({0.0f, 0.0f, 0.0f});
    CameraObj->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    const Ref<engine::Node> arm = CameraObj->Children().front();
    arm->GetComponent<engine::Animator>()->SetController(CameraController);
    if (!arm->GetComponent<AnimEventReceiver>())
        arm->AddComponent<AnimEventReceiver>();
    for (const PartyMember& member : EvoChars)
        _PlayModel(member, evolution_demo_ctrl::RestState, evolution_demo_ctrl::RestState);
}

void EvolutionDemoCtrl::_PlayModel(const PartyMember& member, const char* normalState, const char* bigState) const
{
    if (const Ref<engine::Node> model = GetHomeModelObj(member.m_ModelObj))
        model->GetComponent<engine::Animator>()->Play(member.m_IsBigChara ? bigState : normalState, 0.0f);
}

void EvolutionDemoCtrl::startScene()
{
    isStarted = true;
    isSwapped = false;
    VfxSystem::Instance()->StopForceAll();
    initModels();
    AudioSystem::Instance()->Stop("bgm_00001", evolution_demo_ctrl::MusicFadeOut);
    AudioSystem::Instance()->Play("jingle_00003");
    AudioSystem::Instance()->Play("system_evolution");
    for (const Ref<engine::Node>& node : SorvaneLibrary::TransformExt::EnumTransform(CameraObj, true))
    {
        if (const Ref<engine::Camera> camera = node->GetComponent<engine::Camera>())
            camera->FieldOfView = CameraFoV;
    }
    const Ref<engine::Animator> camera = _CameraAnimator();
    // The first cut goes by the old form's size and the closing cut by the new one's: from normal
    // to big, evolution_0001_cam is followed by evolution_0004_cam.
    camera->Play(EvoChars[0].m_IsBigChara ? BIG_CHARA_CUT1 : NORMAL_CHARA_CUT1, 0.0f);
    // A flag left set by an earlier run would end this one at its first check.
    camera->SetBool(evolution_demo_ctrl::ExitFlag, false);
    for (const PartyMember& member : EvoChars)
        _PlayModel(member, "evolution_pl01_0001_x", "evolution_pl02_0001_x");
    // OnFrame gets here with MOVE already set; OnDebugStart may come from another step, such as
    // END.
    Rno = RNO::MOVE;
}

void EvolutionDemoCtrl::stopScene()
{
    isStarted = false;
    _CameraAnimator()->Play(EvoChars[1].m_IsBigChara ? BIG_CHARA_CUT2 : NORMAL_CHARA_CUT2, 0.0f);
    // A skip before the halfway swap still has to show the new form. A second swap would bring the
    // old one back, hence the isSwapped test.
    if (!isSwapped && swapModelPos())
    {
        _PlayModel(EvoChars[1], "evolution_pl01_0002_x", "evolution_pl02_0002_x");
        isSwapped = true;
    }
    // This has to precede the closing effect, which it would otherwise stop as well.
    VfxSystem::Instance()->StopForceAll();
    if (const Ref<engine::Node> after = EvoChars[1].m_ModelObj)
        VfxSystem::Instance()->Play(evolution_demo_ctrl::ClosingEffect, after->Position());
}

bool EvolutionDemoCtrl::swapModelPos()
{
    const Ref<engine::Node> before = GetHomeModelObj(EvoChars[0].m_ModelObj);
    const Ref<engine::Node> after = GetHomeModelObj(EvoChars[1].m_ModelObj);
    if (!before || !after)
        return false;
    const Vec3 place = before->Position();
    before->SetPosition(after->Position());
    after->SetPosition(place);
    return true;
}

void EvolutionDemoCameraExit::OnExitEvent()
{
    // The literal has to match ExitFlag, which _CheckStarted reads, and this component has to sit
    // on the node of the camera's animator.
    if (const Ref<engine::Animator> animator = GetComponent<engine::Animator>())
        animator->SetBool("IsExit", true);
}
