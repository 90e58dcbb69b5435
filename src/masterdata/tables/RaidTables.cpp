#include "masterdata/tables/RaidTables.h"

REFLECT(MasterDataRaidInfoRow, void,
        FIELDS(id, name, world_id, view_order, stamina_recovery_time, fever_time, max_point, max_stamina,
               max_fever_point, stamina_to_fever_point));
REFLECT(MasterDataRankingInfoRow, void,
        FIELDS(id, name, world_id, view_order, stamina_recovery_time, fever_time, max_point, max_stamina,
               max_fever_point, stamina_to_fever_point, _ranking_start_at, _ranking_closed_at));
REFLECT(MasterDataRaidQuestWorldRow, void,
        FIELDS(id, name, view_order, is_event_info, is_event_url, is_event_webtytle, condition_world_world_id));
REFLECT(MasterDataRankingQuestWorldRow, void,
        FIELDS(id, name, view_order, is_event_info, is_event_url, is_event_webtytle, condition_world_world_id));
REFLECT(MasterDataRaidQuestRow, void,
        FIELDS(id, raid_id, name, difficulty, expected_point, continuable_count, stamina, restriction_id,
               is_fixed_party, fixed_party_group_id));
REFLECT(MasterDataRankingQuestRow, void,
        FIELDS(id, vsraid_id, name, difficulty, expected_point, continuable_count, stamina, restriction_id));
REFLECT(MasterDataRaidMonsterPointRow, void, FIELDS(id, raid_id, monster_id, point));
REFLECT(MasterDataRankingMonsterPointRow, void, FIELDS(id, vsraid_id, monster_id, point));
REFLECT(MasterDataRaidBonusOrderRow, void, FIELDS(id, quest_id, order_type, n_count, magnification));
REFLECT(MasterDataRankingBonusOrderRow, void, FIELDS(id, quest_id, order_type, n_count, magnification));
REFLECT(MasterDataRaidBonusCharacterRow, void, FIELDS(id, raid_id, identity_id, magnification, bonus_icon_type));
REFLECT(MasterDataRankingBonusCharacterRow, void, FIELDS(id, vsraid_id, identity_id, magnification, bonus_icon_type));
REFLECT(MasterDataRaidPointRewardRow, MasterMaterial, FIELDS(id, raid_id, reward_type, point));
REFLECT(MasterDataRankingPointRewardRow, MasterMaterial, FIELDS(id, vsraid_id, reward_type, point));
REFLECT(MasterDataRankingRankingRewardRow, MasterMaterial, FIELDS(id, vsraid_id, league, start_rank, end_rank));
