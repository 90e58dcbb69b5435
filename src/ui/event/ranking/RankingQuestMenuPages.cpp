// The ranking list page and the daily results of the ranking event's menu.
#include "app/overlay/ConnectionWaiting.h"
#include "core/audio/AudioSystem.h"
#include "engine/scene/Template.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/RankingLeagueHelper.h"
#include "masterdata/tables/RaidTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/collection/reward/MultiStatus.h"
#include "ui/event/ranking/RankingQuestMenu.h"
#include "ui/event/ranking/RankingWidgets.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/widgets/InfiniteScroll.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/home/dock/HomeDockManager.h"
#include "userdata/boxes/UserDataWorldChunk.h"

namespace ranking_quest_menu_pages
{
/// Places from here on are written without an end: "1001位～".
constexpr int OpenEndedRank = 1000;

engine::Task WhileUpdating()
{
    co_await engine::While([] { return UserDataSystem::Instance()->IsUpdating(); });
}

Ref<ConnectionWaiting> Waiting()
{
    return CommonHudManager::Instance()->ConnectionWaiting();
}

void Play(const char* bank)
{
    AudioSystem::Instance()->Play(bank);
}
} // namespace ranking_quest_menu_pages

// During the ranking the newest list is today's, and in the tally it is yesterday's. In the reward
// period it is that of the day on which the quests closed: a close on 3/10 seen on 3/12 gives 2.
int RankingQuestMenu::GetRankingBeforeCount() const
{
    switch (topMode)
    {
    case TOP_VIEW_MODE::RANKING: return 0;
    case TOP_VIEW_MODE::AGGRIGATE: return 1;
    default: break;
    }
    const auto world = _World();
    return world ? _WholeDaysBetween(world->QuestClosedAt, _DeviceNow()) : 0;
}

void RankingQuestMenu::OnTapRankingList()
{
    ranking_quest_menu_pages::Play("system_decide_01");
    // The page is reset before loading, because _LoadRanking fetches the total ranking while the
    // page is still TOP_30 from an earlier visit.
    _CurrentRankingPage = RANKING_LIST_TYPE::LOWER_LEAGUE;
    _RankingBeforeCount = GetRankingBeforeCount();
    const auto world = _World();
    _RankingMode = world && world->is_ranking ? RANKING_VIEW_MODE::CURRENT : RANKING_VIEW_MODE::RECORD;
    // The list's updating stays off while its data is replaced; _SetupRankingList turns it on
    // again when there are rows.
    RankingListController->IsUpdate = false;
    StartTask(_OnTapRankingListSequence(_RankingBeforeCount), "_OnTapRankingListSequence");
}

void RankingQuestMenu::OnTapTop30()
{
    ranking_quest_menu_pages::Play("system_decide_01");
    _RankingBeforeCount = GetRankingBeforeCount();
    // This mode alone makes _LoadRanking ask for the total ranking, so the page need not be set
    // here; the sequence sets it after loading.
    _RankingMode = RANKING_VIEW_MODE::TOP_RANKER;
    RankingListController->IsUpdate = false;
    StartTask(_OnTapRankingListSequence(_RankingBeforeCount), "_OnTapRankingListSequence");
}

// Hides the footer and raises the waiting display, but lowers neither again: both callers end the
// waiting display after the await, and OnRankingListBack brings the footer back.
engine::Task RankingQuestMenu::_LoadRanking(int daysBack)
{
    using namespace ranking_quest_menu_pages;
    if (_HomeDock)
        _HomeDock->HideFooterMenu();
    Waiting()->RequestStart();
    // The two kinds of ranking are requested separately, and the mode or the page alone is enough
    // to select the total one.
    if (_RankingMode == RANKING_VIEW_MODE::TOP_RANKER || _CurrentRankingPage == RANKING_LIST_TYPE::TOP_30)
        UserDataSystem::Instance()->RequestUpdateRankingTotalRanking(_VsRaidId, daysBack);
    else
        UserDataSystem::Instance()->RequestUpdateRankingRanking(_VsRaidId, daysBack);
    co_await WhileUpdating();
}

engine::Task RankingQuestMenu::_OnTapRankingListSequence(int daysBack)
{
    co_await _LoadRanking(daysBack);
    // The page is chosen after loading, because the player's league is read from the data just
    // fetched. The canvas opens last, with the list already filled.
    if (_RankingMode == RANKING_VIEW_MODE::TOP_RANKER)
        _CurrentRankingPage = RANKING_LIST_TYPE::TOP_30;
    else
        _CurrentRankingPage = UserDataSystem::Instance()->GetRankingSelfLeague() == RANKING_LEAGUE::S
                                  ? RANKING_LIST_TYPE::S_LEAGUE
                                  : RANKING_LIST_TYPE::LOWER_LEAGUE;
    ranking_quest_menu_pages::Waiting()->RequestEnd();
    _SetupRankingList();
    _RequestStart(CanvasType::RANKING);
}

// Pages within an open list: mode and page stay as they are, and the canvas is not opened again.
engine::Task RankingQuestMenu::_OnChangeRankingRecord(int daysBack)
{
    co_await _LoadRanking(daysBack);
    ranking_quest_menu_pages::Waiting()->RequestEnd();
    _SetupRankingList();
}

void RankingQuestMenu::_SetupRankingList()
{
    using namespace ranking_quest_menu_pages;
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    // The parts that depend on the mode are hidden first, so the switch below needs to turn on
    // only those of its own mode.
    for (const Ref<engine::Node>& part : {SLeagueRankingView, LowerLeagueRankingView, DayBeforeLeagueRankingView,
                                          RankingRecordFollowingButton, RankingRecordPreviousButton})
        part->SetActive(false);
    // The date is counted back from today: on 3/6 a count of 1 gives 3月5日.
    const engine::DateTime day = _DeviceNow().AddDays(-_RankingBeforeCount);
    const std::string date = std::to_string(day.Month()) + "月" + std::to_string(day.Day()) + "日";
    const bool hasRanking = !users->GetRankingSelfRanking().empty();
    // The total ranking is titled as the S league. Without rows in the player's own ranking no
    // league is taken from it, and the name is that of NONE.
    const RANKING_LEAGUE league = _CurrentRankingPage == RANKING_LIST_TYPE::TOP_30 ? RANKING_LEAGUE::S
                                  : hasRanking                                     ? users->GetRankingSelfLeague()
                                                                                   : RANKING_LEAGUE::NONE;
    const std::string name = RankingLeagueHelper::GetString(league);
    const auto showDays = [this] {
        RankingRecordPreviousButton->SetActive(true);
        RankingRecordFollowingButton->SetActive(true);
    };
    switch (_RankingMode)
    {
    case RANKING_VIEW_MODE::TOP_RANKER:
        parts::SetText(RankingDialogHeader, date + "の強者たち ");
        showDays();
        break;
    case RANKING_VIEW_MODE::CURRENT:
        parts::SetText(RankingDialogHeader, name + "リーグランキング " + date);
        _SetLeagueConditions(league);
        showDays();
        break;
    case RANKING_VIEW_MODE::DAY_BEFORE:
        // The paging buttons stay hidden here, because this list is one step of the daily results
        // and shows a fixed day.
        DayBeforeLeagueRankingView->SetActive(true);
        parts::SetText(RankingDialogHeader, name + "リーグランキング ");
        break;
    case RANKING_VIEW_MODE::RECORD:
        parts::SetText(RankingDialogHeader, "ランキング履歴 " + name + "リーグ " + date);
        _SetLeagueConditions(league);
        showDays();
        break;
    }
    // This has to follow the switch, which may have shown both buttons. Each is hidden at its own
    // end of the range: with 4 days gone during the ranking, a count of 4 hides the previous
    // button and 0 hides the following one. When the range is a single day, both are hidden.
    if (_RankingBeforeCount == DaysElaspedEvent)
        RankingRecordPreviousButton->SetActive(false);
    if (_RankingBeforeCount == GetRankingBeforeCount())
        RankingRecordFollowingButton->SetActive(false);

    const int rows =
        static_cast<int>(_CurrentRankingPage == RANKING_LIST_TYPE::TOP_30 ? users->GetRankingTotalRanking().size()
                                                                          : users->GetRankingSelfRanking().size());
    const bool hasRows = rows > 0;
    RankingListInfinitScroll->GetNode()->SetActive(hasRows);
    ScrollBarRanking->SetActive(hasRows);
    RankingRecordEmptyMessage->SetActive(!hasRows);
    // The row count is set before the refresh below, so that the list is rebuilt for the new
    // number of rows.
    RankingListController->max = rows;
    if (hasRows)
    {
        // The list goes back to its top, otherwise a new day would open at the scroll position of
        // the last.
        ScrollRectRanking->SetVerticalNormalizedPosition(1.0f);
        RankingListController->IsUpdate = true;
        RankingListInfinitScroll->Reflesh();
    }
    else
        RankingListInfinitScroll->Clear();
}

void RankingQuestMenu::_SetLeagueConditions(RANKING_LEAGUE league)
{
    LowerLeagueRankingView->SetActive(true);
    // A rank of 0 means that the league has no such condition, and its text is emptied. A promote
    // rank of 10 is written as リーグ昇格条件10位以上.
    const int promote = RankingLeagueHelper::GetPromoteRank(league);
    const int relegate = RankingLeagueHelper::GetRelegateRank(league);
    OtherLeagueRankingPromoteRankText->SetText(promote != 0 ? "リーグ昇格条件" + std::to_string(promote) + "位以上"
                                                            : "");
    OtherLeagueRankingRelegateRankText->SetText(relegate != 0 ? "リーグ降格条件" + std::to_string(relegate) + "位以下"
                                                              : "");
}

void RankingQuestMenu::OnYouRanking()
{
    ranking_quest_menu_pages::Play("system_decide_01");
    // Switches the list without a new request, so it shows the group ranking that UserDataSystem
    // already holds.
    _CurrentRankingPage = RANKING_LIST_TYPE::S_LEAGUE;
    ScrollRectRanking->SetVerticalNormalizedPosition(1.0f);
    _SetupRankingList();
}

void RankingQuestMenu::OnTop30()
{
    ranking_quest_menu_pages::Play("system_decide_01");
    // Also works on the data already held. The page set here makes later paging fetch the total
    // ranking, even when the mode is not TOP_RANKER.
    _CurrentRankingPage = RANKING_LIST_TYPE::TOP_30;
    ScrollRectRanking->SetVerticalNormalizedPosition(1.0f);
    _SetupRankingList();
}

void RankingQuestMenu::OnPreviousDayRanking()
{
    ranking_quest_menu_pages::Play("system_decide_01");
    // Going back raises the count, up to the day on which the event started. The button is hidden
    // on that day, and this check refuses a call that comes all the same.
    if (_RankingBeforeCount == DaysElaspedEvent)
    {
        CommonHudManager::Instance()->Dialog()->RequestStart("これ以上は進めません！", "はい", "", false, nullptr,
                                                             nullptr, "エラー");
        return;
    }
    // The count is changed before the load, as _SetupRankingList reads it again for the date and
    // the buttons.
    ++_RankingBeforeCount;
    RankingListController->IsUpdate = false;
    StartTask(_OnChangeRankingRecord(_RankingBeforeCount), "_OnChangeRankingRecord");
}

void RankingQuestMenu::OnFollowingDayRanking()
{
    ranking_quest_menu_pages::Play("system_decide_01");
    // Going forward lowers the count. The limit is asked for anew, since it depends on the view
    // and, in the reward period, on today's date.
    if (_RankingBeforeCount == GetRankingBeforeCount())
    {
        CommonHudManager::Instance()->Dialog()->RequestStart("これ以上は進めません！", "はい", "", false, nullptr,
                                                             nullptr, "エラー");
        return;
    }
    --_RankingBeforeCount;
    RankingListController->IsUpdate = false;
    StartTask(_OnChangeRankingRecord(_RankingBeforeCount), "_OnChangeRankingRecord");
}

void RankingQuestMenu::OnRankingListBack()
{
    ranking_quest_menu_pages::Play("system_cancel_01");
    _RequestEnd(CanvasType::RANKING);
    if (_HomeDock)
        _HomeDock->UnhideFooterMenu();
    // Outside the daily results, closing the list ends here. Within them it leads on to the league
    // change, or straight to the rewards when the league stayed the same.
    if (!_IsDailyBonus)
        return;
    if (UserDataSystem::Instance()->GetRankingRankingRewardRankDifference() != 0)
    {
        _SetupResultMessage();
        _RequestStart(CanvasType::RESULT_MESSAGE);
        return;
    }
    _SetupDailyReward();
    _RequestStart(CanvasType::DAILI_REWARD);
}

// The day before's ranking, the league change when there is one, and the rewards; once for each reward.
void RankingQuestMenu::_DailyResultChain()
{
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    // The check may have brought no reward. The flag is then dropped, so that closing a list
    // opened later does not start the results.
    if (users->GetRankingRankingRewardIds().empty())
    {
        _IsDailyBonus = false;
        return;
    }
    // Without an earlier league there is no ranking of the day before to show, and the chain
    // starts at a later step. Otherwise it stops here, and OnRankingListBack carries it on when
    // the player closes the list.
    if (users->GetRankingRankingRewardBeforeLeague() != RANKING_LEAGUE::NONE)
    {
        _RankingMode = RANKING_VIEW_MODE::DAY_BEFORE;
        // Keeps _LoadRanking from fetching the total ranking if the page was left on TOP_30.
        _CurrentRankingPage = RANKING_LIST_TYPE::LOWER_LEAGUE;
        _RankingBeforeCount = 1;
        StartTask(_OnTapRankingListSequence(1), "_OnTapRankingListSequence");
        return;
    }
    if (users->GetRankingRankingRewardRankDifference() != 0)
    {
        _SetupResultMessage();
        _RequestStart(CanvasType::RESULT_MESSAGE);
        return;
    }
    _SetupDailyReward();
    _RequestStart(CanvasType::DAILI_REWARD);
}

void RankingQuestMenu::_SetupResultMessage()
{
    const int difference = UserDataSystem::Instance()->GetRankingRankingRewardRankDifference();
    const auto world = _World();
    // The world's present league is named, which is the one the player has moved into.
    const std::string name = RankingLeagueHelper::GetString(world ? world->league : RANKING_LEAGUE::NONE);
    // The sign gives the direction, positive for promotion and negative for relegation. A
    // difference of 0 would leave the old texts standing, so both callers test for it first.
    if (difference > 0)
    {
        parts::SetText(TextResultTitle, "リーグ昇格!!");
        parts::SetText(TextResultMessage, name + "リーグ所属になりました！");
    }
    else if (difference < 0)
    {
        parts::SetText(TextResultTitle, "リーグ降格…");
        parts::SetText(TextResultMessage, name + "リーグ所属になりました");
    }
}

void RankingQuestMenu::OnResultMessageDecide()
{
    ranking_quest_menu_pages::Play("system_decide_01");
    _RequestEnd(CanvasType::RESULT_MESSAGE);
    // The reward page is filled before its canvas opens; this is the last step of the chain.
    _SetupDailyReward();
    _RequestStart(CanvasType::DAILI_REWARD);
}

// The rows of an earlier showing are cleared first, so that a second pending reward does not list the first again.
void RankingQuestMenu::_ClearDailyRewards()
{
    for (const Ref<engine::Node>& child : RankingRewardRoot->Children())
        if (child != RankingRewardBase->GetNode())
            child->Destroy();
}

void RankingQuestMenu::_SetupDailyReward()
{
    // The results count as shown from here on, so the next closing of the ranking list just closes
    // it.
    _IsDailyBonus = false;
    const std::vector<int> ids = UserDataSystem::Instance()->GetRankingRankingRewardIds();
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    // The message is taken from the first reward alone, while the rows below list every id.
    if (TextRankingRewardMessage && !ids.empty())
        if (const auto first = master->RankingRankingRewardData().GetData(ids.front()))
        {
            std::string text =
                RankingLeagueHelper::GetString(first->League()) + "リーグ" + std::to_string(first->start_rank) + "位";
            // A single place is written once, as 1位. A range from 11 to 100 gives 11位～100位, and
            // one from 501 to 1000 gives 501位～, because its end is not below OpenEndedRank.
            if (first->end_rank != first->start_rank)
            {
                text += "～";
                if (first->end_rank < ranking_quest_menu_pages::OpenEndedRank)
                    text += std::to_string(first->end_rank) + "位";
            }
            TextRankingRewardMessage->SetText(text + "の報酬です。");
        }
    _ClearDailyRewards();
    // One row is made for each id, in the order in which the ids are held.
    for (const int id : ids)
    {
        const Ref<MultiStatus> row = engine::Instantiate(RankingRewardBase, RankingRewardRoot);
        row->GetNode()->SetActive(true);
        row->SetRankingReward(master->RankingRankingRewardData().GetData(id));
    }
}

void RankingQuestMenu::OnDeilyRewardDecide()
{
    ranking_quest_menu_pages::Play("system_decide_01");
    // Nothing else is left to do, because _SetupDailyReward has already cleared the daily flag.
    _RequestEnd(CanvasType::DAILI_REWARD);
}
