/*
 * Declares a menu built on EventQuestMenu: the overrides supply the base class with the ranking
 * world, the stamina, the canvases and the server requests, and the private methods run the
 * ranking's own pages. topMode decides what the top view shows, while _RankingMode,
 * _CurrentRankingPage and _RankingBeforeCount together decide what the ranking list shows.
 * RequestStart has to come first, because it keeps the world id and starts the task that fills
 * _VsRaidId.
 */
#pragma once

#include "engine/platform/DateTime.h"
#include "ui/event/common/EventQuestMenu.h"

class InfiniteScroll;
class MultiStatus;
class RankingButton;
class RankingListControllerLimited;
class RankingStamina;

/// The menu of a ranking event: during the day's ranking hours its quests and the player's place in a group of their
/// league; outside them the tally and its history; after the quest period the rewards. It opens the day's results by
/// itself when a daily reward waits.
class RankingQuestMenu : public EventQuestMenu
{
public:
    // The canvases opened with _RequestStart and closed with _RequestEnd. SetupQuestMenu opens
    // ROOT, BG and TOP together and adds COMMENTARY outside the ranking hours.
    enum class CanvasType
    {
        ROOT,
        BG,
        TOP,
        POINT_REWARD,
        RANKING,
        RESULT_MESSAGE,
        DAILI_REWARD,
        COMMENTARY,
    };

    // Chosen by SetupQuestMenu: REWARD when the world's rewards are open, else RANKING while the
    // ranking runs, else AGGRIGATE.
    enum class TOP_VIEW_MODE
    {
        RANKING,
        AGGRIGATE,
        REWARD,
    };

    // How the ranking list was reached, which sets its header and its paging buttons. CURRENT and
    // RECORD come from the same button, during and outside the ranking hours; DAY_BEFORE belongs
    // to the daily results and has no paging.
    enum class RANKING_VIEW_MODE
    {
        CURRENT,
        TOP_RANKER,
        DAY_BEFORE,
        RECORD,
    };

    // Which rows the list shows: TOP_30 reads the total ranking, the other two read the ranking of
    // the player's own group.
    enum class RANKING_LIST_TYPE
    {
        LOWER_LEAGUE = 1,
        S_LEAGUE,
        TOP_30,
    };

    // The top.
    Ref<engine::Image> ImageRankingBg;
    Ref<engine::Text> TextRankingPeriod;
    Ref<engine::Text> TextRankingCompetitionPeriod;
    Ref<engine::Text> TextNextAggregationRemainLabel;
    Ref<engine::Text> TextNextAggregationRemainTime;
    Ref<engine::Text> TextNowLeagueName;
    Ref<engine::Text> TextNowLeagueRank;
    Ref<engine::Text> TextDailyPoint;
    Ref<engine::Node> TextRankingAttention;
    Ref<engine::Node> RankingRewardBadge;
    Ref<RankingStamina> RankingStamina;
    Ref<engine::Text> CommentaryTitle;
    Ref<engine::Node> AggregationPeriodImage;
    Ref<engine::Node> RewardPeriodImage;
    Ref<RankingButton> RankingQuestButtonBase;
    Ref<engine::Node> RankingQuestButtonRoot;

    // The point-reward page.
    Ref<engine::Text> RankingPointRewardPersonalPointText;
    Ref<InfiniteScroll> RankingRewardInfinitScroll;

    // The ranking list page.
    Ref<InfiniteScroll> RankingListInfinitScroll;
    Ref<RankingListControllerLimited> RankingListController;
    Ref<engine::ScrollView> ScrollRectRanking;
    Ref<engine::Node> ScrollBarRanking;
    Ref<engine::Text> RankingDialogHeader;
    Ref<engine::Node> LowerLeagueRankingView;
    Ref<engine::Text> OtherLeagueRankingPromoteRankText;
    Ref<engine::Text> OtherLeagueRankingRelegateRankText;
    Ref<engine::Node> DayBeforeLeagueRankingView;
    Ref<engine::Node> SLeagueRankingView;
    Ref<engine::Node> RankingRecordEmptyMessage;
    Ref<engine::Node> RankingRecordPreviousButton;
    Ref<engine::Node> RankingRecordFollowingButton;

    // The daily results.
    Ref<engine::Text> TextResultTitle;
    Ref<engine::Text> TextResultMessage;
    Ref<engine::Text> TextRankingRewardMessage;
    Ref<engine::Node> RankingRewardRoot;
    // Template of the reward rows. It is spared when the old rows are cleared, since it may sit
    // under the same root.
    Ref<MultiStatus> RankingRewardBase;

    // The base class reads and writes this through _FeverPoint.
    int RankingFeverPoint = 0;
    TOP_VIEW_MODE topMode = TOP_VIEW_MODE::RANKING;
    // Calendar days since the event's start; the ranking list cannot be paged further back than
    // this.
    int DaysElaspedEvent = 0;
    // Set once by the view's setup and left unchanged; the time left is this less the whole
    // seconds in RemainAggrigationCounter.
    int RemainAggrigationSeconds = 0;
    float RemainAggrigationCounter = 0.0f;
    // Once set, the countdown and the gauge stand still until RequestStart clears it.
    bool IsPeriodEnd = false;

    RankingQuestMenu();

    void RequestStart(int worldId, std::function<void(int)> onDecide, std::function<void()> onBack,
                      std::function<void()> onPeriod, Ref<HomeDockManager> dock, Ref<HomeRootResources> resources,
                      int beforeRank, bool sendRewardCheck);

    void OnTopDecide(int questId);
    void OnTapRankingList();
    void OnTapTop30();
    void OnYouRanking();
    void OnTop30();
    void OnPreviousDayRanking();
    void OnFollowingDayRanking();
    void OnRankingListBack();
    void OnResultMessageDecide();
    void OnDeilyRewardDecide();

    int VsRaidId() const { return _VsRaidId; }
    RANKING_LIST_TYPE CurrentRankingPage() const { return _CurrentRankingPage; }
    // The fewest days back that the list can show, and so the day on which it opens from the
    // menu's buttons.
    int GetRankingBeforeCount() const;

    static std::string GetPeriodString(TOP_VIEW_MODE mode);
    /// Hours above an hour, else minutes and seconds: 3600 is 60:00, 3601 is 1時間.
    static std::string ConvertTimeViewBySeconds(int seconds);
    /// "2018年 3/5 9:05まで".
    static std::string PeriodText(engine::DateTime time);

protected:
    void OnFrame() override;

    Shared<UserDataWorld> _World() const override;
    Ref<StaminaBase> _Stamina() const override;
    int& _FeverPoint() override { return RankingFeverPoint; }
    bool _IsRanking() const override { return true; }
    void _SetupTop() override;
    void _SetupPointReward() override;
    void _SetRewardBadge() override;
    void _OnPeriodEnd() override;
    CanvasId _TopCanvas() const override { return CanvasType::TOP; }
    CanvasId _PointRewardCanvas() const override { return CanvasType::POINT_REWARD; }
    std::vector<int> _ReceivableIds() const override;
    void _SendReceipt(const std::vector<int>& ids) override;
    void _RequestRewardList() override;
    void _RequestRewardCount() override;
    void _RequestWorldList() override;

private:
    static engine::DateTime _DeviceNow();
    static int _WholeDaysBetween(engine::DateTime from, engine::DateTime to);

    engine::Task _WaitUpdateAndSetup(bool sendRewardCheck);
    void SetupQuestMenu();
    void _SetupBg();
    void _SetupAggregate();
    void _SetupCommon(const Shared<UserDataWorld>& world);
    void _OfferRecovery();
    void _ConfirmStaminaItemEnough();
    void _RecoveryStamina(bool useItem);
    void _UpdateCountdown();

    // The ranking pages.
    void _DailyResultChain();
    engine::Task _OnTapRankingListSequence(int daysBack);
    engine::Task _OnChangeRankingRecord(int daysBack);
    engine::Task _LoadRanking(int daysBack);
    void _SetupRankingList();
    void _SetLeagueConditions(RANKING_LEAGUE league);
    void _SetupResultMessage();
    void _SetupDailyReward();
    void _ClearDailyRewards();

    // Stays 0 until the world list has been fetched, and again when the world is not found.
    int _VsRaidId = 0;
    // Called when the period ends under the open menu, before its canvases are closed.
    std::function<void()> _OnPeriod;
    // True while the daily results are still to be shown. It makes the closing of the ranking list
    // lead on to the next step, and _SetupDailyReward clears it.
    bool _IsDailyBonus = false;
    RANKING_LIST_TYPE _CurrentRankingPage = RANKING_LIST_TYPE::LOWER_LEAGUE;
    RANKING_VIEW_MODE _RankingMode = RANKING_VIEW_MODE::CURRENT;
    // Days back of the list shown: 0 is today and 1 is yesterday.
    int _RankingBeforeCount = 0;
};
