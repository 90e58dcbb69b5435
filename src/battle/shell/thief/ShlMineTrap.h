#pragma once

#include "battle/shell/framework/SharedShells.h"

class MsgMineTrapSync;

/// A thief's mine: slides to a stop and waits. A character that moves onto it marks it; once its thrower's turn is
/// over a marked mine goes off, and its blast sets off other mines. It expires at its thrower's third turn start.
class ShlMineTrap : public ShlBomberBase
{
public:
    static constexpr int ExpiryTurns = 3;

    Shared<MsgMineTrapSync> msgMineTrapSync;
    bool TurnLeave = false;
    bool AttackCheckHit = false;
    int TurnCount = 0; ///< Turn starts of the thrower since the mine was laid.

    ShlMineTrap();

    void Init() override;
    void Final() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;
    void ForceIgnition() override { TurnLeave = AttackCheckHit = true; }

    void RecvUnitTurnSyncMineTrap();
    void DeleteRecvUnitTurnSyncMineTrap();
    void OnTurnEnter() { ++TurnCount; }
    void OnTurnLeave() { TurnLeave = true; }
    /// The wait state of the mine's level.
    const char* WaitState() const;
    /// Tells the guests that the mine has left its wait.
    void SendLeftWait();
};
