#pragma once

#include "ui/framework/menu/HudManagerBase.h"

/// Flashes the whole screen.
class Flasher : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
    };

    Flasher() : HudManagerBase(CanvasType::ROOT) {}

    /// One flash, which replaces any that is still queued.
    void RequestStart();
    void RequestEnd() { _RequestEnd(CanvasType::ROOT); }
};
