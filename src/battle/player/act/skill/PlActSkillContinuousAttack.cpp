/*
 * Steers a charge from victim to victim. While charging, each step turns the character to its
 * target, takes friction off the speed and applies the rest along its facing, so turning is what
 * bends the path. A counted hit picks the next target and restores speed and time-out. The hit
 * counter ties these together: above zero hits remain, zero means they are used up, and
 * NoneInReach marks a chain cut short, which is what sends a returning charge home. After the
 * charge comes a closing motion.
 */
#include "battle/character/CharacterActBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"

#include <algorithm>

/// Charges from enemy to enemy for `int0` hits. With `bool0` it returns to its origin when none is near; with `bool1`
/// it starts with the present target. The physics' SpeedY is its turning rate.
class PlActSkillContinuousAttack : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        rno = RNO::CHARGE;
        exclusionList.clear();
        Recharge();
        fric = ActParam->ActionPhysicsParam.Friction.Value;
        attackCount = ActParam->int0;
        targetEm = ActParam->bool1 ? Unit->TargetUnit().As<CharacterBase>() : nullptr;
        // The old target is cleared before the search, which looks along the flick for a new one.
        if (!targetEm)
        {
            Unit->SetTargetUnit(nullptr);
            targetEm = Player()
                           ->GetLockOnTargetUnit(CharacterBase::LockOnType::XDistance, Player()->FlickDir, LockOnRange)
                           .As<CharacterBase>();
        }
    }

    void Move() override
    {
        CharacterActBase::Move();
        switch (rno)
        {
        case RNO::CHARGE: Charge(); break;
        case RNO::FINISH:
            rno = RNO::END;
            // The velocity itself stays for this step; Drive in END then finds a speed of 0 and
            // stops the horizontal motion.
            spdXZ = 0;
            if (!PlayMotionSlot(ActParam->Motion1))
                EndAction();
            break;
        case RNO::END: Drive(0); break;
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        CharacterActBase::OnAttack(mine, other);
        const Ref<CharacterBase> victim = other.Unit.As<CharacterBase>();
        // An enemy on the exclusion list has been counted before, so striking it again uses up no
        // hit and changes no target.
        if (!victim || std::ranges::count(exclusionList, victim) > 0)
            return true;

        targetEm = nullptr;
        // With int0 at 3, the first two hits leave 2 and 1 and look for a next target; the third
        // leaves 0 and looks for none. The test for above zero keeps the counter from running
        // below it into NoneInReach.
        if (attackCount > 0 && --attackCount > 0)
        {
            exclusionList.push_back(victim);
            targetEm = NextTarget(victim);
            if (targetEm)
                Recharge();
            else
                attackCount = NoneInReach;
        }
        // A null target is passed on too, so the unit does not stay locked on a finished victim.
        Unit->SetTargetUnit(targetEm);
        return true;
    }

    bool OnPostScrPush(const BgHitInfo&) override { return true; }

private:
    enum class RNO
    {
        CHARGE,
        FINISH,
        END,
    };

    static constexpr int NoneInReach = -1;
    static constexpr float LockOnRange = 60;
    static constexpr float Reach = 5;
    static constexpr float BrakingDistance = 2;
    static constexpr float ArrivalDistance = 0.1f;
    static constexpr float ReturnSpeedRate = 0.2f;

    float FullSpeed() const { return ActParam->ActionPhysicsParam.SpeedXZ.Value; }
    float DistanceTo(Vec3 place) const { return engine::Distance(Unit->Position, place); }

    void Recharge()
    {
        spdXZ = FullSpeed();
        timeoutTime = ActParam->Timeout;
    }

    void Charge()
    {
        const bool returns = ActParam->bool0;
        const Vec3 origin = Player()->PlOrgPos;
        if (targetEm || (returns && attackCount < 0))
        {
            const Vec3 aim = targetEm ? targetEm->Position : origin;
            TurnToTarget(aim, ActParam->ActionPhysicsParam.SpeedY.Value);
            // The doubling repeats on each step within the braking distance: a friction of 0.01
            // becomes 0.02, 0.04, then 0.08.
            if (returns && DistanceTo(aim) < BrakingDistance)
                fric *= 2;
        }
        // The floor keeps a returning character from stalling short of its origin: with a full
        // speed of 0.5 it does not fall below 0.1.
        Drive(returns ? ReturnSpeedRate : 0);

        timeoutTime -= DeltaTime60;
        // A returning charge ends by arrival or time-out, not by its hit count; the other kind
        // ends once no hits are left.
        if (timeoutTime <= 0 || (returns ? DistanceTo(origin) < ArrivalDistance : attackCount <= 0))
            rno = RNO::FINISH;
    }

    /// Keeps a moving character going forwards, at no less than that share of its full speed.
    void Drive(float leastRate)
    {
        if (Unit->Velocity.x == 0 && Unit->Velocity.z == 0)
            return;
        spdXZ = std::max(spdXZ - fric * DeltaTime60, FullSpeed() * leastRate);
        const Vec3 velocity = Player()->Forward() * spdXZ;
        Unit->Velocity = {velocity.x, Unit->Velocity.y, velocity.z};
    }

    /// The nearest enemy not yet hit, if it is within reach; `last` again when all have been hit.
    Ref<CharacterBase> NextTarget(Ref<CharacterBase> last) const
    {
        Ref<CharacterBase> nearest;
        for (const Ref<UnitBase>& unit : Unit->TargetableEnemyUnits())
        {
            const Ref<CharacterBase> enemy = unit.As<CharacterBase>();
            if (!enemy || enemy->IsDead || std::ranges::count(exclusionList, enemy) > 0)
                continue;
            if (!nearest || DistanceTo(enemy->Position) < DistanceTo(nearest->Position))
                nearest = enemy;
        }
        if (!nearest)
            return last;
        // Null tells the caller that enemies remain but are too far: the nearest at exactly 5 is
        // taken, at 5.1 it is not. Farther ones need no look, as none could be closer.
        return DistanceTo(nearest->Position) <= Reach ? nearest : nullptr;
    }

    RNO rno = RNO::CHARGE;
    std::vector<Ref<CharacterBase>> exclusionList;
    Ref<CharacterBase> targetEm;
    float timeoutTime = 0;
    float spdXZ = 0;
    float fric = 0;
    int attackCount = 0;
};

REFLECT(PlActSkillContinuousAttack, CharacterActBase);
