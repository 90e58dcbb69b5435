/*
 * Picks the hawk's attack and carries it out. The decision act aims at a player, passes on an
 * attack number and raises "ToAttack"; the attacks themselves run as separate acts. The dash
 * steers through the unit's velocity, while the dive shifts the position by a velocity of its own,
 * so a change to one does not carry over to the other.
 */
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/enemy/act/attack/EmActNormalAttack.h"
#include "battle/enemy/act/attack/EmActSkillMoveBase.h"
#include "battle/enemy/act/think/EmActDecision.h"
#include "battle/enemy/framework/OrdinaryEnemy.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/fsm/Fsm.h"

/// The hawk. It dashes; as a boss it also spins at close range and dives when hurt.
class Em037 : public OrdinaryEnemy
{
};

class Em037ActThink : public EmActDecision
{
    enum ATTACK_TYPE
    {
        DASH = 1,
        SPIN,
        DIVE
    };

    void Decide() override
    {
        // Without a target the act aborts before an attack number or "ToAttack" is set.
        if (!AimAt(FindNearestPlayer()))
            return AbortAction();
        SetAttackType(Unit->AppearType == WaveUnitAppearType::Em037Boss ? ChooseAsBoss() : DASH);
        Fsm->SetParameter("ToAttack", true);
    }

    ATTACK_TYPE ChooseAsBoss() const
    {
        // The distance is to the nearest player, whom Decide has just aimed at, and it outranks
        // HP: 2.0 away with 30% HP still gives SPIN. The switch to the farthest player has to come
        // after this test.
        if (DistanceToTarget() <= 2.5f)
            return SPIN;
        if (HpRatio() >= 0.5f)
            return DASH;
        AimAt(FindFarthestPlayer());
        return DIVE;
    }
};

/// A dash that hops on to a player almost straight ahead, and brakes by `float1` short of a wall.
class Em037ActMoveAttack : public EmActSkillMoveBase
{
    void Move() override
    {
        EmActSkillMoveBase::Move();
        const Vec3 from = Unit->Position + Vec3::Forward * Character()->CharacterSetup()->BgCollisionOfsZ;
        BgHitInfo wall;
        if (!BgCollision::Instance()->IsHit(from, from + Unit->Velocity.Normalized(), 0.5f, wall))
            return;
        Unit->Friction = ActParam->float1;
        EndAction();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        constexpr float LargestHop = 15;
        float nearest = std::numeric_limits<float>::max();
        for (const Ref<PlayerBase>& player : GameMain::Instance()->TargetablePlayers())
        {
            const Vec3 offset = player->Position - Unit->Position;
            if (player == other.Unit || engine::Angle(Character()->Forward(), offset) >= LargestHop ||
                offset.Length() >= nearest)
                continue;
            nearest = offset.Length();
            Character()->FaceTo(offset);
            // Only the direction changes; multiplying the unit vector by the old length keeps the
            // dash's speed.
            Unit->Velocity = offset.Normalized() * Unit->Velocity.Length();
        }
        return EmActSkillMoveBase::OnAttack(mine, other);
    }
};

class Em037ActSpinFang : public EmActNormalAttack
{
};

/// After a pause, dives with the second motion at where the target stood.
class Em037ActDeadDive : public CharacterActBase
{
    static constexpr float PauseFrames = 20;
    static constexpr float FirstDiveFrame = 10;
    static constexpr float LastDiveFrame = 50;

    void Init() override
    {
        constexpr float StopShort = 1.3f;
        CharacterActBase::Init();
        Timer = 0;
        if (!Unit->TargetUnit())
            return EndAction();
        const Vec3 way = Unit->TargetUnitPos() - Unit->Position;
        Character()->FaceTo(way);
        // Spreads the way, less 1.3, over the 40 frames of the dive window: a target 5.3 away
        // gives 4 / 40 = 0.1 a frame.
        Velocity = (way - way.Normalized() * StopShort) / (LastDiveFrame - FirstDiveFrame);
    }

    void Move() override
    {
        CharacterActBase::Move();
        // Timer stops growing once it reaches 20, so the second motion starts once. The return
        // keeps the first motion's frames and end from reaching the tests below.
        if (Timer < PauseFrames)
        {
            Timer += DeltaTime60;
            if (Timer >= PauseFrames)
                PlayMotionSlot(ActParam->Motion1);
            return;
        }
        if (const float frame = Character()->MotionFrame(); frame > FirstDiveFrame && frame <= LastDiveFrame)
            Unit->Position += Velocity * DeltaTime60;
        if (Character()->IsMotionEnd())
            EndAction();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        // Stops the slide on a hit, but the motion plays on and Move ends the act.
        Velocity = {};
        return CharacterActBase::OnAttack(mine, other);
    }

    Vec3 Velocity;
    float Timer = 0;
};

REFLECT(Em037, OrdinaryEnemy);
REFLECT(Em037ActThink, ActThink);
REFLECT(Em037ActMoveAttack, EmActSkillMoveBase);
REFLECT(Em037ActSpinFang, EmActNormalAttack);
REFLECT(Em037ActDeadDive, CharacterActBase);
