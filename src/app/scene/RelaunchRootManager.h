#pragma once

#include "core/Core.h"

/// The root of the scene through which the game restarts: it starts every service afresh and returns to the title.
class RelaunchRootManager : public engine::Component
{
protected:
    void OnFirstFrame() override;
};
