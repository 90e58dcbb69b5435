#include "battle/stage/acts/StageActBase.h"
#include "net/multi/MultiManager.h"
#include "ui/battle/BattleHudManager.h"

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
    bool IsHeldByPause();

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
        if (IsHeldByPause())
            break;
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

// A player who paused while a move played out finds the next turn still to come on closing the menu. A shared battle
// goes on for the others, and a confirmed retire must reach the battle's game-over check.
bool StageActChangeTurn::IsHeldByPause()
{
    const Ref<BattleHudManager> hud = BattleHudManager::Instance();
    return !Game().IsMulti && hud && hud->IsPauseMenuBusy() && !hud->IsPauseMenuRetire();
}

void StageActChangeTurn::Final()
{
    StageActBase::Final();
    Stage().TurnChangeReq = StageCtrl::TURN_CHANGE_REQ::NONE;
    Stage().TurnChangeTime = 0;
    Stage().TurnChangeIndex = 0;
    Stage().ResurrectPlayerList.clear();
}
