/*
 * Plays queued stage events in order, with the battle at rest between them. The base class holds
 * the list and the waiting; each derived act picks its list in Init, hands it to Begin, and says
 * in Run what surrounds one event's delegate. The own-turn and turn-end acts also check in each
 * Move whether the stage has been cleared, which cuts the remaining events short. Begin has to be
 * called even with nothing to run, because it is what drops the list of the previous use.
 */
#include "battle/player/skill/PassiveParam.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/stage/MoveLineGroups.h"
#include "battle/stage/acts/StageActBase.h"

#include <algorithm>

/// Runs a list of stage events one at a time, letting the battle come to rest after each.
class StageActTurnEvents : public StageActBase
{
public:
    void Move() override;

protected:
    void Begin(StageEventHandler::List events);
    virtual void Run(OnStageEventHandler& event) = 0;
    /// Ends the act, and answers true, when the stage's last enemy has just fallen.
    bool YieldToClear();
    /// Each event is a blow of its own, which every ally but its source may follow up with a smash.
    static void ResetSmashes(Ref<UnitBase> source);

private:
    StageEventHandler::List EventList;
    size_t EventIdx = 0;
    bool _HasJustRun = false;
};

/// The events before a side's cycle of turns, among them the cure that an ability grants.
class StageActPlayerTurnBeforeEvent : public StageActTurnEvents
{
public:
    void Init() override;
    void Final() override;

private:
    void Run(OnStageEventHandler& event) override { event.Delegate(); }
    void BeginWith(StageEventHandler& events, const PlayerList& side, const OnStageEventHandlerDelegate& cure);
    void OnPlayerTurnBeforeEventHealBuff() { CheckTurnBeforeEventHealBuff(Game().Players); }
    void OnNpcTurnBeforeEventHealBuff() { CheckTurnBeforeEventHealBuff(Game().Npcs); }
    static void CheckTurnBeforeEventHealBuff(const PlayerList& side);
    static bool CanCure(Ref<PlayerBase> member)
    {
        return member->PassiveParam->IsExist(SkillEffectID::UNCONSCIOUSNESS_CURE);
    }
};

/// The events that the acting unit has booked for its own turn.
class StageActMyTurnEvent : public StageActTurnEvents
{
public:
    void Init() override;
    void Move() override;

private:
    void Run(OnStageEventHandler& event) override;
};

/// The events after a side's last member has acted.
class StageActExecutePlayerTurnEndEvent : public StageActTurnEvents
{
public:
    void Init() override;
    void Move() override;
    void Final() override;

private:
    void Run(OnStageEventHandler& event) override;
};

REFLECT(StageActPlayerTurnBeforeEvent, StageActBase);
REFLECT(StageActMyTurnEvent, StageActBase);
REFLECT(StageActExecutePlayerTurnEndEvent, StageActBase);

void StageActTurnEvents::Begin(StageEventHandler::List events)
{
    EventList = std::move(events);
    EventIdx = 0;
    _HasJustRun = false;
}

// Even the last event is waited out before the act ends, while an empty list ends on the first
// call without looking at the battle. With events A and B: A runs, one call is skipped, calls pass
// until rest, B runs, and the same wait follows before EndAction.
void StageActTurnEvents::Move()
{
    // A unit that an event sets going may need a frame to count as busy.
    if (std::exchange(_HasJustRun, false) || (!EventList.empty() && IsBattleBusy()))
        return;
    if (EventIdx == EventList.size())
    {
        EndAction();
        return;
    }
    Run(*EventList[EventIdx++]);
    _HasJustRun = true;
}

bool StageActTurnEvents::YieldToClear()
{
    if (!Waves().IsStageClearTemp)
        return false;
    // StageActInitTurnStandby lowers this flag again when a turn begins.
    SetFlowFlag("ToSlowDemo", true);
    EndAction();
    return true;
}

void StageActTurnEvents::ResetSmashes(Ref<UnitBase> source)
{
    for (const Ref<PlayerBase>& member : BothSides())
    {
        // Only the source is marked as done, so it cannot follow up its own blow; with an enemy or
        // no source, every member stays free to.
        member->IsSmashDone = member == source;
        member->IsSmashAim = false;
    }
    for (const Ref<UnitBase>& unit : MoveLineGroups::AllUnits())
    {
        if (const Ref<CharacterBase> character = unit.As<CharacterBase>())
            character->SmashHitCount = 0;
    }
}

void StageActPlayerTurnBeforeEvent::Init()
{
    Stage().OnPlayerTurnBeforeEvent.ResetHandler();
    Stage().OnNpcTurnBeforeEvent.ResetHandler();
    StageActBase::Init();

    const Ref<PlayerBase> head = HeadPlayer();
    // Only the member with order 0 opens its side's cycle, so these events do not come again for
    // each member. An enemy at the head gets the empty list.
    if (head && head->IsPlayer && head->PlayerOrder == 0)
        BeginWith(Stage().OnPlayerTurnBeforeEvent, Game().Players,
                  {this, &StageActPlayerTurnBeforeEvent::OnPlayerTurnBeforeEventHealBuff});
    else if (head && !head->IsPlayer && head->NpcOrder == 0)
        BeginWith(Stage().OnNpcTurnBeforeEvent, Game().Npcs,
                  {this, &StageActPlayerTurnBeforeEvent::OnNpcTurnBeforeEventHealBuff});
    else
        Begin({});
}

void StageActPlayerTurnBeforeEvent::BeginWith(StageEventHandler& events, const PlayerList& side,
                                              const OnStageEventHandlerDelegate& cure)
{
    // Dead holders count here too. Whether a living one is left is asked when the cure runs, as
    // earlier events may have changed that.
    if (std::ranges::any_of(side, CanCure))
        events.Add(cure, StageCtrl::ON_STAGE_EVENT_PRIORITY_DEFAULT, nullptr);
    Begin(events.TakeThenSort());
}

void StageActPlayerTurnBeforeEvent::CheckTurnBeforeEventHealBuff(const PlayerList& side)
{
    if (std::ranges::none_of(side, [](Ref<PlayerBase> member) { return !member->IsDead && CanCure(member); }))
        return;
    // One living holder is enough for the whole side: the call goes to every member, not just to
    // those with the ability.
    for (const Ref<PlayerBase>& member : side)
        member->ExecuteHealBuff();
}

void StageActPlayerTurnBeforeEvent::Final()
{
    // The delegates point at this act, so they must not stay behind in the stage's handlers after
    // it. Both are removed, whichever side was served.
    Stage().RemoveOnPlayerTurnBeforeEvent({this, &StageActPlayerTurnBeforeEvent::OnPlayerTurnBeforeEventHealBuff});
    Stage().RemoveOnNpcTurnBeforeEvent({this, &StageActPlayerTurnBeforeEvent::OnNpcTurnBeforeEventHealBuff});
    StageActBase::Final();
}

void StageActMyTurnEvent::Init()
{
    StageActBase::Init();
    Begin(Stage().OnMyTurnEvent.Pending());
    UseBattleFrameRate();
}

void StageActMyTurnEvent::Move()
{
    if (!YieldToClear())
        StageActTurnEvents::Move();
}

void StageActMyTurnEvent::Run(OnStageEventHandler& event)
{
    ResetSmashes(event.SrcUnit);
    // Events of other units are passed over and not marked as executed, though each still costs
    // the skipped call after it.
    if (event.SrcUnit && event.SrcUnit->IsMyTurn)
    {
        event.Delegate();
        event.IsExecuted = true;
    }
    ForgetAffectedUnits();
}

void StageActExecutePlayerTurnEndEvent::Init()
{
    StageActBase::Init();
    // StageActTurnStandby set these flags when the turn began. On an enemy's turn neither is up,
    // and the empty list ends the act at once.
    if (Game().IsPlayerTurn)
        Begin(Stage().OnPlayerTurnEndEvent.Pending());
    else
        Begin(Game().IsNpcTurn ? Stage().OnNpcTurnEndEvent.Pending() : StageEventHandler::List{});
    UseBattleFrameRate();
}

void StageActExecutePlayerTurnEndEvent::Move()
{
    if (!YieldToClear())
        StageActTurnEvents::Move();
}

void StageActExecutePlayerTurnEndEvent::Run(OnStageEventHandler& event)
{
    CameraCtrl::Instance()->SecurePriority = false;
    ForgetHits(false);
    ResetSmashes(event.SrcUnit);
    event.Delegate();
    event.IsExecuted = true;
    ForgetAffectedUnits();
}

void StageActExecutePlayerTurnEndEvent::Final()
{
    StageActBase::Final();
    SetFlowFlag("ToPlayerTurnEndEvent", false);
}
