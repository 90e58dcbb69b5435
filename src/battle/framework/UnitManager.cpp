/*
 * Steps the units of a battle, line by line, through the passes of a frame. A unit in standby is
 * initialised by its line's Move, takes part in the passes while it is initialised, and is
 * finalised and removed in MoveSecond once it is marked killed. Requests to change lines wait in
 * ChangeMoveLineReqList until the next Move. Init must come before all of this, because it creates
 * the lines that the passes walk and that UnitsOf indexes.
 */
#include "battle/framework/UnitManager.h"

#include "battle/framework/UIDGenerator.h"
#include "battle/framework/UnitBase.h"
#include "engine/object/Fault.h"

namespace unit_manager
{
using MOVE_LINE = UnitManager::MOVE_LINE;

// Narrows GetUnit's search by the kind held in the id: a player id costs one list, a shell id up
// to twelve. ENEMY_IDLE and ENEMY_DEAD appear in no case, so units there cannot be found by id.
std::vector<MOVE_LINE> LinesOf(UIDGenerator::TYPE kind)
{
    using enum UnitManager::MOVE_LINE;
    switch (kind)
    {
    case UIDGenerator::TYPE::PLAYER: return {PLAYER};
    case UIDGenerator::TYPE::ENEMY: return {ENEMY};
    case UIDGenerator::TYPE::OM: return {OM};
    case UIDGenerator::TYPE::NPC: return {NPC};
    case UIDGenerator::TYPE::SHELL:
        return {PLAYER_SHELL, PLAYER_SHELL_SUB, PLAYER_SHELL_SUB2, NPC_SHELL, NPC_SHELL_SUB, NPC_SHELL_SUB2,
                ENEMY_SHELL,  ENEMY_SHELL_SUB,  ENEMY_SHELL_SUB2,  OM_SHELL,  OM_SHELL_SUB,  OM_SHELL_SUB2};
    default: return {MASTER_DELTA_TIME, WAVE_MANAGER, STAGE_CTRL, TURN_MANAGER, CAMERA, UI, DEFAULT};
    }
}

/// Walks by index, so that units added on the way are reached too. A unit that fails does not stop the others.
template <class Step>
void Walk(const UnitList& units, Step step)
{
    for (size_t i = 0; i < units.size(); ++i)
    {
        if (const Ref<UnitBase> unit = units[i])
        {
            UnitBase& alive = *unit;
            engine::Guarded(typeid(alive), "its move line", [&] { step(alive); });
        }
    }
}
} // namespace unit_manager

void UnitManager::Init()
{
    MoveLines.resize(static_cast<size_t>(MOVE_LINE::MOVE_LINE_NUM));
    for (size_t i = 0; i < MoveLines.size(); ++i)
    {
        // Index and type must agree, since UnitsOf turns a MOVE_LINE straight into an index: ENEMY
        // is 4, so MoveLines[4] is the enemy line.
        MoveLines[i].MoveLineType = static_cast<MOVE_LINE>(i);
    }
}

void UnitManager::Move()
{
    UnitNum = 0;
    // Applied before the lines are stepped, so no line is being walked here. A request added
    // during this walk is still reached, and only then is the list cleared.
    unit_manager::Walk(ChangeMoveLineReqList, [](UnitBase& unit) { unit.ApplyMoveLineReq(); });
    ChangeMoveLineReqList.clear();
    for (MoveLine& line : MoveLines)
    {
        line.Move();
        UnitNum += line.UnitNum;
    }
}

void UnitManager::MoveSecond()
{
    std::ranges::for_each(MoveLines, &MoveLine::MoveSecond);
}

void UnitManager::MoveExit()
{
    std::ranges::for_each(MoveLines, &MoveLine::MoveExit);
}

void UnitManager::MoveAfter()
{
    std::ranges::for_each(MoveLines, &MoveLine::MoveAfter);
}

void UnitManager::KillAll()
{
    std::ranges::for_each(MoveLines, &MoveLine::KillAll);
}

void UnitManager::Final()
{
    std::ranges::for_each(MoveLines, &MoveLine::Final);
}

UnitList& UnitManager::UnitsOf(MOVE_LINE line)
{
    // The checked access throws for INVALID, for MOVE_LINE_NUM and for any line before Init has
    // run.
    return MoveLines.at(static_cast<size_t>(line)).UnitList;
}

Ref<UnitBase> UnitManager::GetUnit(uint32_t uid)
{
    for (const MOVE_LINE line : unit_manager::LinesOf(UIDGenerator::GetType(uid)))
    {
        for (const Ref<UnitBase>& unit : UnitsOf(line))
        {
            if (unit && unit->UID == uid)
            {
                return unit;
            }
        }
    }
    return nullptr;
}

void MoveLine::Move()
{
    UnitNum = 0;
    unit_manager::Walk(UnitList, [this](UnitBase& unit) {
        if (unit.BeFlag == UnitBase::BE_FLAG::STANDBY)
        {
            // Set first, so that a unit that kills itself in Init stays killed.
            unit.BeFlag = UnitBase::BE_FLAG::MOVE;
            unit.Init();
        }
        // Tested after the standby branch, so a unit whose Init sets the flag also moves in this
        // same frame.
        if (unit.IsInitialized)
        {
            unit.Move();
            ++UnitNum;
        }
    });
}

void MoveLine::MoveSecond()
{
    unit_manager::Walk(UnitList, [this](UnitBase& unit) {
        if (unit.IsInitialized)
        {
            unit.MoveSecond();
            unit.FixPosition();
        }
        // Tested outside the initialised branch, so a unit killed before it was ever initialised
        // is removed too. One killed during its own MoveSecond goes in the same pass.
        if (unit.BeFlag == UnitBase::BE_FLAG::KILLED)
        {
            TmpList.push_back(&unit);
        }
    });
    // Removal waits for a second walk because the first goes by index: erasing entry 2 there would
    // shift entry 3 into its place, and the walk would go on at 3 and skip that unit.
    unit_manager::Walk(TmpList, [this](UnitBase& unit) {
        std::erase(UnitList, Ref<UnitBase>(&unit));
        unit.Final();
        unit.DestroyGameObject();
    });
    TmpList.clear();
}

void MoveLine::MoveExit()
{
    // Clears only this line's count; the manager's total stays as Move left it.
    UnitNum = 0;
    unit_manager::Walk(UnitList, [](UnitBase& unit) {
        if (unit.IsInitialized)
        {
            unit.MoveExit();
        }
    });
}

void MoveLine::MoveAfter()
{
    unit_manager::Walk(UnitList, [](UnitBase& unit) {
        if (unit.IsInitialized)
        {
            unit.MoveAfter();
        }
    });
}

void MoveLine::KillAll()
{
    unit_manager::Walk(UnitList, [](UnitBase& unit) { unit.Kill(); });
}

void MoveLine::Final()
{
    KillAll();
    unit_manager::Walk(UnitList, [](UnitBase& unit) {
        unit.Final();
        unit.DestroyGameObject();
    });
    // Dropped only after the walk, so units added while others are finalised get their own Final
    // too.
    UnitList.clear();
}
