/*
 * Plays the smithing scene, in which the base item on the bench is replaced by the enchanted one,
 * by steering the animators of the smith, the bench and the camera. A play count above zero asks
 * for a play, and the per-frame update starts it, watches the smith's state and ends it once his
 * exit flag is raised. Models have to be assigned before the first frame, because that is when
 * they are hung on their bones. A test component fills in sample models and keeps the debug mode
 * on, which allows a start by button and an end by touch.
 */
#include "ui/character/smith/BlacksmithDemoCtrl.h"

#include "battle/presentation/effect/AnimEventReceiver.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/touch/TouchSystem.h"
#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Template.h"
#include "engine/ui/Widgets.h"

REFLECT(BlacksmithDemoCtrl::MaterialMember, void, OPTIONAL_FIELDS(m_ModelObj));
REFLECT(BlacksmithDemoCtrl, engine::Component,
        FIELDS(BaseItemBoneObj, EnchantedItemBoneObj, BoneObj, CameraObj, BlacksmithObj, MaterialBaseObj),
        OPTIONAL_FIELDS(Materials, BaseItem, EnchantedItem, CameraFoV, DEMO_DEBUG, DebugStartButton),
        METHODS(OnDebugStart));
REFLECT(BlacksmithDemoPlate, engine::Component, FIELDS(Sprite));
REFLECT(BlacksmithDemoTest, engine::Component,
        FIELDS(BlacksmithDemoCtrlScr, DebugBaseMaterial, DebugEnhancedMaterial, DebugMaterials));

namespace blacksmith_demo_ctrl
{
constexpr const char* ExitFlag = "IsExit";
constexpr const char* StartTrigger = "TriggerStart";
constexpr const char* NextId = "NextId";
/// The smith's blows, of which the waiting state picks one at random.
constexpr int BlowCount = 4;
/// The sparks and the flash that the smith's motions call for by their events.
constexpr std::array Effects{"efp_smith_00", "efp_smith_01"};

// Members without a model and empty bones are skipped, so an incomplete set is fine. Only the
// local position is reset here, which puts the model right on its bone.
void Hang(const BlacksmithDemoCtrl::MaterialMember& member, const Ref<engine::Node>& bone)
{
    if (!member.m_ModelObj || !bone)
        return;
    member.m_ModelObj->SetParent(bone, false);
    member.m_ModelObj->SetLocalPosition(Vec3::Zero);
}
} // namespace blacksmith_demo_ctrl

void BlacksmithDemoCtrl::OnCreated()
{
    isStarted = false;
    PlayCnt = 0;
}

void BlacksmithDemoCtrl::OnFirstFrame()
{
    // A first material that already has a model turns the debug mode off, unless
    // BlacksmithDemoTest sets it again in its own update.
    if (DEMO_DEBUG && !Materials.empty() && Materials.front().m_ModelObj)
        DEMO_DEBUG = false;
    // Pooled up front, two of each, so they are ready when the motions call for them.
    for (const char* effect : blacksmith_demo_ctrl::Effects)
        VfxSystem::Instance()->Pool(effect, 2);
    prepareModels();
    initModels();
}

// The animator sits on the first child, not on CameraObj itself, so that child must exist before
// any call. The smith is built the same way, while the bench carries its animator directly.
Ref<engine::Animator> BlacksmithDemoCtrl::_CameraAnimator() const
{
    return CameraObj->Children().front()->GetComponent<engine::Animator>();
}

Ref<engine::Animator> BlacksmithDemoCtrl::_SmithAnimator() const
{
    return BlacksmithObj->Children().front()->GetComponent<engine::Animator>();
}

Ref<engine::Animator> BlacksmithDemoCtrl::_BenchAnimator() const
{
    return MaterialBaseObj->GetComponent<engine::Animator>();
}

// Looks at touches on the game and on the UI alike. Only a touch that begins in this frame counts,
// so a finger resting since earlier does not end the play.
bool BlacksmithDemoCtrl::_IsTouched() const
{
    const Ref<TouchSystem> touches = TouchSystem::Instance();
    for (const auto& list : {touches->touchesGame(), touches->touchesUi()})
    {
        for (const auto& touch : list)
        {
            if (touch->phase() == engine::TouchPhase::Began)
                return true;
        }
    }
    return false;
}

void BlacksmithDemoCtrl::OnFrame()
{
    using namespace blacksmith_demo_ctrl;
    const Ref<engine::Animator> smith = _SmithAnimator();
    const engine::AnimatorStateInfo state = smith->CurrentState();
    // A new number is drawn on every frame of the wait, so the last one before he leaves it
    // stands.
    if (state.IsName(SmithWait))
        smith->SetInteger(NextId, engine::Random::Range(0, BlowCount));
    else if (state.IsName(SmithSwap))
    {
        _BenchAnimator()->SetTrigger(StartTrigger);
        // Tied to the smith's state and not to a timer, so the exchange keeps step with his
        // motion. It repeats on each frame of that state, which changes nothing once the items are
        // swapped.
        dispModel(BaseItem, false);
        dispModel(EnchantedItem, true);
    }
    else if (state.IsName(SmithEnd) && !smith->GetBool(StartTrigger) && !smith->IsInTransition())
    {
        // A new play takes him out of his pose: while its start is pending or fading him out, it has not ended.
        smith->SetBool(ExitFlag, true);
    }

    // The exit flag is not looked at in the frame that starts a play, as it may still be raised
    // from the last one. Once it ends the play, PlayCnt falls from 1 to 0 and the next test stops
    // the scene within the same frame.
    if (PlayCnt > 0)
    {
        if (!isStarted)
            startScene();
        else if (smith->GetBool(ExitFlag) || (DEMO_DEBUG && _IsTouched()))
            PlayCnt = 0;
    }
    if (PlayCnt <= 0 && isStarted)
        stopScene();
    if (DebugStartButton)
        DebugStartButton->SetActive(DEMO_DEBUG && !isStarted);
}

void BlacksmithDemoCtrl::prepareModels()
{
    using namespace blacksmith_demo_ctrl;
    Hang(BaseItem, BaseItemBoneObj);
    Hang(EnchantedItem, EnchantedItemBoneObj);
    // Materials and bones are paired by index up to the shorter list: 5 materials on 3 bones hang
    // the first 3.
    for (size_t i = 0; i < std::min(Materials.size(), BoneObj.size()); ++i)
        Hang(Materials[i], BoneObj[i]);
}

void BlacksmithDemoCtrl::initModels()
{
    using namespace blacksmith_demo_ctrl;
    CameraObj->GetComponentInChildren<engine::Camera>(true)->FieldOfView = CameraFoV;
    const Ref<engine::Animator> camera = _CameraAnimator();
    camera->Play(CameraCut, 0.0f);
    camera->SetBool(ExitFlag, false);
    _BenchAnimator()->Play(BenchIdle);
    const Ref<engine::Node> smith = BlacksmithObj->Children().front();
    // Added to the node that carries the smith's animator, and only if absent, so a second call
    // would not leave two receivers.
    if (!smith->GetComponent<AnimEventReceiver>())
        smith->AddComponent<AnimEventReceiver>();
    dispModel(BaseItem, true);
    dispModel(EnchantedItem, false);
}

void BlacksmithDemoCtrl::startScene()
{
    isStarted = true;
    // The smith still stands in his closing pose after an earlier play, which has left his exit raised.
    const Ref<engine::Animator> smith = _SmithAnimator();
    // Left raised, the flag would make the next OnFrame set PlayCnt to 0 and stop the play just
    // begun.
    smith->SetBool(blacksmith_demo_ctrl::ExitFlag, false);
    smith->SetTrigger(blacksmith_demo_ctrl::StartTrigger);
    _BenchAnimator()->Play(BenchStart, 0.0f);
}

// Jumps every animator to its closing state and shows the enchanted item. Setting the items here
// matters when a touch ends the play before the smith reaches the swap.
void BlacksmithDemoCtrl::stopScene()
{
    isStarted = false;
    _CameraAnimator()->Play(CameraCut, 0.0f);
    _SmithAnimator()->Play(SmithEnd, 0.0f);
    _BenchAnimator()->Play(BenchEnd, 0.0f);
    dispModel(BaseItem, false);
    dispModel(EnchantedItem, true);
}

void BlacksmithDemoCtrl::dispModel(const MaterialMember& member, bool isShown)
{
    if (member.m_ModelObj)
        member.m_ModelObj->SetActive(isShown);
}

void BlacksmithDemoCtrl::OnDebugStart()
{
    if (!DEMO_DEBUG || isStarted)
        return;
    // Needed besides the direct start: with PlayCnt at 0 and the scene started, the next OnFrame
    // would stop it at once.
    PlayCnt = 1;
    startScene();
}

void BlacksmithDemoPlate::SetSprite(Shared<engine::Sprite> picture)
{
    Sprite->Sprite = std::move(picture);
}

BlacksmithDemoCtrl::MaterialMember BlacksmithDemoTest::_Copy(const BlacksmithDemoCtrl::MaterialMember& sample)
{
    BlacksmithDemoCtrl::MaterialMember member;
    // An empty sample gives an empty member instead of being dropped, so the later materials keep
    // their index and with it their bone.
    if (!sample.m_ModelObj)
        return member;
    member.m_ModelObj = engine::Instantiate(sample.m_ModelObj, GetNode());
    member.m_ModelObj->SetLocalPosition(Vec3::Zero);
    member.m_ModelObj->SetLocalRotation(Quat::Identity);
    member.m_ModelObj->SetActive(true);
    return member;
}

// Done at creation because the controller hangs its models once, in OnFirstFrame; models handed
// over after that would not reach their bones.
void BlacksmithDemoTest::OnCreated()
{
    std::vector<BlacksmithDemoCtrl::MaterialMember> materials;
    for (const BlacksmithDemoCtrl::MaterialMember& sample : DebugMaterials)
        materials.push_back(_Copy(sample));
    BlacksmithDemoCtrlScr->Materials = std::move(materials);
    BlacksmithDemoCtrlScr->BaseItem = _Copy(DebugBaseMaterial);
    BlacksmithDemoCtrlScr->EnchantedItem = _Copy(DebugEnhancedMaterial);
}

void BlacksmithDemoTest::OnFrame()
{
    // Repeated every frame, since the controller clears the flag on its first frame when the first
    // material has a model.
    BlacksmithDemoCtrlScr->DEMO_DEBUG = true;
}
