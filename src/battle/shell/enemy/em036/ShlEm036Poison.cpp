// The poison boss's balls, breath and mist, and their acts.
#include "battle/character/HitInfo.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/em036/Em036.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/shell/enemy/em036/ShlEm036Poisonball.h"
#include "battle/shell/enemy/em036/ShlEm036Poisonmist.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"

REFLECT(ShlEm036Poisonball, ShlBase, FIELDS(SettingPos, IsDirect, ToDown));
REFLECT(ShlEm036Poisonmist, ShlBase);

namespace shl_em036_poison
{
/// The harder entries of a poison attack's pool go with the boss's poison level.
void UseLevelAttack(HitInfo& mine, Em036::POISON_LEVEL level)
{
    const Shared<AttackParam> attack = mine.AttackParam();
    if (!attack)
        return;
    // LEVEL_3 takes entry 1 and LEVEL_2 entry 0. Other levels get 99, which the size check turns
    // away in any pool of fewer than 100 entries, so the attack keeps the parameter it came with.
    // A pool with one entry likewise leaves LEVEL_3 unchanged.
    const size_t entry = level == Em036::POISON_LEVEL::LEVEL_3 ? 1 : level == Em036::POISON_LEVEL::LEVEL_2 ? 0 : 99;
    if (entry < attack->AttackParamPool.size())
        mine.SetAttackParam(attack->AttackParamPool[entry]);
}
} // namespace shl_em036_poison

void ShlEm036Poisonball::Init()
{
    ShlBase::Init();
    ToDown = false;
}

void ShlEm036Poisonmist::Init()
{
    ShlBase::Init();
    Em = ParentUnit.As<Em036>();
    // Nobody has struck the boss yet.
    if (CollisionManager)
    {
        CollisionManager->ExclusiveList.clear();
        CollisionManager->Active = false;
    }
}

bool ShlEm036Poisonmist::OnAttack(HitInfo& mine, HitInfo& other)
{
    // The base decides first whether the hit counts; the attack is exchanged only for a hit that
    // does, and only while the boss is known.
    const bool result = ShlBase::OnAttack(mine, other);
    if (result && Em)
        shl_em036_poison::UseLevelAttack(mine, Em->PoisonLevel);
    return result;
}

/// Arcs the ball from the mouth to its landing point in 1 / float0 seconds.
class ShlActEm036PoisonballMove : public ShlActBase
{
public:
    enum class RNO
    {
        MOVE,
        END,
        SCRHIT,
    };

    static float culcBezie(float start, float control, float end, float t)
    {
        // A quadratic Bezier curve with its terms gathered by powers of t. It gives start at t =
        // 0, end at t = 1, and a quarter of start, half of control and a quarter of end at t =
        // 0.5.
        return start + 2 * t * (control - start) + t * t * (end - 2 * control + start);
    }

private:
    void Init() override
    {
        ShlActBase::Init();
        Rno = RNO::MOVE;
        shl = Shl().As<ShlEm036Poisonball>();
        t = 0;
        if (!shl)
            return;
        spos = shl->Position;
        epos = shl->SettingPos;
        // The control point lies midway on x and z, which cancels the squared term there and keeps
        // the ground speed even. Only the height curves: from 2 down to 0 the control height is 4,
        // and halfway the ball is at 0.5 + 2 + 0 = 2.5.
        mpos = {(spos.x + epos.x) / 2, spos.y * 2, (spos.z + epos.z) / 2};
    }

    void Move() override
    {
        ShlActBase::Move();
        if (!shl)
            return;
        switch (Rno)
        {
        case RNO::MOVE:
            // float0 is the share of the flight covered per second: 2 lands the ball in half a
            // second, and 0 would leave it hanging at the mouth.
            t += DeltaTimeSec * ActParam->float0;
            if (t >= 1)
            {
                // Held at 1 so that the position worked out below is exactly the landing point,
                // however long the last frame was.
                t = 1;
                if (BgCollision::Instance()->isOutsidePoint(shl->SettingPos, 0))
                {
                    AbortAction();
                    // A ball that lands outside the arena leaves no puddle. SCRHIT does nothing,
                    // so later Moves cannot abort again or reach the END step.
                    Rno = RNO::SCRHIT;
                }
                else
                {
                    Rno = RNO::END;
                }
            }
            shl->Position = {culcBezie(spos.x, mpos.x, epos.x, t), culcBezie(spos.y, mpos.y, epos.y, t),
                             culcBezie(spos.z, mpos.z, epos.z, t)};
            break;
        case RNO::END:
            // A direct ball leaves through the state machine's parameter instead of ending the act
            // itself.
            if (shl->IsDirect)
                Fsm->SetParameter("ToDirectAttack", true);
            else
                EndAction();
            break;
        case RNO::SCRHIT: break;
        }
    }

    RNO Rno = RNO::MOVE;
    Ref<ShlEm036Poisonball> shl;
    float t = 0;
    Vec3 spos{};
    Vec3 mpos{};
    Vec3 epos{};
};

/// The puddle: it lies for int0 of the boss's turns, or until it is splashed in a later turn.
class ShlActEm036PoisonballWait : public ShlActBase
{
public:
    enum class RNO
    {
        WAIT,
        END,
        ABORT,
    };

private:
    void Init() override
    {
        ShlActBase::Init();
        Rno = RNO::WAIT;
        shlPoisonball = Shl().As<ShlEm036Poisonball>();
        owner = Shl()->ParentUnit.As<Em036>();
        isTurnLeave = false;
        // Counted down as each of the boss's turns begins: with 2, the first leaves 1 and the
        // second removes the puddle. Both 0 and 1 remove it at the first.
        RemainingTurn = ActParam->int0;
        if (const Ref<StageCtrl> stage = StageCtrl::Instance())
            stage->OnTurnLeave.Add(this, &ShlActEm036PoisonballWait::StageTurnLeave);
        if (owner)
            owner->OnMyTurnEnter.Add(this, &ShlActEm036PoisonballWait::ParentOnTurnEnter);
    }

    void Move() override
    {
        ShlActBase::Move();
        // A splash counts only once a turn has been left since the puddle formed, so water in the
        // turn of landing does not remove it.
        if (Rno == RNO::WAIT && shlPoisonball && shlPoisonball->ToDown && isTurnLeave)
            Rno = RNO::ABORT;
        // The turn handlers only change Rno; the abort itself is made here, in the act's own Move.
        if (Rno == RNO::ABORT)
            AbortAction();
    }

    void Final() override
    {
        ShlActBase::Final();
        // Final takes back both handlers added in Init, whichever way the puddle ended, so that no
        // turn event is left pointing at a finished act.
        if (const Ref<StageCtrl> stage = StageCtrl::Instance())
            stage->OnTurnLeave.Remove(this, &ShlActEm036PoisonballWait::StageTurnLeave);
        if (owner)
            owner->OnMyTurnEnter.Remove(this, &ShlActEm036PoisonballWait::ParentOnTurnEnter);
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnAttack(mine, other);
        if (result && owner)
            shl_em036_poison::UseLevelAttack(mine, owner->PoisonLevel);
        return result;
    }

    void StageTurnLeave()
    {
        // Forgets a splash from the turn now ending. Without this, water thrown in the landing
        // turn would remove the puddle as soon as isTurnLeave is set.
        if (shlPoisonball)
            shlPoisonball->ToDown = false;
        isTurnLeave = true;
    }

    void ParentOnTurnEnter()
    {
        if (--RemainingTurn <= 0)
            Rno = RNO::ABORT;
    }

    RNO Rno = RNO::WAIT;
    Ref<ShlEm036Poisonball> shlPoisonball;
    Ref<Em036> owner;
    bool isTurnLeave = false;
    int RemainingTurn = 0;
};

/// The breath needs nothing beyond its state's record.
class ShlActEm036PoisonbreathMove : public ShlActBase
{
};

/// The mist keeps to the boss.
class ShlActEm036PoisonmistMove : public ShlActBase
{
    void Move() override
    {
        ShlActBase::Move();
        const Ref<ShlBase> mist = Shl();
        // Copied each frame; if the boss is gone, the mist stays at its last place.
        if (const Ref<UnitBase> parent = mist->ParentUnit)
        {
            mist->Position = parent->Position;
            mist->Rotation = parent->Rotation;
        }
    }
};

REFLECT(ShlActEm036PoisonballMove, ShlActBase);
REFLECT(ShlActEm036PoisonballWait, ShlActBase);
REFLECT(ShlActEm036PoisonbreathMove, ShlActBase);
REFLECT(ShlActEm036PoisonmistMove, ShlActBase);
