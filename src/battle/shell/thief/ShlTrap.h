#pragma once

#include "battle/shell/framework/ShlBase.h"

class MsgTrapSync;

/// A thief's booby trap: slides along the floor and stops, is armed once its thrower's turn ends, and catches the
/// first moving enemy that runs onto it. Each side has one at a time. The host sends its state at every turn sync.
class ShlTrap : public ShlBase
{
public:
    Shared<MsgTrapSync> msgTrapSync;
    Vec3 beforePos{}; ///< Where it lay when armed or when it caught.
    bool TurnLeave = false;
    bool AttackCheckHit = false;

    ShlTrap();

    void Init() override;
    void Final() override;

    /// Takes hold of the target.
    void CatchTrap();
    void SendUnitTurnSyncTrap();
    void RecvUnitTurnSyncTrap();
    void DeleteRecvUnitTurnSync();
    /// The side's one-trap list, or none without a player parent.
    ShlList* LimitList() const;
    /// Takes the trap out of its side's list, when it is in it.
    void LeaveLimitList();
};
