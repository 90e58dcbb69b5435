#pragma once

#include "battle/shell/framework/ShlBase.h"

/// A shell that stays on the field for several turns, kept and synced by its owner's RetainUnitsCtrl.
class ShlRetainUnitsBase : public ShlBase
{
public:
    /// The owner drops the shell.
    virtual void Delete() { KillRequest(); }
};
