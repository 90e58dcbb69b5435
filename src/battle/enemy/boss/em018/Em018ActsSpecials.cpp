// The gravity boss's two specials: the black hole that pulls the players in and strikes on its next turn, and
// Abaddon, the blast around it after a sign that lasts across the players' turns.
#include "battle/character/PlayerBase.h"
#include "battle/enemy/act/boss/BossActShrink.h"
#include "battle/enemy/boss/em018/Em018Act.h"
#include "battle/enemy/boss/em018/Em018AdjustParam.h"
#include "battle/framework/GameMain.h"
#include "battle/shell/enemy/em018/ShlEm018BlackHole.h"
#include "battle/shell/enemy/em018/ShlEm018GravitonSphere.h"

namespace em018_specials
{
constexpr float FrontTurnRate = 0.5f;
constexpr float AbaddonGravityRatio = 0.25f;
constexpr int AbaddonGravityTurns = 3;
constexpr float AbaddonAimFrame = 10;
constexpr float AbaddonTurnRate = 0.05f;
constexpr float CentreTurnFactor = 1.2f;

std::vector<Ref<PlayerBase>> LivingPlayers()
{
    std::vector<Ref<PlayerBase>> living;
    for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
    {
        if (player && !player->IsDead)
            living.push_back(player);
    }
    return living;
}
} // namespace em018_specials

/// The black hole's wind-up; with spheres and a barrier out, the spheres form a ring that its strike will set off.
class Em018ActSp01SignStart : public Em018Act
{
    void Init() override
    {
        Em018Act::Init();
        Em->AnotherBlackHoleTriggerFlg = false;
    }

    void Advance() override
    {
        if (Step == 0)
        {
            if (Em->GravitonSphereCtrl && Em->HasBarrier())
                Em->GravitonSphereCtrl->SetBlackHole();
            NextStep();
        }
        else if (Step == 1)
        {
            Em->TurnToFront(em018_specials::FrontTurnRate, 0);
            if (Em->IsMotionEnd() || Em->IsMotionLoopEnd())
            {
                if (Em->GravitonSphereCtrl)
                    Em->GravitonSphereCtrl->SetSphereTarget();
                Finish();
            }
        }
    }

    void Final() override
    {
        Em018Act::Final();
        if (Em)
            Em->CheckFinalBlackHole();
    }
};

/// Opens the black hole and pulls every player toward it; the sphere kind pulls only while its barrier stands.
class Em018ActSp01Vacuum : public Em018Act
{
    void Advance() override
    {
        if (Step == 0)
        {
            Em->CreateBlackHole();
            Em->InitVacuumPlayers();
            NextStep();
        }
        else if (Step == 1)
        {
            Em->TurnToFront(em018_specials::FrontTurnRate, 0);
            if ((Em->IsAnother && !Em->HasBarrier()) || !Em->MoveVacuumPlayers(em018_specials::LivingPlayers()))
                NextStep();
        }
        else if (Step == 2 && (Em->IsMotionLoopEnd() || Em->IsMotionEnd()))
        {
            Finish();
        }
    }

    void Final() override
    {
        Em018Act::Final();
        if (Em)
            Em->CheckFinalBlackHole();
    }
};

/// Holds the black hole open over the players' turns, until the boss's own turn comes back.
class Em018ActSp01SignLoop : public BossSignLoop<Em018>
{
    void Init() override
    {
        BossSignLoop::Init();
        Em->SetIsInDown(false);
        Em->SetSituation(Em018Situation::SKILL1, true);
    }

    void OnFirstStep() override { Em->CreateBlackHole(); }

    void Final() override
    {
        BossSignLoop::Final();
        if (Em)
            Em->CheckFinalBlackHole();
    }
};

/// The black hole strikes, and the spheres that show their sign with it.
class Em018ActSp01Atk : public Em018Act
{
    void Init() override
    {
        Em018Act::Init();
        Em->AnotherBlackHoleInterval = 0;
    }

    void Advance() override
    {
        if (Step == 0)
        {
            Em->AttackBlackHole();
            if (Em->GravitonSphereCtrl)
                Em->GravitonSphereCtrl->ToAttackSphere();
            NextStep();
        }
        else if (Step == 1 && Em->IsMotionEnd())
        {
            Em->DeleteBlackHole();
            ContinuousMotionPlaySet();
            Finish();
        }
    }

    void Final() override
    {
        Em018Act::Final();
        if (!Em)
            return;
        Em->CheckFinalBlackHole();
        // The strike spends the barrier; the boss is left one blow short of falling.
        if (Em->HasBarrier())
        {
            Em->FinishChoJyuBarrier();
            Em->ForceAddKnockDownGauge(Em->KnockDownGaugeMax - Em->KnockDownGauge - 1);
        }
    }
};

/// A flinch during the black hole's sign, in which it may be smashed.
class Em018ActSp01Shrink : public BossAct<Em018, BossActShrink>
{
    void Advance() override
    {
        Em->InstantFlag |= CharacterBase::CAN_BE_SMASHED;
        if (Step == 0)
            NextStep();
        else if (Step == 1 && Em->IsMotionEnd())
            Finish();
    }

    void Final() override
    {
        BossAct::Final();
        if (Em)
            Em->CheckFinalBlackHole();
    }
};

/// The black hole broken off: the boss loses a step of its next turn.
class Em018ActSp01Break : public Em018Act
{
    void Advance() override
    {
        if (Step == 0)
        {
            Em->ExtendOrder();
            NextStep();
        }
        else if (Step == 1 && Em->IsMotionEnd())
        {
            Finish();
        }
    }
};

/// Abaddon's wind-up: the range marker, and for some kinds gravity on the players close by.
class Em018ActSp02SignStart : public Em018Act
{
    void Advance() override
    {
        if (Step == 0)
        {
            NextStep();
        }
        else if (Step == 1)
        {
            Em->TurnToFront(em018_specials::FrontTurnRate, 0);
            if (!Em->IsMotionEnd() && !Em->IsMotionLoopEnd())
                return;
            Em->SetVfxTargetSp2();
            if (Em->AbaddonGravityFlg)
            {
                for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
                {
                    if (player && engine::Distance(player->Position, Em->Position) < Em->SKILL_SP2_RANGE)
                        player->SetGravityControl(Em, em018_specials::AbaddonGravityRatio,
                                                  em018_specials::AbaddonGravityTurns);
                }
            }
            Finish();
        }
    }
};

/// Abaddon's sign held over the players' turns.
class Em018ActSp02SignLoop : public BossSignLoop<Em018>
{
    void Init() override
    {
        BossSignLoop::Init();
        Em->SetIsInDown(false);
        Em->SetSituation(Em018Situation::SKILL2, true);
    }

    void OnFirstStep() override { Em->SetVfxTargetSp2(); }
};

/// Walks back to the middle of the arena before the blast; gives up after a while.
class Em018ActSp02Move : public Em018Act
{
public:
    float movetime = 0;    ///< Seconds.
    float MoveTimeOut = 3; ///< Seconds.

private:
    void Advance() override
    {
        if (Step == 0)
        {
            movetime = 0;
            Em->SetTargetUnit(nullptr);
            Em->TargetPos = Vec3::Zero;
            NextStep();
        }
        else if (Step == 1 && Em->adjparam)
        {
            movetime += DeltaTimeSec;
            TurnToTarget(Em->TargetPos, Em->adjparam->RotRate * em018_specials::CentreTurnFactor);
            if (Em->MoveToTarget(Em->TargetPos, Em->adjparam->MoveSpd) || movetime > MoveTimeOut)
                Finish();
        }
    }
};

/// The blast: the markers go, the Abaddon shell goes off, and the boss turns after its target.
class Em018ActSp02Atk : public Em018Act
{
    void Advance() override
    {
        if (Step == 0)
        {
            Em->ClearVfxTarget();
            Em->CreateAbaddon();
            NextStep();
        }
        else if (Step == 1)
        {
            NextStepIf(Em->MotionFrame() > em018_specials::AbaddonAimFrame);
        }
        else if (Step == 2)
        {
            if (const Ref<UnitBase> target = Em->TargetUnit())
                TurnToTarget(target, em018_specials::AbaddonTurnRate);
            if (FollowMotionEnd())
                EndAction();
        }
    }
};

/// A flinch during Abaddon's sign, in which it may be smashed.
class Em018ActSp02Shrink : public BossAct<Em018, BossActShrink>
{
    void Advance() override
    {
        Em->InstantFlag |= CharacterBase::CAN_BE_SMASHED;
        if (Step == 0)
            NextStep();
        else if (Step == 1 && Em->IsMotionEnd())
            Finish();
    }
};

REFLECT(Em018ActSp01SignStart, CharacterActBase);
REFLECT(Em018ActSp01Vacuum, CharacterActBase);
REFLECT(Em018ActSp01SignLoop, CharacterActBase);
REFLECT(Em018ActSp01Atk, CharacterActBase);
REFLECT(Em018ActSp01Shrink, BossActShrink);
REFLECT(Em018ActSp01Break, CharacterActBase);
REFLECT(Em018ActSp02SignStart, CharacterActBase);
REFLECT(Em018ActSp02SignLoop, CharacterActBase);
REFLECT(Em018ActSp02Move, CharacterActBase);
REFLECT(Em018ActSp02Atk, CharacterActBase);
REFLECT(Em018ActSp02Shrink, BossActShrink);
