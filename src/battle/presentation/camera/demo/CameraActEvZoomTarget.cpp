/*
 * Runs a boss introduction from its own camera rig. Init gathers the units, puts their meshes on a
 * demo layer, builds the rig and starts the units' demo state, then hands the camera to an
 * animator or to a list of keys. Move advances whichever was chosen and ends the act when it is
 * over or a touch begins, while MoveAfter corrects the animated pivot. Final puts back the saved
 * layers, colours and scales, so whatever Init changes on a unit or mesh must first be recorded in
 * saveList or _Targets.
 */
#include "battle/presentation/camera/demo/CameraActEvZoomTarget.h"

#include "battle/character/CharacterActBase.h"
#include "battle/character/CharacterBase.h"
#include "battle/framework/CameraRigComponents.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/act/ActionManager.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/presentation/camera/CameraSetup.h"
#include "battle/stage/TurnManager.h"
#include "battle/stage/wave/WaveManager.h"
#include "core/fsm/Fsm.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "ui/framework/rendering/RenderTargetSystem.h"

namespace camera_act_ev_zoom_target
{
constexpr const char* DemoState = "BossDemoStart";

// Makes the camera look back at a unit instead of along the unit's own facing.
Quat HalfTurn()
{
    return Quat::AngleAxis(180, Vec3::Up);
}

// Angle.x turns about the right axis and Angle.y about the up axis. The two turns do not commute,
// so the order of the product matters.
Quat RotationOf(const StageDemoCamInfo& key)
{
    return Quat::AngleAxis(key.Angle.x, Vec3::Right) * Quat::AngleAxis(key.Angle.y, Vec3::Up);
}

bool IsTouchBegun()
{
    // The count is tested first, because front() needs a list that is not empty.
    return engine::Input::TouchCount() > 0 && engine::Input::Touches().front().Phase == engine::TouchPhase::Began;
}
} // namespace camera_act_ev_zoom_target

void CameraActEvZoomTarget::Init()
{
    CameraActBase::Init();
    unitList = createUnitList();
    // Cleared before the early return, so that with no unit to show Final finds no entries of an
    // earlier run to restore.
    _Targets.clear();
    saveList.clear();
    animator = nullptr;
    if (unitList.empty())
        return;

    stageDemoInfo = getStageDemoInfo();
    // Must come before the KeyAt calls, which multiply each key's distance by the size of these
    // bounds.
    tgtBounds = CameraCtrl()->GetBounds(unitList);
    setLayer();
    create3dCam();
    setMotion();

    timer = 0;
    // The first leg runs from key 0 to key 1. With a single key, KeyAt(1) falls back to key 0 and
    // the first update reports the end.
    demoCamPtr = 1;
    demoCamInfoOld = KeyAt(0);
    demoCamInfo = KeyAt(demoCamPtr);
    // The demo info's controller goes before the act's own; the keys are used only when neither is
    // set.
    if (const auto controller =
            stageDemoInfo->AnimController ? stageDemoInfo->AnimController : ActParam->AnimController)
        StartAnimation(controller);
    else
        PlaceCamera(0);
}

void CameraActEvZoomTarget::Move()
{
    CameraActBase::Move();
    // The rig is tested before front() is called: without units Init builds no rig, and the list
    // is empty.
    if (IsActive && camBaseObj && unitList.front())
    {
        // Measured anew at each step so that a camera moved by keys follows the centre. The key
        // distances keep the size that was measured when they were loaded.
        tgtBounds = CameraCtrl()->GetBounds(unitList);
        IsActive = !(animator ? update3dCamAnim() : update3dCamInfo());
        if (IsActive && !camera_act_ev_zoom_target::IsTouchBegun())
            return;
    }
    EndAction();
}

void CameraActEvZoomTarget::MoveAfter()
{
    if (!camBaseObj || !animator)
        return;
    // After the exit flag, the last recorded pose is put back. Until then the scale is multiplied
    // into the pivot's present position, which relies on the animator writing a fresh one each
    // frame: with a Scale of 2, a leftover 3 would become 6 and then 12.
    if (animator->GetBool(CameraCtrl::PARAM_BOOL_IS_EXIT))
        HoldLastPose();
    else
        pivotGo->SetLocalPosition(pivotGo->LocalPosition() * stageDemoInfo->Scale);
}

void CameraActEvZoomTarget::Final()
{
    // Must run before the rig is destroyed, because it looks for ShaderReplace on camGo, which is
    // part of that rig.
    restoreLayer();
    if (const auto rig = std::exchange(camBaseObj, nullptr))
        rig->Destroy();
    CameraActBase::Final();
    endAction();
}

UnitList CameraActEvZoomTarget::createUnitList()
{
    UnitList units;
    AddAll(units, WaveManager::Instance()->BossList);
    // Without a boss, the unit at the head of the turn order is shown instead.
    if (units.empty())
        Add(units, TurnManager::Instance()->HeadUnit());
    return units;
}

Shared<StageDemoInfo> CameraActEvZoomTarget::getStageDemoInfo() const
{
    const auto character = unitList.front().As<CharacterBase>();
    const auto own = character ? character->CharacterSetup()->stageDemoInfo : nullptr;
    // A character's own info counts only if it has a controller or at least one key; an empty
    // record gives way to the default, as does a first unit that is no character.
    return own && (own->AnimController || !own->Info.empty()) ? own : CameraCtrl()->CameraSetup()->DefaultStageDemoInfo;
}

void CameraActEvZoomTarget::setLayer()
{
    const int demoLayer = engine::Layers::FromName("3DTarget");
    for (const auto& unit : unitList)
    {
        for (const auto& mesh : unit->Meshes)
        {
            if (mesh)
                saveList.push_back({mesh, mesh->GetNode()->Layer, mesh->CurrentMaterial().GetColor()});
        }
    }
    // Layers change only after all meshes are saved. If two meshes share a node, changing it in
    // the first loop would make the second one record the demo layer as its original.
    for (const SaveInfo& saved : saveList)
        saved.target->GetNode()->Layer = demoLayer;
}

void CameraActEvZoomTarget::restoreLayer() const
{
    // A camera that replaces shaders never touches the materials' colours.
    const bool restoresColors = !(camGo && camGo->GetComponent<ShaderReplace>());
    for (const SaveInfo& saved : saveList)
    {
        // A mesh may have gone during the demo; the others are still restored.
        if (!saved.target)
            continue;
        saved.target->GetNode()->Layer = saved.layer;
        if (restoresColors)
            saved.target->GetMaterial()->SetColor("_Color", saved.defMaterialColor);
    }
}

void CameraActEvZoomTarget::setMotion()
{
    using camera_act_ev_zoom_target::DemoState;
    for (const auto& unit : unitList)
    {
        // A unit without the demo state stays as it is and out of _Targets, so endAction leaves it
        // alone too.
        if (!unit->Fsm || !unit->Fsm->IsStateExist(DemoState))
            continue;
        unit->Fsm->ShiftState(DemoState, 0);
        // The scale is saved before BossDemoScale replaces it, so that endAction can undo the
        // change. A BossDemoScale of 0 or less keeps the unit's own scale.
        _Targets.push_back({unit, unit->GetNode()->LocalScale()});
        const auto character = unit.As<CharacterBase>();
        if (const float scale = character ? character->CharacterModelSetup()->BossDemoScale : 0; scale > 0)
            unit->GetNode()->SetLocalScale(Vec3::One * scale);
    }
}

void CameraActEvZoomTarget::endAction() const
{
    for (const auto& [unit, scale] : _Targets)
    {
        if (!unit)
            continue;
        unit->GetNode()->SetLocalScale(scale);
        // A unit whose entrance is already over would take the end for that of its wait, and start its turn.
        if (unit->Fsm->CurrentState().Name != camera_act_ev_zoom_target::DemoState)
            continue;
        if (const auto act = unit->ActionManager ? unit->ActionManager->CurrentAction : nullptr)
            act->ContinuousMotionPlaySet(/*interFrame=*/0, /*forceSet=*/true);
        unit->Fsm->SetParameter("IsActionEnd", true);
    }
}

// Builds three levels: a base at the first unit's position and rotation, a pivot below it for the
// animation to move, and the camera from the template below the pivot.
void CameraActEvZoomTarget::create3dCam()
{
    const auto first = unitList.front()->GetNode();
    camBaseObj = engine::Node::Create("camera3DBase", CameraCtrl()->GetNode());
    camBaseObj->SetPosition(first->Position());
    camBaseObj->SetRotation(first->Rotation());
    pivotGo = engine::Node::Create("cameraPivot", camBaseObj);

    const auto setup = CameraCtrl()->CameraSetup();
    const bool isBoss = stageDemoInfo->targetType == StageDemoInfo::TargetType::Boss;
    engine::Instantiate(isBoss ? setup->Target3DBossCamera : setup->Target3DPlayerCamera, pivotGo);
    camGo = camBaseObj->GetComponentInChildren<engine::Camera>()->GetNode();
    camGo->AddComponent<RenderTargetDrawCamera>();
    pivotGo->AddComponent<MayaCameraConverter>();
}

void CameraActEvZoomTarget::StartAnimation(Shared<engine::AnimatorController> controller)
{
    // The camera rests on the pivot's origin, turned half round, so that from here on moving the
    // pivot moves the view.
    camGo->SetLocalRotation(camera_act_ev_zoom_target::HalfTurn());
    camGo->SetLocalPosition(Vec3::Zero);
    animator = pivotGo->AddComponent<engine::Animator>();
    animator->SetController(controller);
}

bool CameraActEvZoomTarget::update3dCamInfo()
{
    const size_t keyCount = stageDemoInfo->Info.size();
    if (demoCamPtr >= keyCount)
        return true;

    timer += DeltaTimeSec;
    const bool hasArrived = timer >= demoCamInfo.Time;
    // A key with a Time of 0 counts as reached at once, which also avoids dividing by zero.
    PlaceCamera(hasArrived ? 1 : timer / demoCamInfo.Time);
    if (hasArrived)
    {
        // Time beyond the key is dropped: arriving at 1.05 with a Time of 1 starts the next leg
        // from 0, not 0.05.
        timer = 0;
        demoCamInfoOld = demoCamInfo;
        // The index may now equal the key count; KeyAt then repeats the last key, and the return
        // below ends the demo.
        demoCamInfo = KeyAt(++demoCamPtr);
    }
    return demoCamPtr >= keyCount;
}

StageDemoCamInfo CameraActEvZoomTarget::KeyAt(size_t index) const
{
    const auto& keys = stageDemoInfo->Info;
    StageDemoCamInfo key = keys.empty() ? StageDemoCamInfo{} : keys[std::min(index, keys.size() - 1)];
    // A key's distance is a multiple of the bounds' diagonal: 1.5 with a size of (3, 4, 0) gives
    // 1.5 * 5 = 7.5.
    key.Distance *= tgtBounds.Size().Length();
    return key;
}

void CameraActEvZoomTarget::PlaceCamera(float progress) const
{
    using namespace camera_act_ev_zoom_target;
    // A negative Scale stands for 1, while 0 is kept and puts the camera on the centre itself.
    const float scale = stageDemoInfo->Scale >= 0 ? stageDemoInfo->Scale : 1;
    const float distance = engine::Lerp(demoCamInfoOld.Distance, demoCamInfo.Distance, progress);
    const Vec3 offset = engine::Lerp(demoCamInfoOld.TargetOfs, demoCamInfo.TargetOfs, progress);
    const Quat orbit = engine::Lerp(RotationOf(demoCamInfoOld), RotationOf(demoCamInfo), progress);
    const Quat rotation = unitList.front()->GetNode()->Rotation() * HalfTurn() * orbit;
    camGo->SetRotation(rotation);
    // Offset and distance lie along the camera's own axes. With no offset, a distance of 10 and a
    // scale of 1, the camera stands 10 back from the centre and looks straight at it.
    camGo->SetPosition(UnitUtil::ToDispPosition(tgtBounds.Center) +
                       rotation * ((offset - Vec3::Forward * distance) * scale));
}

bool CameraActEvZoomTarget::update3dCamAnim()
{
    if (animator->GetBool(CameraCtrl::PARAM_BOOL_IS_EXIT))
    {
        HoldLastPose();
        return true;
    }
    // Recorded only while the exit flag is down, so HoldLastPose returns to the last pose from
    // before the exit.
    oldPos = animator->RootPosition();
    oldRot = animator->RootRotation();
    return false;
}

void CameraActEvZoomTarget::HoldLastPose() const
{
    pivotGo->SetPosition(oldPos);
    pivotGo->SetRotation(oldRot);
}

REFLECT(CameraActEvZoomTarget, CameraActBase);
