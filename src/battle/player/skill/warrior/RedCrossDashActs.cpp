// Red Cross's dashes: launched at the target, stopped by walls, fences or the stop flag, hitting the target once
// and whatever else stands in the way once each.

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/player/skill/LentSkill.h"
#include "battle/player/skill/warrior/RedCross.h"

#include <algorithm>

namespace red_cross_dash_acts
{
constexpr float WarriorRestSpeed = 0.001f;
constexpr float PartnerRestSpeed = 0.01f;
/// The centre timer of a dash that has no target to reach.
constexpr float FarAway = 10000;
constexpr float HitWindowFrames = 2;

bool IsNamed(const HitInfo& mine, const char* name)
{
    return mine.AttackParam() && mine.AttackParam()->AttackName == name;
}

/// Frames to cover a distance at a speed; without speed the goal is never reached.
float FramesTo(float distance, float speed)
{
    return speed > 0 ? distance / speed : FarAway;
}
} // namespace red_cross_dash_acts

/// The dashes that pass through the target's centre: the hit on the target waits until the dash has run the
/// distance to it, and the others in the way are struck once each by the way's blow.
class PlActRedCrossPassBase : public PlActRedCrossBase
{
public:
    enum class RNO
    {
        FIRST,
        SECOND,
        INIT,
        ATTACK,
        MOVE,
        LOOP,
        EXIT,
        FINAL,
    };

protected:
    /// Counts down the frames to the target's centre; when they run out, the dash has reached it.
    void CountToCentre()
    {
        Timer -= DeltaTime60;
        if (Timer <= 0)
            IsCenter = true;
    }

    /// Sets off along the dash's way at full speed, timed to reach the target's centre.
    void SetOff()
    {
        using namespace red_cross_dash_acts;
        Unit->Velocity = Dir * ActParam->ActionPhysicsParam.SpeedXZ.Value;
        Unit->Friction = 0;
        if (const Ref<UnitBase> target = Unit->TargetUnit())
            Timer = FramesTo(Distance(Unit->Position, target->Position), Speed());
    }

public:
    void Init() override
    {
        PlActRedCrossBase::Init();
        IsHit = false;
        CanHit = false;
        IsCenter = false;
        Rno = RNO::FIRST;
        Dir = DirToTarget();
        Timer = red_cross_dash_acts::FarAway;
        Attacked.clear();
    }

    void Move() override
    {
        using namespace red_cross_dash_acts;
        PlActRedCrossBase::Move();
        CountToCentre();
        switch (Rno)
        {
        case RNO::FIRST:
            SetOff();
            Rno = RNO::SECOND;
            break;
        case RNO::SECOND:
            // The approach: stopped short of the target, the dash gives up.
            if (Speed() <= WarriorRestSpeed)
                GiveUp();
            if (IsWallAhead() || StopFlag())
                GiveUp();
            break;
        case RNO::INIT:
            Rno = RNO::ATTACK;
            CanHit = true;
            Unit->Friction = ActParam->ActionPhysicsParam.Friction.Value;
            break;
        case RNO::ATTACK: Rno = RNO::MOVE; break;
        case RNO::MOVE:
            if (Speed() <= WarriorRestSpeed || StopFlag() || IsWallAhead())
            {
                Stop();
                Rno = RNO::LOOP;
            }
            break;
        case RNO::LOOP:
            Rno = RNO::EXIT;
            Stop();
            break;
        case RNO::EXIT:
            Rno = RNO::FINAL;
            EndAction();
            break;
        case RNO::FINAL: break;
        }
    }

    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        if (!IsTarget(other))
            return false;
        Rno = RNO::INIT;
        InstallPool(0);
        return PlActRedCrossBase::OnAttackCheck(mine, other);
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        if (IsTarget(other))
            return TryTarget(mine, other);
        if (!red_cross_dash_acts::IsNamed(mine, red_cross::WayBlow) ||
            (std::ranges::find(Attacked, other.Unit) != Attacked.end()))
            return false;
        Attacked.push_back(other.Unit);
        return PlActRedCrossBase::OnAttack(mine, other);
    }

    bool OnPush(HitInfo& mine, HitInfo& other) override { return AcceptFencePush(mine, other, false); }
    bool OnPushRebound(HitInfo& mine, HitInfo& other) override { return AcceptFencePush(mine, other, true); }

    void Final() override
    {
        Attacked.clear();
        PlActRedCrossBase::Final();
    }

    RNO Rno = RNO::FIRST;
    Vec3 Dir;
    bool IsHit = false;
    bool CanHit = false;
    bool IsCenter = false;
    float Timer = 0;
    std::vector<Ref<UnitBase>> Attacked;

protected:
    /// The one hit on the target, at the first contact once the hitting steps have begun and the centre is reached.
    bool TryTarget(HitInfo& mine, HitInfo& other)
    {
        if (IsHit || !CanHit || !IsCenter)
            return false;
        IsHit = true;
        InstallPool(1);
        return PlActRedCrossBase::OnAttack(mine, other);
    }

    void GiveUp()
    {
        Stop();
        if (Rno != RNO::EXIT)
            AbortAction();
        Rno = RNO::EXIT;
    }
};

/// The warrior's second pass through the target, in the final phase that draws the trail lines.
class PlActRedCrossMove2Attack : public PlActRedCrossPassBase
{
public:
    void Init() override
    {
        PlActRedCrossPassBase::Init();
        skill->IsFinalPlayer = true;
        skill->IsStopped = false;
    }

    void Final() override
    {
        skill->IsFinalPlayer = false;
        PlActRedCrossPassBase::Final();
    }
};

/// The warrior's lone dash, when nobody can join it: through the target if it has one, else along the flick until
/// something stops it, hitting all that it meets.
class PlActRedCrossMissMove : public PlActRedCrossPassBase
{
public:
    void Init() override
    {
        PlActRedCrossPassBase::Init();
        skill->IsStopped = false;
    }

    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        return Unit->TargetUnit() && PlActRedCrossPassBase::OnAttackCheck(mine, other);
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        if (Unit->TargetUnit() && IsTarget(other))
            return TryTarget(mine, other);
        return PlActRedCrossBase::OnAttack(mine, other);
    }

    void Final() override
    {
        skill->IsFinalPlayer = false;
        PlActRedCrossPassBase::Final();
    }
};

/// The partner's dash through the target, with the warrior's skill lent to it; it ends whenever it stops.
class PlActRedCrossMoveSub : public PlActRedCrossPassBase
{
public:
    void Init() override
    {
        PlActRedCrossPassBase::Init();
        IsStopped = false;
        Rno = RNO::INIT;
        lent.Take(*Player(), SkillInfo::RED_CROSS);
    }

    void Move() override
    {
        using namespace red_cross_dash_acts;
        PlActRedCrossBase::Move();
        CountToCentre();
        switch (Rno)
        {
        case RNO::INIT:
            SetOff();
            Rno = RNO::LOOP;
            break;
        case RNO::LOOP:
            if (Speed() <= PartnerRestSpeed || IsWallAhead() || IsStopped)
            {
                Stop();
                EndAction();
                Rno = RNO::EXIT;
            }
            break;
        case RNO::EXIT:
            // Met the target: the hitting steps begin, and the dash slows under the same stop test.
            Rno = RNO::LOOP;
            CanHit = true;
            Unit->Friction = ActParam->ActionPhysicsParam.Friction.Value;
            break;
        default: break;
        }
    }

    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        if (!IsTarget(other))
            return false;
        Rno = RNO::EXIT;
        InstallPool(0);
        return PlActRedCrossBase::OnAttackCheck(mine, other);
    }

    void Final() override
    {
        PlActRedCrossPassBase::Final();
        lent.Give(*Player());
    }

    /// The member after this one in the party's order, when it could join a cross now; itself otherwise.
    /// Not called yet: a dash that picks its next target after each hit would call this.
    Ref<PlayerBase> SearchAfterCharacter()
    {
        constexpr size_t LastMember = 3;
        const Ref<PlayerBase> player = Player();
        const UnitList list = player->FriendUnits();
        size_t index = 0;
        for (size_t entry = 0; entry < list.size(); ++entry)
        {
            if (list[entry].As<PlayerBase>() == player)
                index = entry;
        }
        const size_t candidate = index == LastMember ? 0 : index + 1;
        const Ref<PlayerBase> member = candidate < list.size() ? list[candidate].As<PlayerBase>() : nullptr;
        const bool canJoin = member && member != player && !member->IsDead &&
                             (member->InstantFlag & CharacterBase::CANNOT_DAIGOUREI) == 0 && !member->IsStun() &&
                             !member->IsFreeze() && !member->IsSpiderweb() && !member->CannotAct();
        return canJoin ? member : player;
    }

    bool IsStopped = false;

protected:
    bool& StopFlag() override { return IsStopped; }

private:
    LentSkill lent;
};

/// The warrior's first pass: through the target, slowed while it strikes, and then on to the cross point.
class PlActRedCrossMove1Attack : public PlActRedCrossPassBase
{
public:
    void Init() override
    {
        PlActRedCrossPassBase::Init();
        skill->IsStopped = false;
        Timer = 0;
        Timer2 = 0;
        Dir2 = Vec3::Zero;
    }

    void Move() override
    {
        using namespace red_cross_dash_acts;
        PlActRedCrossBase::Move();
        const float speed = ActParam->ActionPhysicsParam.SpeedXZ.Value;
        switch (Rno)
        {
        case RNO::FIRST:
            Unit->Velocity = Dir * speed;
            Unit->Friction = ActParam->ActionPhysicsParam.Friction.Value;
            Rno = RNO::SECOND;
            break;
        case RNO::SECOND:
            if (Speed() <= WarriorRestSpeed)
                GiveUp();
            if (IsWallAhead() || StopFlag())
                GiveUp();
            break;
        case RNO::INIT:
            Unit->Velocity = Dir * (ActParam->float0 > 0 ? speed / ActParam->float0 : speed);
            Unit->Friction = 0;
            Rno = RNO::ATTACK;
            Timer2 = HitWindowFrames;
            CanHit = true;
            break;
        case RNO::ATTACK:
            Timer2 -= DeltaTime60;
            if (Timer2 <= 0)
                Rno = RNO::MOVE;
            break;
        case RNO::MOVE:
            if (IsHit)
                HeadForCrossPoint(speed);
            if (IsWallAhead())
            {
                Rno = RNO::LOOP;
                StopFlag() = true;
            }
            else if (StopFlag())
                Rno = RNO::LOOP;
            break;
        case RNO::LOOP:
            Timer -= DeltaTime60;
            if (Timer <= 0 || StopFlag())
            {
                Rno = RNO::EXIT;
                Stop();
            }
            break;
        case RNO::EXIT:
            Rno = RNO::FINAL;
            EndAction();
            break;
        case RNO::FINAL: break;
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        if (IsTarget(other))
        {
            if (IsHit || !CanHit)
                return false;
            IsHit = true;
            InstallPool(1);
            return PlActRedCrossBase::OnAttack(mine, other);
        }
        if (red_cross_dash_acts::IsNamed(mine, red_cross::TargetBlow) ||
            (std::ranges::find(Attacked, other.Unit) != Attacked.end()))
            return false;
        Attacked.push_back(other.Unit);
        return PlActRedCrossBase::OnAttack(mine, other);
    }

    Vec3 Dir2;
    float Timer2 = 0;

private:
    void HeadForCrossPoint(float speed)
    {
        const Vec3 toCrossPoint = skill->destpos - Unit->Position;
        Dir2 = toCrossPoint.Normalized();
        Unit->Velocity = Dir2 * speed;
        Timer = red_cross_dash_acts::FramesTo(toCrossPoint.Length(), Speed());
        Rno = RNO::LOOP;
    }
};

/// A dash that ends as soon as it reaches the target, which it leaves unharmed for the strike that follows.
class PlActRedCrossMove : public PlActRedCrossBase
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
        PlActRedCrossBase::Init();
        skill->IsStopped = false;
        Rno = RNO::INIT;
        Dir = DirToTarget();
    }

    void Move() override
    {
        PlActRedCrossBase::Move();
        switch (Rno)
        {
        case RNO::INIT:
            Unit->Velocity = Dir * ActParam->ActionPhysicsParam.SpeedXZ.Value;
            Unit->Friction = ActParam->ActionPhysicsParam.Friction.Value;
            Rno = RNO::LOOP;
            break;
        case RNO::LOOP:
            if (Speed() <= red_cross_dash_acts::WarriorRestSpeed || IsWallAhead(false) || StopFlag())
            {
                Stop();
                AbortAction();
                Rno = RNO::EXIT;
            }
            break;
        case RNO::EXIT: break;
        }
    }

    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        if (!IsTarget(other))
            return false;
        if (Rno != RNO::EXIT)
            EndAction();
        Rno = RNO::EXIT;
        return PlActRedCrossBase::OnAttackCheck(mine, other);
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        return !IsTarget(other) && PlActRedCrossBase::OnAttack(mine, other);
    }

    bool OnPush(HitInfo& mine, HitInfo& other) override { return AcceptFencePush(mine, other, false); }
    bool OnPushRebound(HitInfo& mine, HitInfo& other) override { return AcceptFencePush(mine, other, true); }

    void Final() override
    {
        skill->IsFinalPlayer = false;
        PlActRedCrossBase::Final();
    }

    RNO Rno = RNO::INIT;
    Vec3 Dir;
};

REFLECT(PlActRedCrossPassBase, PlActRedCrossBase, FIELDS(Dir, IsHit, CanHit, IsCenter, Timer));
REFLECT(PlActRedCrossMove2Attack, PlActRedCrossPassBase);
REFLECT(PlActRedCrossMissMove, PlActRedCrossPassBase);
REFLECT(PlActRedCrossMoveSub, PlActRedCrossPassBase, FIELDS(IsStopped));
REFLECT(PlActRedCrossMove1Attack, PlActRedCrossPassBase, FIELDS(Dir2, Timer2));
REFLECT(PlActRedCrossMove, PlActRedCrossBase, FIELDS(Dir));
