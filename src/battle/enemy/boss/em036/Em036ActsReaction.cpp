// What happens to the poison boss, and its wait between turns.
#include "battle/character/act/TurnActs.h"
#include "battle/enemy/act/turn/EmActDamageEnd.h"
#include "battle/enemy/boss/BossReactionActs.h"
#include "battle/enemy/boss/em036/Em036Act.h"

class Em036ActDefault : public BossFollowMotionAct<Em036>
{
};

/// Stands between turns, its head on its target; the first time, it brings out the keeper of its mushrooms or rocks.
class Em036ActFw : public BossWatchfulFootworkAct<Em036>
{
    void Init() override
    {
        BossWatchfulFootworkAct::Init();
        Em->SetIsInDown(Em->State() == Em036State::down_fw);
        Em->SetSituation(Em036Situation::IDLE, true);
        Em->AttackRangeSize = 0;
        Em->CreateGimmickCtrl();
    }
};

/// A flinch, with the dust of its stagger following it.
class Em036ActShrink : public BossStaggerShrinkAct<Em036>
{
};

class Em036ActShrinkDown : public BossAimedShrinkDownAct<Em036>
{
};

class Em036ActBlowHead : public BossAimedBlowHeadAct<Em036>
{
};

/// Gets up; a fire boss stands up in its barrier again.
class Em036ActGetUp : public BossAct<Em036, ActGetUp>
{
    void Final() override
    {
        BossAct::Final();
        if (Em->IsFire() && !Em->isBarrier)
            Em->SetFlameBarrier();
    }
};

class Em036ActFreeze : public ActFreeze
{
};

class Em036ActTrap : public BossTrapAct<Em036>
{
    void Init() override
    {
        BossTrapAct::Init();
        Em->AttackRangeSize = 0;
    }
};

class Em036ActBigchef : public BossBigchefAct<Em036>
{
};

class Em036ActDie : public BossMotionAct<Em036, BossActDie>
{
};

class Em036ActDieEnd : public BossAct<Em036, BossActDieEnd>
{
    void Advance() override
    {
        if (Step == 0)
        {
            Em->SetTailChainRate(0);
            NextStep();
        }
    }
};

class Em036ActDamageEnd : public EmActDamageEnd
{
};

class Em036ActChangeTurn : public ActChangeTurn
{
};

REFLECT(Em036ActDefault, CharacterActBase);
REFLECT(Em036ActFw, EmActBossFootwork);
REFLECT(Em036ActShrink, BossActShrink);
REFLECT(Em036ActShrinkDown, BossActShrink);
REFLECT(Em036ActBlowHead, BossActShrink);
REFLECT(Em036ActGetUp, ActGetUp);
REFLECT(Em036ActFreeze, ActFreeze);
REFLECT(Em036ActTrap, ActTrap);
REFLECT(Em036ActBigchef, ActBigchef);
REFLECT(Em036ActDie, BossActDie);
REFLECT(Em036ActDieEnd, BossActDieEnd);
REFLECT(Em036ActDamageEnd, EmActDamageEnd);
REFLECT(Em036ActChangeTurn, ActChangeTurn);
