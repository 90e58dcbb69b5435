#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlRetainUnitsBase.h"
#include "net/multi/sync/RetainUnitsCtrl.h"

class Em052;

/// A swamp of poison that the mist leaves for a turn of its mage; it harms players only.
class ShlEm052PoisonMistSwamp : public ShlRetainUnitsBase
{
public:
    static constexpr int Turns = 1;

    Shared<MsgFirepool> msg = New<MsgFirepool>(); ///< Holds the turns that remain.

    ShlEm052PoisonMistSwamp() { msg->RemainingTurn = Turns; }

    void Init() override;
    void Move() override;
    void Final() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;

private:
    void OnTurnEnterPoisonMist();

    Ref<::Em052> Em;
    VfxHandle efc;
};
