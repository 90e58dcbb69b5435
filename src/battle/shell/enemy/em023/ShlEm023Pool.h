#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlRetainUnitsBase.h"
#include "net/multi/sync/RetainUnitsCtrl.h"

class Em023;

/// A pool that lies on the floor for some of the elemental boss's turns. The boss lists it, and ends it.
class ShlEm023Pool : public ShlRetainUnitsBase
{
public:
    Shared<MsgFirepool> msg = New<MsgFirepool>(); ///< Holds the turns that remain.

    void Init() override;
    void Final() override;
    void Delete() override;
    /// Has the boss delete it.
    void DryUp();

protected:
    explicit ShlEm023Pool(int turns) { msg->RemainingTurn = turns; }

private:
    void OnTurnEnter();

    Ref<Em023> Em;
};

/// Burns the first unit that steps in, and is gone.
class ShlEm023Firepool : public ShlEm023Pool
{
public:
    ShlEm023Firepool() : ShlEm023Pool(3) {}

    void Init() override;
    void Move() override;
    void Final() override;
    void Delete() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;

private:
    VfxHandle efc;
};

class ShlEm023Poisonpool : public ShlEm023Pool
{
public:
    ShlEm023Poisonpool() : ShlEm023Pool(2) {}
};
