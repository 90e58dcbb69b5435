#include "battle/stage/acts/StageActBase.h"
#include "net/multi/MultiManager.h"

/// Waits for the queue to change the turn, then looks whether the stage is won or lost.
class StageActChangeTurn : public StageActBase
{
public:
    void Init() override;
    void Move() override;
    void Final() override;

private:
    enum class RNO
    {
        INIT,
        WAIT,
        END,
        DONE
    };

    void WaitForQueue();

    RNO Rno = RNO::INIT;
};

REFLECT(StageActChangeTurn, StageActBase);

void StageActChangeTurn::Init()
{
    StageActBase::Init();
    SetFlowFlag("IsPlayUserDisconnect", false);
    Rno = RNO::INIT;
}

void StageActChangeTurn::Move()
{
    switch (Rno)
    {
    case RNO::INIT: Rno = RNO::WAIT; break;
    case RNO::WAIT: WaitForQueue(); break;
    case RNO::END:
        SetToContinue();
        if (Waves().IsStageClear)
            SetFlowFlag("ToStageClear", true);
        ++Turns().CurrentTurn;
        Rno = RNO::DONE;
        EndAction();
        break;
    case RNO::DONE: break;
    }
}

void StageActChangeTurn::WaitForQueue()
{
    if (!Turns().IsTurnChangeEnd)
    {
        if (Game().IsMulti && MultiManager::Instance()->checkDisconnect())
            SetFlowFlag("IsPlayUserDisconnect", true);
        return;
    }
    Rno = RNO::END;
    const Ref<PlayerBase> head = HeadPlayer();
    if (head && head->IsPlayer && head->PlayerOrder == 0 && !Game().IsPlayerDestruction())
        Game().AddQuestTurnCount();
}

void StageActChangeTurn::Final()
{
    StageActBase::Final();
    Stage().TurnChangeReq = StageCtrl::TURN_CHANGE_REQ::NONE;
    Stage().TurnChangeTime = 0;
    Stage().TurnChangeIndex = 0;
    Stage().ResurrectPlayerList.clear();
}
