#pragma once

#include "battle/collision/status/StatusVisuals.h"

/// The bubbles of a poisoned character.
class StatusPoison : public StatusWithEffect
{
public:
    void OnVfx() override;
};

/// The poison that can kill; it looks like the plain one.
class StatusDeadlyPoison : public StatusPoison
{
};
