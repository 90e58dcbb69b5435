#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlRetainUnitsBase.h"
#include "net/multi/sync/RetainUnitsCtrl.h"

class Em016;

/// A pool of fire that the fire boss leaves burning for some of its turns. It burns the first one who steps in and
/// is gone; the boss lists it, and puts it out.
class ShlEm016Firepool : public ShlRetainUnitsBase
{
public:
    static constexpr int BurningTurns = 3;

    Shared<MsgFirepool> msg = New<MsgFirepool>(); ///< Holds the turns that remain.

    ShlEm016Firepool() { msg->RemainingTurn = BurningTurns; }

    void Init() override;
    void Move() override;
    void Final() override;
    void Delete() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;

private:
    void OnTurnEnter();
    void GoOut();

    Ref<Em016> Em;
    VfxHandle efc;
};
