#pragma once

#include "core/Core.h"

/// Reports how far a new player gets through the first run. Nothing waits for it, and without a host nothing is sent.
class TutorialLogSend
{
public:
    struct MessageData
    {
        std::string ip;
        std::string tutorial_id;
        std::string jst_time;
        std::string platform;
        std::string device_id;
        std::string name;
    };

    struct LogData
    {
        std::string tag = "production_tutoriallog";
        std::string time;
        /// A MessageData as JSON text.
        std::string message;
    };

    /// Tells the analytics tracker of the step, and starts TutorialLog on the screen's own component.
    static void Report(engine::Component& screen, const std::string& tutorialId, const std::string& name);
    static engine::Task TutorialLog(std::string tutorialId, std::string name);
};
