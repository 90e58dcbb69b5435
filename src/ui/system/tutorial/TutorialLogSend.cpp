/*
 * Reports a tutorial step twice: to the analytics tracker at once, and to a log host through a
 * task that posts JSON. A failed post is logged and not repeated.
 */
#include "ui/system/tutorial/TutorialLogSend.h"

#include "app/GameDateTimeSystem.h"
#include "app/bridge/Analytics.h"
#include "app/bridge/SendLogKitComponent.h"
#include "engine/assets/ContentLayout.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/Device.h"
#include "userdata/persist/Persist.h"

REFLECT(TutorialLogSend::MessageData, void, FIELDS(ip, tutorial_id, jst_time, platform, device_id, name));
REFLECT(TutorialLogSend::LogData, void, FIELDS(tag, time, message));

void TutorialLogSend::Report(engine::Component& screen, const std::string& tutorialId, const std::string& name)
{
    Analytics::TrackEvent("tutorial", tutorialId);
    screen.StartTask(TutorialLog(tutorialId, name));
}

// Takes its strings by value because the coroutine outlives the call that starts it; references
// could dangle after the first wait.
engine::Task TutorialLogSend::TutorialLog(std::string tutorialId, std::string name)
{
    const std::string host = SendLogKitComponent::Instance()->TutorialLogHost;
    if (host.empty())
        co_return;

    const MessageData message{.ip = engine::Device::NetworkAddress(),
                              .tutorial_id = tutorialId,
                              .jst_time = GameDateTimeSystem::Now().ToString(),
                              .platform = engine::content_layout::Platform,
                              .device_id = Persist::auth.Data().DeviceID,
                              .name = name};
    // The message is turned into text first and then placed as a string inside the outer JSON, so
    // a receiver has to parse twice.
    const LogData record{.message = engine::ToJson(message).Dump()};
    const engine::HttpRequest request("https://" + host + "/application.tutorial", engine::ToJson(record).Dump(),
                                      {{"Content-Type", "application/json; charset=utf-8"}});
    // The request is a local of the coroutine, so waiting here also keeps it alive until the
    // answer is in.
    co_await engine::Until([&request] { return request.IsDone(); });
    if (request.IsNetworkError())
        Log::Info("Status Code: {}", request.Status());
}
