/*
 * Lets a unit take part in its parent's combined attack: it slides to a place in a row, waits
 * there, and strikes what comes by. GoToSmash starts the slide, and the acts then share state
 * through Em034: TargetRot turns the waiting unit, and PrepareToSmash arms it for one strike. The
 * parent's Busy keeps the wait going, and hits are added to its SmashCount.
 */
#include "battle/enemy/family/em034/Em034.h"

#include "battle/character/CharacterActBase.h"
#include "battle/character/HitInfo.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/enemy/act/attack/EmActStepInStrike.h"
#include "battle/enemy/boss/em019/Em019.h"
#include "core/fsm/Fsm.h"

REFLECT(Em034, OrdinaryEnemy);

void Em034::Init()
{
    OrdinaryEnemy::Init();
    PrepareToSmash = false;
}

void Em034::OnDie(HitInfo& mine, HitInfo& other)
{
    OrdinaryEnemy::OnDie(mine, other);
    if (ParentEnemy)
        ParentEnemy->OnKilledChild();
}

bool Em034::OnAttackCheck(HitInfo& mine, HitInfo& other)
{
    // Calls CharacterBase directly, so any check in OrdinaryEnemy is passed over.
    return CharacterBase::OnAttackCheck(mine, other);
}

bool Em034::CanSmash() const
{
    return !IsDead && !IsFreeze() && !IsStun() && !IsTrap() && !IsBigchef() && !IsInDown;
}

void Em034::GoToSmash()
{
    SetSubAction("MoveSmash");
}

/// Slides to its place in the row, without friction, and stops there or at a wall.
class Em034ActMoveSmash : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        DEC,
        END,
    };

    RNO Rno = RNO::INIT;
    float Speed = 0;
    Vec3 Dir;

private:
    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
        Speed = 0;
    }

    void Move() override
    {
        CharacterActBase::Move();
        if (Rno == RNO::INIT)
        {
            Speed = ActParam->ActionPhysicsParam.SpeedXZ.Value;
            Vec3 toPlace = Unit->TargetPos - Unit->Position;
            toPlace.y = 0;
            Dir = toPlace.Normalized();
            Unit->Velocity = Dir * Speed;
            // The velocity is set once, so friction would slow the slide and could stop it short
            // of its place.
            Unit->Friction = 0;
            Rno = RNO::MOVE;
        }
        else if (Rno == RNO::MOVE)
        {
            Vec3 toPlace = Unit->TargetPos - Unit->Position;
            toPlace.y = 0;
            // Stops when the way left is shorter than one frame's travel: with 0.3 left and 0.5 to
            // travel, the next move would overshoot. A speed of zero or less goes straight to the
            // place instead of waiting forever.
            if (toPlace.Length() < Unit->Velocity.Length() * DeltaTime60 || Speed <= 0)
            {
                Unit->Position = Unit->TargetPos;
                Unit->Velocity = Vec3::Zero;
                Rno = RNO::END;
                EndAction();
            }
        }
    }

    bool OnPostScrPush(const BgHitInfo& wall) override
    {
        // After END the act has already been ended, so a late wall contact must not end it again.
        if (Rno != RNO::END)
        {
            Unit->Velocity = Vec3::Zero;
            Rno = RNO::END;
            EndAction();
        }
        return CharacterActBase::OnPostScrPush(wall);
    }
};

/// Waits in the row, turned across it, for a unit that the parent drags through; gives up when the parent is done.
class Em034ActWaitSmash : public CharacterActBase
{
public:
    Ref<Em034> Em;

private:
    void Init() override
    {
        CharacterActBase::Init();
        Em = Unit.As<Em034>();
        if (Em)
            Em->Rotation = Em->TargetRot;
    }

    void Move() override
    {
        CharacterActBase::Move();
        // Checked on every Move, so the wait also ends if the parent is lost or stops being busy
        // midway.
        if (!Em || !Em->ParentEnemy || !Em->ParentEnemy->Busy())
            AbortAction();
    }

    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        if (!Em || !Em->PrepareToSmash || !other.Unit || !other.Unit->Busy())
            return false;
        Em->SetTargetUnit(other.Unit);
        // Disarms the unit, so further contacts are refused until PrepareToSmash is set again.
        Em->PrepareToSmash = false;
        Fsm->SetParameter("ToAttack", true);
        CharacterActBase::OnAttackCheck(mine, other);
        return true;
    }
};

/// The strike from the row; each that lands makes the parent's last blow stronger.
class Em034ActSmash : public CharacterActBase
{
public:
    Ref<Em034> Em;

private:
    void Init() override
    {
        CharacterActBase::Init();
        Em = Unit.As<Em034>();
    }

    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        if (mine.AttackSuccessful && Em && Em->ParentEnemy)
            ++Em->ParentEnemy->SmashCount;
        return CharacterActBase::OnAttackResult(mine, other);
    }
};

/// Its own bite.
class Em034ActMoveAttack : public EmActStepInStrike
{
};

REFLECT(Em034ActMoveSmash, CharacterActBase);
REFLECT(Em034ActWaitSmash, CharacterActBase);
REFLECT(Em034ActSmash, CharacterActBase);
REFLECT(Em034ActMoveAttack, EmActStepInStrike);
