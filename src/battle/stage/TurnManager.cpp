/*
 * Holds the queue of characters and passes the turn on from its head. StandbyTurn counts down
 * until the head is due; ChangeTurnByTime notes who is to be queued again and starts the states
 * that Move steps through. Offline the change goes straight to its preparation, online it first
 * waits for the other devices. The preparation revives and removes units, then the noted character
 * is queued again and IsTurnChangeEnd is raised. Rno then stays at CHANGE_TURN until StandbyTurn
 * or InitTurn sets it back.
 */
#include "battle/stage/TurnManager.h"

#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/stage/BattleRootManager.h"
#include "battle/stage/MoveLineGroups.h"
#include "net/multi/MultiManager.h"
#include "net/multi/sync/BattleMessages.h"
#include "net/multi/sync/MsgUnitSync.h"

#include <algorithm>

REFLECT(TurnManager, UnitBase);

namespace turn_manager
{
bool HoldsPlayer(const Shared<TurnNode>& node)
{
    return static_cast<bool>(node->Unit.As<PlayerBase>());
}

/// Marks the dead and the escaped among the units for removal and answers them.
UnitList MarkGone(UnitList units)
{
    // The list is this function's own copy, so the living are dropped from the answer and not from
    // their line.
    std::erase_if(units, [](Ref<UnitBase> unit) { return !unit->IsDead && !unit->IsEscape; });
    for (const Ref<UnitBase>& unit : units)
    {
        unit->EraseReq = true;
        unit->DieReq = true;
    }
    return units;
}

void ReviveRequested(const UnitList& units, UnitBase::RESURRECT_TYPE how)
{
    for (const Ref<UnitBase>& unit : units)
    {
        if (unit->ResurrectReq)
            unit->Resurrect(unit->DamageCtrl->HP(), how, false);
    }
}

template <class Channel>
void Reopen(Shared<Channel>& channel)
{
    if (channel)
        channel->clearNetworkId();
    channel = New<Channel>();
}

// Leaves null behind, so closing twice is harmless and a later Reopen simply makes a new channel.
template <class Channel>
void Close(Shared<Channel>& channel)
{
    if (channel)
        channel->releaseNetworkId();
    channel = nullptr;
}
} // namespace turn_manager

Ref<TurnManager> TurnManager::CreateTurnManager()
{
    const Ref<TurnManager> manager = BattleRootManager::CreateChild("TurnManager")->AddComponent<TurnManager>();
    manager->ChangeMoveLine(UnitManager::MOVE_LINE::TURN_MANAGER);
    return manager;
}

void TurnManager::Init()
{
    UnitBase::Init();
    turn_manager::Reopen(MsgTurnSync);
    turn_manager::Reopen(MsgUnitSync);
    turn_manager::Reopen(MsgTurnEndSync);
    IsWaitSync = false;
}

void TurnManager::Final()
{
    UnitSingleton::Final();
    turn_manager::Close(MsgTurnSync);
    turn_manager::Close(MsgUnitSync);
    turn_manager::Close(MsgTurnEndSync);
    NodeList.clear();
}

void TurnManager::InitTurn(bool resetTurnCount)
{
    NodeList.clear();
    if (resetTurnCount)
        CurrentTurn = 0;
    Rno = RNO::MOVE;
}

Ref<CharacterBase> TurnManager::HeadUnit() const
{
    return NodeList.empty() ? nullptr : NodeList.front()->Unit;
}

Shared<TurnNode> TurnManager::Entry(Ref<CharacterBase> unit, int waitingTime)
{
    // Looks for the first node that waits strictly longer, which puts ties behind: a 3 entering 0,
    // 3, 3, 5 lands at index 3, before the 5. If there is none, the index equals the size and the
    // unit goes last.
    const auto later =
        std::ranges::find_if(NodeList, [&](const Shared<Node>& node) { return node->WaitingTime > waitingTime; });
    const Shared<Node> node = EntryByIndex(unit, static_cast<int>(later - NodeList.begin()));
    // Has to follow the insertion, since EntryByIndex may have given an enemy a time taken from
    // its neighbour.
    node->WaitingTime = waitingTime;
    return node;
}

Shared<TurnNode> TurnManager::EntryByIndex(Ref<CharacterBase> unit, int index)
{
    const auto node = New<Node>();
    node->Unit = unit;
    node->UnitName = unit->GetNode()->Name;
    unit->TurnNode = node;

    // An index that is negative or past the end means the back of the queue.
    const auto place = index >= 0 && index < std::ssize(NodeList) ? NodeList.begin() + index : NodeList.end();
    // An index of at least 1 in a queue that is not empty guarantees a node before the place.
    // Behind a player an enemy waits 1; behind an enemy waiting 4 it waits 4 too. Anyone else
    // starts at 0.
    if (unit.As<EnemyBase>() && index >= 1 && !NodeList.empty())
    {
        const Shared<Node>& before = *(place - 1);
        node->WaitingTime = turn_manager::HoldsPlayer(before) ? 1 : before->WaitingTime;
    }
    NodeList.insert(place, node);
    return node;
}

void TurnManager::Remove(Ref<CharacterBase> unit)
{
    // A unit that is not queued is left alone, which CleanupDeadUnit relies on for enemies outside
    // the queue.
    const auto place = std::ranges::find_if(NodeList, [&](const Shared<Node>& node) { return node->Unit == unit; });
    if (place != NodeList.end())
        NodeList.erase(place);
}

void TurnManager::ChangeOrderByTime(Ref<CharacterBase> unit, int waitingTime)
{
    if (NodeList.empty())
        return;
    Remove(unit);
    Entry(unit, waitingTime);
}

void TurnManager::ChangeOrderByIndex(Ref<CharacterBase> unit, int index)
{
    if (NodeList.empty())
        return;
    // The index counts in the queue without the unit: moving A to 1 in A, B, C gives B, A, C.
    Remove(unit);
    EntryByIndex(unit, index);
}

int TurnManager::FindPlayerIndex(int index) const
{
    for (int place = 0; place < std::ssize(NodeList); ++place)
    {
        // The index drops only at players, as the first test guards the second. In enemy, player,
        // enemy, player, index 1 answers place 3.
        if (turn_manager::HoldsPlayer(NodeList[place]) && index-- == 0)
            return place;
    }
    return -1;
}

int TurnManager::FindLastPlayerIndex() const
{
    const auto last = std::find_if(NodeList.rbegin(), NodeList.rend(), turn_manager::HoldsPlayer);
    // The distance to rend counts the nodes up to and including the match, hence the 1 taken off;
    // with no player it is 0 and the answer -1.
    return static_cast<int>(NodeList.rend() - last) - 1;
}

void TurnManager::DecrementWaitingTime()
{
    for (const Shared<Node>& node : NodeList)
    {
        if (node->WaitingTime < WaitTimeMax)
            node->WaitingTime = std::max(0, node->WaitingTime - 1);
    }
}

// Times of 2, 3 and 100 become 0, 1 and 100 after two rounds, and the head then has the turn.
void TurnManager::StandbyTurn()
{
    Rno = RNO::MOVE;
    IsTurnChangeEnd = false;
    if (NodeList.empty())
        return;

    // A head whose time never counts down acts as it is.
    while (NodeList.front()->WaitingTime > 0 && NodeList.front()->WaitingTime < WaitTimeMax)
        DecrementWaitingTime();

    for (int place = 0; place < std::ssize(NodeList); ++place)
    {
        NodeList[place]->Index = place;
        // Sets and clears in one pass, so the previous holder loses the turn as the new head gains
        // it.
        if (NodeList[place]->Unit)
            NodeList[place]->Unit->IsMyTurn = NodeList[place]->Unit == HeadUnit();
    }
}

void TurnManager::ChangeTurnByTime(int waitingTime)
{
    if (NodeList.empty())
        return;
    Rno = RNO::CHANGE_TURN_START;
    ChangeTurnType = CHANGE_TURN_TYPE::BY_TIME;
    // Noted now, because the host's queue record or the removal of the dead can change the head
    // before the change is applied.
    ChangeTurnUnit = HeadUnit();
    ChangeTurnTime = waitingTime;
}

void TurnManager::Move()
{
    switch (Rno)
    {
    case RNO::MOVE: break;
    case RNO::CHANGE_TURN_START: StartTurnChange(); break;
    case RNO::WAIT_UNIT_SYNC: WaitUnitSync(); break;
    case RNO::WAIT_TURN_SYNC: WaitTurnSync(); break;
    case RNO::PRE_CHANGE_TURN: PrepareTurnChange(); break;
    case RNO::CHANGE_TURN: ApplyTurnChange(); break;
    }
}

void TurnManager::PrepareTurnChange()
{
    const GameMain& game = *GameMain::Instance();
    ClearTurnEndSync();
    for (const PlayerList* side : {&game.Players, &game.Npcs})
    {
        for (const Ref<PlayerBase>& member : *side)
            member->ClearBombReserveList();
    }
    // Comes before the cleanup, which marks for removal whoever is still dead by then.
    ResurrectUnit();
    if (game.IsMulti && !game.IsMaster)
        RaiseRecvUnitTurnSync();
    CleanupDeadUnit();
    // Confirmations from this turn would otherwise count towards the next one's wait.
    TrunEndRecievedList.clear();
    Rno = RNO::CHANGE_TURN;
}

void TurnManager::ApplyTurnChange()
{
    // Move keeps calling this while Rno stays at CHANGE_TURN; the callback sets the type to NONE,
    // so the head is queued again only once.
    if (ChangeTurnType == CHANGE_TURN_TYPE::NONE)
        return;
    if (ChangeTurnType == CHANGE_TURN_TYPE::BY_TIME)
        ChangeTurnByTimeCallback(ChangeTurnUnit, ChangeTurnTime);
    IsTurnChangeEnd = true;
}

void TurnManager::ChangeTurnByTimeCallback(Ref<CharacterBase> unit, int waitingTime)
{
    // An enemy that died in its own turn has left the queue for good.
    if (unit && !(unit.As<EnemyBase>() && unit->EraseReq))
        ChangeOrderByTime(unit, waitingTime);
    ChangeTurnType = CHANGE_TURN_TYPE::NONE;
    ChangeTurnUnit = nullptr;
}

void TurnManager::ResurrectUnit()
{
    using namespace MoveLineGroups;
    turn_manager::ReviveRequested(UnitsOn(PLAYER), RESURRECT_TYPE::SHIFT_STATE_FW);
    turn_manager::ReviveRequested(UnitsOn(Enemies), RESURRECT_TYPE::NO_SHIFT_STATE);
}

void TurnManager::CleanupDeadUnit()
{
    using namespace MoveLineGroups;
    using turn_manager::MarkGone;
    // Dead players are told but keep their place in the queue, unlike the enemies below.
    for (const Ref<UnitBase>& player : MarkGone(UnitsOn(PLAYER)))
        player->OnErase();
    for (const Ref<UnitBase>& enemy : MarkGone(UnitsOn(Enemies)))
    {
        enemy->OnErase();
        Remove(enemy.As<CharacterBase>());
    }
    for (const Ref<UnitBase>& object : MarkGone(UnitsOn(OM)))
        object->OnErase();
    MarkGone(UnitsOn(ShlLine));
}
