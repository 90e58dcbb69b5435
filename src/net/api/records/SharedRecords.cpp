/*
 * Registers the shared records for reflection, giving each its base record and the members it
 * adds. The names double as JSON keys, and their order here is the order in which they are sent,
 * which agrees with the declarations in the header. Small records are registered once and then
 * used as members or list elements of larger ones, so one changed list alters each message that
 * contains the record. A new member has to be entered both in the struct and here.
 */
#include "net/api/records/SharedRecords.h"

REFLECT(PacketObjectDataAbility, void, FIELDS(character_player_character_id, ability_id, position));
REFLECT(PacketObjectDataActiveSkill, void, FIELDS(character_player_character_id, skill_id, position));
REFLECT(PacketObjectDataActiveVipCourse, void, FIELDS(id, luck_remain_time, login_bonus_remain_count));
REFLECT(PacketObjectDataArenaPlayer, void, FIELDS(vsplayer_id, now_stamina, rank, total_point, can_stamina_recovery));
// Each skill is a record with its own id as well as a skill_id, so two entries may share a
// skill_id and still be told apart.
REFLECT(PacketObjectDataPassiveSkill, void,
        FIELDS(id, equipment_player_equipment_id, skill_id, effect_value, synthesis_count));
// Used in two ways: as the `equipment` member of PacketObjectDataEquipment and as an element of a
// character's equipment list. The spelling is_equiped is part of the JSON key, so correcting it in
// the code alone would change what is sent and looked up.
REFLECT(PacketObjectDataEquipmentBody, void,
        FIELDS(character_player_character_id, equipment_id, id, is_equiped, is_bookmark, position, rare, created_at));
// The id here is a member beside the nested body, which has an id of its own: the two paths are
// "id" and "equipment.id".
REFLECT(PacketObjectDataEquipment, void, FIELDS(equipment, skills, id));
// Serves hp, atk, defence and magic in the character body, so a member added here appears four
// times in each character.
REFLECT(PacketObjectDataStatus, void, FIELDS(add, foundation, total));
REFLECT(PacketObjectDataDuplicatePoint, void, FIELDS(current, total));
// Stands behind both sphere and limitbreak_sphere of a character, which gives the paths
// "sphere.sphere_status" and "limitbreak_sphere.sphere_status".
REFLECT(PacketObjectDataSphere, void, FIELDS(sphere_status));
// Several of these names are also written out as path strings in the required_members functions,
// which have to follow a change made here.
REFLECT(PacketObjectDataCharacterBody, void,
        FIELDS(atk, character_id, defence, exp, total_exp, hp, level, add_luck, add_hero_point, magic, created_at,
               duplicate_point));
// The member `character` holds the body, so the level is found at "character.level", while
// is_break and the lists lie one step higher.
REFLECT(PacketObjectDataCharacter, void,
        FIELDS(id, character, sphere, limitbreak_sphere, is_break, equipment, ability, skill));
REFLECT(PacketObjectDataTactics, void, FIELDS(selected_command, selected_skill));
// Names PacketObjectDataCharacter as its base, so its eight members are not repeated. With tactics
// the record has nine.
REFLECT(PacketObjectDataArenaCharacter, PacketObjectDataCharacter, FIELDS(tactics));
REFLECT(PacketObjectDataCharacterChange, void, FIELDS(after, before));
REFLECT(PacketObjectDataConversationDetail, void,
        FIELDS(id, group_id, target_type, timing_id, chara_target_id, chara_action_type, chara_ease_type, chara_icon_id,
               chara_icon_type, chara_from_type, chara_to_type, chara_x_offset, chara_y_offset, chara_scale_offset,
               message, message_font_size, message_chara_name, message_highlight_target, message_type, bg_type,
               bg_icon_id));
REFLECT(PacketObjectDataConversationOpenList, void, FIELDS(conversation_detail_group_id, id, call_id));
REFLECT(PacketObjectDataMission, void, FIELDS(id, mission_id, closed_at, start_at));
// Extends the four members of a mission with count. Listing those four again would name them
// twice.
REFLECT(PacketObjectDataDailyMission, PacketObjectDataMission, FIELDS(count));
REFLECT(PacketObjectDataHostPlayer, void, FIELDS(player_name));
// host_player is a record and not a text, so the name lies at "host_player.player_name".
REFLECT(PacketObjectDataDefenceRaidBoss, void,
        FIELDS(id, player_id, quest_id, defence_raid_id, boss_hp, is_rescue, remain_seconds, damage_of_me, point,
               entry_count, already_attack, host_player));
REFLECT(PacketObjectDataDefenceRaidBoxReward, void,
        FIELDS(master_box_lot_id, material_type, material_id, lot_count, lot_count_in_one_loop, lot_count_in_total,
               total_lot_count));
REFLECT(PacketObjectDataEnemyOrb, void, FIELDS(count, material_type, material_id));
REFLECT(PacketObjectDataTreasure, void, FIELDS(treasure_id, treasure_type, group_id, probability, id));
// Carried by both the enemy reward and the luck reward, so a change here reaches the two of them.
REFLECT(PacketObjectDataTreasureReward, void, FIELDS(count, probability, material_type, material_id, treasure_id, id));
REFLECT(PacketObjectDataEnemyReward, void, FIELDS(treasure, reward, equipment_player_equipment_id));
REFLECT(PacketObjectDataEventPointReward, void, FIELDS(reward_id));
REFLECT(PacketObjectDataEventWorld, void, FIELDS(id, closed_at));
REFLECT(PacketObjectDataFirstReward, void,
        FIELDS(count, group_id, material_type, material_id, id, equipment_player_equipment_id));
REFLECT(PacketObjectDataGacha, void, FIELDS(gacha_id, can_exec, remain_count, closed_at, step));
REFLECT(PacketObjectDataItem, void, FIELDS(count, material_id, material_type));
REFLECT(PacketObjectDataLoginBonusRewardGroup, void, FIELDS(login_bonus_id, day, is_give));
REFLECT(PacketObjectDataLottery, void, FIELDS(character_id, probability, is_pick_up));
REFLECT(PacketObjectDataLuckReward, void,
        FIELDS(character_player_character_id, treasure_type, reward, equipment_player_equipment_id));
REFLECT(PacketObjectDataPanel, void, FIELDS(id, closed_at));
REFLECT(PacketObjectDataPanelMission, void, FIELDS(mission_id));
REFLECT(PacketObjectDataParty, void, FIELDS(character_player_character_id, number, position));
// The list has 36 names, many of them alike. A name left out raises no mismatch with the struct by
// itself, so compare the two in order after an edit.
REFLECT(PacketObjectDataPlayer, void,
        FIELDS(missions_count, unreceived_present_count, name, short_id, title, total_rank_exp, gold, paid_coin,
               free_coin, id, rank, max_rank, party_number, continuous_login_count,
               damage_character_player_character_id, hit_character_player_character_id, max_damage_count, max_hit_count,
               total_quest_challenge_count, total_quest_clear_count, total_dungeon_clear_count, total_evolve_count,
               total_exp, total_gold, total_login_count, total_enter_multi_count, total_gold_treasure_count,
               total_rainbow_treasure_count, total_beat_monster_count, total_sphere_count, total_orb_count,
               max_equipment, total_smash_count, dungeon_stamina, dungeon_stamina_remain_time,
               helper_character_player_character_id));
// Not simply a shorter PacketObjectDataPlayer: exp and coin exist only here, where the full record
// has total_exp, paid_coin and free_coin.
REFLECT(PacketObjectDataPlayerSummary, void,
        FIELDS(name, gold, title, rank, exp, total_rank_exp, coin, id, party_number, max_equipment));
// Both members are summaries and not full player records, so a change report carries just the ten
// members above.
REFLECT(PacketObjectDataPlayerChange, void, FIELDS(after, before));
REFLECT(PacketObjectDataPresent, void, FIELDS(closed_at, created_at, count, id, material_id, material_type, message));
REFLECT(PacketObjectDataQuestReward, void, FIELDS(count, group_id, id, material_id, material_type));
REFLECT(PacketObjectDataRarityLottery, void, FIELDS(rarity_2, rarity_3, rarity_4, rarity_5));
REFLECT(PacketObjectDataSecretNote, void, FIELDS(position, level, is_equipment));
// Brings whole character and equipment records along in lists, so its size grows with them, unlike
// the flat player records.
REFLECT(PacketObjectDataSharedPlayer, void,
        FIELDS(player_name, player_login_at, player_id, is_ranker, player_rank, player_short_id,
               helper_character_player_character_id, characters, equipments, party));
REFLECT(PacketObjectDataShop, void, FIELDS(shop_article_id, can_exec, remain_count, closed_at));
