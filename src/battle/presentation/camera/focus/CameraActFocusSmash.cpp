#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "battle/presentation/camera/focus/CameraActGathering.h"

/// Frames a smash chain as it grows, or only the last smasher and its victims for the finishing blow.
class CameraActFocusSmash : public CameraActGathering
{
public:
    void Init() override
    {
        CameraActGathering::Init();
        const auto smasher = Source().As<PlayerBase>();
        Smash3rd = smasher && smasher->SmashType == PlayerBase::SMASH_TYPE::FINISH;

        const auto top = GameMain::Instance()->TopUnit.As<PlayerBase>();
        const auto skill = top ? top->GetSkillInfo() : nullptr;
        TopUnit = skill && skill->TargetPlayerFocusSmash ? top : nullptr;
    }

protected:
    void Gather() override
    {
        if (Smash3rd)
            unitList = {Source()};
        else
            GatherChain();
        Add(unitList, TopUnit);
        AddAll(unitList, GameMain::Instance()->AttackedUnits);
    }

private:
    void GatherChain()
    {
        const auto active = CameraCtrl()->GetActiveCharacter();
        if (!active)
            return;
        Add(unitList, WantedCharacter());
        for (const auto& ally : active->FriendUnits())
        {
            if (const auto player = ally.As<PlayerBase>(); player && player->IsSmashDone)
                Add(unitList, ally);
        }
    }

    bool Smash3rd = false;
    /// The owner of the turn, if its skill asks to stay in view.
    Ref<PlayerBase> TopUnit;
};

REFLECT(CameraActFocusSmash, CameraActGathering);
