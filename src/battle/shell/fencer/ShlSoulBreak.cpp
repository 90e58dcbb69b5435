/*
 * Keeps a mark on one enemy, puts that enemy on the owner's exclusive collision list and sticks
 * effects to its body. Move waits for Shoot and then, except on a multiplayer guest, ends the mark
 * and its controller when the enemy or the owner dies. The host sends the enemy's UID and the hit
 * count through the turn-sync events, and the receiving side moves, redraws or removes its mark
 * from them. StickSoulBreak picks a joint, places the effect in a ball about it and turns it by
 * the blow. The check shell handles its own flight and first-hit effects.
 */
#include "battle/shell/fencer/ShlSoulBreak.h"

#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/joint/JointAttach.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/support/BreakControllers.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"
#include "net/multi/sync/SkillMessages.h"

REFLECT(ShlSoulBreak, ShlBase);
REFLECT(ShlSoulBreakCheck, ShlBase);

namespace shl_soul_break
{
constexpr int HighMarkCap = 10;
constexpr int LowMarkCap = 3;
constexpr float BlowBack = 0.5f;

bool IsHostOfMulti()
{
    return GameMain::Instance()->IsMulti && GameMain::Instance()->IsMaster;
}

// Not the opposite of IsHostOfMulti: both are false in a single-player game.
bool IsGuestOfMulti()
{
    return GameMain::Instance()->IsMulti && !GameMain::Instance()->IsMaster;
}

float Random(float low, float high)
{
    return engine::Random::Range(low, high);
}

// Turns by up to the given degrees either way about each axis, with each angle drawn separately.
Quat Scatter(float degrees)
{
    const float x = Random(-degrees, degrees);
    const float y = Random(-degrees, degrees);
    const float z = Random(-degrees, degrees);
    return Quat::Euler(Vec3{x, y, z});
}

/// The joint that takes the mark, the centre and radius of the ball about it, and the turn of its table row.
struct Anchor
{
    Ref<engine::Node> Joint;
    Vec3 Center{};
    float Radius = 0;
    Quat Turn = Quat::Identity;
};

/// The joint of the table nearest to the blow in plan view; the earlier row wins a tie.
Anchor NearestJoint(const CharacterBase& character, const CharacterModelSetup& model, Vec3 blow)
{
    Ref<engine::Node> best;
    float bestDistance = 0;
    for (const auto& row : model.ArrowVfxAttach->GetList())
    {
        const Ref<engine::Node> joint = character.FindTransform(row->JointName);
        // Joints that are missing or on the character's ignore list are passed over, so the result
        // can be an empty anchor.
        if (!joint || character.ContainsIgnoreVfxTransList(joint))
            continue;
        // The row's offset shifts the point that is compared; the anchor returned below is still
        // centred on the joint itself.
        const Vec3 point = joint->Position() + joint->Rotation() * row->Offset;
        // Height is left out: a joint 2 above the blow and 0.3 to the side counts as 0.3 away.
        const float distance = Vec3{point.x - blow.x, 0, point.z - blow.z}.Length();
        if (!best || distance < bestDistance)
        {
            best = joint;
            bestDistance = distance;
        }
    }
    if (!best)
        return {};
    // Rows are searched again by name, so when two rows share a joint the first gives the radius
    // and turn, even if the second was the nearer.
    for (const auto& row : model.ArrowVfxAttach->GetList())
    {
        if (row->JointName == best->Name)
            return {best, best->Position(), row->Radius * model.ModelScale, Quat::Euler(row->Rotation)};
    }
    return {best, best->Position(), 0, Quat::Identity};
}

Anchor ChooseAnchor(const CharacterBase& character, Vec3 blow)
{
    const CharacterModelSetup& model = *character.CharacterModelSetup();
    if (character.IsBigchef())
    {
        const Ref<engine::Node> hip = character.FindTransform("Hip");
        if (!hip)
            return {};
        // Raising the centre by the radius rests the ball on the hip: a scale of 2 gives a radius
        // of 0.5 and a centre 0.5 above the joint.
        const float radius = model.BigChefScale * 0.25f;
        return {hip, hip->Position() + Vec3{0, radius, 0}, radius, Quat::Identity};
    }
    if (!model.ArrowVfxAttach)
    {
        Ref<engine::Node> joint = character.FindTransform("Chest");
        if (!joint)
            joint = character.FindTransform("Head");
        if (!joint)
            return {};
        return {joint, joint->Position(), 0, Quat::Identity};
    }
    return NearestJoint(character, model, blow);
}

/// Plays the impact at the hit character, a step before and above the attacker, turned as the attacker is.
void PlayImpact(const Ref<UnitBase>& atkUnit, const Ref<UnitBase>& dfdUnit)
{
    if (!atkUnit || !dfdUnit || !atkUnit->Trans || !dfdUnit->Trans)
        return;
    const VfxHandle impact = VfxSystem::Instance()->Play("efp_soulbreak_04", dfdUnit->Trans);
    if (!impact)
        return;
    const Ref<engine::Node>& from = atkUnit->Trans;
    const Quat turn = from->Rotation();
    impact->SetTransform(from->Position() + MathExt::GetAxisZ(turn) + MathExt::GetAxisY(turn), turn, Vec3{1, 1, 1});
}
} // namespace shl_soul_break

void ShlSoulBreak::Init()
{
    if (!MsgSoulBreakSync)
        MsgSoulBreakSync = New<::MsgSoulBreakSync>();
    ShlBase::Init();
    Rno = RNO::INIT;
    HitCount = 0;
    SendUnitTurnSync.Add(this, &ShlSoulBreak::SendTurnSync);
    RecvUnitTurnSync.Add(this, &ShlSoulBreak::RecvTurnSync);
    MsgSoulBreakSync->StickCharacterUID = 0;
    MsgSoulBreakSync->HitCount = 0;
}

void ShlSoulBreak::Move()
{
    ShlBase::Move();
    switch (Rno)
    {
    case RNO::INIT:
        if (!Shoot)
            break;
        Rno = RNO::MOVE;
        // With no enemy set, Exclude does nothing and the message carries UID 0, which a receiver
        // reads as no mark.
        Exclude(StickCharacter, true);
        MsgSoulBreakSync->StickCharacterUID = StickCharacter ? StickCharacter->UID : 0;
        MsgSoulBreakSync->HitCount = 0;
        break;
    case RNO::MOVE:
        // A guest does not judge the deaths itself; a synced UID of 0 ends the mark on its side.
        if (shl_soul_break::IsGuestOfMulti())
            break;
        if (!StickCharacter || StickCharacter->IsDead || !ParentUnit || ParentUnit->IsDead)
        {
            // Leaving MOVE together with the request means both kill requests go out once.
            Rno = RNO::END;
            KillRequest();
            if (ShlSkillCtrlSoulBreak)
                ShlSkillCtrlSoulBreak->KillRequest();
        }
        break;
    case RNO::WAIT:
    case RNO::END: break;
    }
}

void ShlSoulBreak::Final()
{
    ShlBase::Final();
    StopMarks();
    // The mark owned the owner's whole exclusive list while it held.
    if (ParentUnit && ParentUnit->CollisionManager)
        ParentUnit->CollisionManager->ExclusiveList.clear();
    // Pairs with the Add calls in Init, so no turn event calls a shell that has ended.
    SendUnitTurnSync.RemoveAll(this);
    RecvUnitTurnSync.RemoveAll(this);
}

int ShlSoulBreak::MarkCap()
{
    // This follows the local graphics level, so two peers can draw different numbers of marks for
    // the same shared count.
    return GameMain::GetGraphicsLevel() == GRAPHICS_LEVEL::HIGH ? shl_soul_break::HighMarkCap
                                                                : shl_soul_break::LowMarkCap;
}

void ShlSoulBreak::AddStick(const Ref<UnitBase>& atkUnit, const Ref<UnitBase>& dfdUnit)
{
    // The wait act raises HitCount before it calls this. With a cap of 3, the hit that brings the
    // count to 2 gets a mark and the one that brings it to 3 does not.
    if (HitCount >= MarkCap() || !StickCharacter)
        return;
    // A random spot in a 2 by 2 square around the enemy, so that repeated hits can land on
    // different joints and sides.
    const Vec3 point = StickCharacter->Position + Vec3{shl_soul_break::Random(-1, 1), 0, shl_soul_break::Random(-1, 1)};
    const VfxHandle mark = StickSoulBreak(StickCharacter, point, StickRot, "efp_soulbreak_08", false, true);
    if (!mark)
        return;
    SoulBreakVfxList.push_back(mark);
    shl_soul_break::PlayImpact(atkUnit, dfdUnit);
}

VfxHandle ShlSoulBreak::StickSoulBreak(const Ref<CharacterBase>& obj, Vec3 pos, Quat rot, const std::string& vfxName,
                                       bool add_to_list, bool rot_to_center)
{
    using namespace shl_soul_break;
    if (!obj)
        return nullptr;
    // The joint positions used below are in display space, so the blow has to be converted before
    // they are compared.
    const Vec3 blowPoint = UnitUtil::ToDispPosition(pos);
    const Quat blow = UnitUtil::ToDispRotation(rot, 1);
    // Half a unit back along the blow, which puts the source on the side that it came from.
    const Vec3 source = blowPoint + MathExt::GetAxisZ(blow) * -BlowBack;

    const VfxHandle vfx = VfxSystem::Instance()->Play(vfxName);
    if (!vfx || (add_to_list && !obj->AddArrow(vfx)))
        return nullptr;
    const Anchor anchor = ChooseAnchor(*obj, blowPoint);
    // Without a joint the effect keeps playing unattached; it is still returned so that the caller
    // can hold and stop it.
    if (!anchor.Joint)
        return vfx;

    const Vec3 jointPos = anchor.Joint->Position();
    const Quat jointRot = anchor.Joint->Rotation();
    // The scatter bends the direction but keeps its length, so marks from the same blow spread
    // over the body.
    const Vec3 toSource = Scatter(20) * (source - anchor.Center);
    const float length = toSource.Length();
    Vec3 dir{};
    bool isDeep = false;
    Vec3 point = anchor.Center;
    // A source exactly at the centre has no direction; the point then stays at the centre and the
    // division by zero is avoided.
    if (length > 0)
    {
        dir = toSource / length;
        const float depth = anchor.Radius > 0.4f ? Random(0.1f, 0.3f) : Random(0.1f, 0.5f);
        // Deep means that the point has passed the centre and come close to the far side. A radius
        // of 0.15 gives a limit of 0.2, so a depth of 0.35 is deep and lies 0.2 beyond the centre.
        // A radius of 0.5 gives 0.9, which a depth of at most 0.3 cannot reach. A radius of 0
        // gives -0.1, so that case is always deep.
        isDeep = depth > 2 * anchor.Radius - 0.1f;
        point = anchor.Center + dir * (anchor.Radius - depth);
    }

    // The mark and the blow, seen from the joint.
    const Quat toJoint = jointRot.Inverse();
    const Vec3 local = toJoint * (point - jointPos);
    const Quat localBlow = toJoint * blow;
    // The offset is measured in the joint's own frame, so the mark follows the limb as it moves.
    vfx->SetConstraintTarget(anchor.Joint);
    vfx->IgnoreParentScale = true;
    vfx->PositionOffset = local;

    const Quat jitter = Scatter(10);
    const Quat tilt = isDeep ? Quat::Identity : jitter;
    const Quat along = MathExt::LookAtZY(Quat::Identity, MathExt::GetAxisZ(localBlow), MathExt::GetAxisY(localBlow));
    const Quat outward = MathExt::LookAtZY(Quat::Identity, local.Normalized(), MathExt::GetAxisY(localBlow));
    float weight = 0;
    // A high weight turns a deep mark almost wholly along the line from the joint; a shallow one
    // stays closer to the blow's direction.
    if (isDeep)
        weight = Random(0.8f, 1.0f);
    else
    {
        const float reach = length > 0 ? 1.0f : 0.0f;
        // For a radius up to 1 with a known direction, t is 1 and only the random part of the
        // weight is left. A radius of 2 gives t = 0.5 and a weight between 0.1 and 0.3.
        const float t = anchor.Radius > 0 ? engine::Clamp01(reach / anchor.Radius) : 1;
        weight = 0.2f * (1 - t) + Random(0.0f, 0.2f);
    }
    // The product works from right to left: the table row's turn first, then the tilt, then the
    // blended facing.
    if (rot_to_center)
        vfx->RotationOffset = engine::Lerp(along, outward, weight) * tilt * anchor.Turn;
    else
        vfx->RotationOffset = blow * toJoint;
    return vfx;
}

void ShlSoulBreak::SendTurnSync()
{
    if (!shl_soul_break::IsHostOfMulti() || !MsgSoulBreakSync)
        return;
    // Without a marked enemy both fields go out as 0, which tells the receiver to end its mark.
    MsgSoulBreakSync->StickCharacterUID = StickCharacter ? StickCharacter->UID : 0;
    MsgSoulBreakSync->HitCount = StickCharacter ? HitCount : 0;
    MsgSoulBreakSync->send(false, true);
}

void ShlSoulBreak::RecvTurnSync()
{
    if (!GameMain::Instance()->IsMulti || !MsgSoulBreakSync || !MsgSoulBreakSync->isReceive())
        return;
    if (!MsgSoulBreakSync->receiveDataToClass(0, true))
        return;
    HitCount = MsgSoulBreakSync->HitCount;
    const uint32_t uid = MsgSoulBreakSync->StickCharacterUID;
    // The sender has no mark any more, so the shell, its controller and the drawn marks all go,
    // and the controller's owner leaves footwork.
    if (uid == 0)
    {
        KillRequest();
        if (ShlSkillCtrlSoulBreak)
        {
            if (ShlSkillCtrlSoulBreak->ParentUnit && ShlSkillCtrlSoulBreak->ParentUnit->Fsm)
                ShlSkillCtrlSoulBreak->ParentUnit->Fsm->SetParameter("ToSkillFootwork", false);
            ShlSkillCtrlSoulBreak->KillRequest();
            ShlSkillCtrlSoulBreak = nullptr;
        }
        StopMarks();
        return;
    }
    // For the same enemy the new count, already stored above, is enough; the marks drawn so far
    // stay.
    if (StickCharacter && StickCharacter->UID == uid)
        return;
    for (const Ref<UnitBase>& unit : EnemyUnits())
    {
        if (!unit || unit->UID != uid)
            continue;
        // The old enemy has to leave the exclusive list before the new one joins it, or the owner
        // could still reach both.
        Exclude(StickCharacter, false);
        StickCharacter = unit.As<CharacterBase>();
        Exclude(StickCharacter, true);
        // A peer's controller can be gone by now; the mark is redrawn all the same.
        if (ShlSkillCtrlSoulBreak)
        {
            if (ShlSkillCtrlSoulBreak->ParentUnit && ShlSkillCtrlSoulBreak->ParentUnit->Fsm)
                ShlSkillCtrlSoulBreak->ParentUnit->Fsm->SetParameter("ToSkillFootwork", true);
            ShlSkillCtrlSoulBreak->IsDead = false;
        }
        // The sender still holds a mark, so a shell already flagged dead on this side is brought
        // back.
        IsDead = false;
        StopMarks();
        // The count comes from a peer; the marks stop at the cap, so more rounds would draw nothing.
        const int rounds = std::clamp(HitCount, 0, MaxRedrawnMarks);
        for (int round = 0; round < rounds; ++round)
            AddStick(ParentUnit, unit);
        return;
    }
}

void ShlSoulBreak::StopMarks()
{
    for (const VfxHandle& mark : SoulBreakVfxList)
    {
        if (mark)
            mark->Stop();
    }
    SoulBreakVfxList.clear();
}

void ShlSoulBreak::Exclude(const Ref<UnitBase>& unit, bool add)
{
    if (!unit || !ParentUnit || !ParentUnit->CollisionManager)
        return;
    std::vector<Ref<UnitBase>>& list = ParentUnit->CollisionManager->ExclusiveList;
    const auto found = std::ranges::find(list, unit);
    // The search keeps a unit from being listed twice, so one removal is enough to undo repeated
    // adds.
    if (add && found == list.end())
        list.push_back(unit);
    else if (!add && found != list.end())
        list.erase(found);
}

// The thrown check
// ------------------------------------------------------------------------------------------------------------

void ShlSoulBreakCheck::Init()
{
    ShlBase::Init();
    IsVfxSet = IsGuarded = false;
    Vfx02 = Vfx07 = nullptr;
}

void ShlSoulBreakCheck::Final()
{
    ShlBase::Final();
    if (Vfx02)
        Vfx02->Stop();
    if (Vfx07)
        Vfx07->StopForce();
    Vfx02 = Vfx07 = nullptr;
}

bool ShlSoulBreakCheck::OnAttackResult(HitInfo& mine, HitInfo& other)
{
    const Ref<CharacterBase> touched = other.Unit.As<CharacterBase>();
    // The first touch shows the effect, unless a guard was noted before it. IsVfxSet then stays
    // true until the next Init, so later touches do not replay it.
    if (touched && !IsVfxSet && !IsGuarded && touched->Trans)
    {
        Vfx02 = VfxSystem::Instance()->Play("efp_soulbreak_02", touched->Trans);
        if (Vfx02)
            Vfx02->SetConstraintTarget(touched->FindTransform("Trans"));
        IsVfxSet = true;
    }
    // This stands outside the condition above: the flight effect stops on a guarded touch as well.
    if (Vfx07)
    {
        Vfx07->StopForce();
        Vfx07 = nullptr;
    }
    return ShlBase::OnAttackResult(mine, other);
}

bool ShlSoulBreakCheck::OnGuarded(HitInfo& mine, HitInfo& other)
{
    IsGuarded = true;
    return ShlBase::OnGuarded(mine, other);
}

void ShlSoulBreakCheck::OnCreateVfx(const VfxClipList& clips)
{
    ShlBase::OnCreateVfx(clips);
    // The last clip of the list is taken as the flight effect; an empty list leaves the handle as
    // it was.
    if (!clips.empty() && clips.back())
        Vfx07 = clips.back()->VfxObject;
}

void ShlSoulBreak::StopCheckVfx()
{
    // The leading colons are needed because the member of the same name hides the class here. The
    // cast gives null when the check is already gone.
    const Ref<::ShlSoulBreakCheck> check = ShlSoulBreakCheck.As<::ShlSoulBreakCheck>();
    if (check && check->Vfx02)
    {
        check->Vfx02->Stop();
        check->Vfx02 = nullptr;
    }
}
