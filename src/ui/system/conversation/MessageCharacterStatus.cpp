/*
 * Turns one portrait's commands into movement or a change of picture. SetCharacterCommand stores
 * the command and picks the action; the two move actions only work out a start and a target, and
 * Travel runs them frame by frame. A finished move, a skipped one and a picture change all end in
 * ReportEnd, which calls the registered callbacks. The offsets of the last command are kept,
 * because the next move starts from them.
 */
#include "ui/system/conversation/MessageCharacterStatus.h"

#include "engine/ui/Widgets.h"
#include "masterdata/enums/ConversationDefine.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "userdata/boxes/UserDataConversation.h"

REFLECT(MessageCharacterStatus, engine::Component,
        FIELDS(CharacterImage, _CharacterImageTransform, ChangeColor, MoveTime));

namespace message_character_status
{

using Direction = MessageCharacterStatus::CHARA_DIRECTION_TYPE;

// Asked about both ends of a slide: a start out of view makes the picture visible first, and a
// target out of view hides it afterwards.
bool IsOutOfView(int direction)
{
    return Direction(direction) == Direction::OUT_RIGHT || Direction(direction) == Direction::OUT_LEFT;
}

} // namespace message_character_status

void MessageCharacterStatus::ResetCharaPosition()
{
    _CharacterImageTransform->AnchoredPosition = {-_OutPosition, 0.0f};
}

// Other icon types keep the current sprite, but the offsets, the parking place and the scale are
// still applied. With an x offset of 30 the picture waits at 30 - 1150 = -1120.
void MessageCharacterStatus::SetCharacterImage(const Command& command)
{
    using IconType = CONVERSATION_DEFINE::CHARA_ICON_TYPE;
    constexpr float NaturalScale = 1000.0f;
    const auto iconType = static_cast<IconType>(command->chara_icon_type);
    if (iconType == IconType::CHARA || iconType == IconType::CONVERSATION_CHARA)
    {
        const Ref<IconHolderSystem> icons = IconHolderSystem::Instance();
        CharacterImage->Sprite = iconType == IconType::CHARA
                                     ? icons->CharacterPlXL->GetIcon(command->chara_icon_id)
                                     : icons->ConversationChara->GetIcon(command->chara_icon_id);
        CharacterImage->SetNativeSize();
    }
    _BeforeXoffset = static_cast<float>(command->chara_x_offset);
    _BeforeYoffset = static_cast<float>(command->chara_y_offset);
    _CharacterImageTransform->AnchoredPosition = {_BeforeXoffset - _OutPosition, _BeforeYoffset};
    // The scale is in thousandths, so 1200 gives 1.2. Zero means no scale was given and leaves the
    // present one, as it would otherwise shrink the picture to nothing.
    if (command->chara_scale_offset != 0)
        _CharacterImageTransform->GetNode()->SetLocalScale(
            Vec3::One * (static_cast<float>(command->chara_scale_offset) / NaturalScale));
}

void MessageCharacterStatus::SetCharacterImageCommand(const Command& command)
{
    SetCharacterImage(command);
    ReportEnd();
}

void MessageCharacterStatus::SetCharacterCommand(const Command& command)
{
    // Cleared before the switch, because SET_IMAGE reports its end inside this very call and would
    // otherwise have its flag wiped.
    _IsConnmandEnd = false;
    _NowCharaConversationData = command;
    _CharaActionType = static_cast<CHARA_ACTION_TYPE>(command->chara_action_type);
    switch (_CharaActionType)
    {
    case CHARA_ACTION_TYPE::MOVE:
        // A slide that starts in view leaves the picture's visibility as it is.
        if (message_character_status::IsOutOfView(command->chara_from_type))
            CharacterImage->GetNode()->SetActive(true);
        StartTask(CharaSlideMoveAction());
        break;
    case CHARA_ACTION_TYPE::CENTER_IN: CharacterImage->GetNode()->SetActive(true); [[fallthrough]];
    case CHARA_ACTION_TYPE::CENTER_OUT: StartTask(CharaCenterMoveAction()); break;
    case CHARA_ACTION_TYPE::SET_IMAGE: SetCharacterImageCommand(command); break;
    }
}

// The start uses the offset left by the last command, the target this command's own. From OUT_LEFT
// to LEFT with an old offset of 0 and a new one of 20, x runs from -1150 to -136, while y stays
// the same.
engine::Task MessageCharacterStatus::CharaSlideMoveAction()
{
    const UserDataConversationDetail& command = *_NowCharaConversationData;
    const float y = _CharacterImageTransform->AnchoredPosition.y;
    return Travel({GetPositionXTargetPosition(command.chara_from_type) + _BeforeXoffset, y},
                  {GetPositionXTargetPosition(command.chara_to_type) + static_cast<float>(command.chara_x_offset), y},
                  message_character_status::IsOutOfView(command.chara_to_type));
}

// Both directions run at x = 0. Entering starts 1150 below the last y offset; leaving ends 1150
// below the new one, so a y offset of -40 ends at -1190.
engine::Task MessageCharacterStatus::CharaCenterMoveAction()
{
    const auto y = static_cast<float>(_NowCharaConversationData->chara_y_offset);
    if (_CharaActionType == CHARA_ACTION_TYPE::CENTER_IN)
        return Travel({0.0f, _BeforeYoffset - _OutPosition}, {0.0f, y}, false);
    return Travel({0.0f, _BeforeYoffset}, {0.0f, y - _OutPosition}, true);
}

engine::Task MessageCharacterStatus::Travel(Vec2 start, Vec2 target, bool hidesAtEnd)
{
    // Kept in a field so that SkipMoveAnimation can jump to the target after this task has been
    // stopped.
    _TargetPosition = target;
    for (float time = 0.0f; time < MoveTime;)
    {
        // Capped at MoveTime, so progress never passes 1. With a MoveTime of zero the loop is
        // skipped, nothing is divided by it, and the move finishes at once.
        time = std::min(time + engine::Time::Delta(), MoveTime);
        _CharacterImageTransform->AnchoredPosition = engine::Lerp(start, target, Ease(time / MoveTime));
        co_await engine::NextFrame();
    }
    FinishMove(hidesAtEnd);
}

// An unknown ease type moves linearly.
float MessageCharacterStatus::Ease(float progress) const
{
    switch (static_cast<CHARA_EASE_ANIMATION>(_NowCharaConversationData->chara_ease_type))
    {
    case CHARA_EASE_ANIMATION::EaseInExpo: return EaseInExpo(0.0f, 1.0f, progress);
    case CHARA_EASE_ANIMATION::EaseOutExpo: return EaseOutExpo(0.0f, 1.0f, progress);
    case CHARA_EASE_ANIMATION::Linear: break;
    }
    return progress;
}

void MessageCharacterStatus::SkipMoveAnimation()
{
    if (_IsConnmandEnd)
        return;
    // Stopped first, so that Travel cannot go on to finish the same move and report a second time.
    StopCharacterCoroutine();
    FinishMove(false);
}

// Sets the exact target, which also closes the small gap that EaseOutExpo leaves.
void MessageCharacterStatus::FinishMove(bool hide)
{
    _CharacterImageTransform->AnchoredPosition = _TargetPosition;
    // A slide settles the x offset and a centre move the y offset; the other one keeps its value.
    // This must come before ReportEnd, since a callback may hand over the next command and replace
    // the stored one.
    if (_CharaActionType == CHARA_ACTION_TYPE::MOVE)
        _BeforeXoffset = static_cast<float>(_NowCharaConversationData->chara_x_offset);
    else
        _BeforeYoffset = static_cast<float>(_NowCharaConversationData->chara_y_offset);
    // Only the picture is hidden: this node stays active, so that a hidden portrait still finishes its commands.
    if (hide)
        CharacterImage->GetNode()->SetActive(false);
    ReportEnd();
}

void MessageCharacterStatus::ReportEnd()
{
    // Set before the callbacks run: if one of them starts a new command, that command's false must
    // be the value that remains.
    _IsConnmandEnd = true;
    for (const std::function<void(int)>& action : _OnEnd)
        action(target_type);
}

void MessageCharacterStatus::SetHighLight()
{
    CharacterImage->Color = engine::Color::White;
}

void MessageCharacterStatus::SetDarkColor()
{
    CharacterImage->Color = ChangeColor;
}

// CENTER and unknown directions both give 0.
float MessageCharacterStatus::GetPositionXTargetPosition(int direction)
{
    switch (static_cast<CHARA_DIRECTION_TYPE>(direction))
    {
    case CHARA_DIRECTION_TYPE::RIGHT: return _InPositionX;
    case CHARA_DIRECTION_TYPE::LEFT: return -_InPositionX;
    case CHARA_DIRECTION_TYPE::OUT_RIGHT: return _OutPosition;
    case CHARA_DIRECTION_TYPE::OUT_LEFT: return -_OutPosition;
    case CHARA_DIRECTION_TYPE::CENTER: break;
    }
    return 0.0f;
}

// Slow start: halfway through the time only 2^-5, about 3%, of the way is done. At 0 the result is
// 2^-10 of the way rather than exactly the start.
float MessageCharacterStatus::EaseInExpo(float start, float end, float value)
{
    return (end - start) * std::exp2(10.0f * (value - 1.0f)) + start;
}

// Fast start: about 97% of the way is done at half time. At 1 it is still 1/1024 short, about one
// unit on a slide of 994.
float MessageCharacterStatus::EaseOutExpo(float start, float end, float value)
{
    return (end - start) * (1.0f - std::exp2(-10.0f * value)) + start;
}
