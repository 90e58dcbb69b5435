#pragma once

#include "app/bridge/SendLogKit.h"
#include "core/Singleton.h"

#include <map>

enum class SendLogKitLevel
{
    INFO = 1,
    WARNING,
    ERROR,
};

/// Starts the remote log with the scene's settings, and sends records to it.
class SendLogKitComponent : public Singleton<SendLogKitComponent>
{
public:
    std::string AppName;
    std::string EnvironmentName;
    std::string ServerUrl;
    /// Where the first run's progress is reported; empty for nowhere.
    std::string TutorialLogHost;

    void Initialize();
    /// Not called yet: a game event that reports itself to the remote log would call these.
    void SendLog(const std::string& tag, SendLogKitLevel level, const std::string& logKey, const std::string& logValue);
    /// Key, value, key, value; an empty list or one of odd length sends nothing.
    void SendLog(const std::string& tag, SendLogKitLevel level, const std::vector<std::string>& logs);
    void SendLog(const std::string& tag, SendLogKitLevel level, const std::map<std::string, std::string>& logs);
    void SendLog(const std::string& tag, SendLogKitLevel level, const orsk::SendLog::LogData& logs);
};
