#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/act/attack/EmActNormalAttack.h"
#include "battle/enemy/framework/OrdinaryEnemy.h"
#include "core/fsm/Fsm.h"

/// The crab, which strikes more often in a row the more it is hurt.
class Em033 : public OrdinaryEnemy
{
};

/// Raises "ToAttack" at a frame of its motion if the HP ratio is no higher than the trigger's.
class Em033ActChain : public EmActNormalAttack
{
protected:
    Em033ActChain(float frame, float hpRatio) : TriggerMotionFrame(frame), TriggerHpRatio(hpRatio) {}

private:
    void Init() override
    {
        EmActNormalAttack::Init();
        HasTriggered = false;
    }

    void Move() override
    {
        EmActNormalAttack::Move();
        if (Character()->MotionFrame() >= TriggerMotionFrame && !std::exchange(HasTriggered, true) &&
            Unit->DamageCtrl->HPRatio() <= TriggerHpRatio)
            Fsm->SetParameter("ToAttack", true);
    }

    float TriggerMotionFrame;
    float TriggerHpRatio;
    bool HasTriggered = false;
};

class Em033ActAttack1 : public Em033ActChain
{
public:
    Em033ActAttack1() : Em033ActChain(44, 0.7f) {}
};

class Em033ActAttack2 : public Em033ActChain
{
public:
    Em033ActAttack2() : Em033ActChain(37, 0.5f) {}
};

class Em033ActAttack3 : public EmActNormalAttack
{
};

REFLECT(Em033, OrdinaryEnemy);
REFLECT(Em033ActAttack1, EmActNormalAttack);
REFLECT(Em033ActAttack2, EmActNormalAttack);
REFLECT(Em033ActAttack3, EmActNormalAttack);
