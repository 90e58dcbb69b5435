#pragma once

#include "ui/framework/menu/HudManagerBase.h"

#include <functional>

class MessageCharacterStatus;
class MessageStatus;
class UserDataConversationDetail;

/// Plays one story conversation over whatever is on screen. Its commands come from the server, grouped into timings;
/// a timing ends when each of its commands has reported its end.
class ConversationMenu : public HudManagerBase
{
    REFLECTED;

public:
    enum class CanvasType
    {
        ROOT,
        BG,
        CONVERSATION,
    };

    enum class TARGET_TYPE
    {
        CHARA = 1,
        MESSAGE,
        BG,
    };

    enum class CHARA_TARGET_TYPE
    {
        CHARA_A = 1,
        CHARA_B,
        CHARA_C,
        CHARA_D,
    };

    enum class BG_TYPE
    {
        FADE = 1,
        CHANGE_BG,
    };

    using Callback = std::function<void()>;

    ConversationMenu() : HudManagerBase(CanvasType::CONVERSATION) {}

    /// `onStart` runs just before the conversation shows, `onEnd` once it is covered again. Wait for IsBusy to be
    /// false.
    void RequestStart(int conversationInfoId, Callback onStart = nullptr, Callback onEnd = nullptr);
    /// Ignored unless the conversation is playing.
    void RequestEnd();
    void OnBack();

protected:
    void OnFrame() override;

private:
    using Command = Shared<UserDataConversationDetail>;

    static constexpr float transitionTime = 0.5f;

    engine::Task Initialize(int conversationInfoId);
    void CreatePortraits();
    engine::Task LoadPictures();
    void ApplySetUp();
    engine::Task _OverAllFadeAnimation(bool isOpening);
    void Close();

    void _NextConversationCommand();
    void Dispatch(const Command& command);
    void ShowMessage(const Command& command);
    void _OnCallbackEndCommand(int targetType);
    void _ChangeCharacterImageOrder(const std::string& target);
    Ref<MessageCharacterStatus> PortraitOf(const Command& command) const;
    std::vector<Command> CommandsOf(int timing) const;

    engine::Task _FadeBackGround(Command command);
    void _SkipBackGroundFade();
    void SetBackGround(int iconId);
    static engine::Task FadeAlpha(Ref<engine::Image> image, float from, float to);

    void BeginLogDrag();
    void HandleTap();

    Shared<engine::Template> MessageStatusBasePrefab;
    Ref<engine::Node> ConversationScrollContent;
    Ref<engine::ScrollView> MessageScrollRect;
    Ref<engine::Node> CharacterStatusParent;
    Shared<engine::Template> MessageCharacterStatusPrefab;
    Ref<engine::Image> FadeImage;
    Ref<engine::Image> BackGroundImage;
    Ref<engine::Image> OverAllFadeImage;
    Ref<engine::Node> ConversationParent;

    std::vector<Command> ConversationDatas;
    std::vector<Command> _NowConversationDatas;
    std::vector<Ref<MessageCharacterStatus>> _MessageCharacterList;
    std::vector<Ref<MessageCharacterStatus>> _NowMessageCharacter;
    std::vector<Ref<MessageStatus>> _LogMessages;
    Ref<MessageStatus> _NowMessageStatus;
    /// The large character pictures that this conversation loaded itself, and so must unload.
    std::vector<std::string> _CharaXLModelIds;

    /// The current timing.
    int count = 0;
    int _EndCount = 0;
    int _AllTimingCount = 0;
    BG_TYPE _bg_type = BG_TYPE::FADE;
    int _bg_icon_id = 0;
    engine::TaskHandle _FadeCoroutine;

    bool _IsInitializedMenu = false;
    bool _IsSetCommand = false;
    bool _IsTouching = false;
    bool _IsLogMessage = false;
    bool _IsMessageAnimation = false;
    bool _IsCharacterMoveAnimation = false;
    bool _IsBackGroundAnimation = false;
    bool _IsOverAllFadeAnimation = false;
    std::vector<Callback> _OnBattleRequestStart;
    std::vector<Callback> _OnBattleRequestEnd;
    Vec2 TouchPositionOrg;
};

/// The root of a tool scene in which the conversation menu is tried by itself.
class GuiEditorConversationRoot : public engine::Component
{
    REFLECTED;

protected:
    void OnCreated() override { _ConversationMenu->GetNode()->SetActive(true); }

private:
    Ref<ConversationMenu> _ConversationMenu;
};
