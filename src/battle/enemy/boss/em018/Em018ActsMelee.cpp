// The gravity boss's melee chain: the dash at its target, the punch and the graviton punch, the side-step of its
// counter, and the straight charge through the players.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/em018/Em018Act.h"
#include "battle/enemy/boss/em018/Em018AdjustParam.h"
#include "core/math/MathExt.h"

namespace em018_melee
{
constexpr float PunchTurnRate = 0.1f;
constexpr float GravitonRatio = 0.3f;
constexpr int GravitonTurns = 3;
constexpr float ChargeLastFrame = 25;

/// After a punch: the next player not yet struck while punches are left, else the combo's black hole, else the end.
void AfterPunch(Em018Act& act, Em018& boss)
{
    --boss.AttackCount;
    if (boss.AttackCount > 0)
    {
        const Ref<PlayerBase> next = boss.getNotHitNearestPlayer();
        boss.SetTargetUnit(next);
        if (next)
        {
            boss.SetIsInDown(false);
            boss.SetSituation(Em018Situation::MOVE, true);
        }
        else
        {
            act.EndAction();
        }
    }
    else if (boss.ToBlackHoleAttackCombo)
    {
        boss.SetSituation(Em018Situation::SKILL1, true);
    }
    else
    {
        act.EndAction();
    }
}
} // namespace em018_melee

/// The start of a dash: a fresh timer and nobody struck yet.
class Em018ActDashStart : public Em018Act
{
    void Advance() override
    {
        if (Step != 0)
            return;
        Em->ActTimer = 0;
        Em->ClearHitList();
        Finish();
    }
};

/// Runs at the target until near enough to punch or pressed against it; gives up at the time limit.
class Em018ActDashLoop : public Em018Act
{
public:
    bool isPush = false;

private:
    void Init() override
    {
        Em018Act::Init();
        isPush = false;
    }

    void Advance() override
    {
        const Ref<UnitBase> target = Em->TargetUnit();
        if (Step == 0)
        {
            NextStep();
            return;
        }
        if (Step != 1 || !Em->adjparam)
            return;
        const Em018AdjustParam& tuning = *Em->adjparam;
        Em->ActTimer += DeltaTimeSec;
        const float distance = target ? engine::Distance(Em->Position, target->Position) : 0;
        if (!target || distance <= tuning.PunchDist || isPush)
        {
            NextStep();
            Em->SetIsInDown(false);
            Em->SetSituation(Em->IsVeryHard() ? Em018Situation::ATTACK_GRAVITON : Em018Situation::ATTACK, true);
        }
        else if (Em->ActTimer > tuning.MoveTimeOut)
        {
            Finish();
        }
        else
        {
            TurnToTarget(target, tuning.RotRate);
            Em->MoveToTarget(target, tuning.MoveSpd);
        }
    }

    bool OnPush(HitInfo& mine, HitInfo& other) override
    {
        if (other.Unit && other.Unit == Em->TargetUnit())
            isPush = true;
        return Em018Act::OnPush(mine, other);
    }
};

/// The punch at where its target stood; the wall-blow kind hurls the player against the wall.
class Em018ActAtk : public Em018Act
{
public:
    Vec3 targetPos;

protected:
    void Init() override
    {
        Em018Act::Init();
        Em->mistakeBlackHole = false;
        if (const Ref<UnitBase> target = Em->TargetUnit())
            targetPos = target->Position;
        else
            targetPos = Em->Position + MathExt::GetAxisZ(Em->Rotation);
    }

    virtual void Turn() { TurnToTarget(targetPos, em018_melee::PunchTurnRate); }

    void Advance() override
    {
        if (Step == 0)
        {
            NextStep();
        }
        else if (Step == 1)
        {
            Turn();
            if (FollowMotionEnd())
                em018_melee::AfterPunch(*this, *Em);
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = Em018Act::OnAttack(mine, other);
        const Shared<AttackParam> attack = mine.AttackParam();
        if (Em->ToWallBlownPunch && attack && !attack->AttackParamPool.empty())
            mine.SetAttackParam(attack->AttackParamPool.front());
        return result;
    }
};

/// The very hard boss's punch, which follows its target and leaves it heavy with gravity.
class Em018ActAtkGraviton : public Em018ActAtk
{
    void Init() override
    {
        Em018Act::Init();
        Em->SetTargetUnit(Em->getNotHitNearestPlayer());
    }

    void Turn() override
    {
        if (const Ref<UnitBase> target = Em->TargetUnit())
            TurnToTarget(target, em018_melee::PunchTurnRate);
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = Em018Act::OnAttack(mine, other);
        if (const Ref<CharacterBase> struck = other.Unit.As<CharacterBase>())
            struck->SetGravityControl(Em, em018_melee::GravitonRatio, em018_melee::GravitonTurns);
        return result;
    }
};

/// The side-step of the counter, untouchable while it lasts.
class Em018ActAtkCounter : public Em018Act
{
public:
    float timer = 0; ///< 1/60-s frames.

private:
    void Init() override
    {
        Em018Act::Init();
        Em->Velocity = Em->AvoidDir * ActParam->ActionPhysicsParam.SpeedXZ.Value;
        Em->Friction = ActParam->ActionPhysicsParam.Friction.Value;
        if (const Ref<UnitBase> target = Em->TargetUnit())
            target->Velocity = {};
        timer = 0;
    }

    void Advance() override
    {
        if (Step == 0)
        {
            timer += DeltaTime60;
            if (const Ref<UnitBase> target = Em->TargetUnit())
                TurnToTarget(target, em018_melee::PunchTurnRate);
            if (timer > ActParam->float0)
            {
                Em->Velocity = {};
                NextStep();
            }
        }
        else if (Step == 1 && FollowMotionEnd())
        {
            EndAction();
        }
    }

    bool OnPreHitDamage(HitInfo& /*mine*/, HitInfo& other) override
    {
        other.HitResult &= HitInfo::FAIL;
        return false;
    }
};

/// A straight charge at where its target stood, through whoever is in the way, each struck once.
class Em018ActAtkSpread : public Em018Act
{
public:
    enum class RNO
    {
        MOVE,
        END,
    };

    RNO rno = RNO::MOVE;
    Vec3 movepos;
    bool IsAttack = false;

private:
    void Init() override
    {
        Em018Act::Init();
        rno = RNO::MOVE;
        IsAttack = false;
        Em->mistakeBlackHole = false;
        if (ActParam->Motion0.CollisionSequence)
            Em->CollisionManager->SetCollisionSequence(ActParam->Motion0.CollisionSequence, 0);
        const Ref<UnitBase> target = Em->TargetUnit();
        movepos = target ? target->Position : Em->Position;
    }

    void Advance() override
    {
        if (rno != RNO::MOVE)
            return;
        const float step = getActSpeedXZ() * DeltaTimeSec;
        if (step > engine::Distance(Em->Position, movepos) || IsAttack ||
            Em->MotionFrame() >= em018_melee::ChargeLastFrame)
        {
            EndAction();
            rno = RNO::END;
        }
        Vec3 flat = movepos - Em->Position;
        flat.y = 0;
        Em->Rotation = flat.Length() > 0 ? MathExt::LookAtYZ(Quat::Identity, Vec3::Up, flat) : Quat::Identity;
        Em->Position += MathExt::GetAxisZ(Em->Rotation) * step;
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = Em018Act::OnAttack(mine, other);
        if (result && other.Unit)
        {
            if (other.Unit == Em->TargetUnit())
                IsAttack = true;
            Em->CollisionManager->IgnoreList.push_back(other.Unit);
        }
        return result;
    }
};

/// The end of the charge, which lets the players it passed through be struck again.
class Em018ActAtkSpreadEnd : public BossMotionAct<Em018>
{
    void OnMotionOver() override { ContinuousMotionPlaySet(); }

    void Final() override
    {
        BossMotionAct::Final();
        if (Em && Em->CollisionManager)
            Em->CollisionManager->IgnoreList.clear();
    }
};

REFLECT(Em018ActDashStart, CharacterActBase);
REFLECT(Em018ActDashLoop, CharacterActBase);
REFLECT(Em018ActAtk, CharacterActBase);
REFLECT(Em018ActAtkGraviton, CharacterActBase);
REFLECT(Em018ActAtkCounter, CharacterActBase);
REFLECT(Em018ActAtkSpread, CharacterActBase);
REFLECT(Em018ActAtkSpreadEnd, CharacterActBase);
