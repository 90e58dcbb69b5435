// Gisei's reaction: the knight reels under a blow it took for an ally, and falls without another reaction once the
// sacrifice has spent its last HP.

#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/act/ActionBase.h"
#include "battle/framework/act/ActionManager.h"
#include "core/fsm/Fsm.h"

/// The knight's shrink while it sacrifices itself.
class PlActGiseiShrink : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        for (const Ref<SorvaneLibrary::Fsm>& machine : Unit->SubFsm)
        {
            if (!machine || machine == Fsm)
                continue;
            machine->ShiftState("Root");
            if (machine->IsBoolParameterExist("IsFsmEnd"))
                machine->SetParameter("IsFsmEnd", true);
        }
        auto& attacked = GameMain::Instance()->AttackedUnits;
        if (std::ranges::count(attacked, Unit) == 0)
            attacked.push_back(Unit);
    }

    void MoveSecond() override
    {
        CharacterActBase::MoveSecond();
        if (Unit->DamageCtrl->HP() > 0 || !Character()->IsMotionEnd())
            return;
        if (Fsm)
        {
            Unit->Fsm->ShiftState("NoReactionDie");
            Unit->Fsm->SetParameter("ToSkillFootwork", false);
        }
        for (const Ref<SorvaneLibrary::Fsm>& machine : Unit->SubFsm)
        {
            if (machine)
                machine->ShiftState("Root");
        }
        Unit->ActionManagerSub->SetAction<NUllAction>();
    }
};

REFLECT(PlActGiseiShrink, CharacterActBase);
