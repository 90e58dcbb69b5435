/*
 * Looks up an event quest's entry condition and registers the rows of story quests, event quests,
 * their rewards and their restrictions. Worlds, areas and quests refer to each other by id, and
 * reward and restriction rows are gathered by a shared group id.
 */
#include "masterdata/tables/QuestTables.h"

int MasterDataEventQuestCondition::GetIdfromEventId(int eventId) const
{
    // With condition 3 and then condition 5 both for event quest 7, asking for 7 gives 3. Asking
    // for a quest that has no row gives -1.
    const auto condition = FirstRow(LDatas, [&](const auto& row) { return row.event_quest_id == eventId; });
    return condition ? condition->id : -1;
}

REFLECT(MasterDataQuestWorldRow, void, FIELDS(id, identity_id, cource, name, pre_world_id));
// The positions are registered as stored; PointPosition() divides them by 10, so 125 becomes 12.5.
REFLECT(MasterDataQuestAreaRow, void, FIELDS(id, world_id, name, pre_area_id, icon_index, position_x, position_y));
REFLECT(MasterDataQuestQuestRow, void,
        FIELDS(id, is_top, pre_quest_id, area_id, name, difficulty_desc, base_gold, base_exp, base_character_exp,
               reward_group_id, first_reward_group_id, continuable_count, is_world_clear, restriction_id,
               is_fixed_party, fixed_party_group_id));
REFLECT(MasterDataQuestEventWorldRow, void,
        FIELDS(id, name, quest_type, view_order, is_event_info, is_event_url, is_event_webtytle, banner_id,
               condition_world_world_id));
REFLECT(MasterDataEventQuestAreaRow, void, FIELDS(id, world_id, name, pre_area_id, difficulty_desc, icon_index));
// Here point_x and point_y are used unscaled, unlike a story area's position.
REFLECT(MasterDataQuestEventQuestRow, void,
        FIELDS(id, cource, is_top, pre_quest_id, world_id, area_id, name, difficulty_desc, base_gold, base_exp,
               base_character_exp, reward_group_id, first_reward_group_id, continuable_count, dungeon_floor_number,
               point_x, point_y, icon_id, clear_line_id, is_boss, dungeon_stamina, limit_time, is_fixed_party,
               fixed_party_group_id, view_order, restriction_id));
REFLECT(MasterDataQuestRewardGroupRow, MasterMaterial, FIELDS(id, group_id));
REFLECT(MasterDataEventQuestRewardGroupRow, MasterMaterial, FIELDS(id, group_id));
REFLECT(MasterDataEventQuestConditionRow, MasterMaterial, FIELDS(id, event_quest_id, rank, normal_quest_id));
REFLECT(MasterDataEventTimeConditionRow, MasterMaterial,
        FIELDS(id, event_quest_id, open_type, open_time, coin_count, open_count));
REFLECT(MasterDataQuestRestrictionRow, void, FIELDS(id, job_restriction_group_id, race_restriction_group_id));
// Each row admits one job, so a group of three jobs takes three rows.
REFLECT(MasterDataQuestJobRestrictionGroupRow, void, FIELDS(id, job_restriction_group_id, job_id));
REFLECT(MasterDataQuestRaceRestrictionGroupRow, void, FIELDS(id, race_restriction_group_id, race_id));
