/*
 * Reduces a quest's master data row to one common shape, whichever table it comes from.
 * QuestSummary::Of picks the table and the difficulty column by category, FromRow copies the
 * fields, and OfStory puts the area's name before the quest's. A quest without a row and a
 * category outside the switch both end in nullopt, so the result has to be tested before it is
 * read.
 */
#include "ui/quest/confirmation/QuestSummary.h"

#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/DefenceRaidTables.h"
#include "masterdata/tables/DungeonTables.h"
#include "masterdata/tables/QuestTables.h"
#include "masterdata/tables/RaidTables.h"
#include "ui/quest/QuestScreens.h"

namespace quest_summary
{
// The column is a pointer to member because the tables name it differently, and its type is
// deduced, so anything fmt can print will do. A difficulty of 3 with the star prefix becomes "★
// 3".
template <class Row, class Difficulty>
std::optional<QuestSummary> FromRow(const Shared<Row>& row, Difficulty Row::* difficulty, const char* prefix = "")
{
    if (!row)
        return std::nullopt;
    return QuestSummary{row->name, fmt::format("{}{}", prefix, (*row).*difficulty), row->continuable_count != 0,
                        row->restriction_id};
}

std::optional<QuestSummary> OfStory(const MasterDataSystem& master, int questId)
{
    const auto row = master.QuestQuestData().GetData(questId);
    auto summary = FromRow(row, &MasterDataQuestQuestRow::difficulty_desc);
    // FromRow leaves the summary empty exactly when the row is null, and a null row also gives a
    // null area, so the summary is dereferenced only when it holds a value. Without an area row
    // the quest keeps its plain name.
    if (const auto area = row ? master.QuestAreaData().GetData(row->area_id) : nullptr)
        summary->Name = area->name + "　" + row->name;
    return summary;
}
} // namespace quest_summary

std::optional<QuestSummary> QuestSummary::Of(QUEST_CATEGORY category, int questId)
{
    using namespace quest_summary;
    constexpr const char* Star = "★ ";
    const MasterDataSystem& master = quest_screens::Master();
    switch (category)
    {
    case QUEST_CATEGORY::STORY: return OfStory(master, questId);
    case QUEST_CATEGORY::EVENT:
    case QUEST_CATEGORY::DUNGEON_OLD:
    case QUEST_CATEGORY::MULTI:
        return FromRow(master.QuestEventQuestData().GetData(questId), &MasterDataQuestEventQuestRow::difficulty_desc);
    case QUEST_CATEGORY::RAID:
        return FromRow(master.RaidQuestData().GetData(questId), &MasterDataRaidQuestRow::difficulty, Star);
    case QUEST_CATEGORY::RANKING:
        return FromRow(master.RankingQuestData().GetData(questId), &MasterDataRankingQuestRow::difficulty, Star);
    case QUEST_CATEGORY::DUNGEON:
        return FromRow(master.DungeonQuestData().GetData(questId), &MasterDataDungeonRow::difficulty_desc, Star);
    case QUEST_CATEGORY::DEFENCE_RAID_QUEST:
    case QUEST_CATEGORY::DEFENCE_RAID_BOSS:
        return FromRow(master.DefenceRaidQuestData().GetData(questId), &MasterDataDefenceRaidQuestRow::difficulty,
                       Star);
    default:
        Log::Error("想定していないQUEST_CATEGORYです: {}", static_cast<int>(category));
        Log::Error("クエストID: {}", questId);
        return std::nullopt;
    }
}
