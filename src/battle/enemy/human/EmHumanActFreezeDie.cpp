/*
 * Counts DeltaTime60 up to a stay time fixed in Init, then lifts the freeze if it still holds and
 * ends the action.
 */
#include "battle/character/CharacterActBase.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/framework/UnitBase.h"

/// Dies frozen: thaws, after a pause if the ice is new.
class EmHumanActFreezeDie : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        Timer = 0;
        StayTime = Unit->StatusManager->GetElapsedTurn(StateID::FREEZE) == 0 ? NewIceFrames : 0;
    }

    void Move() override
    {
        CharacterActBase::Move();
        Timer += DeltaTime60;
        // For older ice StayTime is 0, so the first Move with a positive time step goes straight
        // on; new ice holds until Timer has passed 30.
        if (Timer <= StayTime)
            return;
        if (Unit->IsFreeze())
            Unit->OffFreeze();
        EndAction();
    }

private:
    static constexpr float NewIceFrames = 30;

    float Timer = 0;
    float StayTime = 0;
};

REFLECT(EmHumanActFreezeDie, CharacterActBase);
