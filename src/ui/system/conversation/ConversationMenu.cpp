/*
 * Plays a conversation as a row of numbered timings, where the commands of one timing start
 * together and the next timing waits until all of them have reported their end. Initialize loads
 * commands and pictures behind an opaque cover, applies timing 0 at once, lifts the cover and
 * enters the loop of _NextConversationCommand, Dispatch and _OnCallbackEndCommand. Taps read in
 * OnFrame cut running animations short, which leads to the same reports. When the timings run out
 * or the player goes back, RequestEnd lowers the cover again and Close runs the end callbacks and
 * releases what was created.
 */
#include "ui/system/conversation/ConversationMenu.h"

#include "core/audio/AudioSystem.h"
#include "core/touch/TouchSystem.h"
#include "engine/ui/Widgets.h"
#include "masterdata/enums/ConversationDefine.h"
#include "net/api/UserDataSystem.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/NowLoading.h"
#include "ui/system/conversation/MessageCharacterStatus.h"
#include "ui/system/conversation/MessageStatus.h"
#include "userdata/boxes/UserDataConversation.h"

#include <algorithm>
#include <set>

REFLECT(ConversationMenu, HudManagerBase,
        FIELDS(MessageStatusBasePrefab, ConversationScrollContent, MessageScrollRect, CharacterStatusParent,
               MessageCharacterStatusPrefab, FadeImage, BackGroundImage, OverAllFadeImage, ConversationParent),
        METHODS(OnBack));
REFLECT(GuiEditorConversationRoot, engine::Component, FIELDS(_ConversationMenu));

namespace conversation_menu
{

// Commands of this timing are applied without animation before the cover lifts, and normal play
// begins with the timing after it.
constexpr int SetUpTiming = 0;
constexpr int PortraitCount = 4;
constexpr float PauseBeforeOpening = 1.0f;
// A touch that moves this far up or down becomes a drag of the log; below it, the touch still
// counts as a tap.
constexpr float DragStartPixels = 3.0f;

// Loading and lookup both build their key here, so the two match: 7 becomes 0007.
std::string BackGroundId(int iconId)
{
    return engine::FormatNumber(iconId, "0000");
}

engine::Task Load(Ref<OnDemandIconHolder> holder, std::string id)
{
    holder->LoadIcon(id);
    co_await engine::While([holder] { return holder->IsLoading(); });
}

// Works on a list of its own, so a callback that changes the menu's lists cannot disturb the loop.
// Empty callbacks are allowed and skipped.
void RunAll(std::vector<ConversationMenu::Callback> callbacks)
{
    for (const ConversationMenu::Callback& callback : callbacks)
    {
        if (callback)
            callback();
    }
}

} // namespace conversation_menu

void ConversationMenu::RequestStart(int conversationInfoId, Callback onStart, Callback onEnd)
{
    // A start during the opening or closing fade is dropped together with its callbacks, neither
    // of which will run.
    if (_IsOverAllFadeAnimation)
        return;
    _OnBattleRequestStart.push_back(std::move(onStart));
    _OnBattleRequestEnd.push_back(std::move(onEnd));
    ConversationParent->SetActive(false);
    _RequestStartAllCanvases();
    StartTask(Initialize(conversationInfoId));
}

engine::Task ConversationMenu::Initialize(int conversationInfoId)
{
    OverAllFadeImage->Color.a = 1.0f;
    FadeImage->Color.a = 0.0f;
    // The loading sign stands over the opaque cover while the conversation loads and pauses, so that the cover never
    // shows alone; it goes as the opening fade begins, or as a conversation with nothing to play closes.
    loading_sign::Raise();
    const Ref<UserDataSystem> userData = UserDataSystem::Instance();
    const auto outcome = userData->RequestUpdateConversationDetail(conversationInfoId);
    co_await engine::While([userData] { return userData->IsUpdating(); });
    // After a refusal the service still holds the conversation before this one.
    ConversationDatas = outcome->IsSuccess ? userData->GetConversationDetail() : std::vector<Command>();
    // With nothing to play, Close drops the start callbacks unrun but still runs the end
    // callbacks, so a caller that waits for the end is not left hanging.
    if (ConversationDatas.empty())
    {
        loading_sign::Lower();
        Close();
        co_return;
    }

    CreatePortraits();
    co_await LoadPictures();
    count = conversation_menu::SetUpTiming;
    // Takes the highest id rather than that of the last command, so the commands need not be
    // sorted. The list cannot be empty at this point, which max requires.
    _AllTimingCount =
        std::ranges::max(ConversationDatas, {}, [](const Command& command) { return command->timing_id; })->timing_id;
    co_await engine::Seconds(conversation_menu::PauseBeforeOpening);

    ConversationParent->SetActive(true);
    conversation_menu::RunAll(std::exchange(_OnBattleRequestStart, {}));
    // Runs while the cover is still opaque, and needs the portraits and pictures made ready above.
    ApplySetUp();
    loading_sign::Lower();
    co_await _OverAllFadeAnimation(true);
    // Until this is set, taps, RequestEnd and _NextConversationCommand do nothing, so the opening
    // cannot be interrupted halfway.
    _IsInitializedMenu = true;
    ++count;
    _NextConversationCommand();
}

void ConversationMenu::CreatePortraits()
{
    // Slots count from 1, as chara_target_id does; slot 1 becomes index 0 of the list.
    for (int slot = 1; slot <= conversation_menu::PortraitCount; ++slot)
    {
        const auto portrait = engine::Instantiate(MessageCharacterStatusPrefab, CharacterStatusParent)
                                  ->GetComponent<MessageCharacterStatus>();
        portrait->SetCharaType(slot);
        portrait->ResetCharaPosition();
        portrait->SetCallbackOnEnd([this](int targetType) { _OnCallbackEndCommand(targetType); });
        _MessageCharacterList.push_back(portrait);
    }
}

engine::Task ConversationMenu::LoadPictures()
{
    using IconType = CONVERSATION_DEFINE::CHARA_ICON_TYPE;
    const Ref<IconHolderSystem> icons = IconHolderSystem::Instance();
    std::set<std::string> seen;
    for (const Command& command : ConversationDatas)
    {
        const std::string& id = command->chara_icon_id;
        // An id is handled at its first command only, so a portrait that ten commands use is
        // loaded once.
        if (id.empty() || !seen.insert(id).second)
            continue;
        if (IconType(command->chara_icon_type) == IconType::CONVERSATION_CHARA)
        {
            co_await conversation_menu::Load(icons->ConversationChara, id);
        }
        else if (IconType(command->chara_icon_type) == IconType::CHARA && !icons->CharacterPlXL->IsIconLoaded(id))
        {
            // Pictures that were loaded before this conversation are not noted, so Close leaves
            // them in place for whoever else uses them.
            _CharaXLModelIds.push_back(id);
            co_await conversation_menu::Load(icons->CharacterPlXL, id);
        }
    }
    // Backgrounds are loaded ahead because SetBackGround fetches the icon without waiting. An id
    // of 0 means no picture.
    for (const Command& command : ConversationDatas)
    {
        if (command->bg_icon_id != 0)
            co_await conversation_menu::Load(icons->ConversationBG,
                                             conversation_menu::BackGroundId(command->bg_icon_id));
    }
}

void ConversationMenu::ApplySetUp()
{
    // Only background changes and character images count here; a message placed in this timing is
    // not shown.
    for (const Command& command : CommandsOf(conversation_menu::SetUpTiming))
    {
        if (TARGET_TYPE(command->target_type) == TARGET_TYPE::BG && BG_TYPE(command->bg_type) == BG_TYPE::CHANGE_BG)
            SetBackGround(command->bg_icon_id);
        else if (TARGET_TYPE(command->target_type) == TARGET_TYPE::CHARA && PortraitOf(command))
            PortraitOf(command)->SetCharacterImage(command);
    }
    _ChangeCharacterImageOrder("");
}

void ConversationMenu::RequestEnd()
{
    if (!_IsInitializedMenu || _IsOverAllFadeAnimation)
        return;
    // Running animations are stopped before the state is reset, since a late report would raise
    // _EndCount again.
    _FadeCoroutine.Stop();
    for (const Ref<MessageCharacterStatus>& portrait : _MessageCharacterList)
        portrait->StopCharacterCoroutine();
    for (const Ref<MessageStatus>& balloon : _LogMessages)
        balloon->StopMessageCoroutine();
    count = _EndCount = 0;
    _IsSetCommand = _IsInitializedMenu = _IsLogMessage = false;
    _IsMessageAnimation = _IsCharacterMoveAnimation = _IsBackGroundAnimation = false;
    _NowMessageStatus = nullptr;
    // Balloons and portraits stay until this fade has covered them, as Close runs at its end.
    StartTask(_OverAllFadeAnimation(false));
}

void ConversationMenu::OnBack()
{
    AudioSystem::Instance()->Play("system_decide_01");
    RequestEnd();
}

engine::Task ConversationMenu::_OverAllFadeAnimation(bool isOpening)
{
    _IsOverAllFadeAnimation = true;
    co_await FadeAlpha(OverAllFadeImage, isOpening ? 1.0f : 0.0f, isOpening ? 0.0f : 1.0f);
    // Close runs with the flag still up, so a RequestStart made from an end callback is refused
    // and the rest of the cleanup cannot hit a new conversation.
    if (!isOpening)
        Close();
    _IsOverAllFadeAnimation = false;
}

void ConversationMenu::Close()
{
    FadeImage->Color.a = 0.0f;
    for (const Ref<MessageStatus>& balloon : std::exchange(_LogMessages, {}))
        balloon->GetNode()->Destroy();
    _OnBattleRequestStart.clear();
    conversation_menu::RunAll(std::exchange(_OnBattleRequestEnd, {}));

    // A relaunch may have taken the holders away during the closing fade.
    const Ref<IconHolderSystem> icons = IconHolderSystem::Instance();
    // Only the ids that LoadPictures noted are unloaded, one by one.
    for (const std::string& id : std::exchange(_CharaXLModelIds, {}))
    {
        if (icons->CharacterPlXL)
            icons->CharacterPlXL->UnloadIcon(id);
    }
    if (icons->ConversationBG)
        icons->ConversationBG->UnloadIcon();
    if (icons->ConversationChara)
        icons->ConversationChara->UnloadIcon();

    for (const Ref<MessageCharacterStatus>& portrait : std::exchange(_MessageCharacterList, {}))
        portrait->GetNode()->Destroy();
    ConversationParent->SetActive(false);
    _RequestEndAllCanvases();
}

void ConversationMenu::_NextConversationCommand()
{
    // Refuses to begin a timing while another is running or after the menu has begun to close.
    if (!_IsInitializedMenu || _IsSetCommand)
        return;
    // With timings 1, 2 and 5, a count of 3 moves on to 5; after that, 6 is past the highest and
    // the conversation ends.
    _EndCount = 0;
    // A timing without commands would never report its end.
    while (count <= _AllTimingCount && CommandsOf(count).empty())
        ++count;
    if (count > _AllTimingCount)
    {
        RequestEnd();
        return;
    }

    // Raised, and the list stored, before anything is dispatched, because a command may report its
    // end at once and the report is checked against both.
    _IsSetCommand = true;
    _NowConversationDatas = CommandsOf(count);
    MessageScrollRect->SetVerticalNormalizedPosition(1.0f);
    _NowMessageCharacter.clear();
    // A copy, since the last command may report at once and so begin the next timing.
    for (const Command& command : std::vector(_NowConversationDatas))
        Dispatch(command);
    // Nobody speaks in a timing without a message, so all portraits go dark. Otherwise the
    // highlight that ShowMessage set must stay.
    if (!_IsMessageAnimation)
        _ChangeCharacterImageOrder("");
}

void ConversationMenu::Dispatch(const Command& command)
{
    switch (TARGET_TYPE(command->target_type))
    {
    case TARGET_TYPE::MESSAGE: ShowMessage(command); break;
    case TARGET_TYPE::BG:
        // The flag goes up before the task starts, so that an early report lowers it and not the
        // other way round.
        _IsBackGroundAnimation = true;
        _FadeCoroutine = StartTask(_FadeBackGround(command));
        break;
    case TARGET_TYPE::CHARA:
        _IsCharacterMoveAnimation = true;
        if (const Ref<MessageCharacterStatus> portrait = PortraitOf(command))
        {
            // Listed before it gets its command, since the end check looks through this list.
            _NowMessageCharacter.push_back(portrait);
            portrait->SetCharacterCommand(command);
        }
        break;
    }
}

void ConversationMenu::ShowMessage(const Command& command)
{
    _IsMessageAnimation = true;
    _ChangeCharacterImageOrder(command->message_highlight_target);
    _NowMessageStatus =
        engine::Instantiate(MessageStatusBasePrefab, ConversationScrollContent)->GetComponent<MessageStatus>();
    // Set before the balloon gets its content, so that no report is missed.
    _NowMessageStatus->SetCallbackOnEnd([this](int targetType) { _OnCallbackEndCommand(targetType); });
    // New balloons go in front of the older ones, so the log runs from newest to oldest.
    _NowMessageStatus->GetNode()->SetAsFirstSibling();
    _NowMessageStatus->SetBalloon(*command);
    _LogMessages.push_back(_NowMessageStatus);
}

void ConversationMenu::_OnCallbackEndCommand(int targetType)
{
    ++_EndCount;
    switch (TARGET_TYPE(targetType))
    {
    case TARGET_TYPE::BG: _IsBackGroundAnimation = false; break;
    case TARGET_TYPE::MESSAGE:
        // Lowers the flag only if the current balloon has really ended.
        if (_NowMessageStatus && _NowMessageStatus->IsEnd())
        {
            _IsMessageAnimation = false;
            _NowMessageStatus = nullptr;
        }
        break;
    case TARGET_TYPE::CHARA:
        // Several portraits may move in one timing; the flag falls with the last of them.
        if (std::ranges::all_of(_NowMessageCharacter, [](const auto& portrait) { return portrait->IsCommandEnd(); }))
            _IsCharacterMoveAnimation = false;
        break;
    }
    // Both tests must pass: a timing of one message and two moves needs three reports and all
    // flags down.
    if (_IsBackGroundAnimation || _IsCharacterMoveAnimation || _IsMessageAnimation ||
        _EndCount != std::ssize(_NowConversationDatas))
        return;
    // _IsSetCommand must be lowered before the call below, which would otherwise return at once.
    ++count;
    _IsSetCommand = false;
    _NextConversationCommand();
}

void ConversationMenu::_ChangeCharacterImageOrder(const std::string& target)
{
    // Letters stand for the portraits in slot order, so a target of "AC" lights slots 1 and 3 and
    // darkens 2 and 4. An empty target darkens all.
    char letter = 'A';
    for (const Ref<MessageCharacterStatus>& portrait : _MessageCharacterList)
    {
        portrait->SetDarkColor();
        if (target.find(letter++) == std::string::npos)
            continue;
        portrait->SetHighLight();
        portrait->GetNode()->SetAsLastSibling();
    }
}

Ref<MessageCharacterStatus> ConversationMenu::PortraitOf(const Command& command) const
{
    // Slots 1 to 4 map to index 0 to 3; any other number gives null, which callers must check.
    const int slot = command->chara_target_id;
    return slot >= 1 && slot <= std::ssize(_MessageCharacterList) ? _MessageCharacterList[slot - 1] : nullptr;
}

std::vector<ConversationMenu::Command> ConversationMenu::CommandsOf(int timing) const
{
    std::vector<Command> commands = ConversationDatas;
    std::erase_if(commands, [timing](const Command& command) { return command->timing_id != timing; });
    return commands;
}

engine::Task ConversationMenu::_FadeBackGround(Command command)
{
    // Kept in members so that _SkipBackGroundFade can finish the change if the task is stopped.
    _bg_type = BG_TYPE(command->bg_type);
    _bg_icon_id = command->bg_icon_id;
    // The picture is swapped while FadeImage is opaque, so the change itself is not seen. Other
    // types fade out and back without a new picture.
    co_await FadeAlpha(FadeImage, 0.0f, 1.0f);
    if (_bg_type == BG_TYPE::CHANGE_BG)
        SetBackGround(_bg_icon_id);
    co_await FadeAlpha(FadeImage, 1.0f, 0.0f);
    _OnCallbackEndCommand(static_cast<int>(TARGET_TYPE::BG));
}

void ConversationMenu::_SkipBackGroundFade()
{
    // The stopped task no longer reports, so the report below keeps it at one for the command.
    _FadeCoroutine.Stop();
    if (_bg_type == BG_TYPE::CHANGE_BG)
        SetBackGround(_bg_icon_id);
    FadeImage->Color.a = 0.0f;
    _OnCallbackEndCommand(static_cast<int>(TARGET_TYPE::BG));
}

void ConversationMenu::SetBackGround(int iconId)
{
    BackGroundImage->Sprite =
        iconId != 0 ? IconHolderSystem::Instance()->ConversationBG->GetIcon(conversation_menu::BackGroundId(iconId))
                    : nullptr;
}

engine::Task ConversationMenu::FadeAlpha(Ref<engine::Image> image, float from, float to)
{
    // Time advances before the alpha is set, so the last pass reaches the full transition time. A
    // transition time of 0 leaves the image as it was.
    for (float time = 0.0f; time < transitionTime;)
    {
        time += engine::Time::Delta();
        image->Color.a = engine::Lerp(from, to, time / transitionTime);
        co_await engine::NextFrame();
    }
}

void ConversationMenu::OnFrame()
{
    const Shared<SorvaneLibrary::TouchInfo> touch =
        _IsInitializedMenu ? TouchSystem::Instance()->GetTouchUi(0) : nullptr;
    if (!touch)
        return;
    if (touch->phase() == engine::TouchPhase::Began)
    {
        _IsTouching = true;
        TouchPositionOrg = touch->position();
    }
    else if (touch->phase() == engine::TouchPhase::Moved)
    {
        if (std::abs(touch->position().y - TouchPositionOrg.y) >= conversation_menu::DragStartPixels)
            BeginLogDrag();
    }
    else if (touch->phase() == engine::TouchPhase::Ended && std::exchange(_IsTouching, false))
    {
        HandleTap();
    }
}

void ConversationMenu::BeginLogDrag()
{
    // Lights up the whole log for reading; _IsLogMessage makes the next tap darken it again.
    for (const Ref<MessageStatus>& balloon : _LogMessages)
        balloon->SetHighlight();
    _IsTouching = false;
    _IsLogMessage = true;
}

void ConversationMenu::HandleTap()
{
    if (_IsCharacterMoveAnimation)
    {
        // Loops over a copy, since a skipped move may report its end and begin the next timing,
        // which clears the list.
        for (const Ref<MessageCharacterStatus>& portrait : std::vector(_NowMessageCharacter))
            portrait->SkipMoveAnimation();
    }
    if (std::exchange(_IsLogMessage, false))
    {
        for (const Ref<MessageStatus>& balloon : _LogMessages)
            balloon->SetDark();
    }
    if (const Ref<MessageStatus> balloon = _IsMessageAnimation ? _NowMessageStatus : nullptr)
    {
        // The first tap completes the text, and a further one ends the message.
        if (balloon->IsTextEnd())
        {
            AudioSystem::Instance()->Play("system_decide_04");
            balloon->EndMessage();
        }
        else
        {
            balloon->SkipMessage();
        }
    }
    if (_IsBackGroundAnimation)
        _SkipBackGroundFade();
}
