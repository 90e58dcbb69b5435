/*
 * Declares the menu that owns the greeting's widgets, its step queue and the data the steps work
 * on. Callers use RequestStart and get their callback when the queue has run dry; the On...Close
 * handlers close single canvases in between. The private coroutines fall into the sequence itself,
 * the bonus pages, and the ranking, notices and conversations, and they pass data to each other
 * through the fields at the end of the class rather than through return values. Setup methods fill
 * widgets and these fields, so they have to run before the sequence method that shows them.
 */
#pragma once

#include "ui/framework/menu/HudManagerBase.h"

#include <deque>
#include <functional>

namespace api
{
struct Info;
}

namespace engine
{
class Animator;
class GridLayout;
} // namespace engine

class HomeRootResources;
class InfiniteScroll;
class LoginBonusRewardStatus;
class LoginRankingListControllerLimited;
class UserDataLoginBonusRewardGroup;
struct MasterDataLoginBonusLoginBonusRow;
struct MasterDataLoginBonusRewardGroupRow;

/// Runs what greets a player on arriving home: the welcome, login bonuses, ranking results, notices and conversations.
class LoginBonusMenu : public HudManagerBase
{
public:
    // The constructor passes VIP_LOGIN_BONUS, the last value, to the base class, so look at that
    // argument too when adding a canvas.
    enum class CanvasType
    {
        ROOT,
        BG,
        LOGIN_BONUS,
        RANKING,
        DIALOG_BG,
        REWARD_DIALOG,
        VIP_LOGIN_BONUS,
    };

    // The order of these values has no effect on the order of play, which comes from the pushes in
    // _InitializeProcessQueue and from steps that append more. A new value also needs a case in
    // Run.
    enum class ProcessType
    {
        TUTORIAL_END_IMAGE,
        // Uses the reward dialog alone, without a bonus page behind it.
        SUDDENLY_MULTI_BONUS,
        LOGIN_BONUS, ///< With the special bonus.
        EVENT_LOGIN_BONUS,
        VIP_LOGIN_BONUS,
        RANKING,
        INFORMATION,
        EVENT_INFORMATION,
        CONVERSATION,
    };

    /// The pattern of a cell in the grid.
    Ref<LoginBonusRewardStatus> LoginBonusRewardListBase;
    Ref<engine::Text> LoginBonusWindowTitle;
    Ref<engine::Node> LoginBonusListRoot;
    Ref<engine::GridLayout> LoginBonusRewardGridLayoutGroup;
    Ref<engine::UiRect> LoginBonusRewardFrame;
    // Hidden when there is no special bonus to announce or the bonus names no image.
    Ref<engine::Node> LoginBonusBannerFrame;
    Ref<engine::Image> LoginBonusBannerImage;
    Ref<engine::Text> LoginBonusBannerText;
    Ref<engine::Animator> LoginBonusSpecialLoginBonusEffect;
    Ref<engine::Animator> LoginBonusEventLoginBonusCompleteEffect;
    /// Days on one page of the normal bonus.
    int LoginBonusListElementMax = 7;
    // Exactly one of the two buttons is active: the gray one while a page plays its animations,
    // the real one once the player may leave.
    Ref<engine::Node> LoginBonusCloseButton;
    Ref<engine::Node> LoginBonusCloseButtonGray;

    // One dialog serves the invitation, normal, special and event rewards, so its content must be
    // set again before each showing.
    Ref<engine::Text> RewardDialogTitle;
    Ref<engine::Text> RewardDialogSammary;
    Ref<LoginBonusRewardStatus> RewardDialogStatus;

    /// The pattern of a row on the VIP page.
    Ref<LoginBonusRewardStatus> VipLoginBonusRewardStatus;
    Ref<engine::Image> VipLoginBonusBanner;
    Ref<engine::Text> VipLoginDayCount;
    Ref<engine::Node> VipLoginBonusRewardListRoot;

    Ref<InfiniteScroll> RankingInfiniteScroll;
    Ref<LoginRankingListControllerLimited> RankingListControllerLimited;

    LoginBonusMenu() : HudManagerBase(CanvasType::VIP_LOGIN_BONUS) {}

    /// `onClose` runs once, when everything has been shown.
    void RequestStart(Ref<HomeRootResources> resources, std::function<void()> onClose, bool isTutorialEnd);
    void RequestEnd();

    void OnLoginBonusClose();
    void OnRankingClose();
    void OnRewardDialogClose();
    void OnVipLoginBonusClose();
    // Ends the wait in _ConversationSequence, which raises the flag before it starts a
    // conversation.
    void OnCallBackEndConversation() { _IsConversationRunning = false; }

private:
    using Group = Shared<UserDataLoginBonusRewardGroup>;
    using Bonus = MasterDataLoginBonusLoginBonusRow;
    using Rewards = std::vector<Shared<MasterDataLoginBonusRewardGroupRow>>;

    // The sequence.
    engine::Task _RequestStartSequence(bool isTutorialEnd);
    engine::Task _Initialize(bool isTutorialEnd);
    void _InitializeEachLoginBonusFromUserData();
    engine::Task _InitializeProcessQueue(bool isTutorialEnd);
    static bool HasRankingToShow();
    engine::Task _Process();
    engine::Task Run(ProcessType process);
    engine::Task RefreshPresentBadge();
    engine::Task _TutorialEndImageSequence();
    /// These wait for something whose opening has just been requested to open, and to close again.
    static engine::Task AwaitVisit(Ref<HudManagerBase> menu);
    engine::Task AwaitVisit(CanvasType canvas);

    // The bonus pages.
    static Shared<Bonus> BonusOf(const Group& group);
    engine::Task _SuddenlyMultiBonusSequence();
    void _SetupSuddenlyMultiBonus();
    engine::Task _LoginBonusSequence();
    engine::Task _SetupLoginBonus();
    engine::Task _SetupSpecialLoginBonus();
    engine::Task _SpecialLoginBonusSequence();
    void _SetupSpecialLoginBonusDialog();
    engine::Task _EventLoginBonusSequence();
    engine::Task _SetupEventLoginBonus(Group group);
    engine::Task _VipLoginBonusSequence();
    engine::Task _SetUpVipLoginBonus(Group group);
    // Takes the rewards by value because it sorts them. It also chooses today's and the next cell
    // and fills the reward dialog, so StampToday depends on it having run.
    void FillGrid(const Bonus& bonus, Rewards rewards, int day);
    void _SetLoginBonusRewardFrameHeight(int rewardCount);
    void _SetLoginBonusCloseButton(bool isEnable);
    // The strings are taken by value: callers pass temporaries and return the task straight away,
    // so references would dangle once the coroutine resumes.
    engine::Task ShowBanner(std::string imageName, std::string text);
    // With `celebratesLastDay` set, the completion effect plays if no reward lies beyond today;
    // the normal bonus passes false.
    engine::Task StampToday(bool celebratesLastDay);
    engine::Task AwaitPageClose();
    void _SetupRewardDialog(const std::string& title, const std::string& summary, int materialType, int materialId,
                            int count, int day);
    engine::Task _RewardDialogSequence();

    // The ranking, notices and conversations.
    engine::Task _RankingSequence();
    void _SetUpRanking();
    engine::Task _RequestInfoListSequence();
    engine::Task _InformationSequence();
    engine::Task _EventInformationSequence();
    engine::Task _ConversationSequence();

    Ref<HomeRootResources> _HomeResources;
    // Emptied by RequestEnd just before the call.
    std::function<void()> _OnClose;
    // Can still grow while _Process is working through it.
    std::deque<ProcessType> _ProcessQueue;
    // Null if no normal bonus was given at this login; the LOGIN_BONUS step is queued only when it
    // is set.
    Group _ReceivedNormalLoginBonusRewardGroup;
    /// Whether or not it was given today.
    Group _NowSpecialLoginBonusRewardGroup;
    // Both lists are moved out by the step that shows them, so they are empty afterwards.
    std::vector<Group> _ReceivedEventLoginBonusRewardGroupQueue;
    std::vector<Group> _ReceivedVipLoginBonusRewardGroupQueue;
    // Holds only notices the player has not hidden; empty after a failed request.
    std::vector<Shared<api::Info>> _InfoQueue;
    // Raised by each page that shows given rewards and read once, when the queue is empty.
    bool _NeedUpdatePresentBadge = false;
    bool _IsConversationRunning = false;
    // Reset before each notice and set by the web window's callback.
    bool _IsNoticeTicked = false;
    /// The cells of today's reward and of the next one.
    Ref<LoginBonusRewardStatus> _GetRewardStatus;
    // Null if no reward follows today's. Both cells are null or belong to the grid now on screen,
    // since FillGrid resets them when it destroys the old cells.
    Ref<LoginBonusRewardStatus> _NextRewardStatus;
};
