// Red Cross's waits and strikes. Each plays three motion slots in turn: the first to its end, the second until a
// timer or a loop of it runs out, and the third to its end, which ends the act.

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/player/skill/LentSkill.h"
#include "battle/player/skill/warrior/RedCross.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlClip.h"
#include "engine/scene/Node.h"

namespace red_cross_strike_acts
{
constexpr float RestSpeed = 0.001f;
/// The warrior waits this much longer than the partner, which first has to be called.
constexpr float CallFrames = 40;
constexpr float StrikeFrames = 20;
constexpr float Never = 10000;

Vec3 RootOf(const UnitBase& unit)
{
    const Ref<engine::Node> root = unit.FindTransform("Root");
    return root ? root->Position() : unit.Position;
}
} // namespace red_cross_strike_acts

/// A character that faces the target and waits in its second motion for a while.
class PlActRedCrossWaitBase : public PlActRedCrossBase
{
public:
    enum class RNO
    {
        INIT,
        LOOP,
        WAIT,
        END,
        FINAL,
    };

    void Init() override
    {
        PlActRedCrossBase::Init();
        FaceTarget();
        Rno = RNO::INIT;
        Timer = 0;
    }

    void Move() override
    {
        PlActRedCrossBase::Move();
        switch (Rno)
        {
        case RNO::INIT: Rno = RNO::LOOP; break;
        case RNO::LOOP:
            if (Character()->IsMotionEnd())
            {
                StartSlot(ActParam->Motion1);
                Timer = WaitFrames();
                Rno = RNO::WAIT;
            }
            break;
        case RNO::WAIT:
            Timer -= DeltaTime60;
            if (Timer <= 0)
            {
                StartSlot(ActParam->Motion2);
                Rno = RNO::END;
            }
            break;
        case RNO::END:
            if (Character()->IsMotionEnd())
            {
                Rno = RNO::FINAL;
                EndAction();
            }
            break;
        case RNO::FINAL: break;
        }
    }

    // A wall touched while waiting stops nothing: the warrior's stop flag tells only of its dashes and strikes, and
    // the partner, which holds no slot of the skill, has no flag to raise.
    bool OnScrPush(const BgHitInfo& wall) override { return CharacterActBase::OnScrPush(wall); }
    bool OnPostScrPush(const BgHitInfo& wall) override { return CharacterActBase::OnPostScrPush(wall); }

    RNO Rno = RNO::INIT;
    float Timer = 0;

protected:
    virtual float WaitFrames() { return ActParam->float3; }
};

/// The warrior at the cross point: it calls the partner through its spawned shell, and waits longer when the first
/// pass stopped short, by the time the partner needs for the difference at `float2` a frame.
class PlActRedCrossLoop : public PlActRedCrossWaitBase
{
public:
    void Init() override
    {
        PlActRedCrossWaitBase::Init();
        skill->IsFinalPlayer = true;
        difftime = 0;
        const Ref<UnitBase> target = Unit->TargetUnit();
        if (skill->IsStopped && target && skill->partner && ActParam->float2 > 0)
            difftime =
                (Distance(skill->partner->Position, target->Position) - Distance(Unit->Position, target->Position)) /
                ActParam->float2;
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        PlActRedCrossWaitBase::OnCreateShl(clips);
        const auto first = std::ranges::find_if(clips, [](const auto& clip) { return clip && clip->ShlBase; });
        const Ref<PlayerBase> partner = skill->partner;
        if (first == clips.end() || !partner)
            return;
        const Ref<ShlBase> shell = (*first)->ShlBase;
        skill->KeepPlayer = red_cross_strike_acts::RootOf(*Unit);
        skill->KeepPartner = red_cross_strike_acts::RootOf(*partner);
        partner->PlayerFlag |= PlayerBase::NO_SMASH;
        if (partner == Player())
        {
            shell->KillRequest();
            return;
        }
        shell->Level = skill->SkillLevel;
        shell->Position = partner->Position;
        shell->CollisionManager->ExclusiveList.push_back(partner);
        shell->SetTargetUnit(partner);
        shell->TargetPos = partner->Position;
    }

    float difftime = 0;

protected:
    float WaitFrames() override { return ActParam->float3 + red_cross_strike_acts::CallFrames + difftime; }
};

/// The partner faces the target and waits for the warrior, with the warrior's skill lent to it.
class PlActRedCrossLoopSub : public PlActRedCrossWaitBase
{
public:
    void Init() override
    {
        PlActRedCrossWaitBase::Init();
        lent.Take(*Player(), SkillInfo::RED_CROSS);
    }

    void Final() override
    {
        PlActRedCrossWaitBase::Final();
        lent.Give(*Player());
    }

private:
    LentSkill lent;
};

/// The closing strikes after the crossing dashes: the second motion loops until the character comes to rest.
class PlActRedCrossCloseBase : public PlActRedCrossBase
{
public:
    enum class RNO
    {
        INIT,
        ATTACK,
        MOVE,
        LOOP,
        EXIT,
        FINAL,
    };

    void Init() override
    {
        PlActRedCrossBase::Init();
        Rno = RNO::INIT;
    }

    void Move() override
    {
        PlActRedCrossBase::Move();
        switch (Rno)
        {
        case RNO::INIT:
            Rno = RNO::ATTACK;
            Brake();
            break;
        case RNO::ATTACK:
            if (Character()->IsMotionEnd())
            {
                StartSlot(ActParam->Motion1);
                OnStrikeEnd();
                Rno = RNO::MOVE;
            }
            break;
        case RNO::MOVE:
            Rno = RNO::LOOP;
            if (Speed() <= red_cross_strike_acts::RestSpeed || StopFlag())
                Stop();
            if (IsWallAhead(false))
            {
                Stop();
                AbortAction();
            }
            break;
        case RNO::LOOP:
            if (Character()->IsMotionLoopEnd())
            {
                Stop();
                StartSlot(ActParam->Motion2);
                Rno = RNO::EXIT;
            }
            break;
        case RNO::EXIT:
            if (Character()->IsMotionEnd())
            {
                Rno = RNO::FINAL;
                EndAction();
            }
            break;
        case RNO::FINAL: break;
        }
    }

    RNO Rno = RNO::INIT;

protected:
    virtual void Brake() {}
    virtual void OnStrikeEnd() {}
};

/// The warrior's closing strike; its end lets the partner be smashed again.
class PlActRedCrossAttackFinal : public PlActRedCrossCloseBase
{
public:
    void Init() override
    {
        PlActRedCrossCloseBase::Init();
        skill->IsFinalPlayer = true;
        skill->IsStopped = false;
    }

    void Final() override
    {
        if (skill->partner)
            skill->partner->PlayerFlag &= ~PlayerBase::NO_SMASH;
        skill->IsFinalPlayer = false;
        PlActRedCrossCloseBase::Final();
    }

protected:
    void Brake() override { Unit->Friction = ActParam->ActionPhysicsParam.Friction.Value; }
    void OnStrikeEnd() override { skill->IsFinalPlayer = false; }
};

/// The partner's closing strike, still with the warrior's skill; its end lets it be smashed again.
class PlActRedCrossAttackSub : public PlActRedCrossCloseBase
{
public:
    void Init() override
    {
        PlActRedCrossCloseBase::Init();
        IsStopped = false;
        lent.Take(*Player(), SkillInfo::RED_CROSS);
    }

    void Final() override
    {
        PlActRedCrossCloseBase::Final();
        lent.Give(*Player());
        Player()->PlayerFlag &= ~PlayerBase::NO_SMASH;
    }

    bool IsStopped = false;

protected:
    bool& StopFlag() override { return IsStopped; }

private:
    LentSkill lent;
};

/// A strike that lands on the target once; the third motion starts 20 frames into the second.
class PlActRedCrossAttack1 : public PlActRedCrossBase
{
public:
    enum class RNO
    {
        INIT,
        ATTACK,
        MOVE,
        LOOP,
        EXIT,
        FINAL,
    };

    void Init() override
    {
        PlActRedCrossBase::Init();
        IsHit = false;
        Rno = RNO::INIT;
        Timer = red_cross_strike_acts::Never;
    }

    void Move() override
    {
        PlActRedCrossBase::Move();
        switch (Rno)
        {
        case RNO::INIT:
            Brake();
            Rno = RNO::ATTACK;
            break;
        case RNO::ATTACK:
            if (Character()->IsMotionEnd())
            {
                StartSlot(ActParam->Motion1);
                Timer = red_cross_strike_acts::StrikeFrames;
                Rno = RNO::MOVE;
            }
            break;
        case RNO::MOVE: Rno = RNO::LOOP; break;
        case RNO::LOOP:
            Timer -= DeltaTime60;
            if (Timer <= 0 && IsSettled())
            {
                Stop();
                StartSlot(ActParam->Motion2);
                Rno = RNO::EXIT;
            }
            break;
        case RNO::EXIT:
            if (Character()->IsMotionEnd())
            {
                Rno = RNO::FINAL;
                EndAction();
            }
            break;
        case RNO::FINAL: break;
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        if (!IsTarget(other))
            return PlActRedCrossBase::OnAttack(mine, other);
        if (IsHit)
            return false;
        IsHit = true;
        return PlActRedCrossBase::OnAttack(mine, other);
    }

    bool OnPush(HitInfo& mine, HitInfo& other) override { return AcceptFencePush(mine, other, false); }
    bool OnPushRebound(HitInfo& mine, HitInfo& other) override { return AcceptFencePush(mine, other, true); }

    RNO Rno = RNO::INIT;
    float Timer = 0;
    bool IsHit = false;

protected:
    virtual void Brake() {}
    /// This strike does not wait for the character to come to rest.
    virtual bool IsSettled() { return true; }
};

/// The lone closing strike: the third motion waits for the warrior to come to rest as well.
class PlActRedCrossMissAttack : public PlActRedCrossAttack1
{
public:
    void Init() override
    {
        PlActRedCrossAttack1::Init();
        skill->IsStopped = false;
    }

    bool OnPush(HitInfo& mine, HitInfo& other) override { return PlActRedCrossBase::OnPush(mine, other); }
    bool OnPushRebound(HitInfo& mine, HitInfo& other) override { return PlActRedCrossBase::OnPushRebound(mine, other); }

protected:
    void Brake() override { Unit->Friction = ActParam->ActionPhysicsParam.Friction.Value; }
    bool IsSettled() override { return StopFlag() || Speed() <= red_cross_strike_acts::RestSpeed; }
};

REFLECT(PlActRedCrossWaitBase, PlActRedCrossBase, FIELDS(Timer));
REFLECT(PlActRedCrossLoop, PlActRedCrossWaitBase, FIELDS(difftime));
REFLECT(PlActRedCrossLoopSub, PlActRedCrossWaitBase);
REFLECT(PlActRedCrossCloseBase, PlActRedCrossBase);
REFLECT(PlActRedCrossAttackFinal, PlActRedCrossCloseBase);
REFLECT(PlActRedCrossAttackSub, PlActRedCrossCloseBase, FIELDS(IsStopped));
REFLECT(PlActRedCrossAttack1, PlActRedCrossBase, FIELDS(Timer, IsHit));
REFLECT(PlActRedCrossMissAttack, PlActRedCrossAttack1);
