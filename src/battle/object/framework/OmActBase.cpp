/*
 * Starts and ends what a stage object's state presents. Init reads ActParam and sets off the
 * motion, shapes and sequences, Move steps the act's effects, sounds and camera, and Final ends
 * its effects, sounds, quakes and shapes. Main and sub flows use separate controllers for effects,
 * sounds and quakes, so an act of one flow can end without cutting off the other's. OmBase steps
 * the body effects, motion sequences, shells and quakes.
 */
#include "battle/object/framework/OmActBase.h"

#include "battle/collision/shape/CollisionManager.h"
#include "battle/object/framework/OmBase.h"
#include "battle/presentation/sequence/Sequences.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/framework/ShlManager.h"
#include "battle/shell/framework/ShlSequence.h"
#include "core/fsm/Fsm.h"

void OmActBase::Init()
{
    ActionBase::Init();
    const auto object = OmBase();
    const OmActParam& param = *ActParam;
    object->SetBusy(param.Busy);
    // An empty name leaves the current motion running.
    if (const auto& motion = param.Motion0.Motion; !motion.MotionName.empty())
        object->SetMotion(motion.MotionName, motion.Frame, /*interFrame=*/-1, param.CollisionSequence);

    const auto shapes = object->CollisionManager;
    // FORCE_KEEP leaves the matter of a new UID to ResetElapsedTime below.
    if (shapes && param.CollisionSequence)
        shapes->SetCollisionSequence(param.CollisionSequence, 0, CollisionManager::UID_OVERRIDE::FORCE_KEEP);
    StartSequences();
    if (param.Timeout > 0)
        object->SetTimeout(param.Timeout);
    if (param.ResetElapsedTime)
    {
        object->ElapsedTime = 0;
        if (shapes)
            shapes->UpdateUID();
    }
    // Comes last, so a state that kills its object still has its sequences started.
    if (param.Kill)
        object->IsDead = true;
}

void OmActBase::StartSequences() const
{
    const OmActParam& param = *ActParam;
    const bool isMain = IsMainFlow();
    for (const auto& row : param.ActionVfx)
        (isMain ? Unit->VfxSequenceCtrlActionMain : Unit->VfxSequenceCtrlActionSub)->SetVfxSequence(row);
    for (const auto& row : param.BodyVfx)
        Unit->VfxSequenceCtrlBody->SetVfxSequence(row);
    for (const auto& row : param.SE)
        (isMain ? Unit->SeSequenceCtrlActionMain : Unit->SeSequenceCtrlActionSub)->SetSeSequence(row);
    for (const auto& row : param.Quake)
        (isMain ? Unit->QuakeSequenceCtrlMain : Unit->QuakeSequenceCtrlSub)->SetQuakeSequence(row);
    Unit->ShlManager->SetShlSequences(param.Shl, ShlSequence::CREATE_TYPE::IMMEDIATE);
    for (const auto& row : param.Camera)
        Unit->CameraSequenceCtrl->SetCameraSequence(row);
}

void OmActBase::Move()
{
    Unit->VfxSequenceCtrlActionMain->Move();
    Unit->VfxSequenceCtrlActionSub->Move();
    Unit->SeSequenceCtrlActionMain->Move();
    Unit->SeSequenceCtrlActionSub->Move();
    Unit->CameraSequenceCtrl->Move();
}

void OmActBase::Final()
{
    // Has to give the same answer as in StartSequences, or the other flow's sequences would be
    // ended. Shells and camera are left to OmBase::Final.
    const bool isMain = IsMainFlow();
    (isMain ? Unit->VfxSequenceCtrlActionMain : Unit->VfxSequenceCtrlActionSub)->Finish();
    (isMain ? Unit->SeSequenceCtrlActionMain : Unit->SeSequenceCtrlActionSub)->Final();
    (isMain ? Unit->QuakeSequenceCtrlMain : Unit->QuakeSequenceCtrlSub)->Final();
    if (Unit->CollisionManager)
        Unit->CollisionManager->Clear();
}

void OmActBase::OnCreateVfx(const VfxClipList& clips)
{
    VfxClip::PlaceVfx(clips, Unit);
}

Ref<OmBase> OmActBase::OmBase() const
{
    // The leading :: is needed, as the plain name OmBase means this method inside the class.
    return Unit.As<::OmBase>();
}

bool OmActBase::IsMainFlow() const
{
    // An act that runs on any flow other than the unit's own counts as sub.
    return Fsm == Unit->Fsm;
}

REFLECT(OmActParam::MotionClip, void, FIELDS(MotionName, Frame));
REFLECT(OmActParam::MotionParam, void, FIELDS(Motion));
REFLECT(OmActParam, void,
        FIELDS(Busy, Motion0, BodyVfx, ActionVfx, SE, Shl, Quake, Camera, Timeout, ResetElapsedTime, Kill, int0, int1,
               int2, int3, float0, float1, float2, float3, bool0, bool1, bool2, bool3, CollisionSequencePool),
        OPTIONAL_FIELDS(CollisionSequence));
REFLECT(FsmComponentOm, engine::Asset, FIELDS(ActionName, OmActParam));
REFLECT(OmActBase, ActionBase);
REFLECT(OmActDefault, OmActBase);
REFLECT(OmActDamageWallBase, OmActBase);
