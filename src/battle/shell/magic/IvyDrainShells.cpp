// The magician's ivy drain: a vine that homes on up to three enemies in turn and coils round each, and the life that it
// drains, which flies home to the caster and is shared out to the rest of the party.
#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlClip.h"
#include "battle/shell/magic/IvyDrainFlight.h"
#include "core/fsm/Fsm.h"

#include <cmath>
#include <numbers>

class ShlIvyDrainReturn;
class ShlIvyDrainShare;

namespace ivy_drain_shells
{
constexpr const char* IvyEffect = "efp_wnd01_26";
constexpr const char* CoilEffect = "efp_wnd01_27";
constexpr float StallFrames = 120; ///< A move that comes no closer for this long gives up.
constexpr float HomingSpeed = 0.04f;
constexpr float ReturnWaitFrames = 20;
constexpr float DrainShare = 0.25f;
constexpr int ShareDivisor = 3;
constexpr int SpareSlot = 3; ///< A share meant for the caster goes to the party's fourth member instead.

std::string StateOf(const Ref<UnitBase>& unit)
{
    return unit && unit->Fsm && unit->Fsm->IsReady() ? std::string(unit->Fsm->CurrentState().Name) : std::string();
}

bool IsAlive(const Ref<UnitBase>& unit)
{
    return unit && !unit->IsDead;
}

/// The enemy's waist, brought down to the ground, or its feet.
Vec3 WaistOf(const UnitBase& unit)
{
    const Ref<engine::Node> waist = unit.FindTransform("Waist");
    if (!waist)
        return unit.Position;
    Vec3 point = UnitUtil::FromDispPosition(waist->Position());
    point.y = 0;
    return point;
}
} // namespace ivy_drain_shells

/// The vine, which keeps the enemies it has wrapped and the life that is on its way home.
class ShlIvyDrain : public ShlBase
{
public:
    Ref<UnitBase> FirstHitUnit; ///< Wrapped in the first move.
    Ref<UnitBase> OldHitUnit;   ///< Wrapped last.
    int Recover = 0;            ///< Drained by the last successful hit on the target.
    VfxHandle IvyEfe;
    std::vector<Ref<ShlIvyDrainReturn>> ReturnShlList;
    std::vector<Ref<ShlIvyDrainShare>> ShareShlList;

    void Init() override
    {
        ShlBase::Init();
        IvyEfe = VfxSystem::Instance()->Play(ivy_drain_shells::IvyEffect, UnitUtil::ToDispPosition(Position));
        Recover = 0;
        ReturnShlList.clear();
        ShareShlList.clear();
    }

    void Move() override
    {
        ShlBase::Move();
        if (!IvyEfe)
            return;
        IvyEfe->GetNode()->SetPosition(UnitUtil::ToDispPosition(DispPosition));
        IvyEfe->GetNode()->SetRotation(UnitUtil::ToDispRotation(DispRotation, DispRotationBlendRate));
        if (ivy_drain_shells::StateOf(this) == "Wait")
            IvyEfe->Stop();
    }

    void Final() override
    {
        ShlBase::Final();
        if (IvyEfe)
            IvyEfe->Stop();
        IvyEfe = {};
    }
};

/// The life drained from one enemy, resting on it until the vine is done and then flying home; the first of them
/// carries the sum of all and sends the shares.
class ShlIvyDrainReturn : public ShlBase
{
public:
    int Recover = 0;
    bool IsFirst = false;
    bool Added = false;
    Ref<ShlIvyDrain> parentShl;
    Ref<UnitBase> HitEnemy;

    void Init() override
    {
        ShlBase::Init();
        parentShl = ParentShl.As<ShlIvyDrain>();
        IsFirst = parentShl && parentShl->ReturnShlList.empty();
        Added = false;
        if (parentShl)
            parentShl->ReturnShlList.push_back(this);
    }

    void Move() override
    {
        ShlBase::Move();
        const std::string vine = ivy_drain_shells::StateOf(parentShl);
        if (parentShl && (vine == "Wait" || vine == "Die"))
        {
            if (IsFirst && !Added)
            {
                for (const Ref<ShlIvyDrainReturn>& other : parentShl->ReturnShlList)
                {
                    if (other && other != this && !other->IsFirst)
                        Recover += other->Recover;
                }
                Added = true;
                Fsm->SetParameter("GoShare", true);
            }
            Fsm->SetParameter("GoReturn", true);
        }
        if (ivy_drain_shells::StateOf(this) == "Wait" && HitEnemy)
            Position = HitEnemy->Position;
        if (IsDead)
            Kill();
    }

    void Final() override
    {
        if (parentShl)
            std::erase(parentShl->ReturnShlList, Ref<ShlIvyDrainReturn>(this));
        ShlBase::Final();
    }
};

/// A third of the drained life, on its way to one of the party.
class ShlIvyDrainShare : public ShlBase
{
public:
    int Recover = 0;
    /// Kept from the start: the return shell that sent the share may be gone before the share lands.
    Ref<ShlIvyDrain> ivy;

    void Init() override
    {
        ShlBase::Init();
        ivy = ParentShl ? ParentShl->ParentShl.As<ShlIvyDrain>() : nullptr;
        if (ivy)
            ivy->ShareShlList.push_back(this);
    }

    void Move() override
    {
        ShlBase::Move();
        if (IsDead)
            Kill();
    }

    void Final() override
    {
        if (ivy)
            std::erase(ivy->ShareShlList, Ref<ShlIvyDrainShare>(this));
        ShlBase::Final();
    }
};

/// One move of the vine ("Move1" to "Move3"): it homes on its target along a curve and strikes only that target.
class ShlActIvyDrain : public ShlActBase
{
public:
    static constexpr std::string_view MOVE1ST = "Move1";
    static constexpr std::string_view MOVE2ND = "Move2";
    static constexpr std::string_view MOVE3RD = "Move3";

    void Init() override
    {
        ShlActBase::Init();
        Rno = 0;
        Timer = 0;
        StateName = Fsm->CurrentState().Name;
        if (const Ref<UnitBase> target = Unit->TargetUnit())
            Distance = engine::Distance(Unit->Position, target->Position);
    }

    void Move() override
    {
        if (const Ref<UnitBase> target = Unit->TargetUnit())
        {
            const float distance = engine::Distance(Unit->Position, target->Position);
            if (Distance <= distance)
            {
                Timer += DeltaTime60;
                Distance = distance;
            }
            else
                Timer = 0;
            if (Rno == 0)
            {
                Rno = 1;
                InitSplineHomingShlPos(StateName == MOVE1ST ? 0.02f : 0.01f, -1);
            }
            else
                MoveSplineHoming(ivy_drain_shells::HomingSpeed, true);
            if (Timer >= ivy_drain_shells::StallFrames)
                Fsm->ShiftState(StateName == MOVE1ST ? "Die" : "Wait");
        }
        ShlActBase::Move();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        if (!other.Unit.As<CharacterBase>())
            return ShlActBase::OnAttack(mine, other);
        const Ref<UnitBase> target = Unit->TargetUnit();
        if (other.Unit != target)
            return false;
        const Ref<ShlIvyDrain> ivy = Unit.As<ShlIvyDrain>();
        Unit->Position = target->Position;
        if (ivy)
            ivy->OldHitUnit = target;
        if (StateName == MOVE1ST)
        {
            if (ivy)
                ivy->FirstHitUnit = target;
            Fsm->SetParameter("IsHit1", true);
        }
        else if (StateName == MOVE2ND)
            Fsm->SetParameter("IsHit2", true);
        else if (StateName == MOVE3RD)
            Fsm->SetParameter("IsHit3", true);
        return true;
    }

    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        if (other.Unit != Unit->TargetUnit())
            return true;
        if (const Ref<ShlIvyDrain> ivy = Unit.As<ShlIvyDrain>(); ivy && mine.AttackSuccessful)
            ivy->Recover = static_cast<int>((other.DamageValue + 1) * ivy_drain_shells::DrainShare);
        return ShlActBase::OnAttackResult(mine, other);
    }

    /// The walls do not stop a vine that still has a living target.
    bool OnScrPush(const BgHitInfo& wall) override
    {
        if (ivy_drain_shells::IsAlive(Unit->TargetUnit()))
            return false;
        return ShlActBase::OnScrPush(wall);
    }

    std::string StateName;
    int Rno = 0; ///< 0 to start, 1 homing.
    float Timer = 0;
    float Distance = 0;

private:
    /// A curve from the vine to the target's waist, bent along the way the vine flies.
    void InitSplineHomingShlPos(float init_progress, float middle_point)
    {
        SplinePos0 = ivy_drain_shells::WaistOf(*Unit->TargetUnit());
        SplinePos2 = Unit->Position;
        if (middle_point < 0)
            middle_point = engine::Distance(SplinePos0, SplinePos2) / 2;
        SplinePos1 = Unit->Position + Unit->Velocity.Normalized() * middle_point;
        SplineProgress = init_progress;
        const float t = SplineProgress;
        const Vec3 point = SplinePos0 * (t * t) + SplinePos1 * (2 * t * (1 - t)) + SplinePos2 * ((1 - t) * (1 - t));
        Unit->Velocity = (point - Unit->Position) / 60;
        Unit->Position = point;
    }
};

/// The vine coiled round the enemy it reached: it chooses the next enemy and leaves the drained life on this one.
class ShlActIvyDrainHit : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        Rno = 0;
        spd = 0;
        Timer = 0;
        r = ActParam->float0;
        ofs = 0;
        if (const Ref<UnitBase> target = Unit->TargetUnit())
        {
            const VfxHandle coil =
                VfxSystem::Instance()->Play(ivy_drain_shells::CoilEffect, UnitUtil::ToDispPosition(target->Position));
            const Ref<CharacterBase> character = target.As<CharacterBase>();
            if (coil && character && character->CharacterModelSetup())
                coil->GetNode()->SetLocalScale(Vec3::One * character->CharacterModelSetup()->BuffScale);
        }
    }

    void Move() override
    {
        const Ref<ShlIvyDrain> ivy = Unit.As<ShlIvyDrain>();
        const Ref<UnitBase> wrapped = ivy ? ivy->OldHitUnit : nullptr;
        // Once the next target is chosen the vine lets go and the state's own motion carries it.
        if (wrapped && Unit->TargetUnit() == wrapped)
            Coil(wrapped);
        if (const Ref<UnitBase> target = Unit->TargetUnit(); target && target->IsDead)
            Fsm->ShiftState("Wait");
        ShlActBase::Move();
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        ShlActBase::OnCreateShl(clips);
        const Ref<ShlIvyDrain> ivy = Unit.As<ShlIvyDrain>();
        for (const auto& clip : clips)
        {
            const Ref<ShlIvyDrainReturn> back = clip ? clip->ShlBase.As<ShlIvyDrainReturn>() : nullptr;
            if (!back || !ivy)
                continue;
            back->Recover = ivy->Recover;
            back->ParentShl = ivy;
            back->SetTargetUnit(ivy->ParentUnit);
            if (ivy->OldHitUnit)
            {
                back->HitEnemy = ivy->OldHitUnit;
                back->Position = ivy->OldHitUnit->Position;
            }
        }
    }

    float r = 0;
    float spd = 0;
    float Timer = 0;
    float ofs = 0;
    int Rno = 0; ///< 0 to start, 1 coiling.

private:
    void Coil(const Ref<UnitBase>& wrapped)
    {
        Timer += DeltaTime60;
        if (Rno == 0)
        {
            SearchNextEm(wrapped);
            Unit->TimeoutTime = static_cast<float>(ActParam->int0);
            Rno = 1;
            ofs = std::atan2(Unit->Velocity.z, Unit->Velocity.x);
            if (const Ref<engine::Node> waist = wrapped->FindTransform("Waist"))
                Unit->Position.y = waist->Position().y;
            return;
        }
        // While time stands there is no step to steer by.
        if (DeltaTime60 <= 0)
            return;
        if (Timer <= Unit->TimeoutTime / 2)
            spd += ActParam->float1;
        const float angle = Timer * std::numbers::pi_v<float> / 60 * spd + ofs;
        const Vec3 goal{wrapped->Position.x + std::cos(angle) * r,
                        Unit->Position.y + DeltaTime60 * Unit->Velocity.y / 60,
                        wrapped->Position.z + std::sin(angle) * r};
        Unit->Velocity = (goal - Unit->Position) / DeltaTime60;
        r += DeltaTime60 * ActParam->float2 / 60;
    }

    void SearchNextEm(const Ref<UnitBase>& hitUnit)
    {
        const UnitList candidates = Unit->TargetableEnemyUnits();
        const Ref<ShlIvyDrain> ivy = Unit.As<ShlIvyDrain>();
        if (candidates.empty())
        {
            Fsm->ShiftState("Wait");
            return;
        }
        if (candidates.size() == 1)
        {
            Unit->SetTargetUnit(candidates.front());
            return;
        }
        if (candidates.size() == 2)
        {
            // The one not just wrapped, or the later when neither was.
            Unit->SetTargetUnit(candidates[1] == hitUnit ? candidates[0] : candidates[1]);
            return;
        }
        Ref<UnitBase> nearest;
        float nearestDistance = 0;
        for (const Ref<UnitBase>& unit : candidates)
        {
            if (!ivy_drain_shells::IsAlive(unit) || unit == hitUnit || (ivy && unit == ivy->FirstHitUnit))
                continue;
            const float distance = engine::Distance(unit->Position, hitUnit->Position);
            if (!nearest || distance < nearestDistance)
            {
                nearest = unit;
                nearestDistance = distance;
            }
        }
        if (nearest)
            Unit->SetTargetUnit(nearest);
    }
};

/// The vine's rest, until all the life it sent is home.
class ShlActIvyDrainWait : public ShlActBase
{
public:
    void Move() override
    {
        ShlActBase::Move();
        const Ref<ShlIvyDrain> ivy = Unit.As<ShlIvyDrain>();
        if (!ivy || (ivy->ReturnShlList.empty() && ivy->ShareShlList.empty()))
            EndAction();
    }
};

/// A return shell's flight to the caster; the first heals it by the sum of every drain.
class ShlActIvyDrainReturn : public IvyDrainFlight
{
public:
    void Init() override
    {
        IvyDrainFlight::Init();
        waitTime = ivy_drain_shells::ReturnWaitFrames;
        timer = 0;
    }

    /// The shell that sends the shares does not linger.
    void OnCreateShl(const ShlClipList& clips) override
    {
        IvyDrainFlight::OnCreateShl(clips);
        waitTime = 0;
    }

    float timer = 0;
    float waitTime = ivy_drain_shells::ReturnWaitFrames;

protected:
    void Arrive(const Ref<UnitBase>& target) override
    {
        const Ref<ShlIvyDrainReturn> back = Unit.As<ShlIvyDrainReturn>();
        const Ref<CharacterBase> caster = target.As<CharacterBase>();
        if (back && back->IsFirst && caster && !caster->IsDead)
            caster->RecoveryHP(back->Recover, true);
        timer = 0;
    }

    void Rest() override
    {
        timer += DeltaTime60;
        if (timer >= waitTime)
            EndAction();
    }
};

/// A share's flight to the party member of its place, who gets a third of the drained sum. A share meant for the
/// caster goes to the fourth member; in a smaller party it finds nobody and ends at once.
class ShlActIvyDrainShare : public IvyDrainFlight
{
public:
    void Init() override
    {
        plCount = 0;
        IvyDrainFlight::Init();
        const Ref<ShlIvyDrainShare> share = Unit.As<ShlIvyDrainShare>();
        const Ref<ShlIvyDrainReturn> back = Shl()->ParentShl.As<ShlIvyDrainReturn>();
        if (share && back)
            share->Recover = back->Recover;
        Unit->SetTargetUnit(nullptr);
        const Ref<UnitBase> caster = back ? back->ParentUnit : nullptr;
        const std::vector<int>& ints = Shl()->IntParam;
        if (!caster || ints.empty())
            return;
        const UnitList party = caster->FriendUnits();
        const auto at = [&](int index) {
            return index >= 0 && index < static_cast<int>(party.size()) ? party[static_cast<size_t>(index)] : nullptr;
        };
        Ref<UnitBase> member = at(ints.front());
        if (member == caster)
            member = at(ivy_drain_shells::SpareSlot);
        if (!member)
            return;
        Unit->SetTargetUnit(member);
        plCount = 1;
    }

    void Move() override
    {
        if (plCount == 0)
        {
            EndAction();
            return;
        }
        IvyDrainFlight::Move();
    }

    int plCount = 0;

protected:
    void Arrive(const Ref<UnitBase>& target) override
    {
        const Ref<ShlIvyDrainShare> share = Unit.As<ShlIvyDrainShare>();
        const Ref<CharacterBase> member = target.As<CharacterBase>();
        if (share && member && !member->IsDead && plCount > 0)
            member->RecoveryHP(share->Recover / ivy_drain_shells::ShareDivisor, true);
    }

    void Rest() override { EndAction(); }
};

REFLECT(ShlIvyDrain, ShlBase, FIELDS(Recover));
REFLECT(ShlIvyDrainReturn, ShlBase, FIELDS(Recover, IsFirst));
REFLECT(ShlIvyDrainShare, ShlBase, FIELDS(Recover));
REFLECT(ShlActIvyDrain, ShlActBase);
REFLECT(ShlActIvyDrainHit, ShlActBase);
REFLECT(ShlActIvyDrainWait, ShlActBase);
REFLECT(IvyDrainFlight, ShlActBase);
REFLECT(ShlActIvyDrainReturn, IvyDrainFlight);
REFLECT(ShlActIvyDrainShare, IvyDrainFlight);
