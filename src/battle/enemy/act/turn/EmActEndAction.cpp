#include "battle/character/CharacterActBase.h"
#include "battle/framework/UnitBase.h"
#include "battle/framework/act/ActionManager.h"
#include "core/fsm/Fsm.h"

/// The last state of a sub flow: tells the main flow, and sends the sub flow home.
class EmActEndAction : public CharacterActBase
{
public:
    void Move() override
    {
        CharacterActBase::Move();
        Fsm->SetParameter("IsFsmEnd", true);
        Fsm->ShiftState("Root", 0);
        Unit->ActionManagerSub->SetAction<NUllAction>();
    }
};

REFLECT(EmActEndAction, CharacterActBase);
