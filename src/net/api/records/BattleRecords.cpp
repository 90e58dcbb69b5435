#include "net/api/records/BattleRecords.h"

REFLECT(api::QuestStartSend, void,
        FIELDS(quest_id, party_number, with_player_id, out_character_player_character_id,
               add_character_player_character_id));
REFLECT(api::position, void,
        FIELDS(AngleY, PosX, PosZ, position_id, initial_wait_time, reset_wait_time, unit_type, unit_appear_type));
REFLECT(api::orb, void, FIELDS(count, material_id));
REFLECT(api::reward, void, FIELDS(material_id, material_type));
REFLECT(api::treasure, void, FIELDS(treasure_type));
REFLECT(api::enemy, void, FIELDS(base_gold, hp, id, model_id));
REFLECT(api::enemy_reward, void, FIELDS(orb, reward, treasure));
REFLECT(api::enemy_info, void, FIELDS(enemy, enemy_rewards, is_boss, position));
REFLECT(api::character_info, void, FIELDS(position));
REFLECT(api::om, void, FIELDS(id, base_gold, model_id));
REFLECT(api::om_reward, void, FIELDS(orb, treasure));
REFLECT(api::om_info, void, FIELDS(om, position, om_rewards));
REFLECT(api::quest_stage, void, FIELDS(bg_set_id, bgm_id, fruit_flag, id, stage_number, battle_type, clear_turn));
REFLECT(api::stage_info, void, FIELDS(enemy_list, character_list, om_list, quest_stage));
REFLECT(api::quest, void, FIELDS(base_gold, quest_id));
REFLECT(api::QuestStartReply, void, FIELDS(use_attack_item, use_defence_item, use_mana_item, quest, stage_infos));
REFLECT(api::FeverStartReply, api::QuestStartReply, FIELDS(is_fever, raid_bonus_order_id));
REFLECT(api::MultiStartSend, void,
        FIELDS(quest_id, character_player_character_id1, character_player_character_id2, character_player_character_id3,
               character_player_character_id4, is_create_room, multi_unique_key, player_id1, player_id2, player_id3,
               player_id4));
REFLECT(api::QuestContinueSend, void, FIELDS(is_event, multi_unique_key, quest_id));
REFLECT(api::StageResult, void, FIELDS(stage_number, position_ids));
REFLECT(api::MaxDamage, void, FIELDS(character_player_character_id, count));
REFLECT(api::MaxHit, void, FIELDS(character_player_character_id, count));
REFLECT(api::SmashCount, void, FIELDS(count));
REFLECT(api::QuestFinishSend, void,
        FIELDS(quest_id, with_player_id, unbeat_enemies, max_damage, max_hit, smash_count, add_gold));
REFLECT(api::MultiFinishSend, void,
        FIELDS(quest_id, unbeat_enemies, max_damage, max_hit, smash_count, is_create_room, multi_unique_key, add_gold));
REFLECT(api::QuestTotals, void, FIELDS(total_character_exp, total_player_exp, total_gold));
REFLECT(api::QuestFinishReply, void,
        FIELDS(response_enemy_rewards, quest_rewards, response_characters, quest_first_rewards, mach_clear_rewards,
               response_player, luck_bonus_treasure, response_enemy_orbs, other_info, new_equipment_ids,
               new_open_quest_ids, new_open_world_ids));
