/*
 * Looks up a dungeon's entry condition and registers the fields of the dungeon rows. Reward groups
 * lead to their draws by lot id, and rows built on MasterMaterial name that base in place of void.
 */
#include "masterdata/tables/DungeonTables.h"

int MasterDataDungeonQuestCondition::GetIdfromEventId(int eventId) const
{
    // The match is on event_quest_id, not on the row's own id, and -1 stands for no match.
    const auto condition = FirstRow(LDatas, [&](const auto& row) { return row.event_quest_id == eventId; });
    return condition ? condition->id : -1;
}

REFLECT(MasterDataDungeonWorldRow, void,
        FIELDS(id, name, quest_type, view_order, is_info, url, webtytle, banner_id, release_rank, now_last_layer,
               last_layer));
REFLECT(MasterDataDungeonRow, void,
        FIELDS(id, is_top, pre_quest_id, world_id, name, difficulty_desc, new_reward_group_id, first_reward_group_id,
               continuable_count, floor_number, point_x, point_y, icon_id, clear_line_id, is_boss, stamina,
               is_fixed_party, fixed_party_group_id, view_order, is_challenge, restriction_id));
REFLECT(MasterDataDungeonQuestConditionRow, MasterMaterial, FIELDS(id, event_quest_id, rank));
REFLECT(MasterDataDungeonRewardGroupRow, void, FIELDS(id, group_id, dungeon_new_reward_lot_lot_id));
REFLECT(MasterDataDungeonRewardLotGroupRow, MasterMaterial, FIELDS(id, lot_id, probability));
