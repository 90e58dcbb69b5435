#include "battle/character/CharacterActBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/framework/UnitBase.h"
#include "core/fsm/Fsm.h"

/// Dies frozen, after a pause if the ice is new. Only a human type thaws; the others shatter when they drop their
/// items.
class EmActFreezeDie : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        count = 0;
        stayTime = Unit->StatusManager->GetElapsedTurn(StateID::FREEZE) == 0 ? NewIceFrames : 0;
    }

    void Move() override
    {
        CharacterActBase::Move();
        count += DeltaTime60;
        if (count <= stayTime)
            return;
        if (Fsm->GetBoolParameter("IsHuman") && Unit->IsFreeze())
        {
            Unit->CollisionManager->Clear();
            Unit->OffFreeze();
            Unit->DamageCtrl->Speed = 0;
        }
        EndAction();
    }

private:
    static constexpr float NewIceFrames = 30;

    float count = 0;
    float stayTime = 0;
};

REFLECT(EmActFreezeDie, CharacterActBase);
