#pragma once

#include "battle/framework/UnitManager.h"
#include "battle/shell/wave/ShlWave.h"

#include <array>

/// The water crab's wave: a wall of water that sweeps across the arena, carries along whom it has caught and washes
/// away burning and every shell that water puts out. Its acts move only a position along its axis.
class ShlKaniSplashPress : public ShlWave
{
public:
    static constexpr float WashFrame = 40;

    UnitList HitList;
    float FlowSpeed = 0;
    std::array<UnitManager::MOVE_LINE, 6> MoveLineShl{
        UnitManager::MOVE_LINE::PLAYER_SHELL,      UnitManager::MOVE_LINE::PLAYER_SHELL_SUB,
        UnitManager::MOVE_LINE::PLAYER_SHELL_SUB2, UnitManager::MOVE_LINE::ENEMY_SHELL,
        UnitManager::MOVE_LINE::ENEMY_SHELL_SUB,   UnitManager::MOVE_LINE::ENEMY_SHELL_SUB2};
    float Timer = 0;
    bool SplashedShl = false;

    void Init() override;
    void Move() override;
    void MoveAfter() override;
    void Final() override;
    /// Puts the wave `pos` along `moveDir` and carries whom it has passed.
    void CalcPos(float pos, Vec3 moveDir);
    void AddHitList(Ref<UnitBase> unit);

private:
    static void PutOutPlayers();
    void WashAway() const;
};
