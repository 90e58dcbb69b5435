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
    static constexpr int CalmTurns = 2;  ///< Of the boss's turns that it burns, when laid by a calm boss.
    static constexpr int AngryTurns = 3; ///< When laid by an angry one.

    Shared<MsgFirepool> msg = New<MsgFirepool>(); ///< Holds the turns that remain.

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
