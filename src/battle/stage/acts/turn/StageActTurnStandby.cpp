/*
 * Starts a turn, in a quiet and a full form, and restarts one. The quiet act resets both sides'
 * per-turn state and then lets StandbyTurn settle the queue. The full act builds on that, so it
 * reads the head only after the base Init; it then records the acting side, sets up shapes,
 * markers and statuses, and raises the turn-enter events. It needs a unit at the head. The restart
 * leaves the queue alone and raises nothing; like the full act, it stays in Move until the effects
 * have loaded.
 */
#include "battle/character/PlayerInput.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/framework/records/BattleCommonBundle.h"
#include "battle/player/job/Jobs.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/player/tuning/PvPCommonParam.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/BgColorSequence.h"
#include "battle/stage/MoveLineGroups.h"
#include "battle/stage/acts/StageActBase.h"

#include <utility>

/// Counts the queue down and gives the turn to its head, without announcing it to anyone.
class StageActInitTurnStandby : public StageActBase
{
public:
    void Init() override;
    void Move() override { EndAction(); }

protected:
    virtual void ResetForTurn(PlayerBase& member) const;
};

/// Begins a turn: gives it to the head of the queue and tells every unit.
class StageActTurnStandby : public StageActInitTurnStandby
{
public:
    void Init() override;
    void Move() override;

private:
    void ResetForTurn(PlayerBase& member) const override;
    static void NoteActingSide(Ref<CharacterBase> head);
    void PreparePlayerTurn(Ref<PlayerBase> head) const;
    void AnnounceTurn(Ref<CharacterBase> head) const;
};

/// Takes a turn up again after a device has dropped out of it.
class StageActTurnStandbyDisconnected : public StageActBase
{
public:
    void Init() override;
    void Move() override;
};

REFLECT(StageActInitTurnStandby, StageActBase);
REFLECT(StageActTurnStandby, StageActInitTurnStandby);
REFLECT(StageActTurnStandbyDisconnected, StageActBase);

void StageActInitTurnStandby::Init()
{
    StageActBase::Init();
    Game().CalcRandomRate();
    SetFlowFlag("ToSlowDemo", false);
    ForgetHits(false);
    // The call is virtual: under StageActTurnStandby it also clears the skill in preparation and
    // sets the arena damage rate.
    for (const Ref<PlayerBase>& member : BothSides())
        ResetForTurn(*member);
    Game().CurrentSkillId = SkillInfo::NONE;
    Stage().IsBattle = true;
    Turns().StandbyTurn();
}

void StageActInitTurnStandby::ResetForTurn(PlayerBase& member) const
{
    member.FirstAttackInTurn = true;
    member.SmashTarget = nullptr;
    member.SmashSlow = false;
    member.TurnSkip = false;
    member.Passed = false;
}

void StageActTurnStandby::ResetForTurn(PlayerBase& member) const
{
    StageActInitTurnStandby::ResetForTurn(member);
    member.SkillIdTmp = SkillInfo::NONE;
    member.SkillTmp = nullptr;
    if (member.SkillParamTmp)
        member.SkillParamTmp->Clear();
    if (!IsArena())
        return;

    const PvPCommonParam& arena = *Game().CommonParam->PvPCommonParam;
    // Each table gets its own index, as their lengths may differ. With a master rate of 1.2 and a
    // round rate of 0.5 the member's rate becomes 0.6, worked out afresh each turn and not
    // multiplied into the last.
    const float roundRate = member.IsPlayer ? arena.GetFirstDamageRate(RoundIndexIn(arena.FirstDamageRate))
                                            : arena.GetSecondDamageRate(RoundIndexIn(arena.SecondDamageRate));
    member.SetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::PVP, arena.GetPvPMasterDamageRate() * roundRate);
}

void StageActTurnStandby::Init()
{
    StageActInitTurnStandby::Init();
    const Ref<CharacterBase> head = Turns().HeadUnit();
    // The side is noted before anything is announced, so that handlers of the turn events can read
    // the three flags.
    NoteActingSide(head);
    // Every hero but the mover wears its pale shape from the first turn on, also one whose model came after the last
    // change of turns.
    for (const PlayerList* side : {&Game().Players, &Game().Npcs})
    {
        for (const Ref<PlayerBase>& member : *side)
        {
            if (member != head)
                member->ShowAsMover(false);
        }
    }
    if (const Ref<PlayerBase> player = head.As<PlayerBase>())
    {
        PreparePlayerTurn(player);
        player->ShowAsMover(true);
    }
    for (const Ref<UnitBase>& unit : MoveLineGroups::AllUnits())
    {
        if (!unit->IsDead && unit->StatusManager)
            unit->StatusManager->TurnEnter();
    }
    if (IsArena())
        Hud().UpdatePvPTrendGauge();
    AnnounceTurn(head);

    VfxSystem::Instance()->ClearPool();
    if (head->BgColorSequenceCtrl)
        head->BgColorSequenceCtrl->Finish();
    Game().TopUnit = head;
    PlayerInput::Instance()->Init();
}

void StageActTurnStandby::NoteActingSide(Ref<CharacterBase> head)
{
    // Exactly one of the three flags ends up true; a head that is no PlayerBase counts as an
    // enemy.
    const Ref<PlayerBase> player = head.As<PlayerBase>();
    Game().IsPlayerTurn = player && player->IsPlayer;
    Game().IsNpcTurn = player && !player->IsPlayer;
    Game().IsEnemyTurn = !player;
}

void StageActTurnStandby::PreparePlayerTurn(Ref<PlayerBase> head) const
{
    if (IsArena())
    {
        const PvPCommonParam& arena = *Game().CommonParam->PvPCommonParam;
        const std::vector<int>& rates = head->IsPlayer ? arena.FirstDamageRate : arena.SecondDamageRate;
        Hud().CallUpdateArenaDamageRate(rates.at(RoundIndexIn(rates)));
    }
    if (const Ref<Job004> magician = head.As<Job004>())
        magician->IsRecoveryManaAbilityUsed = false;
    // A head stopped here has had its arena rate shown and its ability renewed above, but gets no
    // operation timer, action count or markers.
    if (!head->IsNoDeadAndResurrectReq())
        return;

    StartOperationTimer(*head);
    // NPC turns raise this count too, since both sides pass through here.
    ++Game().PlayerActionCountInStage;
    if (!head->IsDead)
        Stage().CreateEnemyMarker();
    for (const Ref<PlayerBase>& other : Game().Players)
    {
        if (other != head && !other->IsDead)
            other->CreateOthersPlayerMarker();
    }
}

void StageActTurnStandby::AnnounceTurn(Ref<CharacterBase> head) const
{
    StageCtrl& stage = Stage();
    head->OnMyTurnEnter.Raise();
    stage.OnTurnEnter.Raise();
    stage.EntryShlInTurn.clear();
    // Each flag is lowered before its event is raised, so a handler that raises the same flag
    // again leaves it up for a later turn.
    if (std::exchange(stage.CallOnEnemyTurn, false))
        stage.OnEnemyTurn.Raise();
    if (std::exchange(stage.CallOnPlayerTurn, false))
        stage.OnPlayerTurn.Raise();
    if (std::exchange(stage.CallOnNpcTurn, false))
        stage.OnNpcTurn.Raise();
}

void StageActTurnStandby::Move()
{
    if (!VfxSystem::Instance()->IsLoading())
        EndAction();
}

void StageActTurnStandbyDisconnected::Init()
{
    StageActBase::Init();
    Stage().IsBattle = true;
    if (const Ref<PlayerBase> head = HeadPlayer(); head && !head->IsDead && head->IsPlayer)
    {
        StartOperationTimer(*head);
        head->DeletePlayerMarker(false);
        head->CreatePlayerMarker();
    }
    // The flags are dropped without raising their events, so resuming the turn does not run the
    // start-of-cycle handlers. With them down, StageActPlayerRecovery gives no mana either.
    Stage().CallOnEnemyTurn = false;
    Stage().CallOnPlayerTurn = false;
    Stage().CallOnNpcTurn = false;
}

void StageActTurnStandbyDisconnected::Move()
{
    if (!VfxSystem::Instance()->IsLoading())
        EndAction();
}
