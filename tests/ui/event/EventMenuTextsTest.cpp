/*
 * Pins down the texts and small sums shown by the raid and ranking menus: progress to the next
 * reward, periods, countdowns, bonus orders and league moves. The functions are static and called
 * on fixed values, so no menu, server or master data is set up. The tables concentrate on the
 * values where the wording or the unit changes.
 */
#include "battle/framework/RaidBonusOrderHelper.h"
#include "masterdata/RankingLeagueHelper.h"
#include "ui/event/raid/RaidQuestMenu.h"
#include "ui/event/raid/RaidWidgets.h"
#include "ui/event/ranking/RankingQuestMenu.h"

#include <gtest/gtest.h>

namespace event_menu_texts_test
{

TEST(EventMenuTexts, PointProgressCountsAJustReachedRewardAsReached)
{
    const std::vector<int64_t> rewards = {100, 300, 1000};
    // The width runs from 12 to 512 between two rewards. At 150 points, 50 of the 200 from 100 to
    // 300 are done: 12 + 500 × 0.25 = 137. At exactly 300 the bar starts again at 12 towards 1000,
    // and from the last reward on it stays full.
    const struct
    {
        int64_t Point;
        const char* Label;
        float Width;
    } cases[] = {
        {0, "あと100", 12.0f},     {150, "あと150", 137.0f}, {300, "あと700", 12.0f},
        {999, "あと1", 511.2857f}, {1000, "MAX", 512.0f},    {5000, "MAX", 512.0f},
    };
    for (const auto& expected : cases)
    {
        const auto progress = EventQuestMenu::PointProgress(rewards, expected.Point);
        EXPECT_EQ(progress.Label, expected.Label) << expected.Point;
        ASSERT_TRUE(progress.Width) << expected.Point;
        EXPECT_NEAR(*progress.Width, expected.Width, 0.01f) << expected.Point;
    }
    EXPECT_EQ(EventQuestMenu::PointProgress({}, 50).Label, "MAX");
    // With no rewards there is no stretch to measure, so the width is left unset, and callers must
    // test it before use.
    EXPECT_FALSE(EventQuestMenu::PointProgress({}, 50).Width);
    EXPECT_EQ(EventQuestMenu::PointProgress({1000000}, 0).Label, "あと1,000,000");
}

TEST(EventMenuTexts, PeriodsShowTheMinutesInTwoDigits)
{
    const auto time = engine::DateTime::ParseOr("2018-03-05 09:05:00");
    EXPECT_EQ(RaidQuestMenu::PeriodText(time), "2018年 3/5 9:05まで");
    EXPECT_EQ(RankingQuestMenu::PeriodText(engine::DateTime::ParseOr("2018-03-05 14:00:00")), "2018年 3/5 14:00まで");
}

TEST(EventMenuTexts, CountdownsShowHoursAboveAnHour)
{
    // Exactly 3600 seconds still reads as minutes; one second more switches to whole hours,
    // rounded down, so 7199 is 1 hour and 85800 is 23.
    for (const auto& [seconds, text] :
         {std::pair{3600, "60:00"}, {3601, "1時間"}, {7199, "1時間"}, {59, "0:59"}, {85800, "23時間"}, {0, "0:00"}})
        EXPECT_EQ(RankingQuestMenu::ConvertTimeViewBySeconds(seconds), text) << seconds;
    EXPECT_EQ(RankingQuestMenu::GetPeriodString(RankingQuestMenu::TOP_VIEW_MODE::AGGRIGATE) + "期間終了",
              "集計期間終了");
}

TEST(EventMenuTexts, BonusOrdersReadAsTheirMagnificationAndTask)
{
    // The value is a bonus in ten-thousandths on top of one: 2500 gives 1 + 0.25. Trailing zeros
    // are dropped, so 10000 reads x2.
    for (const auto& [magnification, text] : {std::pair{5000, "x1.5"}, {10000, "x2"}, {2500, "x1.25"}, {0, "x1"}})
        EXPECT_EQ(RaidButton::MagnificationText(magnification), text) << magnification;
    EXPECT_EQ(RaidBonusOrderHelper::GetBonusOrderText(RAID_BONUS_ORDER_TYPE::COMBO, 5), "1フリックで5ヒット以上");
    EXPECT_EQ(RaidBonusOrderHelper::GetBonusOrderText(RAID_BONUS_ORDER_TYPE::BOSS_DOWN, 2), "2回以上ダウン");
    // The damage is written without a thousands separator, unlike the points above.
    EXPECT_EQ(RaidBonusOrderHelper::GetBonusOrderText(RAID_BONUS_ORDER_TYPE::DAMAGE, 1000), "1フリックで1000ダメージ");
    EXPECT_EQ(RaidBonusOrderHelper::GetBonusOrderText(RAID_BONUS_ORDER_TYPE::NONE, 3), "");
}

TEST(EventMenuTexts, LeaguesMoveByTheirPlaces)
{
    EXPECT_EQ(RankingLeagueHelper::ConvertReceiveData(4), RANKING_LEAGUE::S);
    // 5 lies just past S and -1 below the range; both must become NONE and not an invalid enum
    // value.
    for (const int outside : {9, -1, 5})
        EXPECT_EQ(RankingLeagueHelper::ConvertReceiveData(outside), RANKING_LEAGUE::NONE) << outside;
    // A place of 0 means no such move: C cannot fall, S cannot rise, and TOP30 has neither a move
    // nor a name.
    const struct
    {
        RANKING_LEAGUE League;
        const char* Name;
        int Promote;
        int Relegate;
    } leagues[] = {
        {RANKING_LEAGUE::C, "C", 15, 0}, {RANKING_LEAGUE::B, "B", 10, 25},  {RANKING_LEAGUE::A, "A", 5, 15},
        {RANKING_LEAGUE::S, "S", 0, 50}, {RANKING_LEAGUE::TOP30, "", 0, 0},
    };
    for (const auto& league : leagues)
    {
        EXPECT_EQ(RankingLeagueHelper::GetString(league.League), league.Name);
        EXPECT_EQ(RankingLeagueHelper::GetPromoteRank(league.League), league.Promote) << league.Name;
        EXPECT_EQ(RankingLeagueHelper::GetRelegateRank(league.League), league.Relegate) << league.Name;
    }
}

} // namespace event_menu_texts_test
