#pragma once

#include "battle/shell/framework/SharedShells.h"

class Em022;
class MsgEm022LandMineSync;

/// One of the golem's land mines. It arms after its delay, shows its blast once the players have had two turns, and
/// goes off at the start of the golem's next turn, or under the first walking player before that.
class ShlEm022LandMine : public ShlBomberBase
{
public:
    ShlEm022LandMine();

    void Init() override;
    void Final() override;
    void ForceIgnition() override;

    void CreateAttackRangeVfx();
    void StopAttacRangeVfx();
    using ShlBase::Resurrect;
    void Resurrect();
    void OnMyTurnEnterEm022();
    void OnPlayerTurnBeforeEvent();
    void SendUnitTurnSyncLandMine();
    void RecvUnitTurnSyncLandMine();

    Shared<MsgEm022LandMineSync> MsgLandMineSync;
    Ref<::Em022> Em;
    int CurrentTurn = 0;
    int ExplodeTurn = 2;
    float DelayTime = 0; ///< Frames before it arms.
    VfxHandle AttackRangeVfx;
    float VfxRange = 1.7f;

private:
    bool _IsRegistered = false;
};
