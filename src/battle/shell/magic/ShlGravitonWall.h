#pragma once

#include "battle/shell/framework/ShlBase.h"

class MsgGravitonWallSync;

/// A wall of gravity that slides along the flick to the arena's edge and stands there until its first hit or its
/// caster's third turn; a boss that touches it is spared by it until the enemies' next turn.
class ShlGravitonWall : public ShlBase
{
public:
    int GRAVITON_WALL_ALIVE_TURN = 3;
    int GRAVITON_WALL_HIT_POINT = 1;
    int TurnCount = 0; ///< The caster's own turns begun since it was made.
    int HitCount = 0;  ///< Hits taken while it stands.
    Shared<MsgGravitonWallSync> msgGravitonWallSync;

    void Init() override;
    void Final() override;

    bool IsLimitTurn() const { return TurnCount >= GRAVITON_WALL_ALIVE_TURN; }
    bool IsLimitHit() const { return HitCount >= GRAVITON_WALL_HIT_POINT; }
    /// Breaks a standing wall on the next frame.
    void Die() { HitCount = GRAVITON_WALL_HIT_POINT; }

    void OnTurnEnter() { ++TurnCount; }
    void OnTurnEnterStage();
    void SendUnitTurnSyncGravitonWall();
    void RecvUnitTurnSyncGravitonWall();
};
