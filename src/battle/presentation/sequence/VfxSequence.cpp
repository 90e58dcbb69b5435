/*
 * Runs effect rows from start frame to stop. The controller steps its clips; a clip whose frame
 * comes creates its effect, shakes the camera and reports itself as new. The controller then hands
 * all new clips to the unit's OnCreateVfx in one batch. PlaceVfx positions the effects of such a
 * batch against a unit. A clip stays listed while it waits or has an effect, until Finish or Final
 * clears it.
 */
#include "battle/presentation/sequence/VfxSequence.h"

#include "battle/character/CharacterBase.h"
#include "battle/character/DeltaTimeCtrl.h"
#include "battle/character/motion/MotionList.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/effect/VfxSystem.h"

namespace vfx_sequence
{
constexpr float QuakeFrequency = 15;

Ref<engine::Node> ParentOf(const VfxSequence& row, UnitBase& unit)
{
    switch (row.PlaceType)
    {
    case VfxSequence::PLACE_TYPE::ATTACH_CAMERA: return CameraCtrl::Instance()->CameraObject;
    // No parent here: Place ties the effect to its joint by a constraint target instead.
    case VfxSequence::PLACE_TYPE::ATTACH_JOINT_ONLY: return nullptr;
    default: return unit.GetNode();
    }
}
} // namespace vfx_sequence

// Inside this class GRAPHICS_LEVEL is the row's ON/OFF switch; the game's own setting needs the
// leading colons.
bool VfxSequence::IsShown() const
{
    switch (GameMain::GetGraphicsLevel())
    {
    case ::GRAPHICS_LEVEL::LOW: return LowGraphicsLevel == GRAPHICS_LEVEL::ON;
    case ::GRAPHICS_LEVEL::MIDDLE: return MiddleGraphicsLevel == GRAPHICS_LEVEL::ON;
    default: return HighGraphicsLevel == GRAPHICS_LEVEL::ON;
    }
}

// Returns true only in the step that starts the clip. Rows of another CreateType never advance
// here and stay in INIT.
bool VfxClip::Move()
{
    if (!VfxSequence || VfxSequence->CreateType != VfxSequence::CREATE_TYPE::ON_FRAME)
        return false;

    if (Rno == RNO::MOVE)
    {
        Frame += Unit->DeltaTime60();
        // An EndFrame not above StartFrame means no timed end. Frame runs on from the wait, so
        // StartFrame 10 and EndFrame 40 give about 30 frames of effect.
        const bool isOver = VfxSequence->EndFrame > VfxSequence->StartFrame && Frame >= VfxSequence->EndFrame;
        // The flag is set only once the time is over, and it keeps Finish from being called again
        // in each later step.
        if (isOver && !std::exchange(_IsFinishedByTime, true))
            Finish();
        return false;
    }

    if (!ReachesStart(VfxSequence->StartFrame))
        return false;
    if (VfxSequenceCtrl->Active && VfxSequence->IsShown())
        CreateEffect();
    // Runs even if the effect was held back by Active or the graphics level.
    Shake();
    return true;
}

void VfxClip::Finish()
{
    // A clip that is still waiting, or that only shakes, has no effect to stop.
    if (VfxObject)
        Stop(VfxSequence->StopType);
}

void VfxClip::Stop(VfxSequence::STOP_TYPE stopType)
{
    if (stopType == VfxSequence::STOP_TYPE::STOP)
        VfxObject->Stop();
    else if (stopType == VfxSequence::STOP_TYPE::STOP_FORCE)
        VfxObject->StopForce();
}

void VfxClip::CreateEffect()
{
    const ::VfxSequence& row = *VfxSequence;
    std::string name = row.VfxName;
    std::erase(name, ' ');
    // The unit may change the name, so the test for empty and the scale lookup below both use its
    // answer.
    name = Unit->GetVfxCallName(name);
    // A row without a name is there for its shake.
    if (name.empty())
        return;

    VfxObject = VfxSystem::Instance()->Play(name, vfx_sequence::ParentOf(row, *Unit), Unit->DeltaTimeCtrl);
    const auto character = Unit.As<CharacterBase>();
    const float modelFactor = character ? character->CharacterModelSetup()->getVfxScale(name) : 1;
    VfxObject->PositionOffset = row.PositionOffset;
    VfxObject->RotationOffset = Quat::Euler(row.RotationOffset);
    VfxObject->ScaleOffset = ::VfxObject::WithoutZeroScale(row.ScaleOffset) * modelFactor;
    VfxObject->IgnoreParentRotation = row.IgnoreParentRotation;
    VfxObject->IgnoreParentScale = row.IgnoreParentScale;
}

void VfxClip::Shake() const
{
    using enum VfxSequence::QUAKE_TYPE;
    using vfx_sequence::QuakeFrequency;
    const auto camera = CameraCtrl::Instance();
    switch (VfxSequence->QuakeType)
    {
    case NONE: break;
    case Y_SMALL: camera->SetQuake(0, 0.5f, /*period=*/0.5f, QuakeFrequency); break;
    case Y_LARGE: camera->SetQuake(0, 1.0f, /*period=*/0.8f, QuakeFrequency); break;
    case Z_SMALL: camera->SetLongitudeQuake(0.05f, /*period=*/0.5f, QuakeFrequency); break;
    case Z_LARGE: camera->SetLongitudeQuake(0.1f, /*period=*/1.0f, QuakeFrequency); break;
    }
}

// The parent must not be null. Place comes first because ApplyDispType may overwrite the rotation
// and scale it sets.
void VfxClip::PlaceVfx(const std::vector<Shared<VfxClip>>& clips, Ref<UnitBase> parent)
{
    for (const auto& clip : clips)
    {
        if (!clip->VfxObject)
            continue;
        clip->Place(*parent);
        clip->ApplyDispType(*parent);
    }
}

// Ends one clip's effect at once and hides its node. An index past the end, a null clip or a clip
// without an effect is ignored.
void VfxClip::DropVariant(const std::vector<Shared<VfxClip>>& clips, size_t index)
{
    if (index >= clips.size() || !clips[index] || !clips[index]->VfxObject)
        return;
    clips[index]->VfxObject->StopForce();
    clips[index]->VfxObject->GetNode()->SetActive(false);
}

// NONE and ATTACH_CAMERA need nothing here; ParentOf has already given them their parent.
void VfxClip::Place(UnitBase& parent) const
{
    using enum VfxSequence::PLACE_TYPE;
    const ::VfxSequence& row = *VfxSequence;
    if (row.PlaceType == PLACE_ON_UNIT_POS || row.PlaceType == PLACE_ON_JOINT)
        PlaceOnce(parent);
    else if (row.PlaceType == ATTACH_UNIT || row.PlaceType == ATTACH_JOINT_ONLY)
        VfxObject->SetConstraintTarget(row.AttachJoint.empty() ? parent.GetNode()
                                                               : parent.FindTransform(row.AttachJoint));
}

void VfxClip::PlaceOnce(UnitBase& parent) const
{
    const ::VfxSequence& row = *VfxSequence;
    const Vec3 unitScale = parent.GetNode()->LocalScale();
    const Vec3 offset = VfxObject->PositionOffset;
    // Stays null when the row names no joint, and the unit's own position is used then.
    const auto joint = row.AttachJoint.empty() ? nullptr : parent.FindTransform(row.AttachJoint);
    // A PLACE_ON_UNIT_POS row that names a joint takes its position from the joint but its
    // rotation from the unit.
    const bool turnsWithJoint = joint && row.PlaceType == VfxSequence::PLACE_TYPE::PLACE_ON_JOINT;

    const auto node = VfxObject->GetNode();
    // The offset is scaled, then turned, then added: a joint scale of 2 puts an offset of (0, 1,
    // 0) two units along the joint's own y axis. A joint's transform is used as it stands, while
    // the unit's Position and Rotation go through UnitUtil to become display values.
    if (joint)
        node->SetPosition(joint->Position() + joint->Rotation() * engine::Scale(joint->LocalScale(), offset));
    else
        node->SetPosition(
            UnitUtil::ToDispPosition(parent.Position + parent.Rotation * engine::Scale(unitScale, offset)));
    node->SetRotation(turnsWithJoint ? joint->Rotation()
                                     : UnitUtil::ToDispRotation(parent.Rotation * VfxObject->RotationOffset,
                                                                parent.DispRotationBlendRate));
    node->SetLocalScale(row.IgnoreParentScale ? Vec3::One : engine::Scale(unitScale, VfxObject->ScaleOffset));
}

void VfxClip::ApplyDispType(UnitBase& parent) const
{
    using enum VfxSequence::DISP_TYPE;
    using Fixed = ::VfxObject::FIXED_ROTATION_TYPE;
    const auto faceCamera = [this](Fixed type) {
        VfxObject->FixedRotationType = type;
        VfxObject->BillboardOffset = VfxSequence->BillboardOffset;
    };
    switch (VfxSequence->DispType)
    {
    case DEFAULT: break;
    case BILLBOARD:
        faceCamera(Fixed::BILLBOARD);
        VfxObject->BillboardType = VfxSequence->BillboardType;
        break;
    case FACE_FRONT: faceCamera(Fixed::FACE_FRONT); break;
    case FIX_UPSIDE_DOWN: faceCamera(Fixed::FIX_UPSIDE_DOWN); break;
    // Sets rotation and scale afresh, replacing what PlaceOnce wrote. The scale is corrected with
    // the rotation from before ToDispRotation.
    case CORRECT_SCALE: {
        const Quat rotation = parent.Rotation * VfxObject->RotationOffset;
        const Vec3 scale = engine::Scale(parent.GetNode()->LocalScale(), VfxObject->ScaleOffset);
        VfxObject->GetNode()->SetRotation(UnitUtil::ToDispRotation(rotation, parent.DispRotationBlendRate));
        VfxObject->GetNode()->SetLocalScale(UnitUtil::ToDispScale(scale, rotation));
        break;
    }
    }
}

// The clip is shared with the caller, who can keep using it after the list has dropped it.
Shared<VfxClip> VfxSequenceCtrl::SetVfxSequence(Shared<VfxSequence> row)
{
    auto clip = New<VfxClip>();
    clip->Unit = Unit;
    clip->VfxSequence = row;
    clip->VfxSequenceCtrl = this;
    VfxList.push_back(clip);
    return clip;
}

void VfxSequenceCtrl::SetVfxSequenceByMotion(Shared<MotionListData> motion)
{
    // Finishes the old motion's effects before the list is refilled.
    Final();
    for (const auto& row : motion->Vfx)
    {
        // A row that is hidden at this graphics level is left out whole, shake included. One added
        // through SetVfxSequence would still shake.
        if (row->IsShown())
            SetVfxSequence(row);
    }
}

void VfxSequenceCtrl::Move()
{
    std::vector<Shared<VfxClip>> newBorn;
    for (const auto& clip : VfxList)
    {
        if (clip->Move())
            newBorn.push_back(clip);
    }
    // Called after the loop, so the unit can react, even by adding rows, without disturbing the
    // walk over VfxList. The batch may hold clips without an effect, which PlaceVfx skips.
    if (!newBorn.empty())
        Unit->OnCreateVfx(newBorn);
    // Clips that have started but have no effect are done. Rows that Move does not start remain in
    // INIT and are kept.
    std::erase_if(VfxList,
                  [](const Shared<VfxClip>& clip) { return clip->Rno != VfxClip::RNO::INIT && !clip->VfxObject; });
}

// Stops each effect in its row's own way. Only ON_FRAME rows with KEEP survive, including those
// still waiting, which can start later; other waiting rows are dropped unplayed.
void VfxSequenceCtrl::Finish()
{
    for (const auto& clip : VfxList)
        clip->Finish();
    // Rows that are left to the act's own code never start, and would pile up.
    std::erase_if(VfxList, [](const Shared<VfxClip>& clip) {
        const auto& row = clip->VfxSequence;
        return !row || row->StopType != VfxSequence::STOP_TYPE::KEEP ||
               row->CreateType != VfxSequence::CREATE_TYPE::ON_FRAME;
    });
}

void VfxSequenceCtrl::Final()
{
    Finish();
    // Drops the KEEP clips too. Finish did not stop their effects, so this list no longer reaches
    // them.
    VfxList.clear();
}

void VfxSequenceCtrl::StopAll(VfxSequence::STOP_TYPE stopType)
{
    for (const auto& clip : VfxList)
        clip->Stop(stopType);
}

void VfxSequenceCtrl::StopForceAll()
{
    StopAll(VfxSequence::STOP_TYPE::STOP_FORCE);
}

REFLECT_ENUM(VfxSequence::CREATE_TYPE, ON_FRAME, NEVER, ON_HIT);
REFLECT_ENUM(VfxSequence::STOP_TYPE, STOP, STOP_FORCE, KEEP);
REFLECT_ENUM(VfxSequence::QUAKE_TYPE, NONE, Y_SMALL, Y_LARGE, Z_SMALL, Z_LARGE);
REFLECT_ENUM(VfxSequence::PLACE_TYPE, NONE, PLACE_ON_UNIT_POS, ATTACH_UNIT, ATTACH_CAMERA, ATTACH_JOINT_ONLY,
             PLACE_ON_JOINT);
REFLECT_ENUM(VfxSequence::DISP_TYPE, DEFAULT, BILLBOARD, CORRECT_SCALE, FACE_FRONT, FIX_UPSIDE_DOWN);
REFLECT_ENUM(VfxSequence::GRAPHICS_LEVEL, ON, OFF);
REFLECT(VfxSequence, void,
        FIELDS(VfxName, StartFrame, EndFrame, CreateType, StopType, QuakeType, PlaceType, AttachJoint, DispType,
               BillboardType, BillboardOffset, PositionOffset, RotationOffset, IgnoreParentRotation, ScaleOffset,
               IgnoreParentScale, LowGraphicsLevel, MiddleGraphicsLevel, HighGraphicsLevel));
