#pragma once

#include "core/Core.h"

class LocalCrashReporter;

/// Starts the crash reporter, keeps its user id the player's, and allows its screenshots only on a local network.
class CrashReportComponent : public engine::Component
{
public:
    bool Disable = false;
    /// Seconds between looks at the network; 0 never looks.
    float ScreenshotUpdateSpan = 0.0f;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void FollowPlayer();
    void FollowNetwork();

    Ref<LocalCrashReporter> _Behaviour;
    bool _IsUserIdSet = false;
    float _ScreenshotUpdateTimer = 0.0f;
};
