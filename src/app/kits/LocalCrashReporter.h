#pragma once

#include "core/Core.h"

#include <optional>

/// Stands in for a crash reporter: the errors that the game logs are kept in a file in the profile.
class LocalCrashReporter : public engine::Component
{
public:
    std::string UserId;
    /// Noted with each report, for whoever passes the file on; the reporter takes no pictures itself.
    bool AreScreenshotsAllowed = false;

    void Initialize();

protected:
    void OnDestroyed() override { _Listener.reset(); }

private:
    std::optional<Log::Listener> _Listener;
};
