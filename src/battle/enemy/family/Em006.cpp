#include "battle/enemy/family/Em006.h"

#include "battle/enemy/act/attack/EmActStepInStrike.h"
#include "battle/framework/GameMain.h"

class Em006ActMoveAttack : public EmActStepInStrike
{
};

/// Runs in to the target position, after a wait of its own so that a pack does not arrive in step.
class Em006ActIntrusion : public CharacterActBase
{
    void Init() override
    {
        constexpr float LongestWait = 30;
        CharacterActBase::Init();
        GameMain::Instance()->CalcRandomRate();
        WaitTimer = Unit->RandomRate * LongestWait;
        Remaining = engine::Distance(Unit->Position, Unit->TargetPos) - ActParam->float1;
    }

    void Move() override
    {
        CharacterActBase::Move();
        WaitTimer -= DeltaTime60;
        if (WaitTimer >= 0)
            return;
        Remaining -= Unit->MoveVelocity.Length() * DeltaTime60;
        if (Remaining <= 0)
            EndAction();
        else
            StepAlongGround(*Unit, Unit->TargetPos - Unit->Position, ActParam->ActionPhysicsParam.SpeedXZ.Value);
    }

    float WaitTimer = 0;
    float Remaining = 0; ///< Goes by what it really covers.
};

REFLECT(Em006ActMoveAttack, EmActStepInStrike);
REFLECT(Em006ActIntrusion, CharacterActBase);
REFLECT(Em006, EnemyDogBase);
