/*
 * Closes the acting unit's turn in steps, taking at most one per Move. Init clears what the turn
 * left on show; Move waits for the flow flag "ChangeTurn", waits again until neither the battle
 * nor the chain mana is busy, makes the request, and ends one call later. The request also drops
 * IsBattle, which the standby acts raise again.
 */
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/stage/acts/StageActBase.h"
#include "battle/stage/drop/DropManager.h"

/// Waits for the acting unit to end its turn and for the battle to come to rest, then asks the queue to move on.
class StageActInitChangeTurn : public StageActBase
{
public:
    void Init() override;
    void Move() override;

private:
    enum class RNO
    {
        INIT,
        CHANGE_TURN,
        WAIT,
        END
    };

    void RequestTurnChange() const;

    RNO Rno = RNO::INIT;
};

REFLECT(StageActInitChangeTurn, StageActBase);

void StageActInitChangeTurn::Init()
{
    StageActBase::Init();
    Rno = RNO::INIT;
    UseBattleFrameRate();
    if (Waves().IsStageClear)
        SetFlowFlag("ToLittleInKnockDown", false);
    // The player side's turn end is called once its last member is done, or early on a clear
    // stage. On a clear any player or NPC at the head will do, but with neither there it is
    // skipped.
    if (HeadPlayer() && ((HeadPlayer()->IsPlayer && IsLastOfSide(*HeadPlayer())) || Waves().IsStageClear))
        Stage().PlayerTurnEnd();

    for (const PlayerList* side : {&Game().Players, &Game().Npcs})
    {
        for (const Ref<PlayerBase>& member : *side)
            member->ShowAsMover(false);
    }
    if (!IsArena())
    {
        Stage().DeleteEnemyMarker();
        for (const Ref<PlayerBase>& player : Game().Players)
            player->DeletePlayerMarker(false);
    }
    EnemyDamageDisp();
    CameraCtrl::Instance()->SecurePriority = false;
}

void StageActInitChangeTurn::Move()
{
    switch (Rno)
    {
    case RNO::INIT:
        if (!FlowFlag("ChangeTurn"))
            break;
        SetFlowFlag("ChangeTurn", false);
        Rno = RNO::CHANGE_TURN;
        break;
    case RNO::CHANGE_TURN:
        if (IsBattleBusy() || DropManager::Instance()->IsChainManaBusy())
            break;
        RequestTurnChange();
        Rno = RNO::WAIT;
        break;
    case RNO::WAIT:
        Rno = RNO::END;
        EndAction();
        break;
    case RNO::END: break;
    }
}

void StageActInitChangeTurn::RequestTurnChange() const
{
    Stage().IsBattle = false;
    if (Stage().TurnChangeReq == StageCtrl::TURN_CHANGE_REQ::BY_TIME)
        Turns().ChangeTurnByTime(Stage().TurnChangeTime);

    GameMain& game = Game();
    // The maxima come before the cancels, which wipe the running combo and damage.
    game.CalcComboNumMax();
    game.CalcTotalDamageMax();
    game.CancelCombo();
    game.CancelTotalDamage();
    game.InitKillOnce();
    Hud().SyncBossDamageGauge();
}
