/*
 * Runs a draining ivy that leaps from victim to victim and brings the stolen life back to its
 * caster. ShlActEm012IvyDrain flies each leg and stores the drain in Recover;
 * ShlActEm012IvyDrainHit then picks the next target and passes the drain to a return shell. When
 * the ivy reaches Wait or Die, the first return shell gathers all the drains, heals the caster and
 * has a share sent to each ally. Return and share shells list themselves with the ivy and leave
 * its lists in Final, which is what lets its waiting act end.
 */
#include "battle/shell/enemy/em012/ShlEm012IvyDrain.h"

#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/enemy/common/ShlActEmCommon.h"
#include "battle/shell/framework/ShlClip.h"
#include "battle/shell/framework/ShlSequence.h"
#include "battle/shell/magic/IvyDrainFlight.h"
#include "core/fsm/Fsm.h"

#include <cmath>
#include <numbers>

namespace shl_em012_ivy
{
constexpr const char* IvyEffect = "efp_emwnd01_26";
constexpr const char* DrainEffect = "efp_emwnd01_27";
constexpr float StallFrames = 120; ///< A leg without approach for this long ends.
constexpr float HomingSpeed = 0.04f;
constexpr float ReturnWaitFrames = 20;
constexpr int ShareDivisor = 3;

std::string StateOf(const Ref<UnitBase>& unit)
{
    // A missing unit or an Fsm that is not ready yields an empty name, so callers can compare
    // states without checking first.
    return unit && unit->Fsm && unit->Fsm->IsReady() ? unit->Fsm->CurrentState().Name : std::string();
}

bool IsAlive(const Ref<UnitBase>& unit)
{
    return unit && !unit->IsDead;
}

Vec3 WaistOf(const UnitBase& unit)
{
    const Ref<engine::Node> waist = unit.FindTransform("Waist");
    // The node lives in display space, so its position is converted back; a unit without a waist
    // gives its own position.
    return waist ? UnitUtil::FromDispPosition(waist->Position()) : unit.Position;
}

/// The living units of a move line.
UnitList LivingOn(UnitManager::MOVE_LINE line)
{
    // Builds a separate list, so callers can go through it while the move line itself changes.
    UnitList living;
    for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(line))
    {
        if (IsAlive(unit))
            living.push_back(unit);
    }
    return living;
}
} // namespace shl_em012_ivy

void ShlEm012IvyDrain::Init()
{
    ShlBase::Init();
    IvyEfe = VfxSystem::Instance()->Play(shl_em012_ivy::IvyEffect, UnitUtil::ToDispPosition(Position));
    Recover = 0;
    ReturnShlList.clear();
    ShareShlList.clear();
}

void ShlEm012IvyDrain::Move()
{
    ShlBase::Move();
    if (!IvyEfe)
        return;
    IvyEfe->GetNode()->SetPosition(UnitUtil::ToDispPosition(DispPosition));
    IvyEfe->GetNode()->SetRotation(UnitUtil::ToDispRotation(DispRotation, DispRotationBlendRate));
    // Only the effect stops here. The shell stays, because return and share shells still refer to
    // it.
    if (shl_em012_ivy::StateOf(this) == "Wait")
        IvyEfe->Stop();
}

void ShlEm012IvyDrain::Final()
{
    ShlBase::Final();
    if (IvyEfe)
        IvyEfe->Stop();
}

void ShlEm012IvyDrainReturn::Init()
{
    ShlBase::Init();
    parentShl = ParentShl.As<ShlEm012IvyDrain>();
    // Must be tested before this shell joins the list, or no shell would find it empty.
    IsFirst = parentShl && parentShl->ReturnShlList.empty();
    Added = false;
    if (parentShl)
        parentShl->ReturnShlList.push_back(this);
}

void ShlEm012IvyDrainReturn::Move()
{
    ShlBase::Move();
    const std::string ivyState = shl_em012_ivy::StateOf(parentShl);
    if (parentShl && (ivyState == "Wait" || ivyState == "Die"))
    {
        // Runs once, thanks to Added: drains of 30, 20 and 10 give the first shell 60. The sum
        // comes before GoShare, because the share shells copy this total.
        if (IsFirst && !Added)
        {
            for (const Ref<ShlEm012IvyDrainReturn>& other : parentShl->ReturnShlList)
            {
                if (other && other != this)
                    Recover += other->Recover;
            }
            Added = true;
            Fsm->SetParameter("GoShare", true);
        }
        Fsm->SetParameter("GoReturn", true);
    }
    // While waiting, the shell stays on the victim it was left at, even if that victim moves.
    if (shl_em012_ivy::StateOf(this) == "Wait" && HitEnemy)
        Position = HitEnemy->Position;
    if (IsDead)
        Kill();
}

void ShlEm012IvyDrainReturn::Final()
{
    // The waiting act holds the ivy until this list is empty, so a shell that stayed in it would
    // keep the ivy from ending.
    if (parentShl)
        std::erase(parentShl->ReturnShlList, Ref<ShlEm012IvyDrainReturn>(this));
    ShlBase::Final();
}

void ShlEm012IvyDrainShare::Init()
{
    ShlBase::Init();
    // The parent shell is the return shell that made this one, and its parent in turn is the ivy,
    // hence the two steps.
    ivy = ParentShl ? ParentShl->ParentShl.As<ShlEm012IvyDrain>() : nullptr;
    if (ivy)
        ivy->ShareShlList.push_back(this);
}

void ShlEm012IvyDrainShare::Move()
{
    ShlBase::Move();
    if (IsDead)
        Kill();
}

void ShlEm012IvyDrainShare::Final()
{
    if (ivy)
        std::erase(ivy->ShareShlList, Ref<ShlEm012IvyDrainShare>(this));
    ShlBase::Final();
}

/// A leg of the ivy: it homes on its target along a curve, and strikes only that target.
class ShlActEm012IvyDrain : public ShlActEmCommon
{
public:
    static constexpr std::string_view MOVE1ST = "Move1";
    static constexpr std::string_view MOVE2ND = "Move2";
    static constexpr std::string_view MOVE3RD = "Move3";

    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    void Init() override
    {
        ShlActEmCommon::Init();
        Rno = RNO::INIT;
        Timer = 0;
        // The state's name tells which leg this is; it sets the curve's start, the hit parameter
        // and how a stalled leg ends.
        StateName = Fsm->CurrentState().Name;
        if (const Ref<UnitBase> target = Unit->TargetUnit())
            Distance = engine::Distance(Unit->Position, target->Position);
    }

    void Move() override
    {
        if (const Ref<UnitBase> target = Unit->TargetUnit())
        {
            const float distance = engine::Distance(Unit->Position, target->Position);
            // Timer runs while the leg is no nearer than the stored distance, which then moves out
            // to the present one. Coming nearer clears the timer: with 5 stored, 5.2 counts and is
            // stored, and 5.1 resets.
            if (Distance <= distance)
            {
                Timer += DeltaTime60;
                Distance = distance;
            }
            else
                Timer = 0;
            if (Rno == RNO::INIT)
            {
                Rno = RNO::MOVE;
                // The first frame lays the curve and later frames follow it. A negative middle
                // point asks for half the distance to the target.
                InitSplineHomingShlPos(StateName == MOVE1ST ? 0.02f : 0.01f, -1);
            }
            else if (Rno == RNO::MOVE)
                MoveSplineHoming(shl_em012_ivy::HomingSpeed, true);
            if (Timer >= shl_em012_ivy::StallFrames)
                EndMove();
        }
        ShlActBase::Move();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const Ref<UnitBase> target = Unit->TargetUnit();
        const bool isSide = other.Unit.As<EnemyBase>() || other.Unit.As<PlayerBase>();
        // Characters in the way are passed through unharmed; hits on anything else go to the base
        // act.
        if (isSide && other.Unit != target)
            return false;
        if (!target || other.Unit != target)
            return ShlActBase::OnAttack(mine, other);
        const Ref<ShlEm012IvyDrain> ivy = Unit.As<ShlEm012IvyDrain>();
        Unit->Position = target->Position;
        // The hit act coils on this unit and measures from it when it looks for the next target.
        if (ivy)
            ivy->OldHitUnit = target;
        if (StateName == MOVE1ST)
        {
            // Kept for the whole chain, so that with three or more candidates the ivy does not
            // leap back to its first victim.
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
        // The product is formed in 64 bits so that large damage cannot overflow. Damage 199 at 50
        // percent gives 200 * 50 / 100 = 100; fractions are dropped. Each hit replaces the value
        // of the one before.
        if (const Ref<ShlEm012IvyDrain> ivy = Unit.As<ShlEm012IvyDrain>(); ivy && mine.AttackSuccessful)
            ivy->Recover = static_cast<int>((static_cast<int64_t>(other.DamageValue) + 1) * ActParam->int1 / 100);
        return ShlActBase::OnAttackResult(mine, other);
    }

    bool OnScrPush(const BgHitInfo& wall) override
    {
        // Walls do not stop the leg while its target lives.
        if (shl_em012_ivy::IsAlive(Unit->TargetUnit()))
            return false;
        return ShlActBase::OnScrPush(wall);
    }

private:
    void InitSplineHomingShlPos(float init_progress, float middle_point)
    {
        const Ref<UnitBase> target = Unit->TargetUnit();
        SplinePos0 = shl_em012_ivy::WaistOf(*target);
        SplinePos2 = Unit->Position;
        if (middle_point < 0)
            middle_point = engine::Distance(SplinePos0, SplinePos2) / 2;
        // The control point lies ahead in the direction of flight, so the curve leaves smoothly
        // and bends towards the target.
        SplinePos1 = Unit->Position + Unit->Velocity.Normalized() * middle_point;
        SplineProgress = init_progress;
        const float t = SplineProgress;
        // A quadratic curve in which t = 0 is the shell's place and t = 1 the target's waist. At t
        // = 0.02 the weights are 0.0004 for the target, 0.0392 for the control point and 0.9604
        // for the start.
        const Vec3 point = SplinePos0 * (t * t) + SplinePos1 * (2 * t * (1 - t)) + SplinePos2 * ((1 - t) * (1 - t));
        // Must come before the position is moved, or the difference would be zero.
        Unit->Velocity = (point - Unit->Position) / 60;
        Unit->Position = point;
    }

    // A first leg that stalls goes to Die; later legs go to Wait.
    void EndMove() const { Fsm->ShiftState(StateName == MOVE1ST ? "Die" : "Wait"); }

    std::string StateName;
    RNO Rno = RNO::INIT;
    float Timer = 0;
    float Distance = 0;
};

/// The ivy coiling on its victim, while it chooses whom to leap to next and leaves a return shell there.
class ShlActEm012IvyDrainHit : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
    };

    void Init() override
    {
        ShlActBase::Init();
        Rno = RNO::INIT;
        spd = 0;
        Timer = 0;
        r = ActParam->float0;
        ofs = 0;
        // At this point the target is still the unit just hit, as SearchNextEm has not run yet.
        if (const Ref<UnitBase> victim = Unit->TargetUnit())
        {
            const VfxHandle drain =
                VfxSystem::Instance()->Play(shl_em012_ivy::DrainEffect, UnitUtil::ToDispPosition(victim->Position));
            const Ref<CharacterBase> character = victim.As<CharacterBase>();
            if (drain && character && character->CharacterModelSetup())
                drain->GetNode()->SetLocalScale(Vec3::One * character->CharacterModelSetup()->BuffScale);
        }
    }

    void Move() override
    {
        const Ref<ShlEm012IvyDrain> ivy = Unit.As<ShlEm012IvyDrain>();
        const Ref<UnitBase> victim = ivy ? ivy->OldHitUnit : nullptr;
        // Once another target is chosen the ivy lets go of its victim and carries on until the coil's time is up;
        // it coils on only round a victim that stays its target, the last of its side.
        if (ivy && victim && Unit->TargetUnit() == victim)
            Coil(victim);
        // Checked after Coil, so a target chosen in this same frame is covered too.
        if (const Ref<UnitBase> target = Unit->TargetUnit(); target && target->IsDead)
            Fsm->ShiftState("Wait");
        ShlActBase::Move();
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        ShlActBase::OnCreateShl(clips);
        const Ref<ShlEm012IvyDrain> ivy = Unit.As<ShlEm012IvyDrain>();
        for (const auto& clip : clips)
        {
            const Ref<ShlEm012IvyDrainReturn> back = clip ? clip->ShlBase.As<ShlEm012IvyDrainReturn>() : nullptr;
            if (!back || !ivy)
                continue;
            // Copied now, because the next leg's hit overwrites the ivy's value.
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

private:
    void Coil(const Ref<UnitBase>& victim)
    {
        Timer += DeltaTime60;
        if (Rno == RNO::INIT)
        {
            // If this picks another unit, the target no longer equals the victim and Coil is not
            // called again. The rest of this method then serves a victim that stays the target.
            SearchNextEm(victim);
            Unit->TimeoutTime = static_cast<float>(ActParam->int0);
            Rno = RNO::MOVE;
            // The coil starts at the angle of the incoming velocity.
            ofs = std::atan2(Unit->Velocity.z, Unit->Velocity.x);
            if (const Ref<engine::Node> waist = victim->FindTransform("Waist"))
                Unit->Position.y = waist->Position().y;
            return;
        }
        // The spin gains float1 on each call during the first half of the time limit, then holds
        // its speed.
        if (Timer <= Unit->TimeoutTime / 2)
            spd += ActParam->float1;
        // At spd 1 the ivy makes half a turn in 60 frames, at spd 2 a full one.
        const float angle = Timer * std::numbers::pi_v<float> / 60 * spd + ofs;
        const Vec3 goal{victim->Position.x + std::cos(angle) * r,
                        Unit->Position.y + DeltaTime60 * Unit->Velocity.y / 60,
                        victim->Position.z + std::sin(angle) * r};
        // The velocity is set to reach the goal within this frame's time; a frame of zero length
        // keeps the old one instead of dividing by zero.
        if (DeltaTime60 > 0)
            Unit->Velocity = (goal - Unit->Position) / DeltaTime60;
        // The radius changes by float2 over 60 frames.
        r += DeltaTime60 * ActParam->float2 / 60;
    }

    void SearchNextEm(const Ref<UnitBase>& hitUnit)
    {
        const bool isPlayer = hitUnit.As<PlayerBase>() != nullptr;
        const UnitList candidates =
            shl_em012_ivy::LivingOn(isPlayer ? UnitManager::MOVE_LINE::PLAYER : UnitManager::MOVE_LINE::ENEMY);
        const Ref<ShlEm012IvyDrain> ivy = Unit.As<ShlEm012IvyDrain>();
        if (candidates.empty())
        {
            Fsm->ShiftState("Wait");
            return;
        }
        // The one left may be the victim itself, which then stays the target and is coiled on.
        if (candidates.size() == 1)
        {
            Unit->SetTargetUnit(candidates.front());
            return;
        }
        if (candidates.size() == 2)
        {
            // With two left the ivy takes the other one, even if that was its first victim.
            Unit->SetTargetUnit(candidates[0] == hitUnit ? candidates[1] : candidates[0]);
            return;
        }
        Ref<UnitBase> nearest;
        float nearestDistance = 0;
        for (const Ref<UnitBase>& unit : candidates)
        {
            // Leaves out the present and the first victim. Of the others the one nearest to the
            // present victim wins, and on a tie the one listed first.
            if (unit == hitUnit || (ivy && unit == ivy->FirstHitUnit))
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

    float r = 0;
    float spd = 0;
    float Timer = 0;
    float ofs = 0;
    RNO Rno = RNO::INIT;
};

/// The ivy's rest, until all the life it sent home has arrived.
class ShlActEm012IvyDrainWait : public ShlActBase
{
public:
    void Move() override
    {
        ShlActBase::Move();
        const Ref<ShlEm012IvyDrain> ivy = Unit.As<ShlEm012IvyDrain>();
        // Both lists must be empty: share shells outlive the moment when the caster is healed, and
        // they still hold the ivy.
        if (!ivy || (ivy->ReturnShlList.empty() && ivy->ShareShlList.empty()))
            EndAction();
    }
};

/// A return shell's flight home; only the first heals the caster, by the sum of every drain.
class ShlActEm012IvyDrainReturn : public IvyDrainFlight
{
public:
    void Init() override
    {
        IvyDrainFlight::Init();
        // After arriving, the shell rests this long unless share shells are created, which sets
        // the wait to zero.
        waitTime = shl_em012_ivy::ReturnWaitFrames;
        timer = 0;
        Fsm->SetParameter("Effect1", true);
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        IvyDrainFlight::OnCreateShl(clips);
        waitTime = 0;
    }

protected:
    void Arrive(const Ref<UnitBase>& target) override
    {
        const Ref<ShlEm012IvyDrainReturn> back = Unit.As<ShlEm012IvyDrainReturn>();
        const Ref<CharacterBase> caster = target.As<CharacterBase>();
        // The other shells' drains are already in the first one's sum, so healing by them too
        // would count them twice.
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

private:
    float timer = 0;
    float waitTime = 0;
};

/// The first return shell's sharing: one share shell from the caster to each of its living allies.
class ShlActEm012IvyDrainReturnShare : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        const Ref<ShlEm012IvyDrainReturn> back = Unit.As<ShlEm012IvyDrainReturn>();
        const Ref<UnitBase> caster = Shl()->ParentUnit;
        if (!back || !caster || ActParam->Shl.empty() || !ActParam->Shl.front())
            return;
        for (const Ref<UnitBase>& ally : shl_em012_ivy::LivingOn(UnitManager::MOVE_LINE::ENEMY))
        {
            if (ally == caster)
                continue;
            // Passing the return shell as parent shell lets the new share find the ivy in its Init
            // and register there.
            const Ref<ShlEm012IvyDrainShare> share =
                ShlBase::CreateShl(ActParam->Shl.front()->ShlSetup, caster->Position, Quat{}, {}, caster, back)
                    .As<ShlEm012IvyDrainShare>();
            if (!share)
                continue;
            share->Attach(ally);
            share->SetTargetUnit(ally);
            // Each ally's shell carries the full sum; the division comes on arrival.
            share->Recover = back->Recover;
        }
    }
};

/// A share shell's flight to its ally, which it heals by a third of the drained sum.
class ShlActEm012IvyDrainShare : public IvyDrainFlight
{
protected:
    void Arrive(const Ref<UnitBase>& target) override
    {
        const Ref<ShlEm012IvyDrainShare> share = Unit.As<ShlEm012IvyDrainShare>();
        const Ref<CharacterBase> ally = target.As<CharacterBase>();
        // The share does not depend on the number of allies: a sum of 60 heals each by 20, and 50
        // heals each by 16, rounded down.
        if (share && ally && !ally->IsDead)
            ally->RecoveryHP(share->Recover / shl_em012_ivy::ShareDivisor, true);
    }

    void Rest() override { EndAction(); }
};

REFLECT(ShlEm012IvyDrain, ShlBase);
REFLECT(ShlEm012IvyDrainReturn, ShlBase);
REFLECT(ShlEm012IvyDrainShare, ShlBase);
REFLECT(ShlActEm012IvyDrain, ShlActEmCommon);
REFLECT(ShlActEm012IvyDrainHit, ShlActBase);
REFLECT(ShlActEm012IvyDrainWait, ShlActBase);
REFLECT(ShlActEm012IvyDrainReturn, IvyDrainFlight);
REFLECT(ShlActEm012IvyDrainReturnShare, ShlActBase);
REFLECT(ShlActEm012IvyDrainShare, IvyDrainFlight);
