/*
 * Works out what a player may still draw or buy, and keeps the records behind it. The state
 * functions start from the purchase limit and then narrow it by sale period and running course.
 * OpenRankPackSales starts the sale periods that those states read, so it has to run first. For
 * VIP courses, GivingCourse finds the one that a login bonus belongs to, and GiveCourseDay uses it
 * to send a day's present and count it down.
 */
#include "server/shops/Sales.h"

#include "masterdata/tables/MissionTables.h"
#include "masterdata/tables/ShopTables.h"
#include "server/players/Belongings.h"
#include "server/players/Roster.h"
#include "server/shops/Lottery.h"

namespace server
{
namespace sales
{

// Serves gacha and shop states alike, since both have closed_at, can_exec and remain_count. `done`
// maps a row's id to the times it was used; no entry means none.
template <class Record>
void Limit(Record& state, int limit, const std::map<int, int>& done, int id)
{
    state.closed_at = api::NoTime;
    // A limit of 0 means unlimited, and remain_count is left as it was.
    if (limit == 0)
    {
        state.can_exec = true;
        return;
    }
    const auto found = done.find(id);
    // A limit of 3 with 1 done leaves 2; with 5 done it leaves 0, not -2.
    state.remain_count = std::max(0, limit - (found == done.end() ? 0 : found->second));
    state.can_exec = state.remain_count > 0;
}

// Closes a rank pack's state outside its sale period, and tells the end of a running one.
void LimitPeriod(PacketObjectDataShop& state, const Call& call, const Player& player, int articleId)
{
    const int hours = call.Tables.SaleHours(articleId);
    // No sale hours means that the article has no sale period, so the state stays as Limit set it.
    if (hours == 0)
        return;
    const auto opened = player.SalesOpenedAt.find(articleId);
    const engine::DateTime closesAt =
        opened == player.SalesOpenedAt.end() ? engine::DateTime() : api::TimeOrEarliest(opened->second).AddHours(hours);
    // A period never started counts as closed, and one that ends exactly now is over.
    if (opened == player.SalesOpenedAt.end() || closesAt <= call.Now)
    {
        state.can_exec = false;
        state.remain_count = 0;
    }
    // Told for a period that has ended too; one never started keeps NoTime.
    if (opened != player.SalesOpenedAt.end())
        state.closed_at = closesAt.ToString();
}

// A course is not for sale while it runs: another would be paid for nothing.
void LimitCourse(PacketObjectDataShop& state, const Call& call, const Player& player,
                 const MasterDataShopArticleRow& article)
{
    if (!article.is_vip)
        return;
    const auto running = RunningCourses(player, call.Now);
    if (std::ranges::any_of(running, [&](const auto& course) { return course.id == article.id; }))
    {
        state.can_exec = false;
        state.remain_count = 0;
    }
}

} // namespace sales

PacketObjectDataGacha GachaStateOf(const Call& call, const Player& player, const MasterDataGachaV2GachaRow& gacha)
{
    PacketObjectDataGacha state{.gacha_id = gacha.id, .step = StepOf(player, gacha)};
    sales::Limit(state, call.Tables.GachaLimit(gacha.id), player.GachaDraws, gacha.id);
    return state;
}

PacketObjectDataShop ShopStateOf(const Call& call, const Player& player, const MasterDataShopArticleRow& article)
{
    PacketObjectDataShop state{.shop_article_id = article.id};
    // Limit must come first: it sets can_exec afresh and would undo the closing done by the other
    // two, which only ever turn it off.
    sales::Limit(state, call.Tables.ArticleLimit(article.id), player.ShopPurchases, article.id);
    sales::LimitPeriod(state, call, player, article.id);
    sales::LimitCourse(state, call, player, article);
    return state;
}

void OpenRankPackSales(const Call& call, Player& player)
{
    for (const auto& article : Master().ShopArticle())
    {
        const bool isReached = article->limit_player_rank > 0 && player.Account.rank >= article->limit_player_rank;
        // try_emplace keeps the first start, where an assignment would restart the period on every
        // call. The period runs from the first call that finds the rank reached, not from the
        // moment of ranking up.
        if (isReached && call.Tables.SaleHours(article->id) > 0)
            player.SalesOpenedAt.try_emplace(article->id, call.Now.ToString());
    }
}

std::vector<PacketObjectDataActiveVipCourse> RunningCourses(const Player& player, engine::DateTime now)
{
    std::vector<PacketObjectDataActiveVipCourse> running;
    std::ranges::copy_if(player.VipCourses, std::back_inserter(running),
                         [now](const auto& course) { return course.LuckBoostCloseAt() > now; });
    return running;
}

// Points into the player's own list so that GiveCourseDay can count down in place; the pointer
// holds only until VipCourses changes.
PacketObjectDataActiveVipCourse* GivingCourse(Call& call, const MasterDataLoginBonusLoginBonusRow& bonus)
{
    const VipCourseRow* course = records::Locate(call.Tables.VipCourses, &VipCourseRow::login_bonus_id, bonus.id);
    if (!course)
        return nullptr;
    auto& courses = call.Me().VipCourses;
    const auto found = std::ranges::find_if(courses, [&](const auto& bought) {
        return bought.id == course->article_id && bought.LuckBoostCloseAt() > call.Now &&
               bought.login_bonus_remain_count > 0;
    });
    return found == courses.end() ? nullptr : &*found;
}

int CourseLoginDays(const MasterDataLoginBonusLoginBonusRow& bonus)
{
    int days = 0;
    // Reward days count from 0, so a highest day of 29 means 30 login days. A group without
    // rewards gives 0.
    for (const auto& reward : Master().GetLoginBonusRewardList(bonus.reward_group_id))
        days = std::max(days, reward->day + 1);
    return days;
}

bool GiveCourseDay(Call& call, const MasterDataLoginBonusLoginBonusRow& bonus)
{
    const std::string today = call.Now.ToString("yyyy-MM-dd");
    PacketObjectDataActiveVipCourse* course = GivingCourse(call, bonus);
    LoginBonusProgress& progress = call.Me().LoginBonuses[bonus.id];
    // BuyCourse erases the progress before it calls this, so a course bought again can give its
    // first present even if one was sent earlier today.
    if (!course || progress.date >= today)
        return false;
    // The reward days count from 0: the day that a course's first present is given is day 0.
    const int day = CourseLoginDays(bonus) - course->login_bonus_remain_count;
    // Counted down only after `day` is taken: of 30 days, 30 remaining gives day 0 and 29 gives
    // day 1. The day moves on with each present rather than with the calendar, so a missed login
    // skips no reward, though the course may run out first.
    --course->login_bonus_remain_count;
    progress = {day, today};
    for (const auto& reward : Master().GetLoginBonusRewardListByDay(bonus.reward_group_id, day))
        AddPresent(call.Me(), RewardOf(*reward), bonus.name, call.Now, PresentLifetime);
    return true;
}

} // namespace server
