/*
 * Fills the server's own tables from JSON texts and answers lookups in them. Loading comes first
 * and stops at the first table that fails, with the tables before it already filled. The finders
 * hand out pointers into the vectors, which hold only until those are changed or loaded again.
 */
#include "server/tables/ServerTables.h"

#include "net/api/records/RecordLists.h"
#include "server/core/JsonText.h"

namespace server
{

bool ServerTables::Load(const MasterDataTables::TextSource& source, std::string& error)
{
    // Generic in the row type, so that one lambda serves every table: "start" asks the source for
    // "server/start.json". The text is parsed only if the source gave one.
    const auto read = [&](const std::string& name, auto& rows) {
        const auto text = source("server/" + name + ".json");
        const bool isRead = text && ReadStrictly(*text, rows);
        if (!isRead)
            error = engine::Format("The server table '{}' is missing or unreadable.", name);
        return isRead;
    };

    std::vector<StartRow> starts;
    std::vector<BattleRow> battles;
    // The chain ends at the first failure, so `error` names that table and no later one overwrites
    // it.
    if (!read("start", starts) || !read("battle", battles) || !read("characters", Characters) ||
        !read("quests", Quests) || !read("drops", Drops) || !read("rivals", Rivals) || !read("periods", Periods) ||
        !read("conversations", Conversations) || !read("notices", Notices) || !read("change_items", Exchanges) ||
        !read("lotteries", Lotteries) || !read("sale_limits", SaleLimits) || !read("sale_periods", SalePeriods) ||
        !read("vip_courses", VipCourses))
        return false;
    // Checked before `front()`, which has no meaning on an empty list; two rows are refused as
    // well, since neither could be preferred.
    if (starts.size() != 1)
    {
        error = "The server table 'start' must have exactly one row.";
        return false;
    }
    Start = starts.front();
    if (battles.size() != 1)
    {
        error = "The server table 'battle' must have exactly one row.";
        return false;
    }
    Battle = battles.front();
    return true;
}

// An id is unique only within its kind, so both must match: story quest 1 and event quest 1 are
// different rows.
const QuestRow* ServerTables::FindQuest(QuestKind kind, int id) const
{
    const auto found =
        std::ranges::find_if(Quests, [&](const QuestRow& quest) { return quest.kind == kind && quest.id == id; });
    return found == Quests.end() ? nullptr : &*found;
}

const LotteryRow* ServerTables::FindLottery(int groupId) const
{
    return records::Locate(Lotteries, &LotteryRow::group_id, groupId);
}

// A row whose count is 0 reads the same as no row at all, which callers take as no limit.
int ServerTables::GachaLimit(int gachaId) const
{
    const SaleLimitRow* limit = records::Locate(SaleLimits, &SaleLimitRow::gacha_id, gachaId);
    return limit ? limit->count : 0;
}

int ServerTables::ArticleLimit(int articleId) const
{
    const SaleLimitRow* limit = records::Locate(SaleLimits, &SaleLimitRow::article_id, articleId);
    return limit ? limit->count : 0;
}

int ServerTables::SaleHours(int articleId) const
{
    const SalePeriodRow* period = records::Locate(SalePeriods, &SalePeriodRow::article_id, articleId);
    return period ? period->hours : 0;
}

} // namespace server
