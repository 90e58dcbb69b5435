#pragma once

#include "core/Core.h"

class RenderTargetSystem;

/// Keeps the shared services alive across scenes, and drives those that follow the frame protocol.
class CommonSystemRootManager : public engine::Component
{
    REFLECTED;

protected:
    void OnCreated() override { GetNode()->KeepAcrossScenes(); }
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    Ref<RenderTargetSystem> _RenderTargetSystem;
};
