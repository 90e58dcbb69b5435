/*
 * Works through a sorted list of stage-start events, starting each one only when the battle is no
 * longer busy with the one before. INIT starts the next event and MOVE waits for it, and the two
 * alternate until the list is used up. The enemy leaders' rally is itself such an event, but it
 * switches to LEADER_BUFF, where one family after another gets its turn before control goes back
 * to MOVE.
 */
#include "battle/enemy/framework/EmLeaderBuffManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/stage/MoveLineGroups.h"
#include "battle/stage/acts/StageActBase.h"
#include "core/fsm/Fsm.h"

#include <algorithm>

/// Runs the stage's opening events one by one, among them the enemy leaders' rallying of their followers.
class StageActStageStartEvent : public StageActBase
{
public:
    void Init() override;
    void Move() override;
    void Final() override;

private:
    enum class RNO
    {
        INIT,
        MOVE,
        LEADER_BUFF,
        END
    };

    static constexpr float FramesPerRally = 45;

    void RunNextEvent();
    void InitLeaderBuff();
    void StartLeaderBuff() { Rno = RNO::LEADER_BUFF; }
    void MoveLeaderBuff();
    void RallyNextFamily();

    RNO Rno = RNO::INIT;
    StageEventHandler::List EventList;
    size_t EventIdx = 0;
    std::vector<Ref<EnemyBase>> LeaderList;
    float Timer = 0;
};

REFLECT(StageActStageStartEvent, StageActBase);

void StageActStageStartEvent::Init()
{
    Stage().OnStageStartEvent.ResetHandler();
    StageActBase::Init();
    InitLeaderBuff();
    // Taken after InitLeaderBuff, as the rally registered there would otherwise miss this list.
    EventList = Stage().OnStageStartEvent.TakeThenSort();
    EventIdx = 0;
    Rno = RNO::INIT;
}

void StageActStageStartEvent::InitLeaderBuff()
{
    Timer = 0;
    LeaderList.clear();
    for (const Ref<UnitBase>& unit : MoveLineGroups::UnitsOn(MoveLineGroups::ENEMY))
    {
        if (IsLeader(unit))
            LeaderList.push_back(unit.As<EnemyBase>());
    }
    if (!LeaderList.empty())
        Stage().EntryOnStageStartEvent({this, &StageActStageStartEvent::StartLeaderBuff}, nullptr,
                                       StageCtrl::STAGE_START_EVENT_PRIORITY::EM_LEADER_BUFF);
}

void StageActStageStartEvent::Move()
{
    switch (Rno)
    {
    case RNO::INIT: RunNextEvent(); break;
    case RNO::MOVE:
        if (!IsBattleBusy())
            Rno = RNO::INIT;
        break;
    case RNO::LEADER_BUFF: MoveLeaderBuff(); break;
    case RNO::END: break;
    }
}

void StageActStageStartEvent::RunNextEvent()
{
    ForgetAffectedUnits();
    if (EventIdx == EventList.size())
    {
        Rno = RNO::END;
        EndAction();
        return;
    }
    // Set before the call, because StartLeaderBuff changes the state to LEADER_BUFF from inside
    // it. In the other order MOVE would overwrite that and the rally would be lost.
    Rno = RNO::MOVE;
    EventList[EventIdx++]->Delegate();
}

void StageActStageStartEvent::MoveLeaderBuff()
{
    // Starts at 0, so the first family rallies at once. With DeltaTime60 at 1, the 45 set after a
    // rally run out on the 45th call.
    Timer -= DeltaTime60;
    if (Timer > 0)
        return;
    if (LeaderList.empty())
        Rno = RNO::MOVE;
    else
        RallyNextFamily();
}

/// The leaders of one family rally together, if they have anyone to lead.
void StageActStageStartEvent::RallyNextFamily()
{
    const int family = LeaderList.front()->UnitParam->Id;
    // Moves the front leader's family to the front and keeps the order otherwise: Ids 3, 5, 3 give
    // two leaders to rally now and leave 5 in the list. At least one leader goes each time, so the
    // list runs empty.
    const auto others = std::ranges::stable_partition(
        LeaderList, [&](Ref<EnemyBase> leader) { return leader->UnitParam->Id == family; });
    const std::vector<Ref<EnemyBase>> leaders(LeaderList.begin(), others.begin());
    LeaderList.erase(LeaderList.begin(), others.begin());

    for (const Ref<EnemyBase>& leader : leaders)
    {
        // Returning here leaves Timer run out, so the next family is tried on the following Move
        // call without a wait.
        if (leader->LeaderBuffManager->MakeFollowerList() == 0)
            return;
        leader->Fsm->ShiftState("LeaderBuff");
    }
    Timer = FramesPerRally;
    FocusAll();
}

void StageActStageStartEvent::Final()
{
    StageActBase::Final();
    LeaderList.clear();
    // The event is bound to this action, and Init registers it anew when there are leaders.
    Stage().RemoveOnStageStartEvent({this, &StageActStageStartEvent::StartLeaderBuff});
}
