#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orsk::SendLog
{

enum class LOGLEVEL
{
    DEBUG,
    INFO,
    WARNING,
    ERROR,
    CRITICAL,
};

/// The fields of one record, in the order added; a key occurs once.
class LogData
{
public:
    using Text = std::optional<std::string>;

    /// Replaces the value of a key that is there already.
    void Add(const Text& key, const Text& value);
    bool IsEmpty() const { return _Fields.empty(); }
    /// One "key|value" line for each field.
    std::string ToText() const;

private:
    std::vector<std::pair<Text, Text>> _Fields;
};

/// A platform's way into the remote-log library.
class AbstractSendLog
{
public:
    virtual ~AbstractSendLog() = default;
    virtual void Initialize(const std::string& appName, const std::string& envName, const std::string& deviceID,
                            const std::string& serverURL) = 0;
    virtual void AddTagSetting(const std::string& tagPattern) = 0;
    virtual void AddTagSetting(const std::string& tagPattern, int bufferLimit, double interval, int retryMax,
                               LOGLEVEL logLevelThreshold) = 0;
    virtual void PostLog(const std::string& data, const std::string& tag, LOGLEVEL logLevel) = 0;
    virtual void SetDeviceID(const std::string& deviceID) = 0;
    virtual void SetLogLevelThreshold(const std::string& tagPattern, LOGLEVEL logLevel) = 0;
    virtual void LogClear() = 0;
    virtual void DownloadConfigFile(const std::string& url) = 0;
};

/// Formats tagged, levelled records and hands them to the remote-log library. Any use before Initialize is an error.
class SendLogKit
{
public:
    static void Initialize(const std::string& appName, const std::string& envName, const std::string& deviceID,
                           const std::string& serverURL);
    static void AddTagSetting(const std::string& tagPattern);
    /// Not called yet: a set-up that tunes a tag's buffering and level would call this.
    static void AddTagSetting(const std::string& tagPattern, int bufferLimit, double interval, int retryMax,
                              LOGLEVEL logLevelThreshold);
    static void PostLog(const LogData::Text& key, const LogData::Text& message, const std::string& tag,
                        LOGLEVEL logLevel);
    /// Not called yet: a record of one message would call this; the key-and-message form serves it.
    static void PostLog(const std::string& message, const std::string& tag, LOGLEVEL logLevel);
    static void PostLog(const LogData& data, const std::string& tag, LOGLEVEL logLevel);
    /// Not called yet: a profile that changes its device would call this.
    static void SetDeviceID(const std::string& deviceID);
    /// Not called yet: a setting that quiets a tag would call this.
    static void SetLogLevelThreshold(const std::string& tagPattern, LOGLEVEL logLevel);
    /// Not called yet: a sign-out that drops unsent records would call this.
    static void LogClear();
    /// Not called yet: a set-up that takes its tags from the server would call this.
    static void DownloadConfigFile(const std::string& url);

private:
    static bool IsSetUp();

    static inline std::unique_ptr<AbstractSendLog> sendLog;
};

} // namespace orsk::SendLog
