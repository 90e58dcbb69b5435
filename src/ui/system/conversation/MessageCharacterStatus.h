#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

#include <functional>

class UserDataConversationDetail;

/// One of a conversation's four portraits: it slides, rises, sinks or changes its picture, and reports each end.
class MessageCharacterStatus : public engine::Component
{
    REFLECTED;

public:
    using Command = Shared<UserDataConversationDetail>;

    enum class CHARA_ACTION_TYPE
    {
        MOVE = 1,
        CENTER_IN,
        CENTER_OUT,
        SET_IMAGE,
    };

    enum class CHARA_DIRECTION_TYPE
    {
        RIGHT = 1,
        LEFT,
        CENTER,
        OUT_RIGHT,
        OUT_LEFT,
    };

    enum class CHARA_EASE_ANIMATION
    {
        Linear = 1,
        EaseInExpo,
        EaseOutExpo,
    };

    Ref<engine::Image> CharacterImage;
    /// The colour while somebody else speaks.
    engine::Color ChangeColor = engine::Color::White;
    float MoveTime = 0.5f;

    void SetCharaType(int slot) { _CharaTargetType = slot; }
    /// Not called yet: a conversation that places its speaker would read this.
    int CharaTargetType() const { return _CharaTargetType; }
    /// The action is given the command's target type.
    void SetCallbackOnEnd(std::function<void(int)> action) { _OnEnd.push_back(std::move(action)); }
    bool IsCommandEnd() const { return _IsConnmandEnd; }

    void ResetCharaPosition();
    /// Takes the command's picture and scale, and parks out of view.
    void SetCharacterImage(const Command& command);
    void SetCharacterImageCommand(const Command& command);
    void SetCharacterCommand(const Command& command);
    void SkipMoveAnimation();
    void StopCharacterCoroutine() { StopAllTasks(); }
    void SetHighLight();
    void SetDarkColor();

    static float GetPositionXTargetPosition(int direction);
    static float EaseInExpo(float start, float end, float value);
    static float EaseOutExpo(float start, float end, float value);

private:
    static constexpr int target_type = 1;
    static constexpr float _OutPosition = 1150.0f;
    static constexpr float _InPositionX = 156.0f;

    engine::Task CharaSlideMoveAction();
    engine::Task CharaCenterMoveAction();
    engine::Task Travel(Vec2 start, Vec2 target, bool hidesAtEnd);
    float Ease(float progress) const;
    void FinishMove(bool hide);
    void ReportEnd();

    Ref<engine::UiRect> _CharacterImageTransform;
    int _CharaTargetType = 0;
    Command _NowCharaConversationData;
    CHARA_ACTION_TYPE _CharaActionType = CHARA_ACTION_TYPE::MOVE;
    float _BeforeXoffset = 0.0f;
    float _BeforeYoffset = 0.0f;
    Vec2 _TargetPosition;
    bool _IsConnmandEnd = false;
    std::vector<std::function<void(int)>> _OnEnd;
};
