#pragma once

#include "masterdata/MasterDataTables.h"
#include "server/tables/TableRows.h"

namespace server
{

// The level design and other tables that only the server sees.
struct ServerTables
{
    StartRow Start;
    BattleRow Battle;
    std::vector<CharacterRow> Characters;
    std::vector<QuestRow> Quests;
    std::vector<DropRow> Drops;
    std::vector<RivalRow> Rivals;
    std::vector<PeriodRow> Periods;
    std::vector<ConversationRow> Conversations;
    std::vector<NoticeRow> Notices;
    std::vector<ExchangeRow> Exchanges;
    std::vector<LotteryRow> Lotteries;
    std::vector<SaleLimitRow> SaleLimits;
    std::vector<SalePeriodRow> SalePeriods;
    std::vector<VipCourseRow> VipCourses;

    // False, with the table named in `error`, when one is missing or unreadable.
    bool Load(const MasterDataTables::TextSource& source, std::string& error);
    const QuestRow* FindQuest(QuestKind kind, int id) const;
    const LotteryRow* FindLottery(int groupId) const;
    // 0 when there is no limit.
    int GachaLimit(int gachaId) const;
    int ArticleLimit(int articleId) const;
    // 0 when the article is on sale for good.
    int SaleHours(int articleId) const;
};

// The tables that the server shares with the game.
inline const MasterDataTables& Master()
{
    return MasterDataTables::Current();
}

} // namespace server
