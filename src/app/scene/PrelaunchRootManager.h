#pragma once

#include "core/Core.h"

/// The root of the first scene, which gives the shared services a frame to start before the logos.
class PrelaunchRootManager : public engine::Component
{
protected:
    void OnFirstFrame() override;
    void OnFrame() override;
};
