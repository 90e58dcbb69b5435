#pragma once

#include "battle/framework/UnitManager.h"

#include <array>

/// The groups of move lines that the stage treats alike.
namespace MoveLineGroups
{
using enum UnitManager::MOVE_LINE;

inline constexpr std::array Enemies{ENEMY, ENEMY_IDLE};
inline constexpr std::array CharacterShells{ENEMY_SHELL,  ENEMY_SHELL_SUB,  ENEMY_SHELL_SUB2,
                                            PLAYER_SHELL, PLAYER_SHELL_SUB, PLAYER_SHELL_SUB2,
                                            NPC_SHELL,    NPC_SHELL_SUB,    NPC_SHELL_SUB2};
/// All shells, in the order in which devices exchange their state.
inline constexpr std::array ShlLine{ENEMY_SHELL,      ENEMY_SHELL_SUB,   ENEMY_SHELL_SUB2, PLAYER_SHELL,
                                    PLAYER_SHELL_SUB, PLAYER_SHELL_SUB2, OM_SHELL,         OM_SHELL_SUB,
                                    OM_SHELL_SUB2,    NPC_SHELL,         NPC_SHELL_SUB,    NPC_SHELL_SUB2};

/// The lines' units, as a copy that stays whole while units come and go.
template <size_t Count>
UnitList UnitsOn(const std::array<UnitManager::MOVE_LINE, Count>& lines)
{
    UnitList units;
    for (const UnitManager::MOVE_LINE line : lines)
    {
        const UnitList& onLine = UnitManager::Instance()->UnitsOf(line);
        units.insert(units.end(), onLine.begin(), onLine.end());
    }
    return units;
}

inline UnitList UnitsOn(UnitManager::MOVE_LINE line)
{
    return UnitManager::Instance()->UnitsOf(line);
}

inline UnitList AllUnits()
{
    UnitList units;
    for (const MoveLine& line : UnitManager::Instance()->MoveLines)
        units.insert(units.end(), line.UnitList.begin(), line.UnitList.end());
    return units;
}

template <size_t Count>
void KillAll(const std::array<UnitManager::MOVE_LINE, Count>& lines)
{
    for (const UnitManager::MOVE_LINE line : lines)
        UnitManager::Instance()->MoveLines.at(static_cast<size_t>(line)).KillAll();
}
} // namespace MoveLineGroups
