#pragma once

#include "battle/collision/status/StatusVisuals.h"

/// Stars over the head of a character that loses its turn.
class StatusStun : public StatusWithEffect
{
public:
    void OnVfx() override;
};
