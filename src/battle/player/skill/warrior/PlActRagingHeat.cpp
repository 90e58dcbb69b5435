// Raging Heat: the warrior charges straight ahead in flames, striking all in its path again and again and leaving
// fire on the ground, recoils when it stops, and is left burning itself.

#include "battle/character/CharacterActBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/object/barricade/Om0800.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "core/math/MathExt.h"
#include "engine/scene/Node.h"

#include <array>

namespace raging_heat
{
// Each `Move` first lays the ground fire and then advances the phases, from start through charge
// and recoil to burning. The hit and push callbacks never change the phase themselves: they raise
// flags that the charge step reads on a later `Move`. `IsEndMove` brakes and lets `Timer` run out,
// `IsEndMove2` brings the recoil at once, and `IsEndMove3` holds the recoil's effect until its
// frame comes. `IsGround` alone switches the fire on and off during the act.
constexpr float TrailInterval = 3;
constexpr float ExitEffectFrame = 30;
// With `float3` at 40, the fire stops 25 frames after braking begins and the recoil follows at 40.
// With 15 or less, it stops on the first braking step.
constexpr float TrailOffBeforeExit = 15;
constexpr float ChargeFrames = 80;
constexpr int MostHitsOnOne = 11;
constexpr int BurnLoops = 2;
constexpr int SelfBurn = 100;
// Left out of `ChargeEntries` because this effect is played again and again by `LayTrail` and not
// held in `loopVfx`.
constexpr size_t TrailEntry = 3;
constexpr std::array ChargeEntries{size_t{0}, size_t{1}, size_t{2}, size_t{4}};

// Gives null for an index past the end and for an empty entry alike, so callers need a single
// test.
const VfxSequence* Entry(const ActionParam::MotionParam& slot, size_t index)
{
    return index < slot.Vfx.size() && slot.Vfx[index] ? slot.Vfx[index].Get() : nullptr;
}
} // namespace raging_heat

/// The whole skill in one act: start, charge, recoil and burn.
class PlActRagingHeat : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        START,
        LOOP,
        EXIT,
        BURN,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Unit->DamageCtrl->Reset();
        Rno = RNO::INIT;
        IsMotionEnd = false;
        Timer = 0;
        IsEndMove = IsEndMove2 = IsEndMove3 = false;
        Attacked.clear();
        AttackCount.clear();
        Speed = 0;
        Dir = Vec3::Zero;
        TimeoutTimer = 0;
        Vfx = nullptr;
        loopVfx = {};
        BurnCount = 0;
        VfxName.clear();
        Joint = nullptr;
        VfxPosOfs = Vec3::Zero;
        // Looked up once and kept for the whole act. Without this entry the name stays empty, and
        // `LayTrail` plays nothing.
        if (const VfxSequence* trail = raging_heat::Entry(ActParam->Motion1, raging_heat::TrailEntry))
        {
            VfxName = trail->VfxName;
            Joint = Unit->FindTransform(trail->AttachJoint);
            const auto model = Character()->CharacterModelSetup();
            VfxPosOfs = trail->PositionOffset * (model ? model->ModelScale : 1);
        }
        Interval = raging_heat::TrailInterval;
        // Already run out, so the first flame comes on the first `Move` after `Charge` has set
        // `IsGround`.
        VfxTimer = 0;
        IsGround = false;
    }

    void Move() override
    {
        CharacterActBase::Move();
        LayTrail();
        // Stands before the switch, so the call that enters the recoil does not also test the
        // frame. The flag is cleared even when the slot has no effect, which limits this to one
        // try.
        if (IsEndMove3 && Character()->MotionFrame() >= raging_heat::ExitEffectFrame)
        {
            if (const VfxSequence* exit = raging_heat::Entry(ActParam->Motion2, 0))
                PlayAtRoot(exit->VfxName);
            IsEndMove3 = false;
        }
        switch (Rno)
        {
        case RNO::INIT: Begin(); break;
        case RNO::START:
            if (Character()->IsMotionEnd())
                Charge();
            break;
        case RNO::LOOP: StepCharge(); break;
        case RNO::EXIT:
            if (Character()->IsMotionEnd())
            {
                Rno = RNO::BURN;
                PlayMotionSlot(ActParam->Motion3);
                SetMotionParam(ActParam->Motion3);
                // Ends the backward slide, so the warrior burns on the spot.
                Unit->Velocity = Vec3::Zero;
            }
            break;
        case RNO::BURN:
            // The count rises only when a loop ends, since the second test is not reached
            // otherwise; the second finished loop ends the phase.
            if (Character()->IsMotionLoopEnd() && ++BurnCount >= raging_heat::BurnLoops)
            {
                Rno = RNO::END;
                IsMotionEnd = true;
            }
            break;
        case RNO::END: break;
        }
        if (IsMotionEnd)
            EndAction();
    }

    // "RH_Move" strikes objects only and is refused on everything else. Other attacks pass on
    // objects, while on other units `CountHit` decides. With no attack parameter the name is
    // empty, so the hit follows the second path but is not counted.
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const std::string& name = mine.AttackParam() ? mine.AttackParam()->AttackName : std::string();
        const Ref<OmBase> om = other.Unit.As<OmBase>();
        if (name == "RH_Move" && !om)
            return false;
        if (name != "RH_Move" && om && om.As<Om0800>())
            IsEndMove = true;
        if (name != "RH_Move" && !om && !CountHit(name, other.Unit))
            return false;
        return CharacterActBase::OnAttack(mine, other);
    }

    bool OnScrPush(const BgHitInfo& wall) override
    {
        // Raising the flag again does not restart the braking, because `Timer` is loaded only in
        // `Charge`. A wall met during the start also counts: the flag is still up when the charge
        // begins, which then brakes from its first step.
        IsEndMove = true;
        return CharacterActBase::OnScrPush(wall);
    }

    bool OnPostScrPush(const BgHitInfo& wall) override
    {
        IsEndMove = true;
        return CharacterActBase::OnPostScrPush(wall);
    }

    bool OnPush(HitInfo& mine, HitInfo& other) override
    {
        StopAtBarricade(other);
        return CharacterActBase::OnPush(mine, other);
    }

    bool OnPushRebound(HitInfo& mine, HitInfo& other) override
    {
        StopAtBarricade(other);
        return CharacterActBase::OnPushRebound(mine, other);
    }

    void Final() override
    {
        CharacterActBase::Final();
        AttackCount.clear();
        Attacked.clear();
        // The recoil stops the effects too, but the act can be left before it gets there.
        StopEffects();
    }

    RNO Rno = RNO::INIT;
    bool IsMotionEnd = false;
    float Timer = 0;
    bool IsEndMove = false;
    bool IsEndMove2 = false;
    bool IsEndMove3 = false;
    std::vector<Ref<UnitBase>> Attacked;
    // Entry n is the number of strikes on entry n of `Attacked`, so both must grow and be cleared
    // together.
    std::vector<int> AttackCount;
    float Speed = 0;
    Vec3 Dir;
    float TimeoutTimer = 0;
    VfxHandle Vfx;
    // Indexed by the entry's place in the motion slot, hence five places, of which number 3 stays
    // empty.
    std::array<VfxHandle, 5> loopVfx;
    int BurnCount = 0;
    std::string VfxName;
    float VfxTimer = 0;
    float Interval = 0;
    Vec3 VfxPosOfs;
    Ref<engine::Node> Joint;
    bool IsGround = false;

private:
    Vec3 Flat(Vec3 axis) const { return {axis.x, 0, axis.z}; }
    // The flattened axis is not rescaled, so a tilted warrior moves a little slower.
    Vec3 Forward() const { return Flat(SorvaneLibrary::MathExt::GetAxisZ(Unit->Rotation)); }
    Quat StartRotationOffset() const
    {
        Quat rotation = UnitUtil::ToDispRotation(Unit->Rotation, 1);
        rotation.x = 0;
        return rotation;
    }

    void Begin()
    {
        Rno = RNO::START;
        // The start creeps at a fraction of the charge speed: 0.3 with `float1` at 3 gives 0.1. A
        // divisor of 0 means standing still.
        Speed = ActParam->float1 != 0 ? ActParam->ActionPhysicsParam.SpeedXZ.Value / ActParam->float1 : 0;
        Dir = Forward();
        Unit->Velocity = Dir * Speed;
        if (const VfxSequence* start = raging_heat::Entry(ActParam->Motion0, 0))
        {
            Vfx = VfxSystem::Instance()->Play(start->VfxName, Unit->GetNode(), Unit->DeltaTimeCtrl);
            Vfx->SetConstraintTarget(Unit->FindTransform("Trans"));
            Vfx->IgnoreParentRotation = true;
            Vfx->IgnoreParentScale = true;
            Vfx->RotationOffset = StartRotationOffset();
        }
    }

    void Charge()
    {
        Rno = RNO::LOOP;
        IsGround = true;
        Character()->SetMotion(ActParam->Motion1.Motion.MotionName, 0, -1, ActParam->Motion1.CollisionSequence);
        SetMotionParam(ActParam->Motion1);
        Speed = ActParam->ActionPhysicsParam.SpeedXZ.Value;
        Dir = Forward();
        Unit->Velocity = Dir * Speed;
        // Only loaded here; it does not run down until `IsEndMove` is set.
        Timer = ActParam->float3;
        for (const size_t slot : raging_heat::ChargeEntries)
        {
            if (const VfxSequence* charge = raging_heat::Entry(ActParam->Motion1, slot))
                loopVfx.at(slot) = PlayAtRoot(charge->VfxName);
        }
        const Quat shown = UnitUtil::ToDispRotation(Unit->Rotation, 1);
        // `PlayAtRoot` makes its effects ignore the parent's rotation. These two are put back to
        // following it, and then set to the warrior's facing.
        for (const size_t slot : {size_t{1}, size_t{4}})
        {
            if (loopVfx.at(slot))
            {
                loopVfx.at(slot)->IgnoreParentRotation = false;
                loopVfx.at(slot)->GetNode()->SetRotation(shown);
            }
        }
        if (loopVfx[2])
        {
            loopVfx[2]->SetConstraintTarget(Unit->FindTransform("Trans"));
            loopVfx[2]->RotationOffset = StartRotationOffset();
        }
        if (loopVfx[4])
            loopVfx[4]->SetConstraintTarget(Unit->FindTransform("Root"));
    }

    void StepCharge()
    {
        // Counts braking frames as well, so 80 frames cap the whole charge: braking from frame 70
        // with 20 frames to go still recoils at 80.
        TimeoutTimer += DeltaTime60;
        // Every loop of the charge strikes afresh.
        if (Character()->IsMotionLoopEnd())
        {
            Unit->CollisionManager->SetCollisionSequence(ActParam->Motion1.CollisionSequence, 0);
            SetMotionParam(ActParam->Motion1);
        }
        if (IsEndMove)
        {
            Unit->Friction = ActParam->float2;
            Timer -= DeltaTime60;
            if (Timer <= raging_heat::TrailOffBeforeExit)
                IsGround = false;
            // Returning here keeps the check below from starting the recoil a second time in the
            // same call.
            if (Timer <= 0)
                return Recoil();
        }
        if (IsEndMove2 || TimeoutTimer >= raging_heat::ChargeFrames)
            Recoil();
    }

    /// The charge stops: the warrior recoils backwards and sets itself on fire.
    void Recoil()
    {
        Rno = RNO::EXIT;
        IsEndMove3 = true;
        // The charge effects are stopped, but the ground fire already laid is not held by the act
        // and burns on.
        StopEffects();
        IsGround = false;
        PlayMotionSlot(ActParam->Motion2);
        SetMotionParam(ActParam->Motion2);
        CharacterBase& warrior = *Character();
        warrior.IsFirstBurn = false;
        warrior.StatusManager->SetStateValue(StatusManager::STATE::BURNING, raging_heat::SelfBurn);
        warrior.StatusManager->SetBurningTurn();
        // The divisor is an integer parameter, so it is converted for a fractional result; 0 gives
        // a recoil without movement.
        Speed =
            ActParam->int0 != 0 ? ActParam->ActionPhysicsParam.SpeedXZ.Value / static_cast<float>(ActParam->int0) : 0;
        // Only the movement is reversed; the warrior keeps facing the way it charged.
        Dir = -Forward();
        Unit->Velocity = Dir * Speed;
        Unit->Friction = ActParam->float0;
    }

    /// Counts a strike on a character; one struck more than the limit stops the charge at once and is spared.
    bool CountHit(const std::string& name, const Ref<UnitBase>& unit)
    {
        // A boss-sized character ahead or exactly level makes the charge brake on the first
        // strike, whatever the attack's name; one behind gives a negative dot product and does
        // not.
        if (const Ref<CharacterBase> character = unit.As<CharacterBase>();
            character && character->IsBossSize() &&
            engine::Dot(SorvaneLibrary::MathExt::GetAxisZ(Unit->Rotation), unit->Position - Unit->Position) >= 0)
            IsEndMove = true;
        // Attacks of other names are let through without a limit.
        if (name != "RH_Attack")
            return true;
        const auto found = std::ranges::find(Attacked, unit);
        if (found == Attacked.end())
        {
            Attacked.push_back(unit);
            AttackCount.push_back(1);
            return true;
        }
        int& count = AttackCount.at(static_cast<size_t>(found - Attacked.begin()));
        // The first strike stores 1 and each later one adds 1, so eleven strikes pass and the
        // twelfth is refused.
        if (count >= raging_heat::MostHitsOnOne)
        {
            // A charge that is already braking is left to run out its timer; only an unbraked one
            // is cut off at once.
            if (!IsEndMove)
            {
                IsEndMove2 = true;
                IsGround = false;
            }
            return false;
        }
        ++count;
        return true;
    }

    void StopAtBarricade(const HitInfo& other)
    {
        if (other.Unit.As<Om0800>())
            IsEndMove = true;
    }

    void LayTrail()
    {
        // With an interval of 3 and a step of 1, the timer is set to 3 and drops to 2 in the same
        // call, then to 1 and 0, so a flame is laid on every third call.
        if (VfxTimer <= 0 && IsGround && !VfxName.empty())
        {
            const VfxHandle flame = VfxSystem::Instance()->Play(VfxName, Unit->GetNode(), Unit->DeltaTimeCtrl);
            if (flame)
            {
                const Vec3 from = Joint ? Joint->Position() : UnitUtil::ToDispPosition(Unit->Position);
                // The offset is turned to the warrior's facing before it is converted to display
                // space; the height is then set to 0 to put the fire at ground level whatever the
                // joint's height.
                Vec3 place = from + UnitUtil::ToDispPosition(Unit->Rotation * VfxPosOfs);
                place.y = 0;
                flame->GetNode()->SetPosition(place);
                flame->GetNode()->SetRotation(UnitUtil::ToDispRotation(Unit->Rotation, 1));
                flame->IgnoreParentScale = true;
            }
            // Reset even when no effect came back, so a failed one is tried again only after the
            // interval.
            VfxTimer = Interval;
        }
        VfxTimer -= DeltaTime60;
    }

    VfxHandle PlayAtRoot(const std::string& name)
    {
        const Ref<engine::Node> root = Unit->FindTransform("Root");
        const VfxHandle effect = VfxSystem::Instance()->Play(name, Unit->GetNode(), Unit->DeltaTimeCtrl);
        // Falls back to the unit's own position when the model has no "Root" joint.
        effect->GetNode()->SetPosition(root ? root->Position() : UnitUtil::ToDispPosition(Unit->Position));
        effect->IgnoreParentRotation = true;
        effect->IgnoreParentScale = true;
        return effect;
    }

    void StopEffects()
    {
        // The handles are emptied as they are stopped, so the later call from `Final` does not
        // stop the same effect twice.
        std::exchange(Vfx, nullptr)->StopForce();
        for (const size_t slot : raging_heat::ChargeEntries)
            std::exchange(loopVfx.at(slot), nullptr)->StopForce();
    }
};

REFLECT(PlActRagingHeat, CharacterActBase,
        FIELDS(IsMotionEnd, Timer, IsEndMove, IsEndMove2, IsEndMove3, Speed, Dir, TimeoutTimer, BurnCount, VfxName,
               VfxTimer, Interval, VfxPosOfs, IsGround));
