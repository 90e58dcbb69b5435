/*
 * Gathers log fields, turns them into lines of text and passes them to a remote-log library. The
 * static SendLogKit owns one sender, made by Initialize; until then its other calls log an error
 * and do nothing. Records of every form end in the PostLog that takes a LogData, where the text is
 * built.
 */
#include "app/bridge/SendLogKit.h"

#include "app/kits/FileLogKit.h"
#include "engine/object/Log.h"
#include "engine/platform/Strings.h"

#include <algorithm>

namespace orsk::SendLog
{

/// Calls the library's entry points.
class SendLogAndroid : public AbstractSendLog
{
public:
    void Initialize(const std::string& appName, const std::string& envName, const std::string& deviceID,
                    const std::string& serverURL) override
    {
        // The pointers belong to the caller's strings and are good just for the length of the
        // call.
        SendLogKit_Initialize(appName.c_str(), envName.c_str(), deviceID.c_str(), serverURL.c_str());
    }
    void AddTagSetting(const std::string& tagPattern) override { SendLogKit_AddTagSetting_1(tagPattern.c_str()); }
    void AddTagSetting(const std::string& tagPattern, int bufferLimit, double interval, int retryMax,
                       LOGLEVEL logLevelThreshold) override
    {
        // The level crosses into the library as a plain number, DEBUG as 0 up to CRITICAL as 4, so
        // reordering LOGLEVEL would change its meaning there.
        SendLogKit_AddTagSetting_2(tagPattern.c_str(), bufferLimit, interval, retryMax,
                                   static_cast<int>(logLevelThreshold));
    }
    void PostLog(const std::string& data, const std::string& tag, LOGLEVEL logLevel) override
    {
        SendLogKit_PostLog(data.c_str(), tag.c_str(), static_cast<int>(logLevel));
    }
    void SetDeviceID(const std::string& deviceID) override { SendLogKit_SetDeviceID(deviceID.c_str()); }
    void SetLogLevelThreshold(const std::string& tagPattern, LOGLEVEL logLevel) override
    {
        SendLogKit_SetLogLevelThreshold(tagPattern.c_str(), static_cast<int>(logLevel));
    }
    void LogClear() override { SendLogKit_LogClear(); }
    void DownloadConfigFile(const std::string& url) override { SendLogKit_DownloadConfigFile(url.c_str()); }
};

void LogData::Add(const Text& key, const Text& value)
{
    // A linear search keeps the fields in the order added. Two absent keys compare equal, so they
    // share one field, and a replaced value stays at its old position.
    const auto known = std::ranges::find(_Fields, key, &std::pair<Text, Text>::first);
    if (known != _Fields.end())
        known->second = value;
    else
        _Fields.emplace_back(key, value);
}

std::string LogData::ToText() const
{
    std::string text;
    // A bar in a key or a line break in a value would be taken for a separator, so both are
    // replaced: key "a|b" with value "x", line break, "y" becomes "a_b|x y". A bar in a value
    // stays, since the first one on the line ends the key. Absent text is written as "(null)".
    for (const auto& [key, value] : _Fields)
        text += engine::ReplaceAll(key.value_or("(null)"), "|", "_") + "|" +
                engine::ReplaceAll(value.value_or("(null)"), "\n", " ") + "\n";
    return text;
}

// Guards each forwarding call and logs the error every time, so a call made too early is dropped
// with a trace instead of using a null sender.
bool SendLogKit::IsSetUp()
{
    if (!sendLog)
        engine::Log::Error("SendLog null ");
    return sendLog != nullptr;
}

void SendLogKit::Initialize(const std::string& appName, const std::string& envName, const std::string& deviceID,
                            const std::string& serverURL)
{
    // A repeated call destroys the earlier sender and puts a new one in its place.
    sendLog = std::make_unique<SendLogAndroid>();
    sendLog->Initialize(appName, envName, deviceID, serverURL);
}

void SendLogKit::AddTagSetting(const std::string& tagPattern)
{
    if (IsSetUp())
        sendLog->AddTagSetting(tagPattern);
}

void SendLogKit::AddTagSetting(const std::string& tagPattern, int bufferLimit, double interval, int retryMax,
                               LOGLEVEL logLevelThreshold)
{
    if (IsSetUp())
        sendLog->AddTagSetting(tagPattern, bufferLimit, interval, retryMax, logLevelThreshold);
}

void SendLogKit::PostLog(const LogData::Text& key, const LogData::Text& message, const std::string& tag,
                         LOGLEVEL logLevel)
{
    LogData data;
    data.Add(key, message);
    PostLog(data, tag, logLevel);
}

void SendLogKit::PostLog(const std::string& message, const std::string& tag, LOGLEVEL logLevel)
{
    // Four arguments select the key-and-message form, which stores the text under the key
    // "message".
    PostLog("message", message, tag, logLevel);
}

void SendLogKit::PostLog(const LogData& data, const std::string& tag, LOGLEVEL logLevel)
{
    // The check comes first, so no text is built for a record that would be dropped.
    if (IsSetUp())
        sendLog->PostLog(data.ToText(), tag, logLevel);
}

void SendLogKit::SetDeviceID(const std::string& deviceID)
{
    if (IsSetUp())
        sendLog->SetDeviceID(deviceID);
}

void SendLogKit::SetLogLevelThreshold(const std::string& tagPattern, LOGLEVEL logLevel)
{
    if (IsSetUp())
        sendLog->SetLogLevelThreshold(tagPattern, logLevel);
}

void SendLogKit::LogClear()
{
    if (IsSetUp())
        sendLog->LogClear();
}

void SendLogKit::DownloadConfigFile(const std::string& url)
{
    if (IsSetUp())
        sendLog->DownloadConfigFile(url);
}

} // namespace orsk::SendLog
