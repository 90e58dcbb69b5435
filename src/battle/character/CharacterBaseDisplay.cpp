/*
 * Turns what a character does into what is seen and heard: its facing, motions, shadow, voice and
 * the effects hung on its joints. Effects start through VfxSystem with the character's
 * DeltaTimeCtrl, and their handles are kept in lists or members so that later calls can move or
 * stop them. JointAttach rows decide where joint effects go, and IgnoreVfxTransList shuts out
 * whole branches of nodes. PlayVfxJoint and ResetVfxJoint must skip rows by the same tests,
 * because effects are matched to rows by order alone.
 */
#include "battle/character/CharacterBase.h"

#include "battle/character/DeltaTimeCtrl.h"
#include "battle/character/joint/JointAttach.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/collision/shape/CollisionAssets.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/collision/status/StatusBase.h"
#include "battle/collision/status/StatusBurning.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/presentation/effect/VfxHandle.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/audio/AliasTables.h"
#include "core/audio/AudioSystem.h"
#include "core/math/FixedPoint.h"
#include "masterdata/enums/StateID.h"

#include <algorithm>

namespace character_display
{
constexpr float BigchefEffectHeightRate = 0.25f;

// Climbs from the node through its parents, so a node counts as below itself. A null node or a
// null ancestor gives false, since the loop ends before it could compare two nulls; a joint that
// was not found is therefore never treated as ignored.
bool IsAtOrBelow(Ref<engine::Node> node, const Ref<engine::Node>& ancestor)
{
    for (; node; node = node->Parent())
    {
        if (node == ancestor)
            return true;
    }
    return false;
}

// A row that asks for level 2 is hidden at graphics level 1 and shown at 2 and 3. A null row is
// hidden.
bool IsShown(const Shared<JointAttachData>& row)
{
    return row && GameMain::GetGraphicsLevel() >= row->DispGraphicsLevel;
}
} // namespace character_display

Vec3 CharacterBase::Forward() const
{
    return MathExt::GetAxisZ(Rotation);
}

void CharacterBase::FaceTo(Vec3 direction)
{
    Rotation = MathExt::LookAtYZ(Rotation, Vec3::Up, direction);
}

float CharacterBase::MotionFrame() const
{
    return MotionCtrl->MotionFrame;
}

bool CharacterBase::IsMotionEnd() const
{
    return MotionCtrl->IsMotionEnd;
}

bool CharacterBase::IsMotionLoopEnd() const
{
    return MotionCtrl->IsMotionLoopEnd;
}

void CharacterBase::SetMotion(const std::string& name, float startFrame, float interFrame,
                              Shared<CollisionSequence> replaceCollisionSequence, bool skipSameMotion,
                              bool setSameLoopMotion)
{
    // Either the game-wide flag or the character's own one forces the interpolation to 0, whatever
    // interFrame the caller asked for.
    const bool snap = GameMain::Instance()->HasFlag(GameMain::NO_MOTION_INTER) || CheckFlag(NO_MOTION_INTER);
    MotionCtrl->SetMotion(name, startFrame, snap ? 0 : interFrame, skipSameMotion, setSameLoopMotion);
    CollisionManager->RequestCollisionSequence(std::move(replaceCollisionSequence));

    // No state may react to the end of the motion before.
    setFsmParameter("IsMotionEnd", false);
}

// Copies the freeze state of this moment, so it has to run again once that state changes, or the
// motion keeps the old speed.
void CharacterBase::setFreezeMotionSpeed()
{
    MotionCtrl->MotionFreezeSpeed = IsFreeze() ? 0 : 1;
}

void CharacterBase::SetAllDisp(bool disp)
{
    UnitBase::SetAllDisp(disp);
    ShowWeaponAuras(disp);
}

void CharacterBase::CreateShadow()
{
    // The old shadow goes first, so a repeated call does not leave two, and a model without a
    // shadow ends up with none.
    KillShadow();
    const auto model = CharacterModelSetup();
    if (!model->DispShadow)
        return;

    ShadowEff = PlayVfx("efp_shadowfix_00");
    if (ShadowEff)
    {
        ShadowEff->GetNode()->SetLocalScale(Vec3::One * model->ShadowScale);
        ShadowEff->IgnoreParentScale = true;
    }
}

void CharacterBase::KillShadow()
{
    DropVfxAtOnce(ShadowEff);
}

void CharacterBase::ClearArrow()
{
    StopVfxJoint(ArrowList);
}

void CharacterBase::PlayVoice(const std::string& alias) const
{
    // Without an SEList the name stays empty, and an empty name is not played.
    const std::string sound = SEList ? SEList->FindCallName(alias) : "";
    if (!sound.empty())
        AudioSystem::Instance()->Play(sound);
}

VfxHandle CharacterBase::PlayVfx(const std::string& name)
{
    return VfxSystem::Instance()->Play(name, GetNode(), DeltaTimeCtrl, false);
}

VfxHandle CharacterBase::PlayFollowingVfx(const std::string& name)
{
    const VfxHandle vfx = PlayVfx(name);
    if (vfx)
        vfx->SetConstraintTarget(GetNode());
    return vfx;
}

// Takes the handle by reference to clear it, so a second drop through the same handle does
// nothing.
void CharacterBase::DropVfx(VfxHandle& vfx)
{
    if (vfx)
        vfx->Stop();
    vfx = nullptr;
}

void CharacterBase::DropVfxAtOnce(VfxHandle& vfx)
{
    if (vfx)
        vfx->StopForce();
    vfx = nullptr;
}

void CharacterBase::PlayVfxJoint(const std::string& vfxName, std::vector<VfxHandle>& vfxList,
                                 Shared<JointAttach> jointAttach, float scale, bool ignoreParentScale, bool constraint)
{
    // Without joint data there is a single effect at the character's node, and scale,
    // ignoreParentScale and constraint are not applied to it.
    if (!jointAttach)
    {
        if (const VfxHandle vfx = PlayVfx(vfxName))
            vfxList.push_back(vfx);
        return;
    }

    for (const auto& row : jointAttach->GetList())
    {
        if (!character_display::IsShown(row))
            continue;
        const Ref<engine::Node> joint = FindTransform(row->JointName);
        if (ContainsIgnoreVfxTransList(joint))
            continue;

        // A joint name that finds no node falls back to the character's own node, so the row still
        // gets its effect.
        const Ref<engine::Node> anchor = joint ? joint : GetNode();
        const VfxHandle vfx = VfxSystem::Instance()->Play(vfxName, anchor, DeltaTimeCtrl, false);
        if (!vfx)
            continue;

        vfx->SetConstraintTarget(anchor);
        vfx->IgnoreParentScale = ignoreParentScale;
        vfx->PositionOffset = row->Offset;
        vfx->RotationOffset = Quat::Euler(row->Rotation);
        vfx->ScaleOffset = Vec3::One * scale;
        // An effect without a constraint is updated once against its anchor and then let go. The
        // offsets have to be set before that one update.
        if (!constraint)
        {
            vfx->_UpdateConstraint();
            vfx->SetConstraintTarget(nullptr);
        }
        // In big-chef form the row's offset is replaced: the effect hangs from Hip, and a
        // BigChefScale of 4 raises it by 1. This comes after the release above, so these effects
        // stay attached even when constraint is false.
        if (joint && IsBigchef())
        {
            vfx->SetConstraintTarget(Hip);
            vfx->PositionOffset =
                Vec3::Up * (CharacterModelSetup()->BigChefScale * character_display::BigchefEffectHeightRate);
        }
        vfxList.push_back(vfx);
    }
}

// The list holds one effect for each row that PlayVfxJoint showed, so both are walked in step.
void CharacterBase::ResetVfxJoint(std::vector<VfxHandle>& vfxList, Shared<JointAttach> jointAttach)
{
    if (!jointAttach)
        return;

    size_t next = 0;
    for (const auto& row : jointAttach->GetList())
    {
        if (!character_display::IsShown(row) || next >= vfxList.size())
            continue;
        const Ref<engine::Node> joint = FindTransform(row->JointName);
        // An ignored row has no effect in the list, so it is passed over before next advances.
        // With rows A, B and C and B ignored, slots 0 and 1 go to A and C.
        if (ContainsIgnoreVfxTransList(joint))
            continue;

        if (const VfxHandle& vfx = vfxList[next++])
        {
            vfx->SetConstraintTarget(joint ? joint : GetNode());
            vfx->PositionOffset = row->Offset;
        }
    }
}

void CharacterBase::StopVfxJoint(std::vector<VfxHandle>& vfxList)
{
    for (VfxHandle& vfx : vfxList)
        DropVfx(vfx);
    vfxList.clear();
}

// Stops the effects whose constraint target is the joint or lies below it. An effect that was let
// go has no target and runs on.
void CharacterBase::StopVfxJoint(std::vector<VfxHandle>& vfxList, Ref<engine::Node> joint)
{
    for (VfxHandle& vfx : vfxList)
    {
        if (vfx && character_display::IsAtOrBelow(vfx->GetConstraintTarget(), joint))
            DropVfx(vfx);
    }
    // DropVfx clears a handle but leaves its slot, and an empty slot would shift the match between
    // effects and rows in ResetVfxJoint.
    std::erase_if(vfxList, [](const VfxHandle& vfx) { return !vfx; });
}

void CharacterBase::StopForceVfxJoint(std::vector<VfxHandle>& vfxList)
{
    for (VfxHandle& vfx : vfxList)
        DropVfxAtOnce(vfx);
    vfxList.clear();
}

bool CharacterBase::ContainsIgnoreVfxTransList(Ref<engine::Node> joint) const
{
    return std::ranges::any_of(IgnoreVfxTransList, [&](const Ref<engine::Node>& ignored) {
        return character_display::IsAtOrBelow(joint, ignored);
    });
}

void CharacterBase::AddIgnoreVfxTransList(Ref<engine::Node> joint)
{
    if (std::ranges::find(IgnoreVfxTransList, joint) != IgnoreVfxTransList.end())
        return;

    // The entry itself only blocks effects that start later, so those already running on the
    // branch are stopped one list at a time below.
    IgnoreVfxTransList.push_back(joint);
    if (const auto burning = StatusManager->GetStatus(StateID::BURNING).As<StatusBurning>())
        StopVfxJoint(burning->VfxList, joint);
    if (const auto kokuen = StatusManager->GetStatus(StateID::KOKUEN).As<StatusKokuen>())
        StopVfxJoint(kokuen->VfxList, joint);
    StopVfxJoint(ArrowList, joint);
}

// Only lifts the ban: effects that AddIgnoreVfxTransList stopped stay gone until they are played
// again. One erase is enough, since a joint is never added twice.
void CharacterBase::RemoveIgnoreVfxTransList(Ref<engine::Node> joint)
{
    std::erase(IgnoreVfxTransList, joint);
}
