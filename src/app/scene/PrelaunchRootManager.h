#pragma once

#include "core/Core.h"

namespace engine
{
class Template;
}

/// The root of the first scene, which gives the shared services a frame to start before the logos.
class PrelaunchRootManager : public engine::Component
{
public:
    /// Made only in a game started with --debug, and kept across scenes.
    Shared<engine::Template> DebugMenuPrefab;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
};
