/*
 * Raises the head unit's and the stage's turn-leave events on its first Move. After an enemy, or a
 * member who is not the last of its side, it ends in that same call. After the last member it
 * counts a pause down, resets both sides' turn-end handlers and raises the flag that
 * StageActExecutePlayerTurnEndEvent lowers when it is through.
 */
#include "battle/stage/acts/StageActBase.h"

/// Tells every unit that the turn is over and, after a side's last member, leads on to the turn-end events.
class StageActTurnLeave : public StageActBase
{
public:
    void Init() override;
    void Move() override;

private:
    enum class RNO
    {
        INIT,
        TO_PLAYER_TURN_END,
        END
    };

    static constexpr float PauseBeforeEvents = 30;

    static bool ClosesCycle();

    RNO Rno = RNO::INIT;
    float Timer = 0;
};

REFLECT(StageActTurnLeave, StageActBase);

void StageActTurnLeave::Init()
{
    StageActBase::Init();
    Rno = RNO::INIT;
    SetFlowFlag("ToPlayerTurnEndEvent", false);
    UseBattleFrameRate();
}

void StageActTurnLeave::Move()
{
    if (Rno == RNO::INIT)
    {
        if (const Ref<CharacterBase> head = Turns().HeadUnit())
            head->OnMyTurnLeave.Raise();
        Stage().OnTurnLeave.Raise();
        Timer = PauseBeforeEvents;
        Rno = ClosesCycle() ? RNO::TO_PLAYER_TURN_END : RNO::END;
    }
    else if (Rno == RNO::TO_PLAYER_TURN_END)
    {
        Timer -= DeltaTime60;
        if (Timer > 0)
            return;
        Stage().OnPlayerTurnEndEvent.ResetHandler();
        Stage().OnNpcTurnEndEvent.ResetHandler();
        SetFlowFlag("ToPlayerTurnEndEvent", true);
        Rno = RNO::END;
    }
    // A separate test, not another else, so that a step that has just set END finishes in the same
    // call.
    if (Rno == RNO::END)
        EndAction();
}

bool StageActTurnLeave::ClosesCycle()
{
    const Ref<PlayerBase> head = HeadPlayer();
    return head && IsLastOfSide(*head);
}
