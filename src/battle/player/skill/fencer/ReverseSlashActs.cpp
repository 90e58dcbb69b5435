// Reverse Slash: the fencer runs to the first enemy ahead, slashes, and leaps back; its controller rewards the hit.

#include "battle/character/CharacterActBase.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "core/fsm/Fsm.h"

/// The run: along the flick at `SpeedXZ` for `float0`, stopping at the first enemy that its shapes meet.
class PlActReverseSlashMove : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        LOOP,
        EXIT,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
        Speed = ActParam->ActionPhysicsParam.SpeedXZ.Value;
        Distance = ActParam->float0;
        TotalDistance = 0;
        Unit->DamageCtrl->Reset();
    }

    void Move() override
    {
        CharacterActBase::Move();
        switch (Rno)
        {
        case RNO::INIT:
            // The flick is read on the first Move; the velocity is then left alone here until the
            // run ends or meets an enemy.
            Unit->Velocity = Player()->FlickDir * Speed;
            Rno = RNO::LOOP;
            break;
        case RNO::LOOP:
            // The distance is summed from the velocity, not measured from positions, and must
            // exceed the limit: with a velocity of length 0.5, DeltaTime60 of 1 and float0 of 3,
            // six steps give exactly 3 and the seventh ends the run.
            TotalDistance += Unit->Velocity.Length() * DeltaTime60;
            if (TotalDistance > Distance)
            {
                Unit->Velocity = Vec3::Zero;
                Rno = RNO::EXIT;
                EndAction();
            }
            break;
        case RNO::EXIT: break;
        }
    }

    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        const bool result = CharacterActBase::OnAttackCheck(mine, other);
        // Raised on contact, whatever the base check returned.
        Fsm->SetParameter("ToAttack", true);
        // A stopped run adds no more distance, so LOOP no longer ends the act by itself and the
        // change to the slash is left to the flow.
        Unit->Velocity = Vec3::Zero;
        return result;
    }

    RNO Rno = RNO::INIT;
    float Speed = 0;
    float Distance = 0;
    float TotalDistance = 0;
};

/// The slash, standing; it ends at motion frame `Timeout` unless a hit has landed, when the flow moves on.
class PlActReverseSlashAttack : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        ATTACK,
        EXIT,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
        Timer = 0;
        AttackEndTime = ActParam->Timeout;
        AttackCheck = false;
    }

    void Move() override
    {
        CharacterActBase::Move();
        switch (Rno)
        {
        case RNO::INIT:
            // Acceleration is cleared along with velocity so that nothing left from the run moves
            // the fencer during the slash.
            Unit->Velocity = Unit->Acceleration = Vec3::Zero;
            Rno = RNO::ATTACK;
            break;
        case RNO::ATTACK:
            // A landed hit leads to EXIT, where Move no longer calls EndAction. The time test
            // below still runs in this same call, so a hit first noticed at or after AttackEndTime
            // ends the act here.
            if (AttackCheck)
                Rno = RNO::EXIT;
            if (Character()->MotionFrame() >= AttackEndTime)
                EndAction();
            break;
        case RNO::EXIT: break;
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        // Only notes the hit; Move acts on it at its next call in the ATTACK step.
        AttackCheck = true;
        return CharacterActBase::OnAttack(mine, other);
    }

    RNO Rno = RNO::INIT;
    float Timer = 0;
    float AttackEndTime = 0;
    bool AttackCheck = false;
};

/// The leap back, `float0` against the facing, from motion frame JumpTime to LandTime.
class PlActReverseSlashBack : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        LOOP,
        EXIT,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
        Timer = 0;
        JumpTime = 8;
        LandTime = 40;
        BackDistance = ActParam->float0;
    }

    void Move() override
    {
        CharacterActBase::Move();
        const float frame = Character()->MotionFrame();
        switch (Rno)
        {
        case RNO::INIT:
            if (frame >= JumpTime)
            {
                // Spreads the way back over the 32 frames from 8 to 40: a float0 of 4 gives a
                // speed of 0.125. LeapFrames must change together with JumpTime and LandTime, or
                // the leap gets a different length.
                Unit->Velocity = -Character()->Forward() * (BackDistance / LeapFrames);
                Unit->Friction = ActParam->ActionPhysicsParam.Friction.Value;
                Rno = RNO::LOOP;
            }
            break;
        case RNO::LOOP:
            if (frame >= LandTime)
            {
                Unit->Acceleration = Unit->Velocity = Vec3::Zero;
                Rno = RNO::EXIT;
            }
            break;
        // Reached one call after the landing, when the fencer has already been stopped.
        case RNO::EXIT: EndAction(); break;
        }
    }

    void Final() override
    {
        CharacterActBase::Final();
        // Stops the fencer also when the act is cut off in mid-leap, before LOOP has seen
        // LandTime.
        Unit->Acceleration = Unit->Velocity = Vec3::Zero;
    }

    RNO Rno = RNO::INIT;
    float Timer = 0;
    float JumpTime = 8;
    float LandTime = 40;
    float BackDistance = 0;

private:
    static constexpr float LeapFrames = 32;
};

REFLECT(PlActReverseSlashMove, CharacterActBase);
REFLECT(PlActReverseSlashAttack, CharacterActBase);
REFLECT(PlActReverseSlashBack, CharacterActBase);
