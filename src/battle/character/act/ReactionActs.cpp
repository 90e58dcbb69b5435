/*
 * Plays out what a character does when it is hurt: flinching, lying down, getting up, landing,
 * freezing, thawing and closing the reaction. The acts prepare in Init and work in Move, and
 * several use a flag to put off their end until a later Move. They share DamageCtrl, where a
 * flinch leaves its side and timer for the next one, and the IsInDown mark, which ActDownBase
 * sets, ActStandUp reads and ActGetUp clears. ActDamageEnd finally clears the reaction and resets
 * the push filter that a flight has changed.
 */
#include "battle/character/act/ReactionActs.h"

#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/records/CharacterSetup.h"

REFLECT(ActDownBase, CharacterActBase);
REFLECT(ActTrap, ActDownBase);
REFLECT(ActGetUp, CharacterActBase);
REFLECT(ActBigchef, CharacterActBase);
REFLECT(ActFreeze, CharacterActBase);
REFLECT(ActDamageEnd, CharacterActBase);

/// Flinches, with one of four motions for a hit from the front, the back, the right or the left.
class ActShrink : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        DamageCtrl& damage = *Unit->DamageCtrl;
        // A plain SHRINK works out its side from the blow if the last flinch is over, and rocks to
        // the other side if it is not. A reaction that names its side skips both. This must come
        // before PlayDamageMotion, which reads the motion index chosen here.
        if (damage.DamageReaction == REACTION::SHRINK && damage.LastShrinkTimer <= 0)
            YieldToHit(damage);
        else if (damage.DamageReaction == REACTION::SHRINK)
            ReelAgain(damage);
        else if (damage.DamageReaction >= REACTION::SHRINK_F && damage.DamageReaction <= REACTION::SHRINK_L)
            TakeGivenSide(damage);
        Reaction::PlayDamageMotion(*this);
        Reaction::Launch(*Character());
        Character()->SetHitDelay(true, damage.Timeout);
        // Set after the test above, so it is the next flinch, not this one, that counts as a quick
        // follow-up.
        damage.LastShrinkTimer = ReelingFrames;
    }

    void Move() override
    {
        CharacterActBase::Move();
        Character()->InstantFlag |= CharacterBase::FORCE_PUSH;
    }

    void Final() override
    {
        CharacterActBase::Final();
        Unit->AngularVelocity = Vec3::Zero;
    }

private:
    using REACTION = AttackParam::DAMAGE_REACTION;

    static constexpr float ReelingFrames = 30;

    static void SetSide(DamageCtrl& damage, REACTION side)
    {
        damage.LastShrinkReaction = side;
        // A side's distance from SHRINK_F is the index of its motion, so the enum's order from
        // SHRINK_F to SHRINK_L and the act's motion slots must agree.
        damage.DamageMotion = static_cast<int>(side) - static_cast<int>(REACTION::SHRINK_F);
    }

    float Facing(const Vec3& axis, const DamageCtrl& damage) const
    {
        // The negated speed makes the vector point back to where the blow came from. A blow of
        // speed 2 straight against the axis gives 2, and one along it gives -2.
        return engine::Dot(Unit->Rotation * axis, damage.DamageDir * -damage.Speed);
    }

    void YieldToHit(DamageCtrl& damage) const
    {
        const float front = Facing(Vec3::Forward, damage);
        const float right = Facing(Vec3::Right, damage);
        // A tie goes to front or back, so a blow with no speed, which gives 0 and 0, counts as one
        // from the front.
        if (std::abs(front) >= std::abs(right))
            SetSide(damage, front >= 0 ? REACTION::SHRINK_F : REACTION::SHRINK_B);
        else
            SetSide(damage, right >= 0 ? REACTION::SHRINK_R : REACTION::SHRINK_L);
        Unit->AngularVelocity = damage.AngularVelocity;
        Unit->AngularFriction = ActParam->ActionPhysicsParam.AngularFriction.Value;
    }

    /// Quick hits rock the body from side to side.
    void ReelAgain(DamageCtrl& damage) const
    {
        const REACTION last = damage.LastShrinkReaction;
        // After a flinch to the back the sides run left, right, left; after one to the front they
        // run right, left, right.
        if (last == REACTION::SHRINK_B || last == REACTION::SHRINK_R)
            SetSide(damage, REACTION::SHRINK_L);
        else if (last == REACTION::SHRINK_F || last == REACTION::SHRINK_L)
            SetSide(damage, REACTION::SHRINK_R);
        // Turns whichever of front and back is nearer squarely to the blow. Bosses and blows
        // marked isNoSpin leave the facing alone.
        if (!Character()->IsBossSize() && !damage.isNoSpin)
            Character()->FaceTo(Facing(Vec3::Forward, damage) > 0 ? -damage.DamageDir : damage.DamageDir);
    }

    void TakeGivenSide(DamageCtrl& damage) const
    {
        SetSide(damage, damage.DamageReaction);
        // A flinch from the back turns the character away from the blow; the other sides make it
        // face where the blow came from.
        Character()->FaceTo(damage.DamageReaction == REACTION::SHRINK_B ? damage.DamageDir : -damage.DamageDir);
    }
};
REFLECT(ActShrink, CharacterActBase);

/// Lies still for `float0` seconds.
class ActDown : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        Timer = 0;
    }

    void Move() override
    {
        CharacterActBase::Move();
        // The time is tested before it is added: with float0 at 1 and frames of half a second, the
        // act ends in the third Move.
        if (Timer >= ActParam->float0)
            EndAction();
        Timer += DeltaTimeSec;
    }

private:
    float Timer = 0;
};
REFLECT(ActDown, CharacterActBase);

/// Lies still and times out after a while that differs from unit to unit.
class ActDownLoop : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        // A RandomRate of 0.5 gives 15 frames, so units that fell together do not have to rise
        // together.
        Unit->SetTimeout(ShortestFrames + FrameSpread * Unit->RandomRate);
    }

private:
    static constexpr float ShortestFrames = 5;
    static constexpr float FrameSpread = 20;
};
REFLECT(ActDownLoop, CharacterActBase);

void ActDownBase::Init()
{
    CharacterActBase::Init();
    _HasBegun = false;
    // Outlasts this act: ActStandUp will not play its motion until the mark is gone.
    Character()->SetIsInDown(true);
}

void ActDownBase::Move()
{
    CharacterActBase::Move();
    // The first Move only raises the flag, so the motion's end is not asked about until the
    // second.
    if (std::exchange(_HasBegun, true) && Character()->IsMotionEnd())
        EndAction();
}

/// Is knocked down, and stays down.
class ActDownBlown : public ActDownBase
{
};
REFLECT(ActDownBlown, ActDownBase);

/// Takes a hit while lying down.
class ActDownDamage : public ActDownBase
{
};
REFLECT(ActDownDamage, ActDownBase);

void ActGetUp::Init()
{
    CharacterActBase::Init();
    Rno = RNO::INIT;
}

void ActGetUp::Move()
{
    CharacterActBase::Move();
    Character()->InstantFlag |= CharacterBase::DAMAGE_OFF;
    if (Rno == RNO::INIT)
    {
        Rno = RNO::MOVE;
        // The switch to MOVE makes this happen once, and units that are not enemies skip it.
        if (const Ref<EnemyBase> enemy = Enemy())
            enemy->OnKnockDownEnd(true);
    }
    else if (Rno == RNO::MOVE && Character()->IsMotionEnd())
    {
        Rno = RNO::END;
        EndAction();
        ContinuousMotionPlaySet();
        Character()->SetIsInDown(false);
    }
}

/// Stands up, unless it has been knocked down for good.
class ActStandUp : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        Unit->DispPositionInterSpeed = SlowFollowSpeed;
        if (!Character()->IsInDown)
            Character()->SetMotion("getup");
    }

    void Final() override
    {
        CharacterActBase::Final();
        Unit->DispPositionInterSpeed = UnitBase::DispPositionInterSpeedReset;
    }

private:
    static constexpr float SlowFollowSpeed = 0.1f;
};
REFLECT(ActStandUp, CharacterActBase);

/// Comes down after a flight, still within reach of a smash.
class ActLand : public CharacterActBase
{
public:
    void Move() override
    {
        CharacterActBase::Move();
        Character()->InstantFlag |= CharacterBase::CAN_BE_SMASHED | CharacterBase::FORCE_PUSH;
    }
};
REFLECT(ActLand, CharacterActBase);

/// Comes down after a blow to the head, as open to a smash as any other landing.
class ActLandHead : public ActLand
{
};
REFLECT(ActLandHead, ActLand);

void ActBigchef::Move()
{
    CharacterActBase::Move();
    Character()->InstantFlag |= CharacterBase::CANNOT_BE_SMASHED;
    EndAction();
}

void ActFreeze::Init()
{
    CharacterActBase::Init();
    // A dead boss is thawed at once and ends in its first Move. Any other unit gets its collision
    // set up in the first Move and ends in the second.
    _IsSettled = Unit->IsDead && Character()->IsBossSize();
    if (_IsSettled && Unit->IsFreeze())
        Unit->OffFreeze();
}

void ActFreeze::Move()
{
    CharacterActBase::Move();
    if (std::exchange(_IsSettled, true))
    {
        EndAction();
        return;
    }
    CollisionManager& shapes = *Unit->CollisionManager;
    if (const auto& ice = Character()->CharacterSetup()->FreezeCollisionSequence; ice && TakesShapeOfIce())
    {
        // The body's own shapes have to go first, or they would remain beside the block of ice.
        shapes.Clear();
        shapes.SetCollisionSequence(ice);
    }
    shapes.ResetPushFilterPassive();
}

/// Dies in its block of ice, which is left standing for a moment if it has only just formed.
class ActFreezeDie : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        const bool isFresh = Unit->IsFreeze() && Unit->StatusManager->GetElapsedTurn(StateID::FREEZE) == 0;
        _FramesLeft = isFresh ? FreshIceFrames : 0;
    }

    void Move() override
    {
        CharacterActBase::Move();
        // Ice that is not fresh starts at 0 and gets past this in the first Move that takes time.
        // Fresh ice, at one frame per Move, holds until the 31st.
        if ((_FramesLeft -= DeltaTime60) >= 0)
            return;
        // The thaw below does not end the act; a later Move that finds the ice gone does.
        if (!Unit->IsFreeze())
        {
            EndAction();
            return;
        }
        Unit->CollisionManager->Clear();
        Unit->OffFreeze();
        // Launch multiplies by this speed, so a reaction that follows does not throw the body.
        Unit->DamageCtrl->Speed = 0;
    }

private:
    static constexpr float FreshIceFrames = 30;

    float _FramesLeft = 0;
};
REFLECT(ActFreezeDie, CharacterActBase);

void ActDamageEnd::Init()
{
    CharacterActBase::Init();
    _HasBegun = false;
    Unit->DamageCtrl->ClearDamageReaction();
    // Without a flight before it there is no changed filter, and the push settings are left as
    // they are.
    if (!std::exchange(Character()->ChangedPushGroup, false))
        return;
    Unit->CollisionManager->ResetPushFilterPassive();
    Unit->CollisionManager->SetForcePushEnable(true);
}

void ActDamageEnd::Move()
{
    CharacterActBase::Move();
    if (std::exchange(_HasBegun, true))
        EndAction();
}

/// Thaws.
class ActStateEnd : public CharacterActBase
{
public:
    void Move() override
    {
        CharacterActBase::Move();
        if (Unit->IsFreeze())
            Unit->OffFreeze();
        EndAction();
    }
};
REFLECT(ActStateEnd, CharacterActBase);
