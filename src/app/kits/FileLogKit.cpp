#include "app/kits/FileLogKit.h"

#include "app/kits/KitStorage.h"
#include "engine/object/Log.h"
#include "engine/platform/DateTime.h"

#include <algorithm>
#include <map>

#include <fnmatch.h>

namespace file_log_kit
{

constexpr const char* LogName = "remote";

std::string origin;
std::map<std::string, int32_t> thresholdByPattern;

void Note(const std::string& text)
{
    kit_storage::AppendLog(LogName,
                           engine::Format("[{}] {} {}\n", engine::WallClock::UtcNow().ToString(), origin, text));
}

} // namespace file_log_kit

void SendLogKit_Initialize(const char* appName, const char* envName, const char*, const char*)
{
    file_log_kit::origin = engine::Format("{}/{}", appName, envName);
    file_log_kit::thresholdByPattern.clear();
}

void SendLogKit_AddTagSetting_1(const char* tagPattern)
{
    SendLogKit_SetLogLevelThreshold(tagPattern, 0);
}

void SendLogKit_AddTagSetting_2(const char* tagPattern, int32_t, double, int32_t, int32_t logLevelThreshold)
{
    SendLogKit_SetLogLevelThreshold(tagPattern, logLevelThreshold);
}

void SendLogKit_PostLog(const char* data, const char* tag, int32_t logLevel)
{
    const auto accepts = [&](const auto& setting) {
        return ::fnmatch(setting.first.c_str(), tag, 0) == 0 && logLevel >= setting.second;
    };
    if (std::ranges::any_of(file_log_kit::thresholdByPattern, accepts))
        file_log_kit::Note(engine::Format("{} level {}\n{}", tag, logLevel, data));
}

void SendLogKit_SetDeviceID(const char*)
{
    file_log_kit::Note("the device id changed");
}
void SendLogKit_SetLogLevelThreshold(const char* tagPattern, int32_t logLevel)
{
    file_log_kit::thresholdByPattern[tagPattern] = logLevel;
}
void SendLogKit_LogClear()
{
    kit_storage::ClearLog(file_log_kit::LogName);
}
void SendLogKit_DownloadConfigFile(const char* url)
{
    file_log_kit::Note(engine::Format("the settings at {} are not fetched", url));
}
