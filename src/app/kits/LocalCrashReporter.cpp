#include "app/kits/LocalCrashReporter.h"

#include "app/kits/KitStorage.h"
#include "engine/platform/DateTime.h"

REFLECT(LocalCrashReporter, engine::Component);

void LocalCrashReporter::Initialize()
{
    _Listener.emplace([this](Log::Level level, const std::string& line) {
        if (level == Log::Level::Error)
        {
            kit_storage::AppendLog("errors", engine::Format("[{}] player '{}', screenshots {}: {}\n",
                                                            engine::WallClock::UtcNow().ToString(), UserId,
                                                            AreScreenshotsAllowed, line));
        }
    });
}
