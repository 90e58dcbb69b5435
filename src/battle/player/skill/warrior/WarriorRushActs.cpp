// The warrior's rushes with a rule of their own: Hell Impact, which loses speed when a guard throws it back and
// rebounds once from what it strikes, Demolition, which gathers itself before it dashes and halts at its target, and
// Wave Rider, which aims at the enemy nearest the flick before it rides its wave.

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/player/act/move/PlActMoveBase.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"

namespace warrior_rush_acts
{
/// A guard within this angle of the rush's own back throws it back the way it faces.
constexpr float ThrownBackAngle = 50;
/// Demolition's reach when it picks its target, and where it aims when it finds none.
constexpr float LockOnRange = 40;
constexpr float WindUpFrame = 9;
constexpr float LastDashFrame = 52;
} // namespace warrior_rush_acts

/// Hell Impact's rush: a guard that throws it straight back slows it by `float0`.
class PlActHellImpactMove : public PlActMove
{
public:
    bool OnGuarded(HitInfo& mine, HitInfo& other) override
    {
        const Vec3 forward = SorvaneLibrary::MathExt::GetAxisZ(Unit->Rotation);
        if (Unit->Velocity.Length() > 0 &&
            engine::Angle(forward, -Unit->Velocity.Normalized()) < warrior_rush_acts::ThrownBackAngle)
            Unit->Velocity = Unit->Velocity * ActParam->float0;
        return PlActMove::OnGuarded(mine, other);
    }
};

/// Hell Impact's strike: its blows fling with the job's weakest blow, it rebounds from the first unit that it
/// strikes, and after a wall it faces the way it goes.
class PlActHellImpactAttack : public CharacterActBase
{
public:
    enum class RNO
    {
        MOVE,
        REFLECT,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::MOVE;
        Unit->AttackSpeedRate = 0;
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        CharacterActBase::OnAttack(mine, other);
        if (mine.AttackParam() && Rno == RNO::MOVE)
        {
            Rno = RNO::REFLECT;
            Player()->PlayerAttackReflect(mine, other);
        }
        return true;
    }

    bool OnPostScrPush(const BgHitInfo& /*wall*/) override
    {
        Vec3 velocity = Unit->Velocity;
        velocity.y = 0;
        if (velocity.Length() > 0)
            Unit->Rotation = SorvaneLibrary::MathExt::LookAtYZ(Quat::Identity, Vec3::Up, velocity.Normalized());
        return true;
    }

    RNO Rno = RNO::MOVE;
};

/// Demolition's dash: it locks onto the enemy along the flick, holds still while it winds up, and stops at its
/// target or at its motion's end, whichever comes first.
class PlActDemolitionMove : public PlActMoveBase
{
public:
    enum class RNO
    {
        INIT,
        WAIT,
        START,
        LOOP,
        EXIT,
    };

    void Init() override
    {
        PlActMoveBase::Init();
        Rno = RNO::INIT;
        velocity = Vec3::Zero;
        Unit->DamageCtrl->Reset();
        const Ref<PlayerBase> player = Player();
        player->SmokeOn = false;
        player->SetLockOnTargetUnit(warrior_rush_acts::LockOnRange);
    }

    void Move() override
    {
        using namespace warrior_rush_acts;
        PlActMoveBase::Move();
        const Ref<PlayerBase> player = Player();
        if (Rno >= RNO::START && (Character()->MotionFrame() >= LastDashFrame || player->IsApproachTargetUnit()))
            Unit->Velocity = Vec3::Zero;
        switch (Rno)
        {
        case RNO::INIT:
            MoveInit();
            velocity = Unit->Velocity;
            Unit->Velocity = Vec3::Zero;
            Rno = RNO::WAIT;
            break;
        case RNO::WAIT:
            if (Character()->MotionFrame() >= WindUpFrame)
            {
                Unit->Velocity = velocity;
                Rno = RNO::START;
            }
            break;
        case RNO::START: Step(MoveStart()); break;
        case RNO::LOOP: Step(MoveLoop()); break;
        case RNO::EXIT: break;
        }
    }

    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        PlActMoveBase::OnAttackCheck(mine, other);
        Fsm->SetParameter("ToAttack", true);
        return true;
    }

    RNO Rno = RNO::INIT;
    Vec3 velocity;

private:
    void Step(MOVE_RESULT result)
    {
        if (result == MOVE_RESULT::CONTINUE)
            Rno = RNO::LOOP;
        else if (result == MOVE_RESULT::EXIT)
        {
            Rno = RNO::EXIT;
            EndAction();
        }
    }
};

/// Wave Rider's call: with the angle assist or on auto it picks the enemy nearest the flick as its target, then holds
/// its riding pose for `float0` frames and finishes.
class PlActWaveRiderStart : public CharacterActBase
{
public:
    enum class RNO
    {
        START,
        LOOP,
        FINISH,
        END,
    };

    static constexpr float AIM_ANGLE = 30;

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::START;
        loopTimer = 0;
        const Ref<PlayerBase> player = Player();
        player->SetTargetUnit(nullptr);
        if (!player->IsAngleAssist())
            return;
        for (const Ref<UnitBase>& unit : player->TargetableEnemyUnits())
        {
            Vec3 to = unit->Position - player->Position;
            if (to.LengthSquared() < 1e-10f)
                continue;
            if (engine::Angle(to.Normalized(), player->FlickDir) < AIM_ANGLE)
                player->SetTargetUnit(unit);
        }
    }

    void Move() override
    {
        CharacterActBase::Move();
        switch (Rno)
        {
        case RNO::START:
            if (Character()->IsMotionEnd())
            {
                StartSlot(ActParam->Motion1);
                loopTimer = 0;
                Rno = RNO::LOOP;
            }
            break;
        case RNO::LOOP:
            loopTimer += DeltaTime60;
            if (loopTimer >= ActParam->float0)
            {
                StartSlot(ActParam->Motion2);
                Rno = RNO::FINISH;
            }
            break;
        case RNO::FINISH:
            if (Character()->IsMotionEnd())
            {
                Rno = RNO::END;
                EndAction();
            }
            break;
        case RNO::END: break;
        }
    }

    RNO Rno = RNO::START;
    float loopTimer = 0;

private:
    /// Starts a later motion of the call with its effects and sounds.
    void StartSlot(const ActionParam::MotionParam& slot)
    {
        PlayMotionSlot(slot);
        SetMotionParam(slot);
    }
};

/// Wave Rider's ride: it sets off toward the target it picked, and tells the flow when it meets an enemy or a wall.
class PlActWaveRiderMove : public CharacterActBase
{
public:
    void Init() override
    {
        const Ref<PlayerBase> player = Player();
        if (const Ref<UnitBase> target = player->TargetUnit())
        {
            Vec3 to = target->Position - player->Position;
            to.y = 0;
            if (to.LengthSquared() > 1e-10f)
                Unit->Rotation = Quat::LookRotation(to.Normalized());
        }
        CharacterActBase::Init();
    }

    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        Fsm->SetParameter("ToAttack", true);
        return CharacterActBase::OnAttackCheck(mine, other);
    }

    bool OnPostScrPush(const BgHitInfo& wall) override
    {
        Fsm->SetParameter("IsHitScr", true);
        return CharacterActBase::OnPostScrPush(wall);
    }
};

REFLECT(PlActHellImpactMove, PlActMove);
REFLECT(PlActHellImpactAttack, CharacterActBase);
REFLECT(PlActDemolitionMove, PlActMoveBase, FIELDS(velocity));
REFLECT(PlActWaveRiderStart, CharacterActBase, FIELDS(loopTimer));
REFLECT(PlActWaveRiderMove, CharacterActBase);
