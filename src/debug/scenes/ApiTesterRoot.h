#pragma once

#include "core/Core.h"
#include "engine/scene/Task.h"

#include <optional>
#include <string>

namespace engine
{
class Slider;
class Text;
} // namespace engine

/// A development scene that drives the login and quest calls of the game API without the game's screens: it signs the
/// device up, resets the stored login, and marks quests 1 to N as played by a start and a finish for each.
class ApiTesterRoot : public engine::Component
{
public:
    static constexpr const char* PlayerName = "ApiTester";
    static constexpr int QuestIdMax = 15;

    /// The controls, shown or hidden anew every frame as the login state asks.
    Ref<engine::Text> PrintLabel;
    Ref<engine::Node> SignButton;
    Ref<engine::Node> ClearAccountButton;
    Ref<engine::Node> ClearQuestButton;
    Ref<engine::Text> QuestLabel;
    Ref<engine::Slider> QuestSlider;

    bool _IsRunning = false;
    std::optional<std::string> _Print;
    int _ClearQuestId = 1;

    void OnSign();
    void OnClearAccount();
    void OnClearQuest();
    void _ClearAccount();
    engine::Task _Sign();
    engine::Task _QuestClear();

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
};
