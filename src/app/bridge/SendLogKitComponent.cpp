/*
 * Sets up the log kit from configured fields and offers several ways to send a record. The pair,
 * list and map forms all build a LogData and end in the last overload, which posts it.
 */
#include "app/bridge/SendLogKitComponent.h"

#include "userdata/persist/Persist.h"

REFLECT(SendLogKitComponent, engine::Component, FIELDS(AppName, EnvironmentName, ServerUrl, TutorialLogHost));

void SendLogKitComponent::Initialize()
{
    orsk::SendLog::SendLogKit::Initialize(AppName, EnvironmentName, Persist::auth.Data().DeviceID, ServerUrl);
    // This has to follow Initialize, because the kit drops a tag setting while it has no sender.
    orsk::SendLog::SendLogKit::AddTagSetting("*");
}

void SendLogKitComponent::SendLog(const std::string& tag, SendLogKitLevel level, const std::string& logKey,
                                  const std::string& logValue)
{
    SendLog(tag, level, std::vector{logKey, logValue});
}

void SendLogKitComponent::SendLog(const std::string& tag, SendLogKitLevel level, const std::vector<std::string>& logs)
{
    // The list alternates keys and values, so an empty or odd-sized one is dropped whole. A
    // repeated key keeps its last value: "a", "1", "a", "2" sends the single field a with 2.
    if (logs.empty() || logs.size() % 2 != 0)
        return;
    orsk::SendLog::LogData data;
    for (size_t index = 0; index < logs.size(); index += 2)
        data.Add(logs[index], logs[index + 1]);
    SendLog(tag, level, data);
}

void SendLogKitComponent::SendLog(const std::string& tag, SendLogKitLevel level,
                                  const std::map<std::string, std::string>& logs)
{
    orsk::SendLog::LogData data;
    // A map iterates in key order, so the fields go out sorted by key.
    for (const auto& [key, value] : logs)
        data.Add(key, value);
    if (!data.IsEmpty())
        SendLog(tag, level, data);
}

void SendLogKitComponent::SendLog(const std::string& tag, SendLogKitLevel level, const orsk::SendLog::LogData& logs)
{
    // The level is converted by number, so both enums must keep their levels in the same order.
    orsk::SendLog::SendLogKit::PostLog(logs, tag, static_cast<orsk::SendLog::LOGLEVEL>(level));
}
