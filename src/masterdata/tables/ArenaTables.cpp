/*
 * Resolves an arena's entry rule and lists the fields of the arena rows for reflection. An arena
 * info row leads to its condition row, which leads by group id to the jobs and races that it
 * admits; CheckJob and CheckRace decide on those lists. Each step reads the tables through
 * MasterDataTables::Current(), so they have to be available there before a call.
 */
#include "masterdata/tables/ArenaTables.h"

#include "masterdata/MasterDataTables.h"

Shared<MasterDataArenaConditionRow> MasterDataArenaInfoRow::Condition() const
{
    // The match is on the condition_id column, not on the row's own id. The unqualified name is
    // this arena's column.
    return FirstRow(MasterDataTables::Current().ArenaCondition(),
                    [&](const auto& row) { return row.condition_id == condition_id; });
}

MasterRows<MasterDataArenaJobRestrictionRow> MasterDataArenaConditionRow::JobRestriction() const
{
    return RowsWhere(MasterDataTables::Current().ArenaJobRestriction(),
                     [&](const auto& row) { return row.group_id == job_restriction_group_id; });
}

MasterRows<MasterDataArenaRaceRestrictionRow> MasterDataArenaConditionRow::RaceRestriction() const
{
    return RowsWhere(MasterDataTables::Current().ArenaRaceRestriction(),
                     [&](const auto& row) { return row.group_id == race_restriction_group_id; });
}

bool MasterDataArenaConditionRow::CheckJob(JOB_TYPE job) const
{
    const auto admitted = JobRestriction();
    // The empty test has to come first, because a search through no rows finds nothing and would
    // refuse everybody. With rows for jobs 1 and 2, job 3 is refused; with no rows it is admitted.
    return admitted.empty() || FirstRow(admitted, [&](const auto& row) { return row.JobType() == job; });
}

bool MasterDataArenaConditionRow::CheckRace(RaceID::PL race) const
{
    const auto admitted = RaceRestriction();
    return admitted.empty() || FirstRow(admitted, [&](const auto& row) { return row.Race() == race; });
}

REFLECT(MasterDataArenaQuestWorldRow, void, FIELDS(id, name, vsplayer_type, is_info, url, url_tactics, web_title));
REFLECT(MasterDataArenaInfoRow, void,
        FIELDS(id, name, world_id, condition_id, rank_group_id, base_point_group_id, view_order, max_stamina,
               disuse_sapphire, stamina_increment_item_id));
REFLECT(MasterDataArenaQuestRow, void,
        FIELDS(id, name, vsplayer_id, restriction_id, stamina, is_fixed_party, fixed_party_group_id));
REFLECT(MasterDataArenaRankRow, void,
        FIELDS(id, rank_group_id, rank, border_point_under, border_point_upper, reward_group_id));
// The second argument names the base struct, so only the fields that the row itself declares are
// listed.
REFLECT(MasterDataArenaRankRewardGroupRow, MasterMaterial, FIELDS(id, group_id));
REFLECT(MasterDataArenaConditionRow, void,
        FIELDS(id, condition_id, name, job_restriction_group_id, race_restriction_group_id));
REFLECT(MasterDataArenaJobRestrictionRow, void, FIELDS(id, group_id, job_id));
REFLECT(MasterDataArenaRaceRestrictionRow, void, FIELDS(id, group_id, race_id));
