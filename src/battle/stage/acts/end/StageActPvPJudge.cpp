/*
 * Reaches its verdict once, in Init, and Move merely acts on it: without a verdict the act ends
 * and the battle goes on, otherwise it aborts, after a pause if time ran out in a draw. A verdict
 * also stores both sides' final HP in GameMain for later use.
 */
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/stage/acts/StageActBase.h"

#include <algorithm>

/// Judges an arena battle after a turn: ends while the battle goes on, and aborts once there is a verdict.
class StageActPvPJudge : public StageActBase
{
public:
    void Init() override;
    void Move() override;

private:
    using VERDICT = GameMain::PVP_JUDGE_RESULT;

    static constexpr float TimeUpFrames = 60;

    VERDICT Judge() const;
    static void StoreFinalHp();

    VERDICT _Verdict = VERDICT::NONE;
    float WaitTimer = 0;
};

REFLECT(StageActPvPJudge, StageActBase);

void StageActPvPJudge::Init()
{
    StageActBase::Init();
    WaitTimer = 0;
    // Has to come before the flag is raised below, because Judge reads that same flag as a win.
    _Verdict = Judge();
    if (_Verdict == VERDICT::NONE)
        return;

    Game().pvpJudgeResult = _Verdict;
    // Raised for a defeat or a draw too: every verdict leaves through the stage clear.
    SetFlowFlag("ToStageClear", true);
    StoreFinalHp();
    if (_Verdict == VERDICT::DRAW)
    {
        Hud().CallArenaTimeUp();
        WaitTimer = TimeUpFrames;
    }
}

StageActPvPJudge::VERDICT StageActPvPJudge::Judge() const
{
    if (Game().CurrentTurnCount < Game().PvPEndTurn)
    {
        // Tested before the party's own destruction, so if both sides fall in the same turn it is
        // a win.
        if (FlowFlag("ToStageClear"))
            return VERDICT::WIN;
        return Game().IsPlayerDestruction() ? VERDICT::LOSE : VERDICT::NONE;
    }

    const auto isStanding = [](Ref<PlayerBase> member) { return !member->IsDead; };
    // At the turn limit only heads count, not HP: 3 standing against 2 wins, 2 against 2 is a
    // draw.
    const auto lead =
        std::ranges::count_if(Game().Players, isStanding) - std::ranges::count_if(Game().Npcs, isStanding);
    if (lead == 0)
        return VERDICT::DRAW;
    return lead > 0 ? VERDICT::WIN : VERDICT::LOSE;
}

void StageActPvPJudge::StoreFinalHp()
{
    GameMain& game = Game();
    for (const Ref<PlayerBase>& player : game.Players)
        game.PlayerPartyResultHp.push_back(static_cast<int>(player->DamageCtrl->HP()));
    for (const Ref<PlayerBase>& opponent : game.Npcs)
    {
        game.NpcPlayerPartyResultHp.push_back(static_cast<int>(opponent->DamageCtrl->HP()));
        game.NpcPlayerPartyMaxHp.push_back(static_cast<int>(opponent->DamageCtrl->HPMax()));
    }
}

void StageActPvPJudge::Move()
{
    WaitTimer -= DeltaTime60;
    if (_Verdict == VERDICT::NONE)
        EndAction();
    else if (WaitTimer <= 0)
        AbortAction();
}
