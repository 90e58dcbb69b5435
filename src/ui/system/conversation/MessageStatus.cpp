/*
 * Runs a balloon from a closed window to its reported end. SetBalloon fills in the command and
 * starts _UpdateMessage, which opens the window, types the text and makes room at line breaks.
 * Typing and SkipMessage both finish through EndMessage, whose two steps are told apart by
 * _IsTextEnd and _IsEnd.
 */
#include "ui/system/conversation/MessageStatus.h"

#include "engine/platform/Strings.h"
#include "engine/ui/Widgets.h"
#include "ui/framework/widgets/LoopingEffects.h"
#include "userdata/boxes/UserDataConversation.h"

#include <algorithm>

REFLECT(MessageStatus, engine::Component, FIELDS(CharacterName, MessageFrame, Message, DownAllow, _BalloonImages));

void MessageStatus::SetBalloon(const UserDataConversationDetail& command)
{
    // Decoded to code points, so that typing by index never cuts a multi-byte character in half.
    _Message = engine::utf8::Decode(command.message);
    _Name = command.message_chara_name;
    _WindowRectTransform = MessageFrame->GetRect();

    // Types count from 1 and the sprites from 0. A type of 9 falls outside the five sprites,
    // becomes BALLOON_NONE (2) and takes sprite 1.
    const bool isKnownType = command.message_type >= 1 && command.message_type <= std::ssize(_BalloonImages);
    const auto type =
        isKnownType ? static_cast<MESSAGE_BALLOON_TYPE>(command.message_type) : MESSAGE_BALLOON_TYPE::BALLOON_NONE;
    MessageFrame->Sprite = _BalloonImages[static_cast<size_t>(type) - 1];
    // Done before the size is read below, so that the shorter window becomes the default size.
    if (type == MESSAGE_BALLOON_TYPE::ALL_NONE)
        RemoveNameLine();

    // The full size is saved before the window is collapsed to nothing; OpenWindow grows it back
    // from these values.
    _DefaultSizeX = _WindowRectTransform->SizeDelta.x;
    _DefaultSizeY = _WindowSizeY = _WindowRectTransform->SizeDelta.y;
    _WindowRectTransform->SizeDelta = {};
    if (command.message_font_size != 0)
        Message->FontSize = static_cast<float>(command.message_font_size);

    GetNode()->SetActive(true);
    StartTask(_UpdateMessage());
    // SkipMessage does nothing until this is set, since it needs the text and the default size.
    _IsSetUp = true;
}

void MessageStatus::RemoveNameLine()
{
    constexpr float NameLineHeight = 70.0f;
    CharacterName->GetNode()->SetActive(false);
    // The window loses the height of the name, and the text moves up by as much to fill the gap.
    _WindowRectTransform->SizeDelta.y -= NameLineHeight;
    Message->GetRect()->AnchoredPosition.y += NameLineHeight;
}

engine::Task MessageStatus::_UpdateMessage()
{
    co_await engine::Seconds(_Interval);
    co_await OpenWindow();
    co_await engine::Seconds(_Delay);
    for (size_t index = 0; index < _Message.size(); ++index)
    {
        // The first character appears without a wait; each later one takes at least a frame,
        // however short _Interval is.
        if (index > 0)
        {
            co_await engine::NextFrame();
            co_await engine::Seconds(_Interval);
        }
        // The window grows before the text with the line break is shown, so the new line already
        // has room.
        if (_Message[index] == U'\n')
            co_await GrowWindow();
        Message->SetText(engine::utf8::Encode(_Message.substr(0, index + 1)));
    }
    EndMessage();
}

engine::Task MessageStatus::OpenWindow()
{
    constexpr float NameStartsAt = 0.3f;
    size_t nameLength = 0;
    for (float time = 0.0f; time < _WindowAnimationTime;)
    {
        time += engine::Time::Delta();
        const float progress = engine::Clamp01(time / _WindowAnimationTime);
        // The name starts after 30% of the opening and gains one character a frame. A long name
        // may not be done by then, so it is set whole after the loop.
        if (progress > NameStartsAt)
            CharacterName->SetText(engine::utf8::Substring(_Name, 0, ++nameLength));
        _WindowRectTransform->SizeDelta = Vec2{_DefaultSizeX, _DefaultSizeY} * progress;
        co_await engine::NextFrame();
    }
    CharacterName->SetText(_Name);
}

engine::Task MessageStatus::GrowWindow()
{
    for (float time = 0.0f; time < _WindowAnimationTime;)
    {
        time += engine::Time::Delta();
        _WindowRectTransform->SizeDelta.y = _WindowSizeY + windowAddSize * engine::Clamp01(time / _WindowAnimationTime);
        co_await engine::NextFrame();
    }
    // Raised only after the animation, as each frame measures from the settled height: 200 grows
    // to 256, and the next break starts from 256.
    _WindowSizeY += windowAddSize;
}

void MessageStatus::SkipMessage()
{
    if (!_IsSetUp)
        return;
    const auto lineBreaks = static_cast<float>(std::ranges::count(_Message, U'\n'));
    CharacterName->SetText(_Name);
    // Worked out from the default height, because a growth may have been cut off midway. Two line
    // breaks on a height of 180 give 180 + 2 * 56 = 292.
    _WindowRectTransform->SizeDelta = {_DefaultSizeX, _DefaultSizeY + lineBreaks * windowAddSize};
    // If the text was already complete, this is EndMessage's second step and ends the balloon.
    EndMessage();
}

void MessageStatus::EndMessage()
{
    if (_IsEnd)
        return;
    // Typing stops first, or its next step would replace the full text with a shorter piece.
    StopMessageCoroutine();
    if (!std::exchange(_IsTextEnd, true))
    {
        SetDownAllow();
        Message->SetText(engine::utf8::Encode(_Message));
        return;
    }
    SetDark();
    DownAllow->GetNode()->SetActive(false);
    // Set before the callbacks, so that a call to EndMessage from one of them returns at once and
    // the end is reported only once.
    _IsEnd = true;
    for (const std::function<void(int)>& action : _OnEnd)
        action(target_type);
}

void MessageStatus::SetDark()
{
    MessageFrame->Color = {0.7f, 0.7f, 0.7f, 1.0f};
}

void MessageStatus::SetHighlight()
{
    MessageFrame->Color = engine::Color::White;
}

void MessageStatus::SetDownAllow()
{
    DownAllow->GetNode()->SetActive(true);
    DownAllow->SetEnabled(true);
}
