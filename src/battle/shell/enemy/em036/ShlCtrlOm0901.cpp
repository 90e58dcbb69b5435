// The controller of the poison boss's mushrooms, and its acts.
#include "battle/shell/enemy/em036/ShlCtrlOm0901.h"

#include "battle/enemy/boss/em036/Em036.h"
#include "battle/object/mushroom/Om0901.h"
#include "battle/shell/enemy/em036/ShlCtrlRaising.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/fsm/Fsm.h"

REFLECT(ShlCtrlOm0901, ShlBase);

namespace shl_ctrl_om0901
{
constexpr int TurnEventPriority = 1;
constexpr int VeryHardAdds = 4;
constexpr int HardAdds = 2;
} // namespace shl_ctrl_om0901

// Subscribes to the event before the player's turn, which both adds mushrooms and ends the
// controller's current action. Final must remove the same callback.
void ShlCtrlOm0901::Init()
{
    ShlBase::Init();
    isFirst = true;
    if (const Ref<StageCtrl> stage = StageCtrl::Instance())
        stage->EntryOnPlayerTurnBeforeEvent({this, &ShlCtrlOm0901::OnPlayerTurnBeforeEvent}, this,
                                            shl_ctrl_om0901::TurnEventPriority);
}

void ShlCtrlOm0901::Final()
{
    ShlBase::Final();
    if (const Ref<StageCtrl> stage = StageCtrl::Instance())
        stage->RemoveOnPlayerTurnBeforeEvent({this, &ShlCtrlOm0901::OnPlayerTurnBeforeEvent});
}

void ShlCtrlOm0901::OnPlayerTurnBeforeEvent()
{
    // The hard appearances add mushrooms at every player turn but the first.
    if (!std::exchange(isFirst, false) && Owner)
    {
        if (Owner->AppearType == WaveUnitAppearType::Em036VeryHard)
            Owner->CreateMushroomAdd(shl_ctrl_om0901::VeryHardAdds);
        else if (Owner->AppearType == WaveUnitAppearType::Em036Hard)
            Owner->CreateMushroomAdd(shl_ctrl_om0901::HardAdds);
    }
    // Set at every such event, the first included and whatever the appearance, so the waiting act
    // ends even when no mushroom is added.
    Fsm->SetParameter("IsActionEnd", true);
}

/// Waits for the turn event that ends it.
class ShlCtrlOm0901ActWait : public ShlActBase
{
};

/// Lets every mushroom grow, then waits until none is busy.
class ShlCtrlOm0901ActRaising : public ShlActBase
{
public:
    enum class RNO
    {
        CREATE,
        RIZE,
        MOVE,
        END,
    };

private:
    void Init() override
    {
        ShlActBase::Init();
        Rno = RNO::RIZE;
        ctrl = Shl().As<ShlCtrlOm0901>();
        // With no controller or owner there is nothing to raise, so the act goes straight to its
        // end.
        if (!ctrl || !ctrl->Owner)
            Rno = RNO::END;
    }

    void Move() override
    {
        ShlActBase::Move();
        // Fetched anew each frame, so mushrooms that join or leave the owner's list during the
        // wait are taken into account.
        const std::vector<Ref<Om0901>> list =
            ctrl && ctrl->Owner ? ctrl->Owner->GetMushroomList() : std::vector<Ref<Om0901>>{};
        switch (Rno)
        {
        case RNO::CREATE:
        case RNO::RIZE:
            shl_ctrl_raising::RaiseEach(list);
            // Growth is started once; the busy check begins on the next Move.
            Rno = RNO::MOVE;
            break;
        case RNO::MOVE:
            // The last phase is entered here but acted on a frame later, so EndAction comes one
            // Move after the mushrooms fall idle.
            if (!shl_ctrl_raising::AnyBusy(list))
                Rno = RNO::END;
            break;
        case RNO::END: EndAction(); break;
        }
    }

    RNO Rno = RNO::RIZE;
    Ref<ShlCtrlOm0901> ctrl;
};

REFLECT(ShlCtrlOm0901ActWait, ShlActBase);
REFLECT(ShlCtrlOm0901ActRaising, ShlActBase);
