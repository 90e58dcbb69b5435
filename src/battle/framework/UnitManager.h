#pragma once

#include "core/Core.h"
#include "core/Singleton.h"

#include <array>

class UnitBase;
class MoveLine;

using UnitList = std::vector<Ref<UnitBase>>;

/// Owns the move lines and walks them in a fixed order for every step of the battle frame.
class UnitManager : public Singleton<UnitManager>
{
public:
    /// The lines in walking order.
    enum class MOVE_LINE
    {
        MASTER_DELTA_TIME,
        WAVE_MANAGER,
        STAGE_CTRL,
        TURN_MANAGER,
        ENEMY,
        ENEMY_SHELL,
        ENEMY_SHELL_SUB,
        ENEMY_SHELL_SUB2,
        ENEMY_IDLE,
        ENEMY_DEAD,
        PLAYER,
        PLAYER_SHELL,
        PLAYER_SHELL_SUB,
        PLAYER_SHELL_SUB2,
        NPC,
        NPC_SHELL,
        NPC_SHELL_SUB,
        NPC_SHELL_SUB2,
        OM,
        OM_SHELL,
        OM_SHELL_SUB,
        OM_SHELL_SUB2,
        CAMERA,
        UI,
        DEFAULT,
        MOVE_LINE_NUM,
        INVALID = 9999,
    };

    /// The lines of everything that fights: all but the idle and dead enemies, the managers, the camera and the
    /// interface. Skills that hold the field still walk these.
    static constexpr std::array FightingLines{
        MOVE_LINE::ENEMY,  MOVE_LINE::ENEMY_SHELL,  MOVE_LINE::ENEMY_SHELL_SUB,  MOVE_LINE::ENEMY_SHELL_SUB2,
        MOVE_LINE::PLAYER, MOVE_LINE::PLAYER_SHELL, MOVE_LINE::PLAYER_SHELL_SUB, MOVE_LINE::PLAYER_SHELL_SUB2,
        MOVE_LINE::NPC,    MOVE_LINE::NPC_SHELL,    MOVE_LINE::NPC_SHELL_SUB,    MOVE_LINE::NPC_SHELL_SUB2,
        MOVE_LINE::OM,     MOVE_LINE::OM_SHELL,     MOVE_LINE::OM_SHELL_SUB,     MOVE_LINE::OM_SHELL_SUB2,
    };

    std::vector<MoveLine> MoveLines; ///< Indexed by MOVE_LINE.
    UnitList ChangeMoveLineReqList;
    int UnitNum = 0; ///< Units moved by the last Move.

    void Init() override;
    void Move() override;
    void MoveSecond() override;
    void MoveExit() override;
    void MoveAfter();
    /// Not called yet: a battle that ends every unit at once would call this.
    void KillAll();
    void Final() override;

    /// The live list of one line. It can grow and shrink while it is walked, so walk it by index or walk a copy.
    UnitList& UnitsOf(MOVE_LINE line);

    /// Searches only the lines of the id's kind; idle and dying enemies are not found.
    Ref<UnitBase> GetUnit(uint32_t uid);
};

/// The units of one line: initialises new ones, steps them all and removes the killed.
class MoveLine
{
public:
    ::UnitList UnitList;
    UnitManager::MOVE_LINE MoveLineType = UnitManager::MOVE_LINE::DEFAULT;
    int UnitNum = 0;

    void Move();
    void MoveSecond();
    void MoveExit();
    void MoveAfter();
    void KillAll();
    void Final();

private:
    ::UnitList TmpList; ///< The killed units of the running second pass.
};
