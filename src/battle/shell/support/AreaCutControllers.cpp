// The knight's controllers that cut the blows landing on its side within an area: the element circles and the
// dandelion.

#include "battle/shell/support/AreaCutControllers.h"

#include "battle/character/DeltaTimeCtrl.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/collision/shape/CollisionShape.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/fsm/Fsm.h"

#include <array>

REFLECT(CutCircleAdjustParam::Param, void, FIELDS(Radius, DamageCutRate, Turn));
REFLECT(CutCircleAdjustParam, SkillAdjustParam, FIELDS(Lv1, Lv2, Lv3, Lv4));
REFLECT(DandelionAdjustParam::Param, void, FIELDS(x, y, z, DamageCutRate, OwnerPushWeightRate, Turn));
REFLECT(DandelionAdjustParam, SkillAdjustParam, FIELDS(Lv1, Lv2, Lv3, Lv4));
REFLECT(ShlSkillCtrlCutCircle, ShlSkillCtrl);
REFLECT(ShlSkillCtrlDandelion, ShlSkillCtrl);

namespace area_cut_controllers
{
// The result points into the caller's own entries, so it lives no longer than the tuning that
// holds them; both Init methods copy the entry at once. Levels count from 1: level 1 gives
// entries[0], level 4 gives entries[3], and 0 or 5 gives null.
template <class Entry>
const Entry* ByLevel(const Entry& lv1, const Entry& lv2, const Entry& lv3, const Entry& lv4, int level)
{
    const std::array<const Entry*, 4> entries{&lv1, &lv2, &lv3, &lv4};
    return level >= 1 && level <= 4 ? entries[level - 1] : nullptr;
}

/// What is left of a blow once `rate` per cent of it is taken away.
float Cut(float damage, float rate)
{
    // A blow of 200 at a rate of 30 becomes 200 + 200 * 30 / -100 = 140. A rate of 0 leaves the
    // blow as it was.
    return damage + damage * rate / -100;
}

struct CircleKind
{
    const char* SetupName;
    ElementID::ELEMENT Element;
    const char* Vfx;
};

// Init looks the set-up's name up here, and the entry found decides both the element and the
// effect. A set-up whose name is not in this table ends its controller.
constexpr std::array<CircleKind, 4> CircleKinds{{
    {ShlSkillCtrlCutCircle::NAME_FIRE_CIRCLE, ElementID::ELEMENT::FIRE, "efp_cutcirclefire_00"},
    {ShlSkillCtrlCutCircle::NAME_ICE_CIRCLE, ElementID::ELEMENT::WATER, "efp_cutcircleice_00"},
    {ShlSkillCtrlCutCircle::NAME_WOOD_CIRCLE, ElementID::ELEMENT::WOOD, "efp_cutcircletree_00"},
    {ShlSkillCtrlCutCircle::NAME_LIGHT_CIRCLE, ElementID::ELEMENT::LIGHT, "efp_cutcirclelight_00"},
}};

// Compared with a timer that DeltaTime60() advances, so it is in the same unit as that timer.
constexpr float DandelionFade = 15;
constexpr float DandelionKillTime = 60;
constexpr Vec3 FrontPetalsOffset{0, 0, 2};
} // namespace area_cut_controllers

const CutCircleAdjustParam::Param* CutCircleAdjustParam::ForLevel(int level) const
{
    return area_cut_controllers::ByLevel(Lv1, Lv2, Lv3, Lv4, level);
}

const DandelionAdjustParam::Param* DandelionAdjustParam::ForLevel(int level) const
{
    return area_cut_controllers::ByLevel(Lv1, Lv2, Lv3, Lv4, level);
}

// Element circles
// ----------------------------------------------------------------------------------------------------------

void ShlSkillCtrlCutCircle::Init()
{
    // The base may already have killed the controller; nothing may be hooked up after that.
    ShlSkillCtrl::Init();
    if (BeFlag == BE_FLAG::KILLED)
        return;
    turnCount = 0;
    OnPreDamagePriority = ON_PRE_DAMAGE_PRIORITY::CUT_CIRCLE;
    if (const Ref<PlayerBase> player = Player())
    {
        const auto tuning = player->GetSkillAdjustParam<CutCircleAdjustParam>(SkillId, SkillLevel);
        // Without tuning, or with a level outside 1 to 4, Param keeps the values it had.
        if (const CutCircleAdjustParam::Param* entry = tuning ? tuning->ForLevel(Level) : nullptr)
            Param = *entry;
    }
    // Each friend has its own OnPreDamage, so the circle has to listen on all of them to hear of
    // blows on the whole side. Final takes the handlers off again.
    for (const Ref<UnitBase>& friendUnit : ParentUnit->FriendUnits())
        friendUnit->CollisionManager->OnPreDamage.Add(this, &ShlSkillCtrlCutCircle::OnPreDamagePlayers);

    // The conditional makes a temporary string, and binding it to the const reference keeps it
    // alive until the end of the method.
    const std::string& name = ShlSetup() ? ShlSetup()->Name : std::string();
    const auto kind = std::ranges::find_if(area_cut_controllers::CircleKinds,
                                           [&](const auto& candidate) { return name == candidate.SetupName; });
    if (kind == area_cut_controllers::CircleKinds.end())
    {
        Kill();
        return;
    }
    CutElement = kind->Element;
    vfxName = {kind->Vfx};
    BoundingSphereOfsZero = true;
    // The parameter is looked for before it is read, so a state machine that lacks it counts as
    // not legendary.
    Legendary = Fsm && Fsm->IsBoolParameterExist("Effect1") && Fsm->GetBoolParameter("Effect1");
    if (Legendary)
        FollowCharacter = false;
}

void ShlSkillCtrlCutCircle::Move()
{
    ShlSkillCtrl::Move();
    // Placed after the base has moved, so that the effects take the Position that holds for this
    // frame.
    const Vec3 place = UnitUtil::ToDispPosition(Position);
    for (const VfxHandle& vfx : SkillCtrlVfxList)
        vfx->GetNode()->SetPosition(place);
}

void ShlSkillCtrlCutCircle::ShowCircle()
{
    // The radius is the scale on all three axes, so Param must be filled before the circle is
    // shown: a radius of 4 draws the effect at four times its size.
    PlayVfxList(vfxName, Vec3::One * Param.Radius, GetNode(), VFX_TYPE::GISEI);
}

void ShlSkillCtrlCutCircle::OnEnableSkillCtrl()
{
    ShlSkillCtrl::OnEnableSkillCtrl();
    ShowCircle();
}

void ShlSkillCtrlCutCircle::OnResurrect()
{
    ShlSkillCtrl::OnResurrect();
    ShowCircle();
}

void ShlSkillCtrlCutCircle::OnTurnEnterCharacterBase()
{
    // With Turn at 2, the owner's first turn only raises the count to 1 and the second ends the
    // circle.
    if (++turnCount >= Param.Turn)
        OnIdle(false);
}

void ShlSkillCtrlCutCircle::OnTurnLeaveCharacterBase()
{
    // Brings back the effect that OnExecuteSkill hid. A legendary circle was not hidden there, so
    // it needs no second showing.
    if (!Legendary && !IsDead)
        ShowCircle();
}

void ShlSkillCtrlCutCircle::OnExecuteSkill(SkillInfo::SKILL_ID)
{
    // Only the picture goes; OnPreDamagePlayers does not look at the effects, so blows are still
    // cut meanwhile.
    if (!Legendary)
        StopVfxList(false);
}

bool ShlSkillCtrlCutCircle::OnPreDamagePlayers(HitInfo& mine, HitInfo&)
{
    const Ref<UnitBase> damaged = mine.Unit;
    if (IsDead || !damaged || !damaged->DamageCtrl || !SkillFsm)
        return true;
    ::DamageCtrl& damage = *damaged->DamageCtrl;
    // The distance runs from the circle's own Position to the struck unit, not to the attacker,
    // and the rim itself counts as inside. The cut multiplies what earlier handlers left: two cuts
    // of 50 turn 100 into 25.
    if (damage.attackerElement == CutElement && (damaged->Position - Position).Length() <= Param.Radius)
        damage.EveryDamage = area_cut_controllers::Cut(damage.EveryDamage, Param.DamageCutRate);
    return true;
}

void ShlSkillCtrlCutCircle::Final()
{
    ShlSkillCtrl::Final();
    if (ParentUnit)
    {
        // The handlers carry a pointer to this controller, so none may outlive it. Friends are
        // checked again because they may have gone since Init.
        for (const Ref<UnitBase>& friendUnit : ParentUnit->FriendUnits())
        {
            if (friendUnit && friendUnit->CollisionManager)
                friendUnit->CollisionManager->OnPreDamage.RemoveAll(this);
        }
    }
    StopVfxList(false);
}

// Dandelion
// ---------------------------------------------------------------------------------------------------------------

void ShlSkillCtrlDandelion::Init()
{
    ShlSkillCtrl::Init();
    if (BeFlag == BE_FLAG::KILLED)
        return;
    parent = Player();
    rno = RNO::IDLE;
    OnPreDamagePriority = ON_PRE_DAMAGE_PRIORITY::DANDELION;
    // Without tuning the turn count and both rates stay at 0 and the size at one.
    if (const auto tuning = parent ? parent->GetSkillAdjustParam<DandelionAdjustParam>(SkillId, SkillLevel) : nullptr)
    {
        if (const DandelionAdjustParam::Param* entry = tuning->ForLevel(Level))
            Param = *entry;
        EffectSize = {Param.x, Param.y, Param.z};
        Turn = Param.Turn;
        DamageCutRate = Param.DamageCutRate;
        ownerPushWeightRate = Param.OwnerPushWeightRate;
    }
    for (const Ref<UnitBase>& friendUnit : ParentUnit->FriendUnits())
        friendUnit->CollisionManager->OnPreDamage.Add(this, &ShlSkillCtrlDandelion::OnPreDamagePlayers);
}

void ShlSkillCtrlDandelion::OnEnableSkillCtrl()
{
    ShlSkillCtrl::OnEnableSkillCtrl();
    // Move does the actual set-up on its next run, when it finds INIT.
    rno = RNO::INIT;
    Fsm->SetParameter("ToMove", true);
}

void ShlSkillCtrlDandelion::Move()
{
    ShlSkillCtrl::Move();
    switch (rno)
    {
    case RNO::IDLE: break;
    case RNO::INIT:
        Timer = 0;
        Time = area_cut_controllers::DandelionFade;
        KillTime = area_cut_controllers::DandelionKillTime;
        turnCount = 0;
        vfx_names = {"efp_dandelion_00", "efp_dandelion_04"};
        // The lists go together by index. The second effect has width and depth swapped: a size of
        // (6, 2, 1) gives it (1, 2, 6).
        scales = {EffectSize, {EffectSize.z, EffectSize.y, EffectSize.x}};
        offsets = {Vec3::Zero, area_cut_controllers::FrontPetalsOffset};
        // Turned to the owner once, when the wall rises. Covers uses the same Rotation to place
        // its spheres.
        if (ParentUnit)
            Rotation = DispRotation = ParentUnit->Rotation;
        PlayVfx(vfx_names, scales, offsets, GetNode());
        BoundingSphereOfsZero = true;
        rno = RNO::WAIT;
        break;
    case RNO::WAIT:
        // MoveAfter puts the weight back to 1, so it must be set anew in every frame of the wait.
        if (parent && parent->CollisionManager)
            parent->CollisionManager->PushWeightRate = ownerPushWeightRate;
        break;
    case RNO::END:
        Timer += DeltaTime60();
        // The effects get Time to fade before they are stopped by force. The condition stays true
        // afterwards, so the stop is repeated in later frames.
        if (Timer >= Time)
        {
            StopVfx(0, true);
            StopVfx(1, true);
        }
        break;
    }

    const Vec3 place = UnitUtil::ToDispPosition(Position);
    for (const VfxHandle& vfx : SkillCtrlVfxList)
        vfx->GetNode()->SetPosition(place);
    if (parent)
        parent->InstantFlag |= CharacterBase::CANNOT_DAIGOUREI;
}

void ShlSkillCtrlDandelion::MoveAfter()
{
    ShlSkillCtrl::MoveAfter();
    if (parent && parent->CollisionManager)
        parent->CollisionManager->PushWeightRate = 1;
}

void ShlSkillCtrlDandelion::PlayVfx(const std::vector<std::string>& names, const std::vector<Vec3>& sizes,
                                    const std::vector<Vec3>& offsetList, Ref<engine::Node> parentNode)
{
    for (size_t index = 0; index < names.size(); ++index)
    {
        const VfxHandle vfx = VfxSystem::Instance()->Play(names[index], parentNode, DeltaTimeCtrl);
        // An effect that fails to play leaves no gap in SkillCtrlVfxList, so positions there can
        // differ from those in names.
        if (!vfx)
            continue;
        if (parent && vfx->Version == VfxObject::VfxVersion::V2)
        {
            vfx->SetConstraintTarget(parentNode);
            // Lists shorter than names are allowed: the rest get a scale of one and no offset.
            vfx->ScaleOffset = index < sizes.size() ? sizes[index] : Vec3::One;
            vfx->PositionOffset = index < offsetList.size() ? offsetList[index] : Vec3::Zero;
        }
        SkillCtrlVfxList.push_back(vfx);
    }
}

void ShlSkillCtrlDandelion::StopVfx(int index, bool force)
{
    // The size is cast to int so that a negative index is not compared as a huge unsigned number.
    // An index past the end is ignored, as when an effect did not play.
    if (index < 0 || index >= static_cast<int>(SkillCtrlVfxList.size()))
        return;
    const VfxHandle& vfx = SkillCtrlVfxList[index];
    force ? vfx->StopForce() : vfx->Stop();
}

void ShlSkillCtrlDandelion::OnTurnEnterCharacterBase()
{
    // The count stands first in the condition so that it rises in every state; INIT in Move sets
    // it back to 0. With Turn at 1, the first turn entered while waiting starts the fade.
    if (++turnCount >= Turn && rno == RNO::WAIT)
    {
        rno = RNO::END;
        Fsm->SetParameter("IsFadeOut", true);
        Fsm->SetParameter("IsActionEnd", true);
    }
}

void ShlSkillCtrlDandelion::OnTurnLeaveCharacterBase()
{
    Fsm->SetParameter("IsActionEnd", true);
}

void ShlSkillCtrlDandelion::OnExecuteSkill(SkillInfo::SKILL_ID)
{
    StopVfxList(false);
}

bool ShlSkillCtrlDandelion::Covers(const UnitBase& unit) const
{
    // The caller must have made sure that there is a first shape, since front() on an empty list
    // is undefined.
    const Shared<CollisionShape>& shape = CollisionManager->CollisionShapes.front();
    return std::ranges::any_of(shape->CollisionPrimitives, [&](const Shared<CollisionPrimitive>& primitive) {
        // Offsets are relative to the wall and turn with it. Unrotated at (5, 0, 0), an offset of
        // (0, 0, 2) puts the centre at (5, 0, 2).
        const Vec3 centre = Position + Rotation * primitive->Offset0;
        return (unit.Position - centre).Length() <= primitive->Radius;
    });
}

bool ShlSkillCtrlDandelion::OnPreDamagePlayers(HitInfo& mine, HitInfo&)
{
    const Ref<UnitBase> damaged = mine.Unit;
    // The test for empty shapes must come before Covers, which reads the first one.
    if (IsDead || !damaged || !damaged->DamageCtrl || !CollisionManager || CollisionManager->CollisionShapes.empty())
        return true;
    if (!Covers(*damaged) || !SkillFsm)
        return true;
    ::DamageCtrl& damage = *damaged->DamageCtrl;
    damage.EveryDamage = area_cut_controllers::Cut(damage.EveryDamage, DamageCutRate);
    // Friends that are not players get the cut but no armour.
    if (const Ref<PlayerBase> player = damaged.As<PlayerBase>())
        player->InstantFlag |= CharacterBase::SUPER_ARMOR;
    return true;
}

void ShlSkillCtrlDandelion::OnResurrect()
{
    ShlSkillCtrl::OnResurrect();
    // Uses the lists that INIT filled, so the wall returns at its old size without running INIT
    // again and resetting the turn count.
    PlayVfx(vfx_names, scales, offsets, GetNode());
    Fsm->ShiftState("Wait");
}

void ShlSkillCtrlDandelion::Final()
{
    if (ParentUnit)
    {
        for (const Ref<UnitBase>& friendUnit : ParentUnit->FriendUnits())
        {
            if (friendUnit && friendUnit->CollisionManager)
                friendUnit->CollisionManager->OnPreDamage.RemoveAll(this);
        }
    }
    StopVfxList(false);
    ShlSkillCtrl::Final();
    // The end may fall between Move and MoveAfter, which would leave the owner with the raised
    // weight.
    if (parent && parent->CollisionManager)
        parent->CollisionManager->PushWeightRate = 1;
}
