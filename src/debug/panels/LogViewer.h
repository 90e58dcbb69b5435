#pragma once

#include "debug/DebugMenuPanelBase.h"

#include <memory>
#include <mutex>
#include <vector>

namespace engine::Log
{
class Listener;
}

/// The "Log" panel: the latest lines of the debug log, newest first, errors in red with their traces and warnings in
/// yellow, and a button that empties the list.
class LogViewer : public DebugMenuPanelBase
{
public:
    /// The kinds of line that the log carries.
    enum class LogType
    {
        Error,
        Assert,
        Warning,
        Log,
        Exception,
    };

    static constexpr int LOG_MAX = 200;
    static constexpr const char* PausedMarker = "========== PAUSED ==========";

    DebugAction ClearLogButton;
    std::vector<std::string> Logs;

    LogViewer();
    ~LogViewer() override;

    void OnClearLog();
    void PauseLog();
    void OnCatchLog(const std::string& condition, const std::string& stackTrace, LogType type);
    /// Moves the lines of this frame to the top of the list, and keeps the list to LOG_MAX lines.
    void MergeWaitingLogs();

    bool IsPaused() const { return _IsPaused; }

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnLateFrame() override;

private:
    void _Listen();
    /// Takes in the lines that the log has delivered since the last frame, from whichever thread wrote them.
    void _TakeDelivered();

    std::vector<std::string> WaitingLogs;
    bool _IsPaused = false;
    std::mutex _DeliveredMutex;
    std::vector<std::pair<int, std::string>> _Delivered;
    /// Last, so that it stops hearing before what it writes into is gone.
    std::unique_ptr<engine::Log::Listener> _Listener;
};
