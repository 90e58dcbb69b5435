#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

#include <array>
#include <functional>

class Blinker;
class UserDataConversationDetail;

/// One speech balloon of a conversation: it opens, types its text, and reports its end at the tap after that.
class MessageStatus : public engine::Component
{
    REFLECTED;

public:
    enum class MESSAGE_BALLOON_TYPE
    {
        ALL_NONE = 1, ///< No name line.
        BALLOON_NONE,
        RIGHT,
        LEFT,
        CENTER,
    };

    Ref<engine::Text> CharacterName;
    Ref<engine::Image> MessageFrame;
    Ref<engine::Text> Message;
    Ref<Blinker> DownAllow;

    void SetBalloon(const UserDataConversationDetail& command);
    /// The action is given the command's target type.
    void SetCallbackOnEnd(std::function<void(int)> action) { _OnEnd.push_back(std::move(action)); }
    bool IsSetUp() const { return _IsSetUp; }
    bool IsTextEnd() const { return _IsTextEnd; }
    bool IsEnd() const { return _IsEnd; }

    /// Shows the whole text at once.
    void SkipMessage();
    /// The first call completes the text and shows the arrow; the second ends the balloon and reports.
    void EndMessage();
    void SetDark();
    void SetHighlight();
    void SetDownAllow();
    void StopMessageCoroutine() { StopAllTasks(); }

private:
    static constexpr int target_type = 2;
    static constexpr float _Delay = 0.5f;
    static constexpr float _Interval = 0.005f;
    static constexpr float windowAddSize = 56.0f;
    static constexpr float _WindowAnimationTime = 0.2f;

    void RemoveNameLine();
    engine::Task _UpdateMessage();
    engine::Task OpenWindow();
    engine::Task GrowWindow();

    /// One for each MESSAGE_BALLOON_TYPE.
    std::array<Shared<engine::Sprite>, 5> _BalloonImages;

    std::u32string _Message;
    std::string _Name;
    bool _IsSetUp = false;
    bool _IsTextEnd = false;
    bool _IsEnd = false;
    Ref<engine::UiRect> _WindowRectTransform;
    float _WindowSizeY = 0.0f;
    float _DefaultSizeX = 0.0f;
    float _DefaultSizeY = 0.0f;
    std::vector<std::function<void(int)>> _OnEnd;
};
