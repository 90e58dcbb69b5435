#pragma once

#include "battle/collision/status/StatusBase.h"

/// Holds a character where it is, whatever hits it.
class StatusTrap : public StatusBase
{
public:
    void Init() override { MoveTrap(); }
    void Move() override { MoveTrap(); }

private:
    void MoveTrap();
};
