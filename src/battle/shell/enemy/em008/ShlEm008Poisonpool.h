#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlRetainUnitsBase.h"
#include "net/multi/sync/RetainUnitsCtrl.h"

class Em008;

/// A pool of poison that the wood crab's roll leaves behind, for two of the crab's turns. Water washes it away.
class ShlEm008Poisonpool : public ShlRetainUnitsBase
{
public:
    static constexpr int Turns = 2;

    Ref<Em008> Em;
    Shared<MsgFirepool> msg = New<MsgFirepool>(); ///< Holds the turns that remain.

    void Init() override;
    void Move() override;
    void Final() override;
    void Delete() override;
    void OnTurnEnter();
};
