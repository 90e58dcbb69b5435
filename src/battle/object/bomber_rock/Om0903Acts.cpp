// The bomber rock's acts: hidden, appearing, resting, warning, rolling, exploding and going.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/em036/Em036.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/object/bomber_rock/Om0903.h"
#include "battle/object/framework/OmActBase.h"
#include "battle/shell/framework/ShlBase.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"

namespace om0903_acts
{
constexpr float SettleFrames = 60; ///< A rock that has just come to rest cannot be moved yet.
// Lower than ReflectMinSpeed: between 0.001 and 0.03 a rock still rolls, but no longer bounces off
// walls or sets off another by its touch.
constexpr float StopSpeed = 0.001f;
constexpr const char* RockAttack = "bomber_rock";

/// Who struck: the unit of the hit, or for a shell the unit that cast it.
Ref<UnitBase> AttackerOf(const HitInfo& other)
{
    // A shell gives its caster even when that is null, never the shell itself, so callers must
    // cope with an empty result.
    if (const Ref<ShlBase> shell = other.Unit.As<ShlBase>())
        return shell->ParentUnit;
    return other.Unit;
}

// Tells a rock's blast from the touch of a rolling rock by the attack's name; a hit without attack
// parameters is no blast.
bool IsRockAttack(const HitInfo& other)
{
    const Shared<AttackParam> attack = other.AttackParam();
    return attack && attack->AttackName == RockAttack;
}

// Leaves out null and duplicates, so the same units can be joined again and again without the list
// growing.
void Join(std::vector<Ref<UnitBase>>& list, const Ref<UnitBase>& unit)
{
    if (unit && std::ranges::find(list, unit) == list.end())
        list.push_back(unit);
}

// Only the horizontal part counts: (3, 5, 4) faces along (0.6, 0, 0.8). A direction that is almost
// vertical or zero cannot be normalised sensibly, so the current facing stays.
Quat FacingAlong(Quat current, Vec3 direction)
{
    Vec3 flat{direction.x, 0, direction.z};
    if (flat.LengthSquared() < 1e-10f)
        return current;
    return MathExt::LookAtYZ(Quat::Identity, Vec3::Up, flat.Normalized());
}
} // namespace om0903_acts

/// The base of the rock's acts: knows its rock.
class Om0903Act : public OmActBase
{
protected:
    // Every act's own Init must call this first. The rock is null when the unit is of another
    // type, which is why the acts test it before use.
    void Init() override
    {
        OmActBase::Init();
        om = Unit.As<Om0903>();
    }

    CollisionManager* Collision() const { return om && om->CollisionManager ? om->CollisionManager.Get() : nullptr; }

    // Always spares the unit from hits, and with forPush from pushing too.
    void Ignore(const Ref<UnitBase>& unit, bool forPush) const
    {
        if (CollisionManager* collision = Collision())
        {
            om0903_acts::Join(collision->IgnoreList, unit);
            if (forPush)
                om0903_acts::Join(collision->PushIgnoreList, unit);
        }
    }

    void IgnoreEveryRock(bool forPush) const
    {
        if (!om || !om->Owner)
            return;
        for (const Ref<Om0903>& rock : om->Owner->GetBomberRockList())
            Ignore(rock, forPush);
    }

    // Empties both lists completely, whichever act filled them.
    void ClearIgnored() const
    {
        if (CollisionManager* collision = Collision())
        {
            collision->IgnoreList.clear();
            collision->PushIgnoreList.clear();
        }
    }

    // Freezes the motion at the frame saved when the last roll stopped, so the rock rests in the
    // pose it rolled into.
    void HoldMotion() const
    {
        if (om && om->MotionCtrl)
        {
            om->MotionCtrl->MotionSpeed = 0;
            om->MotionCtrl->MotionFrame = om->CurrentMotionFrame;
        }
    }

    /// The rock vanishes with its gauge and its count; a blast at the end of the count sets off no other rock.
    void Vanish(bool isBlast) const
    {
        om->UnDispBomberRock();
        // Holds only for a count of exactly 0. A rock set off by a hit at count 1 adds no rocks
        // here, so its blast can reach others.
        if (isBlast && om->TurnCount == 0)
            IgnoreEveryRock(false);
        om->HpGaugeDisp = false;
        om->TurnDisp = false;
    }

    Ref<Om0903> om;
};

/// Hidden, until the boss calls it out.
class Om0903ActInit : public Om0903Act
{
    void Init() override
    {
        Om0903Act::Init();
        if (om)
            om->SetDisp(false);
    }

    void Move() override
    {
        OmActBase::Move();
        // Polled in each Move, so a call that came before this act began is not lost.
        if (om && om->ToAppear)
            EndAction();
    }
};

/// Comes out; while it does, it touches neither the boss nor the other rocks.
class Om0903ActAppear : public Om0903Act
{
    enum class RNO
    {
        INIT,
        MOVE,
    };

    void Init() override
    {
        Om0903Act::Init();
        rno = RNO::INIT;
        if (om)
            om->SetDisp(true);
    }

    void Move() override
    {
        OmActBase::Move();
        if (!om)
            return;
        if (rno == RNO::INIT)
        {
            // Done in the first Move rather than in Init, so rocks that join the boss's list in
            // between are spared as well.
            Ignore(om->Owner, false);
            om->SetCollisionOffOtherRock();
            rno = RNO::MOVE;
        }
        else if (om->IsMotionEnd())
        {
            EndAction();
        }
    }

    void Final() override
    {
        OmActBase::Final();
        // Whatever was spared while appearing can be touched again in the next act.
        ClearIgnored();
    }

    RNO rno = RNO::INIT;
};

/// Rests where it stopped, and rolls off along a hit once it has settled.
class Om0903ActFw : public Om0903Act
{
protected:
    enum class RNO
    {
        WAIT,
        MOVE,
    };

    void Init() override
    {
        Om0903Act::Init();
        isDamage = Active = false;
        timer = om0903_acts::SettleFrames;
        Rno = RNO::WAIT;
        if (!om)
            return;
        om->TurnDisp = true;
        HoldMotion();
        // Forgets the speed taken from an earlier ram; otherwise the next roll would start with it
        // instead of its own speed.
        om->InitSpeed = 0;
    }

    void Move() override
    {
        OmActBase::Move();
        if (!om)
            return;
        Settle();
        if (isDamage)
            Fsm->SetParameter("ToRoll", true);
        // A count of 2 rests on; the player turn that brings it to 1 starts the warning.
        if (om->TurnCount <= 1)
            Fsm->SetParameter("ToSign", true);
    }

    // The lists from the last roll stay in force until the timer runs out, so a rock that has just
    // stopped still spares the same units. Then they are emptied and hits begin to count.
    void Settle()
    {
        if (Rno != RNO::WAIT)
            return;
        timer -= DeltaTime60;
        if (timer > 0)
            return;
        ClearIgnored();
        Rno = RNO::MOVE;
        Active = true;
    }

    // The hit is taken before damage is dealt, and passed on in every case.
    bool OnPreDamage(HitInfo& mine, HitInfo& other) override
    {
        TakeHit(mine, other, true);
        return true;
    }

    /// Turns along the hit and takes on who the rock must spare.
    void TakeHit(HitInfo& mine, HitInfo& other, bool useInherited)
    {
        // Hits during the settling time are dropped, not kept for later.
        if (!Active || !om)
            return;
        // The roll act starts along the facing, so this turn decides where the rock goes.
        om->Rotation = om->DispRotation = MathExt::LookAtYZ(om->Rotation, Vec3::Up, mine.HitNormal);
        isDamage = true;
        const Ref<UnitBase> attacker = om0903_acts::AttackerOf(other);
        // A hit by one player spares them all, so the rock rolls through the whole party.
        if (attacker.As<PlayerBase>())
        {
            for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
                Ignore(player, true);
        }
        if (const Ref<Om0903> rammer = attacker.As<Om0903>())
        {
            // A rock touching at speed 0.02 is no ram and leaves this one at rest; a blast counts
            // at any speed.
            if (rammer->Speed() < Om0903::ReflectMinSpeed && !om0903_acts::IsRockAttack(other))
            {
                isDamage = false;
                return;
            }
            if (CollisionManager* collision = Collision())
            {
                // One filled list is enough to take both, so an empty one empties its counterpart
                // here. Otherwise the rammer's current lists are copied. Either way they replace
                // this rock's lists instead of adding to them.
                const bool inherits =
                    useInherited && (!rammer->InheritHitIgnoreList.empty() || !rammer->InheritPushIgnoreList.empty());
                if (inherits)
                {
                    collision->IgnoreList = rammer->InheritHitIgnoreList;
                    collision->PushIgnoreList = rammer->InheritPushIgnoreList;
                }
                else if (rammer->CollisionManager)
                {
                    collision->IgnoreList = rammer->CollisionManager->IgnoreList;
                    collision->PushIgnoreList = rammer->CollisionManager->PushIgnoreList;
                }
            }
            // Hands on the speed: a rammer at 0.2 sends this rock off at 0.2. From a rammer
            // standing still it is 0, and the roll act falls back to its own speed.
            om->InitSpeed = rammer->Speed();
        }
        if (om->Owner && attacker == Ref<UnitBase>(om->Owner))
            Ignore(om->Owner, true);
    }

    RNO Rno = RNO::WAIT;
    bool isDamage = false;
    bool Active = false;
    float timer = 0;
};

/// A frenzy rock at rest: asleep until the boss wakes it, and marked when the boss chooses it.
class Om0903ActFwFrensy : public Om0903ActFw
{
    // Skips the Init of the normal rest act, which would show the turn count.
    void Init() override
    {
        Om0903Act::Init();
        isDamage = Active = false;
        timer = om0903_acts::SettleFrames;
        Rno = RNO::WAIT;
        if (!om)
            return;
        // A rock cooled back to rest must be marked anew before it burns again.
        om->ToSign = false;
        om->HpGaugeDisp = false;
        om->TurnDisp = false;
        HoldMotion();
        om->StopFrensyFireVfx();
    }

    void Move() override
    {
        OmActBase::Move();
        if (!om)
            return;
        // The settling time starts only once the boss has woken the rock, so until 60 frames after
        // that hits do nothing.
        if (om->IsFrensyActive)
            Settle();
        if (isDamage)
            Fsm->SetParameter("ToRoll", true);
        if (om->ToSign)
        {
            constexpr float PathWidth = 2;
            constexpr float PathLength = 12;
            // Repeated calls are harmless, as a range already shown is kept; the marked act
            // removes it when it ends.
            om->SetVfxSquareRange(0, PathWidth, PathLength);
            Fsm->SetParameter("ToSign", true);
        }
    }

    bool OnPreDamage(HitInfo& /*mine*/, HitInfo& /*other*/) override { return true; }

    // Takes the hit here instead of before the damage, and copies the rammer's current lists, not
    // its inherited ones.
    bool OnDamage(HitInfo& mine, HitInfo& other) override
    {
        TakeHit(mine, other, false);
        return true;
    }
};

/// One turn left: the reach of its blast shows; water cools it for a turn, any other hit sets it off.
class Om0903ActSign : public Om0903Act
{
    void Init() override
    {
        Om0903Act::Init();
        isDamage = isCooldown = false;
        if (!om)
            return;
        owner = om->Owner;
        om->SetVfxTarget();
        om->TurnDisp = true;
    }

    void Move() override
    {
        OmActBase::Move();
        if (!om)
            return;
        // Handled before the count is tested. Water at count 1 makes it 2, enough for the rest act
        // not to warn at once; the next player turn brings it back to 1. Water at count 0 makes it
        // 1, so the end of the count no longer sets the rock off in this frame.
        if (isCooldown)
        {
            isCooldown = false;
            om->ClearVfxTarget();
            ++om->TurnCount;
            Fsm->SetParameter("ToCooldown", true);
        }
        if (isDamage || om->TurnCount <= 0)
        {
            // A blast at the end of the count spares the boss.
            if (om->TurnCount <= 0)
                Ignore(owner, false);
            Fsm->SetParameter("ToExplosion", true);
        }
    }

    bool OnDamage(HitInfo& /*mine*/, HitInfo& other) override
    {
        if (!om)
            return true;
        const Ref<UnitBase> attacker = om0903_acts::AttackerOf(other);
        // Returns before isDamage is set, so a water hit alone does not explode the rock.
        if (om->DamageCtrl && om->DamageCtrl->attackerElement == ElementID::ELEMENT::WATER)
        {
            Ignore(attacker, true);
            isCooldown = true;
            return true;
        }
        // In a chain of blasts the units spared by the first rock are spared by the next, except
        // players, who can be hurt by each. Hit and push lists are carried over separately.
        if (const Ref<Om0903> rock = attacker.As<Om0903>(); rock && rock->CollisionManager)
        {
            for (const Ref<UnitBase>& unit : rock->CollisionManager->IgnoreList)
            {
                if (!unit.As<PlayerBase>())
                    Ignore(unit, false);
            }
            if (CollisionManager* collision = Collision())
            {
                for (const Ref<UnitBase>& unit : rock->CollisionManager->PushIgnoreList)
                {
                    if (!unit.As<PlayerBase>())
                        om0903_acts::Join(collision->PushIgnoreList, unit);
                }
            }
        }
        // The boss is spared by this blast, and through the inherited lists also by resting rocks
        // that the blast sends rolling.
        if (owner && attacker == Ref<UnitBase>(owner))
        {
            Ignore(owner, false);
            om0903_acts::Join(om->InheritHitIgnoreList, owner);
            om0903_acts::Join(om->InheritPushIgnoreList, owner);
        }
        isDamage = true;
        return true;
    }

    Ref<Em036> owner;
    bool isDamage = false;
    bool isCooldown = false;
};

/// A marked frenzy rock, burning: the boss launches it, or a hit sets it off.
class Om0903ActSignFrensy : public Om0903Act
{
    void Init() override
    {
        Om0903Act::Init();
        isDamage = isCooldown = false;
        if (!om)
            return;
        om->SetFrensyFireVfx();
        om->TurnDisp = false;
    }

    // OnDamage only raises flags; they are turned into state machine parameters here.
    void Move() override
    {
        OmActBase::Move();
        if (!om)
            return;
        if (isCooldown)
        {
            // Unlike the normal warning, cooling leaves the count alone and takes back the mark,
            // so the rock waits for the boss to choose it again.
            om->ToSign = false;
            Fsm->SetParameter("ToCooldown", true);
        }
        if (isDamage || om->ToExplosion)
        {
            // Set off by a hit, it spares all rocks on the boss's list, whatever its count.
            IgnoreEveryRock(true);
            Fsm->SetParameter("ToExplosion", true);
        }
        if (om->ToRoll)
        {
            // Makes the roll use the boss's launch speed and end in the frenzy blast, even if the
            // rock just rolls to a stop.
            om->IsBossAttack = true;
            Ignore(om->Owner, true);
            Fsm->SetParameter("ToRoll", true);
        }
        if (om->TurnCount <= 0)
        {
            Ignore(om->Owner, false);
            om->IsBossAttack = true;
            Fsm->SetParameter("ToExplosion", true);
        }
    }

    void Final() override
    {
        OmActBase::Final();
        // Removes the path marker however the act ends: cooled, launched or exploding.
        if (om)
            om->ClearVfxSquareRange();
    }

    bool OnDamage(HitInfo& /*mine*/, HitInfo& other) override
    {
        if (!om)
            return true;
        const Ref<UnitBase> attacker = om0903_acts::AttackerOf(other);
        // The boss is tested first, so its hit launches the rock even when its element is water.
        if (om->Owner && attacker == Ref<UnitBase>(om->Owner))
        {
            om->ToRoll = true;
        }
        else if (om->DamageCtrl && om->DamageCtrl->attackerElement == ElementID::ELEMENT::WATER)
        {
            Ignore(attacker, true);
            isCooldown = true;
        }
        else
        {
            om->ToExplosion = true;
        }
        return true;
    }

    bool isDamage = false;
    bool isCooldown = false;
};

/// Rolls along its facing, off the walls and the other rocks, until it stops or runs into someone standing.
class Om0903ActRoll : public Om0903Act
{
    enum class RNO
    {
        MOVE,
        BREAK,
        STOP,
    };

    void Init() override
    {
        Om0903Act::Init();
        rno = RNO::MOVE;
        isReflect = false;
        if (!om)
            return;
        // A speed handed on by a ram comes first, even for a rock launched by the boss; the act's
        // own two speeds serve only when it is 0.
        const float speed = om->InitSpeed != 0 ? om->InitSpeed : om->IsBossAttack ? ActParam->float2 : ActParam->float0;
        om->Velocity = MathExt::GetAxisZ(om->Rotation) * speed;
        om->Friction = ActParam->float1;
    }

    void Move() override
    {
        OmActBase::Move();
        if (!om)
            return;
        om->InstantFlag |= OmBase::NO_SCR_PUSH_COLLECT;
        switch (rno)
        {
        case RNO::MOVE: {
            const float speed = om->Speed();
            // Ties the animation to the speed, so the rock turns more slowly as friction brakes
            // it.
            if (om->MotionCtrl)
                om->MotionCtrl->MotionSpeed = speed * ActParam->float3;
            if (speed <= om0903_acts::StopSpeed)
                rno = RNO::STOP;
            break;
        }
        // Hit callbacks only set this step; the change of state follows in the next Move.
        case RNO::BREAK: Fsm->SetParameter(om->IsBossAttack ? "ToFrensy" : "ToExplosion", true); break;
        case RNO::STOP:
            // A rock launched by the boss never comes to rest but explodes where it stops. Any
            // other saves its motion frame for the rest act to hold.
            if (om->IsBossAttack)
            {
                Fsm->SetParameter("ToFrensy", true);
            }
            else
            {
                om->CurrentMotionFrame = om->MotionFrame();
                AbortAction();
            }
            break;
        }
        // Allows one bounce off a rock per Move.
        isReflect = false;
    }

    void Final() override
    {
        OmActBase::Final();
        // The velocity control goes on running after this act, so speed left over would keep a
        // resting rock moving.
        if (om)
            om->Velocity = {};
    }

    // Mirrors the velocity at the contact and keeps the speed, given a normal of length 1: (0.1,
    // 0, -0.2) against normal (0, 0, 1) becomes (0.1, 0, 0.2). One contact can arrive both as an
    // attack and as a hit taken; without the flag the second would mirror again.
    void Reflect(const HitInfo& other)
    {
        if (isReflect || !om)
            return;
        const Vec3 normal = other.HitNormal;
        om->Velocity = om->Velocity - normal * (2 * engine::Dot(om->Velocity, normal));
        om->Rotation = om->DispRotation = om0903_acts::FacingAlong(om->Rotation, om->Velocity);
        isReflect = true;
    }

    // Plays the act's collision from its start after a bounce or a pass below someone, so that the
    // rolling attack goes on; an act without a sequence is left alone.
    void RestartCollision() const
    {
        if (om && om->CollisionManager && ActParam->CollisionSequence)
            om->CollisionManager->SetCollisionSequence(ActParam->CollisionSequence, 0);
    }

    bool OnScrPush(const BgHitInfo& wall) override
    {
        // Exactly 0.03 does not bounce off a wall, though it still bounces off a rock. Wall
        // bounces leave isReflect alone, so a rock can be met in the same frame.
        if (om && om->Speed() > Om0903::ReflectMinSpeed)
        {
            om->Velocity = om->Velocity - wall.HitNormal * (2 * engine::Dot(om->Velocity, wall.HitNormal));
            om->Rotation = om->DispRotation = om0903_acts::FacingAlong(om->Rotation, om->Velocity);
        }
        return true;
    }

    bool OnAttack(HitInfo& /*mine*/, HitInfo& other) override
    {
        if (!om)
            return true;
        const Ref<Om0903> rock = other.Unit.As<Om0903>();
        // A rock in a warning state is no obstacle to bounce off: it falls through to the break
        // below, and this rock explodes against it.
        if (rock && rock->Fsm->CurrentState().Name.find("sign") == std::string::npos)
        {
            if (om->Speed() < Om0903::ReflectMinSpeed)
                return false;
            Reflect(other);
            RestartCollision();
            return true;
        }
        // Someone in the air is passed over: the attack is refused and the roll continues.
        if (other.Unit && other.Unit->LandType() == ActionParam::LAND_TYPE::AIR)
        {
            RestartCollision();
            return false;
        }
        rno = RNO::BREAK;
        return true;
    }

    // The other side of a meeting of two rocks. A blast sets this one off, a rock at 0.03 or
    // faster bounces it, a slower touch changes nothing, and hits from other units do not disturb
    // the roll.
    bool OnPreDamage(HitInfo& /*mine*/, HitInfo& other) override
    {
        const Ref<Om0903> rock = other.Unit.As<Om0903>();
        if (!rock)
            return true;
        if (om0903_acts::IsRockAttack(other))
        {
            rno = RNO::BREAK;
        }
        else if (rock->Speed() >= Om0903::ReflectMinSpeed)
        {
            Reflect(other);
            RestartCollision();
        }
        return true;
    }

    RNO rno = RNO::MOVE;
    bool isReflect = false;
};

/// Explodes; a blast at the end of its count sets off no other rock.
class Om0903ActExplosion : public Om0903Act
{
    void Init() override
    {
        Om0903Act::Init();
        if (!om)
            return;
        // Runs at the start of the act, so the other rocks are already on the ignore list when the
        // blast begins to hit.
        Vanish(true);
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const Shared<AttackParam> attack = mine.AttackParam();
        // Players are dealt the pool's first entry, so the pool's order must follow ATTACK_PARAM.
        // The swap comes before the base class handles the hit; with an empty pool the act's own
        // attack applies to them too.
        if (other.Unit.As<PlayerBase>() && attack && !attack->AttackParamPool.empty())
            mine.SetAttackParam(attack->AttackParamPool[static_cast<size_t>(Om0903::ATTACK_PARAM::PLAYER)]);
        return OmActBase::OnAttack(mine, other);
    }
};

// The blast of a boss-launched rock; unlike the normal one, it does not swap the attack for
// players.
class Om0903ActExplosionFrensy : public Om0903Act
{
    void Init() override
    {
        Om0903Act::Init();
        if (!om)
            return;
        Vanish(true);
        om->StopFrensyFireVfx();
    }
};

/// Goes, when the boss clears its rocks.
class Om0903ActDisappear : public Om0903Act
{
    void Init() override
    {
        Om0903Act::Init();
        if (!om)
            return;
        // No blast, so the ignore lists stay untouched even at count 0.
        Vanish(false);
    }
};

REFLECT(Om0903ActInit, OmActBase);
REFLECT(Om0903ActAppear, OmActBase);
REFLECT(Om0903ActFw, OmActBase);
REFLECT(Om0903ActFwFrensy, OmActBase);
REFLECT(Om0903ActSign, OmActBase);
REFLECT(Om0903ActSignFrensy, OmActBase);
REFLECT(Om0903ActRoll, OmActBase);
REFLECT(Om0903ActExplosion, OmActBase);
REFLECT(Om0903ActExplosionFrensy, OmActBase);
REFLECT(Om0903ActDisappear, OmActBase);
