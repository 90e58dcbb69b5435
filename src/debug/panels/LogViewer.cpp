#include "debug/panels/LogViewer.h"

#include "engine/object/Log.h"
#include "engine/platform/Strings.h"

REFLECT(LogViewer, DebugMenuPanelBase, FIELDS(ClearLogButton, Logs));

namespace log_viewer
{
/// The log may be written from any thread; lines wait here until the panel's next frame. While the panel is hidden
/// only the newest are kept, as the list would drop the older ones anyway.
constexpr size_t DeliveredMax = LogViewer::LOG_MAX;

LogViewer::LogType TypeOf(engine::Log::Level level)
{
    switch (level)
    {
    case engine::Log::Level::Warning: return LogViewer::LogType::Warning;
    case engine::Log::Level::Error: return LogViewer::LogType::Error;
    case engine::Log::Level::Info: break;
    }
    return LogViewer::LogType::Log;
}

bool IsFault(LogViewer::LogType type)
{
    return type == LogViewer::LogType::Error || type == LogViewer::LogType::Assert ||
           type == LogViewer::LogType::Exception;
}
} // namespace log_viewer

LogViewer::LogViewer() = default;
LogViewer::~LogViewer() = default;

void LogViewer::OnCreated()
{
    DebugMenuPanelBase::OnCreated();
    SetName("Log");
    SetWindowSize({0.5f, 0.5f});
    SetAttribute("Logs", {.RichText = true});
    ClearLogButton.Invoke = [this] { OnClearLog(); };
    _Listen();
}

void LogViewer::_Listen()
{
    _Listener = std::make_unique<engine::Log::Listener>([this](engine::Log::Level level, const std::string& message) {
        const std::lock_guard lock(_DeliveredMutex);
        _Delivered.emplace_back(static_cast<int>(level), message);
        if (_Delivered.size() > log_viewer::DeliveredMax)
            _Delivered.erase(_Delivered.begin());
    });
}

void LogViewer::_TakeDelivered()
{
    std::vector<std::pair<int, std::string>> delivered;
    {
        const std::lock_guard lock(_DeliveredMutex);
        delivered.swap(_Delivered);
    }
    // The engine's log carries no traces; a fault's line stands on its own.
    for (const auto& [level, message] : delivered)
        OnCatchLog(message, {}, log_viewer::TypeOf(static_cast<engine::Log::Level>(level)));
}

void LogViewer::OnFrame()
{
    _TakeDelivered();
}

void LogViewer::OnLateFrame()
{
    MergeWaitingLogs();
    DebugMenuPanelBase::OnLateFrame();
}

void LogViewer::OnCatchLog(const std::string& condition, const std::string& stackTrace, LogType type)
{
    // An empty trace is no trace, not a trace of one empty line. The engine's log gives its messages none, so
    // splitting it as well would put a blank line under every error; the empty pieces of a real trace, such as the
    // one after its last line feed, are kept.
    if (log_viewer::IsFault(type) && !stackTrace.empty())
    {
        const std::vector<std::string> pieces = engine::Split(stackTrace, '\n');
        Logs.insert(Logs.begin(), pieces.begin(), pieces.end());
    }
    std::string entry = condition;
    if (log_viewer::IsFault(type))
        entry = "<color=red>" + condition + "</color>";
    else if (type == LogType::Warning)
        entry = "<color=yellow>" + condition + "</color>";
    WaitingLogs.insert(WaitingLogs.begin(), std::move(entry));
}

void LogViewer::MergeWaitingLogs()
{
    if (WaitingLogs.empty())
        return;
    Logs.insert(Logs.begin(), WaitingLogs.begin(), WaitingLogs.end());
    WaitingLogs.clear();
    if (Logs.size() > static_cast<size_t>(LOG_MAX))
        Logs.resize(LOG_MAX);
}

void LogViewer::OnClearLog()
{
    Logs = {};
    if (_IsPaused)
    {
        _Listen();
        _IsPaused = false;
    }
}

void LogViewer::PauseLog()
{
    if (_IsPaused)
        return;
    Logs.insert(Logs.begin(), PausedMarker);
    _Listener.reset();
    _IsPaused = true;
}
