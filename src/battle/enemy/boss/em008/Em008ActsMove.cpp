// The crab's legwork and blows: its punch, its run to a free quarter, its walks to a player and to the centre, and
// the wood crab's poison breath and mist.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/act/TurnActs.h"
#include "battle/enemy/boss/em008/Em008Act.h"
#include "battle/framework/GameMain.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/math/MathExt.h"

namespace em008_moves
{
// A player at or above this speed counts as moving and holds back the escape.
constexpr float StillSpeed = 0.001f;
constexpr float EscapeDistance = 3;
constexpr float FocusLerp = 0.2f;
constexpr float FocusScale = 6.2f;
constexpr float AtCentre = 1;
constexpr float BreathTurnRate = 0.1f;
constexpr float BreathTurnFrames = 45;
constexpr float MistChargeFrames = 60;
constexpr size_t HardPunchPool = 0;
constexpr size_t WaterPunchPool = 2;

} // namespace em008_moves

/// The punch: a punch that has struck every living player ends the combo.
class Em008ActAttack : public Em008Act
{
public:
    enum class RNO
    {
        // The first `Advance` only leaves this state, so the motion's end is not tested until the
        // second.
        INIT,
        MOVE,
        END,
    };

    RNO Rno = RNO::INIT;

private:
    void Init() override
    {
        Em008Act::Init();
        Rno = RNO::INIT;
    }

    void Advance() override
    {
        if (Rno == RNO::INIT)
        {
            Rno = RNO::MOVE;
        }
        else if (Rno == RNO::MOVE && Em->IsMotionEnd())
        {
            // With two living players and one struck, the count of unstruck players is 1 and the
            // combo goes on; with both struck it is 0 and the combo is cut. Both parameters are
            // written before `EndAction`, so they are in place when the act gives up control.
            if (em008_act::HasHitEveryPlayer(*Em))
                em008_act::SetCombo(*Em, Em008ComboType::NONE);
            Em->SetFsmParameter("ComboCount", em008_act::ComboCount(*Em) + 1);
            Rno = RNO::END;
            EndAction();
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        // The pool is chosen before the base handles the hit. The edition is tested before the
        // element, so a hard water crab uses the hard pool, while a water raid boss that is not
        // hard keeps the pool the hit came with.
        if (Em->IsAppear(WaveUnitAppearType::Em008Hard))
            mine.UseAttackPool(em008_moves::HardPunchPool);
        else if (Em->IsWater() && !Em->IsRaidBoss)
            mine.UseAttackPool(em008_moves::WaterPunchPool);
        return Em008Act::OnAttack(mine, other);
    }
};

/// Once nobody moves, runs to a quarter of the arena where no player stands.
class Em008ActEscape : public Em008Act
{
public:
    enum class RNO
    {
        INIT,
        WAIT,
        MOVE,
    };

    RNO Rno = RNO::INIT;
    // Length run so far, summed from the velocity on each pass of `Run`.
    float Distance = 0;
    // Straight distance to the goal, measured once when the run starts.
    float DestinationDistance = 0;

private:
    void Init() override
    {
        Em008Act::Init();
        Rno = RNO::INIT;
        Distance = DestinationDistance = 0;
    }

    void Advance() override
    {
        using namespace em008_moves;
        switch (Rno)
        {
        case RNO::INIT: Rno = RNO::WAIT; break;
        case RNO::WAIT: Choose(); break;
        case RNO::MOVE: Run(); break;
        }
    }

    void Choose()
    {
        using namespace em008_moves;
        // Returning before `Rno` changes makes the next `Advance` ask again, so one moving player
        // is enough to delay the choice. Empty entries in the player list are passed over.
        for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
        {
            if (player && player->MoveVelocity.Length() >= StillSpeed)
                return;
        }
        Rno = RNO::MOVE;
        const int here = EnemyBase::CalcArea(Em->Position);
        const int there = EnemyBase::FindEscapeArea();
        CameraCtrl::Instance()->SetCamera("FocusUnit", Em, {}, FocusLerp, FocusLerp, FocusScale);
        PlayMotionSlot(ActParam->Motion1);
        // The crab already stands in the chosen quarter, so the act ends with `TargetPos`
        // untouched; the camera and the motion have been set by then.
        if (here == there)
        {
            EndAction();
            return;
        }
        Em->TargetPos = EnemyBase::CalcEscapePos(there, EscapeDistance, Em);
        Distance = 0;
        DestinationDistance = engine::Distance(Em->Position, Em->TargetPos);
    }

    void Run()
    {
        Distance += Em->MoveVelocity.Length() * DeltaTime60;
        // `float1` makes the run stop short: for a goal 10 away and a `float1` of 2, it ends once
        // 8 has been summed. A goal nearer than `float1` ends the act on the first pass.
        if (Distance >= DestinationDistance - ActParam->float1)
        {
            EndAction();
            return;
        }
        Vec3 way = Em->TargetPos - Em->Position;
        // Dropping the height keeps the crab upright while it turns towards the goal.
        way.y = 0;
        // A direction of almost no length cannot be normalized into a heading, so the crab keeps
        // the one it has.
        if (way.Length() > 1e-5f)
            Em->Rotation = Quat::LookRotation(way.Normalized());
        // The step follows the crab's facing rather than `way`, so the rotation has to be set
        // first.
        Em->Position = Em->Position +
                       MathExt::GetAxisZ(Em->Rotation) * (ActParam->ActionPhysicsParam.SpeedXZ.Value * DeltaTimeSec);
    }

    // The farthest player is looked up here, after the run, so the distances are taken from where
    // the crab ended up.
    void Final() override
    {
        Em008Act::Final();
        if (Em->IsAppear(WaveUnitAppearType::Em008Hard))
            Em->SetTargetUnit(FindFarthestPlayer());
    }
};

/// Walks up to the nearest player that it has not struck since it thought.
class Em008ActMoveTo : public BossAct<Em008, ActMoveTo>
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
    };

    RNO Rno = RNO::INIT;

private:
    void Init() override
    {
        BossAct::Init();
        Rno = RNO::INIT;
        // When everybody has been struck already, the nearest player is taken after all, so the
        // walk still has a goal.
        Ref<UnitBase> target = Em->getNotHitNearestPlayer();
        if (!target)
            target = FindNearestPlayer();
        Em->SetTargetUnit(target);
        // The position is copied once, as it is when the act starts. Without a target, `TargetPos`
        // keeps its former value.
        if (target)
            Em->TargetPos = target->Position;
    }
};

/// Walks back to the middle of the arena.
class Em008ActMoveToCenter : public BossAct<Em008, ActMoveTo>
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
    };

    RNO Rno = RNO::INIT;

private:
    void Init() override
    {
        BossAct::Init();
        Rno = RNO::INIT;
        Em->TargetPos = Vec3::Zero;
    }

    void Move() override
    {
        // The distance is tested on the first `Move` only. A crab at (0.6, 0, 0.6) is about 0.85
        // from the middle and ends at once, skipping the walk of `ActMoveTo`; one exactly 1 away
        // still walks.
        if (Rno == RNO::INIT)
        {
            Rno = RNO::MOVE;
            if (engine::Distance(Em->Position, Vec3::Zero) < em008_moves::AtCentre)
            {
                CharacterActBase::Move();
                EndAction();
                return;
            }
        }
        BossAct::Move();
    }
};

/// Turns to its target, then breathes poison.
class Em008ActPoisonBreath : public Em008Act
{
public:
    enum class RNO
    {
        ROTATE,
        WAIT,
        END,
    };

    RNO Rno = RNO::ROTATE;
    float Timer = 0;

private:
    void Init() override
    {
        Em008Act::Init();
        Rno = RNO::ROTATE;
        Timer = 0;
    }

    void Advance() override
    {
        if (Rno == RNO::ROTATE)
        {
            if (const Ref<UnitBase> target = Em->TargetUnit())
                TurnToTarget(target, em008_moves::BreathTurnRate);
            // The timer runs even without a target, so the act cannot hang in ROTATE. At a
            // `DeltaTime60` of 1 the turn lasts 45 passes; after that this act turns the crab no
            // more, and players can step out of its line.
            Timer += DeltaTime60;
            if (Timer >= em008_moves::BreathTurnFrames)
                Rno = RNO::WAIT;
        }
        else if (Rno == RNO::WAIT && Em->IsMotionEnd())
        {
            Rno = RNO::END;
            EndAction();
        }
    }
};

/// Gathers a cloud of poison, then lets it out around itself.
class Em008ActPoisonMist : public Em008Act
{
public:
    enum class RNO
    {
        INIT,
        LOOP,
        ATK,
        END,
    };

    RNO Rno = RNO::INIT;
    float Timer = 0;

private:
    void Init() override
    {
        Em008Act::Init();
        Rno = RNO::INIT;
        Timer = 0;
    }

    void Advance() override
    {
        switch (Rno)
        {
        case RNO::INIT:
            // Waits for the motion already playing to finish before the gathering motion replaces
            // it.
            if (Em->IsMotionEnd())
            {
                PlayMotionSlot(ActParam->Motion1);
                // While it gathers the mist, a marker round it shows how far the cloud will reach.
                Em->SetVfxTarget(Em->Position, ActParam->float0, 0);
                Timer = 0;
                Rno = RNO::LOOP;
            }
            break;
        case RNO::LOOP:
            Timer += DeltaTime60;
            if (Timer >= em008_moves::MistChargeFrames)
            {
                PlayMotionSlot(ActParam->Motion2);
                // The marker belongs to the gathering alone and goes as the release motion starts.
                Em->ClearVfxTarget();
                Rno = RNO::ATK;
            }
            break;
        case RNO::ATK:
            if (Em->IsMotionEnd())
            {
                Rno = RNO::END;
                EndAction();
            }
            break;
        case RNO::END: break;
        }
    }

    void Final() override
    {
        Em008Act::Final();
        // An act cut off while gathering never reaches the clearing in `Advance`, and its marker
        // would stay on the ground. After a full run this is the second call.
        Em->ClearVfxTarget();
    }
};

REFLECT(Em008ActAttack, CharacterActBase);
REFLECT(Em008ActEscape, CharacterActBase);
REFLECT(Em008ActMoveTo, ActMoveTo);
REFLECT(Em008ActMoveToCenter, ActMoveTo);
REFLECT(Em008ActPoisonBreath, CharacterActBase);
REFLECT(Em008ActPoisonMist, CharacterActBase);
