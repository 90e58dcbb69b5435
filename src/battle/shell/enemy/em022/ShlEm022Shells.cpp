// The golem's beam, hammer, punch and thunder ball, and the acts that give them and the land mine their behaviour.
#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/em022/Em022.h"
#include "battle/enemy/boss/em022/Em022Limb.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/QuakeSequence.h"
#include "battle/shell/enemy/em022/ShlEm022DawnHammer.h"
#include "battle/shell/enemy/em022/ShlEm022LandMine.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlActParam.h"
#include "core/math/MathExt.h"

REFLECT(ShlEm022DawnHammer, ShlBase);
REFLECT(ShlEm022Beam, ShlBase);

void ShlEm022DawnHammer::Final()
{
    ShlBase::Final();
    StopSignVfx();
}

// Both the wait act and the hammer's own Final call this; the emptied handle turns the later call
// into a no-op.
void ShlEm022DawnHammer::StopSignVfx()
{
    if (SignVfx)
        std::exchange(SignVfx, nullptr)->Stop();
}

namespace shl_em022_shells
{
// The length that a z scale of 1 stands for: a landing point 25 away from the core gives a scale
// of 2.5.
constexpr float BeamModelLength = 10;
constexpr float BeamImpactScale = 1.5f;

// Takes the first sequence of the pool; with an empty pool the shell keeps the collision it
// already has.
void RestartCollision(ShlBase& shell, const ShlActParam& param)
{
    if (!param.CollisionSequencePool.empty())
        shell.CollisionManager->SetCollisionSequence(param.CollisionSequencePool.front(), 0,
                                                     CollisionManager::UID_OVERRIDE::DEFAULT, true);
}
} // namespace shl_em022_shells

/// Sweeps the beam along the golem's zigzag, shaking the ground where it lands.
class ShlActEm022BeamMove : public ShlActBase
{
public:
    // The act goes from WAIT to INIT, then alternates INIT for the first frame of a leg with MOVE
    // for the rest, and reaches END after the last leg.
    enum class RNO
    {
        WAIT,
        INIT,
        MOVE,
        END,
    };

    Ref<::ShlEm022Beam> ShlBeam;
    Ref<::Em022> Em;
    RNO Rno = RNO::WAIT;
    float WaitTime = 0;
    float WaitTimer = 0;
    float MoveTime = 0;
    float MoveSpeed = 0;
    // Distance covered since the sweep began, over all legs together.
    float MoveDistance = 0;
    // Path length up to the end of the current leg, measured from the same start as MoveDistance,
    // so that the two can be compared.
    float TurnDistance = 0;
    int CurrentPosIdx = 0;
    Vec3 MoveDir;
    float LandVfxTime = 0;
    float LandVfxTimer = 0;
    VfxHandle BeamVfx1;
    VfxHandle BeamVfx2;
    Shared<QuakeSequence> Quake;

private:
    const std::array<Vec3, 8>& Path() const { return Em->BeamTurnPos; }

    void Init() override
    {
        ShlActBase::Init();
        ShlBeam = Shl().As<::ShlEm022Beam>();
        Em = Shl()->ParentUnit.As<::Em022>();
        Rno = RNO::WAIT;
        CurrentPosIdx = 0;
        MoveDistance = TurnDistance = 0;
        BeamVfx1 = BeamVfx2 = nullptr;
        Quake = nullptr;
        // Path() reads through Em, so an orphaned beam must end before the path is touched; Move
        // also returns early without a golem.
        if (!Em)
        {
            Rno = RNO::END;
            EndAction();
            return;
        }
        // The eight corners make seven legs, and their summed length gives one constant speed for
        // the whole sweep.
        float length = 0;
        for (size_t index = 1; index < Path().size(); ++index)
            length += engine::Distance(Path()[index], Path()[index - 1]);
        WaitTime = ActParam->float0;
        WaitTimer = 0;
        // The floor of 1 keeps the division below from meeting zero. A path of 60 with a float1 of
        // 120 gives a speed of 0.5 per frame.
        MoveTime = std::max(ActParam->float1, 1.0f);
        MoveSpeed = length / MoveTime;
        LandVfxTime = LandVfxTimer = ActParam->float2;
        Unit->Position = Unit->DispPosition = Path().front();
        BeamVfx1 = VfxSystem::Instance()->Play("efp_em022beam_01", Unit->GetNode(), Unit->DeltaTimeCtrl);
        if (BeamVfx1 && Em->CoreTrans)
            BeamVfx1->GetNode()->SetPosition(Em->CoreTrans->Position());
        if (!ActParam->Quake.empty())
        {
            // The act builds its own sequence, so that setting StartFrame leaves the one in the
            // act's parameters alone.
            Quake = New<QuakeSequence>(*ActParam->Quake.front());
            Quake->StartFrame = 0;
        }
    }

    void Move() override
    {
        ShlActBase::Move();
        if (!Em)
            return;
        const float frame = Unit->DeltaTime60();
        switch (Rno)
        {
        case RNO::WAIT:
            // The beam is held on the first corner until the wait is over.
            Unit->Position = Path().front();
            WaitTimer += frame;
            if (WaitTimer >= WaitTime)
            {
                BeamVfx2 = VfxSystem::Instance()->Play("efp_em022beam_02", Unit->GetNode(), Unit->DeltaTimeCtrl);
                shl_em022_shells::RestartCollision(*Shl(), *ActParam);
                // The countdown starts anew here, so the first landing effect comes a full
                // LandVfxTime into the sweep.
                LandVfxTimer = LandVfxTime;
                Rno = RNO::INIT;
            }
            break;
        case RNO::INIT: StartSegment(frame); break;
        case RNO::MOVE: MoveAlong(frame); break;
        case RNO::END: break;
        }
        // Runs after the movement, so that the beam and its impact are drawn at this frame's
        // position.
        UpdateEffects();
    }

    void StartSegment(float frame)
    {
        const size_t start = static_cast<size_t>(CurrentPosIdx);
        const Vec3 from = Path()[start];
        const Vec3 to = Path()[start + 1];
        MoveDir = (to - from).Normalized();
        // The order matters: the position needs TurnDistance as the length up to this corner,
        // before this leg is added. At speed 2 and one frame per step, a first leg of 5 is left at
        // 6; the next step makes it 8, which puts the beam 3 into the second leg.
        MoveDistance += MoveSpeed * frame;
        // What the beam ran past the corner it carries into the new leg.
        Unit->Position = from + MoveDir * (MoveDistance - TurnDistance);
        TurnDistance += engine::Distance(to, from);
        LandVfxTimer -= frame;
        Rno = RNO::MOVE;
    }

    void MoveAlong(float frame)
    {
        MoveDistance += MoveSpeed * frame;
        Unit->Position += MoveDir * MoveSpeed * frame;
        LandVfxTimer -= frame;
        // The beam may stand past the corner for this one frame; StartSegment places it on the new
        // leg in the next.
        if (MoveDistance < TurnDistance)
            return;
        ++CurrentPosIdx;
        // Indices 0 to 6 each start a leg of the eight corners; 7 is the last corner, from which
        // no leg leaves.
        if (CurrentPosIdx < static_cast<int>(Path().size()) - 1)
        {
            Rno = RNO::INIT;
        }
        else
        {
            Rno = RNO::END;
            EndAction();
        }
    }

    void UpdateEffects()
    {
        const Vec3 shot = UnitUtil::ToDispPosition(Unit->Position);
        if (BeamVfx1 && Em->CoreTrans)
        {
            const Vec3 core = Em->CoreTrans->Position();
            const Vec3 along = shot - core;
            // The beam effect is pinned to the golem's core, turned towards the landing point and
            // stretched along z to reach it.
            const Ref<engine::Node> beam = BeamVfx1->GetNode();
            beam->SetPosition(core);
            beam->SetRotation(Quat::LookRotation(along.Normalized()));
            beam->SetLocalScale({1, 1, along.Length() / shl_em022_shells::BeamModelLength});
        }
        if (BeamVfx2)
        {
            BeamVfx2->GetNode()->SetPosition(shot);
            BeamVfx2->GetNode()->SetLocalScale(Vec3::One * shl_em022_shells::BeamImpactScale);
        }
        // A LandVfxTime of 0 turns the landing effect and its quake off. The timer restarts from
        // the full interval, so any overshoot is dropped.
        if (Rno != RNO::WAIT && Rno != RNO::END && LandVfxTime > 0 && LandVfxTimer <= 0)
        {
            VfxSystem::Instance()->Play("efp_em022beamlanding_00", shot);
            if (Quake && Unit->QuakeSequenceCtrlMain)
                Unit->QuakeSequenceCtrlMain->SetQuakeSequence(Quake);
            LandVfxTimer = LandVfxTime;
        }
    }

    // An act that is cut short also passes its effects through here; the handles are emptied as
    // they are stopped.
    void Final() override
    {
        ShlActBase::Final();
        if (BeamVfx1)
            std::exchange(BeamVfx1, nullptr)->Stop();
        if (BeamVfx2)
            std::exchange(BeamVfx2, nullptr)->Stop();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        // The burst appears where the beam lands, not where the struck unit stands.
        VfxSystem::Instance()->Play("efp_em022thunderbreak_00", UnitUtil::ToDispPosition(Unit->Position));
        return ShlActBase::OnAttack(mine, other);
    }
};

/// A land mine arming: it waits out its delay.
class ShlActEm022LandMineIdle : public ShlActBase
{
    void Init() override
    {
        ShlActBase::Init();
        // DelayTime must be set before this state begins, since it is read just once.
        if (const auto mine = Shl().As<ShlEm022LandMine>())
            Unit->SetTimeout(mine->DelayTime);
    }
};

/// An armed land mine: a walking unit other than the golem sets it off, and only the golem's side can hurt it.
class ShlActEm022LandMineWait : public ShlActBase
{
    void Init() override
    {
        ShlActBase::Init();
        // Lets the golem's own blows reach the mine while it waits; Final takes the bit away
        // again.
        Unit->CollisionManager->HitFilterPassive |= CollisionManager::BOSS;
    }

    void Final() override
    {
        ShlActBase::Final();
        Unit->CollisionManager->HitFilterPassive &= ~static_cast<uint32_t>(CollisionManager::BOSS);
        if (const auto mine = Shl().As<ShlEm022LandMine>())
            mine->StopAttacRangeVfx();
    }

    // The base result is returned unchanged: setting the mine off is a side effect of the check,
    // so it does not depend on that result.
    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnAttackCheck(mine, other);
        const Ref<UnitBase> unit = other.Unit;
        const auto character = unit.As<CharacterBase>();
        // Contact is ignored when there is no unit, when it is the golem, when it is in the air,
        // or when a character carries NO_TRAP.
        const bool passesOver = !unit || unit.As<::Em022>() || unit->LandType() == ActionParam::LAND_TYPE::AIR ||
                                (character && character->CheckFlag(CharacterBase::NO_TRAP));
        if (!passesOver)
            EndAction();
        return result;
    }

    bool OnPreHitDamage(HitInfo& mine, HitInfo& other) override
    {
        // A shell is judged by the unit that fired it. A shell without a parent leaves no attacker
        // and is refused below.
        Ref<UnitBase> attacker = other.Unit;
        if (const auto shell = attacker.As<ShlBase>())
            attacker = shell->ParentUnit;
        if (!attacker || !(attacker.As<::Em022>() || attacker.As<Em022Limb>()))
        {
            // The hit is marked as failed and stopped here, before the base handling sees it.
            other.HitResult = HitInfo::FAIL;
            return false;
        }
        return ShlActBase::OnPreHitDamage(mine, other);
    }

    bool OnDamage(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnDamage(mine, other);
        // A hit from another mine passes the filter above through its golem parent, but it leaves
        // the state by AbortAction rather than EndAction.
        if (other.Unit.As<ShlEm022LandMine>())
            AbortAction();
        else
            EndAction();
        return result;
    }
};

/// A hammer waits its turn in the volley, one step of delay after another.
class ShlActEm022DawnHammerWait : public ShlActBase
{
    void Init() override
    {
        ShlActBase::Init();
        const std::vector<int>& ints = Shl()->IntParam;
        // The first int parameter is the hammer's place in the volley: place 3 with a float0 of 10
        // waits 30, and a missing parameter waits 0.
        Unit->SetTimeout(static_cast<float>(ints.empty() ? 0 : ints.front()) * ActParam->float0);
    }

    void Final() override
    {
        ShlActBase::Final();
        if (const auto hammer = Shl().As<ShlEm022DawnHammer>())
            hammer->StopSignVfx();
    }
};

/// The golem's punch: an angry golem strikes with its pooled shapes.
class ShlActEm022PunchMove : public ShlActBase
{
    void Init() override
    {
        ShlActBase::Init();
        // A calm or missing golem leaves the punch with the collision it already has.
        const auto golem = Shl()->ParentUnit.As<::Em022>();
        if (golem && golem->IsAnger)
            shl_em022_shells::RestartCollision(*Shl(), *ActParam);
    }
};

/// A thunder ball, whose shapes count as the golem's own, so that the golem's blow and the ball do not both strike.
class ShlActEm022TunderBallMove : public ShlActBase
{
    void Init() override
    {
        ShlActBase::Init();
        const auto golem = Shl()->ParentUnit.As<::Em022>();
        // Without a golem to borrow from, the ball keeps its own ids and counts as a separate
        // attacker.
        if (!golem || !golem->CollisionManager)
            return;
        Unit->CollisionManager->CollisionManagerUID = golem->CollisionManager->CollisionManagerUID;
        Unit->CollisionManager->UIDs = golem->CollisionManager->UIDs;
    }
};

REFLECT(ShlActEm022BeamMove, ShlActBase);
REFLECT(ShlActEm022LandMineIdle, ShlActBase);
REFLECT(ShlActEm022LandMineWait, ShlActBase);
REFLECT(ShlActEm022DawnHammerWait, ShlActBase);
REFLECT(ShlActEm022PunchMove, ShlActBase);
REFLECT(ShlActEm022TunderBallMove, ShlActBase);
