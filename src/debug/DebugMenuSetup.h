#pragma once

#include "core/Core.h"

/// Adds the standard panels to the overlay beside it.
class DebugMenuSetup : public engine::Component
{
protected:
    void OnFirstFrame() override;
};
