#pragma once

#include "battle/framework/UnitBase.h"

/// The base of the units that draw the arena's border.
class BattleLineBase : public UnitBase
{
public:
    bool UpdatePod = false; ///< Asks the next Move to rebuild the border's effects.

    void Init() override;
    void Move() override;

    virtual bool IsBattleLineBusy() const { return false; }
    virtual bool IsBattleLineCreated() const { return false; }
    virtual void UpdateBattleLine() {}
};
