// Mirage Edge: a dash finds the enemy, three untouchable passes cut through its spot from three sides, and a last lunge
// ends it.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/player/act/move/PlActMoveBase.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"

#include <array>

/// The dash that looks for the enemy: it harms no character, and marks the first it meets as the centre.
class PlActMirageEdgeStart : public PlActMove
{
public:
    void Init() override
    {
        PlActMove::Init();
        InputLevel = 0;
    }

    // A character touched here moves the state machine on to the passes. The enemy's position is
    // copied at this moment, and the later actions steer by that copy, so the centre stays put
    // even if the enemy moves away.
    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        PlActMoveBase::OnAttackCheck(mine, other);
        if (!other.Unit.As<CharacterBase>())
            return false;
        Fsm->SetParameter("ToAttack", true);
        Unit->TargetPos = other.Unit->Position;
        Unit->SetTargetUnit(other.Unit);
        return true;
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        // Refusing the hit on a character keeps the dash harmless to it, while other things it
        // runs into still take the normal hit.
        if (other.Unit.As<CharacterBase>())
            return false;
        return PlActMoveBase::OnAttack(mine, other);
    }

    float InputLevel = 0;
};

/// The passes: the entry dash runs on for half a pass, then three passes cross the centre from three sides.
class PlActMirageEdgeAttack : public CharacterActBase
{
public:
    // LOOP flies a pass, and INIT spends one update setting up the next. After the third pass
    // FINISH brakes the thief, and END keeps EndAction from being called again.
    enum class RNO
    {
        INIT,
        LOOP,
        FINISH,
        END,
    };

    // This also sizes Angles: a larger count without more angles would fill the rest with zero,
    // and a smaller one would not compile.
    static constexpr int Passes = 3;
    static constexpr float StopSpeed = 0.01f;

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::LOOP;
        AttackCount = 0;
        InitDir = Unit->Velocity.Normalized();
        // A thief that arrives without speed has no direction of travel, and a zero direction
        // would leave every pass motionless on the centre, so its facing is used instead.
        if (InitDir == Vec3::Zero)
            InitDir = Character()->Forward();
        Speed = ActParam->ActionPhysicsParam.SpeedXZ.Value;
        Distance = ActParam->float0;
        // The time is distance over speed: 6 at a speed of 0.5 gives 12. A speed of zero gives no
        // time at all, which avoids the division and lets each pass end at its first update.
        MoveTime = Speed > 0 ? Distance / Speed : 0;
        Unit->Velocity = InitDir * Speed;
        // Starting half-way through lets the entry dash cover half a pass: with a time of 12 it
        // runs for 6 more and covers 3 of the 6. AttackCount is still 0, so this stretch does not
        // count as one of the three.
        Timer = MoveTime * 0.5f;
        FinishFriction = ActParam->ActionPhysicsParam.Friction.Value;
        Legendary = Fsm->GetBoolParameter("Effect1");
    }

    void Move() override
    {
        CharacterActBase::Move();
        CharacterBase& thief = *Character();
        // The protection is put on anew at every update and lasts through the braking too. Passing
        // through the background is allowed only during the passes, so the braking thief meets
        // walls again.
        thief.InstantFlag |= CharacterBase::NO_DAMAGE | CharacterBase::NO_DEBUFF;
        if (Rno == RNO::INIT || Rno == RNO::LOOP)
            thief.InstantFlag |= CharacterBase::NO_BG_HIT;
        switch (Rno)
        {
        case RNO::INIT: BeginPass(); break;
        case RNO::LOOP:
            Timer += DeltaTime60;
            if (Timer >= MoveTime)
            {
                if (AttackCount < Passes)
                {
                    Rno = RNO::INIT;
                }
                else
                {
                    Rno = RNO::FINISH;
                    // The braking friction is applied only after the last pass, and FINISH relies
                    // on it to bring the speed down to StopSpeed.
                    Unit->Friction = FinishFriction;
                }
            }
            break;
        case RNO::FINISH:
            if (Unit->Velocity.Length() <= StopSpeed)
            {
                Unit->Velocity = Vec3::Zero;
                EndAction();
                Rno = RNO::END;
            }
            break;
        case RNO::END: break;
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        if (other.Unit && other.Unit == Unit->TargetUnit())
        {
            VfxSystem::Instance()->Play(Legendary ? "efp_mirageedge_04" : "efp_mirageedge_01",
                                        UnitUtil::ToDispPosition(other.Position));
        }
        if (Legendary)
        {
            // The legendary form strikes with the first entry of the attack's pool, and turns the
            // hit normal from the struck unit towards the centre. Both changes must come before
            // the base class handles the hit.
            if (const Shared<AttackParam> attack = mine.AttackParam(); attack && !attack->AttackParamPool.empty())
                mine.SetAttackParam(attack->AttackParamPool.front());
            if (other.Unit)
                other.HitNormal = (Unit->TargetPos - other.Unit->Position).Normalized();
        }
        return CharacterActBase::OnAttack(mine, other);
    }

    // Those cut near the centre stay there; those farther out are thrown back towards it.
    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        constexpr float FarthestThrow = 3;
        if (mine.AttackSuccessful && other.Unit && mine.AttackParam())
        {
            // The throw grows with the distance from the centre, up to 3. With a shrink speed of
            // 0.2, a unit 1.5 away gets 0.3, while one 8 away is counted as 3 and gets 0.6.
            const float away = std::min(engine::Distance(other.Unit->Position, Unit->TargetPos), FarthestThrow);
            other.Unit->DamageCtrl->Speed = away * mine.AttackParam()->CustomShrink.Speed;
        }
        return CharacterActBase::OnAttackResult(mine, other);
    }

    RNO Rno = RNO::LOOP;
    int AttackCount = 0;
    Vec3 InitDir{};
    float Speed = 0;
    float MoveTime = 0;
    float FinishFriction = 0;
    float Distance = 0;
    float Timer = 0;
    // Degrees about the up axis, measured from the entry direction, one for each pass. The first
    // two are the same as 135 and -135, so they cross back diagonally from either side, and the
    // last runs straight back.
    std::array<float, Passes> Angles{-225, 225, 180};
    bool Legendary = false;

private:
    void BeginPass()
    {
        // The index is taken before the count goes up, so it runs from 0 to 2. Move starts a pass
        // only while the count is below Passes, which keeps the lookup in range.
        const int pass = AttackCount++;
        const Vec3 way = Quat::AngleAxis(Angles.at(pass), Vec3::Up) * InitDir;
        // The thief is set down half a pass before the centre, so it crosses the centre midway.
        // With the centre at the origin, a distance of 6 and a way of +Z, it starts at z = -3 and
        // reaches z = 3.
        Unit->Position = Unit->TargetPos - way * (Distance * 0.5f);
        Unit->Velocity = way * Speed;
        Unit->Rotation = SorvaneLibrary::MathExt::LookAtYZ(Unit->Rotation, Vec3::Up, way);
        Timer = 0;
        // The count has already gone up, so this holds for the third pass alone. The speed is
        // unchanged, so the factor alters the length flown: 1.5 turns a time of 12 into 18 and a
        // distance of 6 into 9.
        if (AttackCount > 2)
            MoveTime *= ActParam->float1;
        // The collision sequence is set from its beginning and the motion's parameters are applied
        // again for every pass, not just for the first.
        Unit->CollisionManager->SetCollisionSequence(ActParam->Motion1.CollisionSequence, 0);
        SetMotionParam(ActParam->Motion1);
        Rno = RNO::LOOP;
    }
};

/// The last lunge at the centre, between two frames of its motion.
class PlActMirageEdgeFinish : public CharacterActBase
{
public:
    enum class RNO
    {
        WAIT,
        MOVE,
        FINISH,
        END,
    };

    // Both limits are frames of the motion, so the lunge keeps step with the animation and not
    // with the distance to the centre.
    static constexpr float LungeStart = 11;
    static constexpr float LungeEnd = 30;

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::WAIT;
        Speed = ActParam->ActionPhysicsParam.SpeedXZ.Value;
        Friction = ActParam->ActionPhysicsParam.Friction.Value;
        const Vec3 toCentre = (Unit->TargetPos - Unit->Position).Normalized();
        // The aim is taken once, on entry. A thief already standing on the centre has no direction
        // to turn to and keeps its facing.
        if (toCentre != Vec3::Zero)
            Unit->Rotation = SorvaneLibrary::MathExt::LookAtYZ(Unit->Rotation, Vec3::Up, toCentre);
    }

    void Move() override
    {
        CharacterActBase::Move();
        const float frame = Character()->MotionFrame();
        switch (Rno)
        {
        case RNO::WAIT:
            if (frame >= LungeStart)
            {
                // The speed is given once, along the facing at this moment, and friction acts on
                // it from here on. Nothing stops the thief at the centre itself; the lunge lasts
                // until LungeEnd.
                Unit->Velocity = Character()->Forward() * Speed;
                Unit->Friction = Friction;
                Rno = RNO::MOVE;
            }
            break;
        case RNO::MOVE:
            if (frame >= LungeEnd)
            {
                // The rest of the speed is cut at once, and the thief then stands through the
                // remainder of the motion before the action ends.
                Unit->Velocity = Vec3::Zero;
                Rno = RNO::FINISH;
            }
            break;
        case RNO::FINISH:
            if (Character()->IsMotionEnd())
            {
                EndAction();
                Rno = RNO::END;
            }
            break;
        case RNO::END: break;
        }
    }

    RNO Rno = RNO::WAIT;
    float Speed = 0;
    float Friction = 0;
};

REFLECT(PlActMirageEdgeStart, PlActMove);
REFLECT(PlActMirageEdgeAttack, CharacterActBase);
REFLECT(PlActMirageEdgeFinish, CharacterActBase);
