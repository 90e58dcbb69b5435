/*
 * Registers the records of a battle's start, continuation and finish with reflection, and spells
 * out which members the start and finish replies must carry. Small helpers turn a path prefix into
 * the paths of one kind of part, such as a unit or a reward, and each RequiredMembers joins their
 * results with paths of its own. The joined lists are built once, on first use, and shared by
 * reference afterwards. Renaming a reflected member means changing its path strings too, since the
 * compiler does not tie the two together.
 */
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
// bgm_id is reflected but is not among the paths that QuestStartReply requires.
REFLECT(api::quest_stage, void, FIELDS(bg_set_id, bgm_id, fruit_flag, id, stage_number, battle_type, clear_turn));
REFLECT(api::stage_info, void, FIELDS(enemy_list, character_list, om_list, quest_stage));
REFLECT(api::quest, void, FIELDS(base_gold, quest_id));
REFLECT(api::QuestStartReply, void, FIELDS(use_attack_item, use_defence_item, use_mana_item, quest, stage_infos));
// Naming QuestStartReply as the base brings in its members, so the entry adds just the raid's two.
REFLECT(api::FeverStartReply, api::QuestStartReply, FIELDS(is_fever, raid_bonus_order_id));
// The four characters and the four players are separate numbered members, not lists, so each slot
// has to be filled by name.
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
// The struct extends QuestFinishSend, yet the base given here is void and the inherited members
// are listed by hand. That is what leaves with_player_id out; naming the base instead would bring
// it back. A member newly added to QuestFinishSend must therefore be added here too if shared
// battles are to report it.
REFLECT(api::MultiFinishSend, void,
        FIELDS(quest_id, unbeat_enemies, max_damage, max_hit, smash_count, is_create_room, multi_unique_key, add_gold));
REFLECT(api::QuestTotals, void, FIELDS(total_character_exp, total_player_exp, total_gold));
REFLECT(api::QuestFinishReply, void,
        FIELDS(response_enemy_rewards, quest_rewards, response_characters, quest_first_rewards, mach_clear_rewards,
               response_player, luck_bonus_treasure, response_enemy_orbs, other_info, new_equipment_ids,
               new_open_quest_ids, new_open_world_ids));

namespace battle_records
{
using required_members::Places;

// Where a unit stands and faces, which variant of its family it plays, when it acts and what it drops. An enemy's
// facing decides whom it goes for first and its waits how often it acts, which a battle alone has from no one else. In
// a shared battle each device sets its units up from its own answer: the turn's master sends the others every queued
// unit's state at each change of turn, but never a unit's variant, a stage object's facing or what a unit drops, which
// each device must then read alike.
Places Standing(const std::string& at, bool isEnemy)
{
    // The prefix must end in a dot, as the member names are appended directly:
    // "stage_infos[].om_list[]." gives "stage_infos[].om_list[].position.PosX".
    Places places = {at + "position.position_id", at + "position.PosX", at + "position.PosZ", at + "position.AngleY",
                     at + "position.unit_appear_type"};
    // Enemies and stage objects keep their drops under different member names, but the orb and
    // treasure inside are named alike, so one loop serves both.
    const std::string drops = at + (isEnemy ? "enemy_rewards." : "om_rewards.");
    for (const char* member : {"orb.count", "orb.material_id", "treasure.treasure_type"})
        places.push_back(drops + member);
    // om_reward has no reward member, so asking a stage object for one would name a path that its
    // record lacks. An enemy thus yields twelve paths and a stage object eight.
    if (isEnemy)
    {
        places.push_back(at + "position.initial_wait_time");
        places.push_back(at + "position.reset_wait_time");
        // Written out instead of calling Reward, which also asks for a count that api::reward does
        // not have.
        places.push_back(drops + "reward.material_type");
        places.push_back(drops + "reward.material_id");
    }
    return places;
}

// The player, before or after the battle.
Places Summary(const std::string& at)
{
    // Used with the prefixes for before and after alike, so that both sides of a comparison carry
    // the same members.
    Places places;
    for (const char* member : {"rank", "exp", "total_rank_exp", "gold", "max_equipment"})
        places.push_back(at + member);
    return places;
}

// A character of the party, before or after the battle.
Places Result(const std::string& at)
{
    // The prefix points into a list, as in "response_characters.after[].", so these paths apply to
    // each character in it.
    Places places;
    for (const char* member : {"id", "is_break", "character.character_id", "character.level", "character.total_exp",
                               "character.add_luck", "character.add_hero_point", "character.hp.total",
                               "character.atk.total", "character.defence.total", "character.magic.total"})
        places.push_back(at + member);
    return places;
}

// What a reward is, and how many.
Places Reward(const std::string& at)
{
    // Fits just those rewards that carry a count beside their type and id.
    return {at + "material_type", at + "material_id", at + "count"};
}
} // namespace battle_records

const required_members::Places& api::QuestStartReply::RequiredMembers()
{
    using namespace battle_records;
    // Paths that belong to one kind of unit are written out here, while those shared by enemies
    // and stage objects come from Standing. For characters just the place and unit_type are asked
    // for, so their facing and waits may not be relied on as present.
    static const Places places = required_members::Joined({
        {"quest.quest_id",
         "quest.base_gold",
         "use_attack_item",
         "use_defence_item",
         "use_mana_item",
         "stage_infos[].quest_stage.bg_set_id",
         "stage_infos[].quest_stage.id",
         "stage_infos[].quest_stage.stage_number",
         "stage_infos[].quest_stage.battle_type",
         "stage_infos[].quest_stage.clear_turn",
         "stage_infos[].quest_stage.fruit_flag",
         "stage_infos[].enemy_list[].enemy.id",
         "stage_infos[].enemy_list[].enemy.hp",
         "stage_infos[].enemy_list[].enemy.base_gold",
         "stage_infos[].enemy_list[].enemy.model_id",
         "stage_infos[].enemy_list[].is_boss",
         "stage_infos[].om_list[].om.id",
         "stage_infos[].om_list[].om.base_gold",
         "stage_infos[].om_list[].om.model_id",
         "stage_infos[].character_list[].position.PosX",
         "stage_infos[].character_list[].position.PosZ",
         "stage_infos[].character_list[].position.unit_type"},
        Standing("stage_infos[].enemy_list[].", true),
        Standing("stage_infos[].om_list[].", false),
    });
    return places;
}

const required_members::Places& api::FeverStartReply::RequiredMembers()
{
    // Calling the base's function, not reading a global, makes sure its list is built before it is
    // joined here, whichever of the two is asked for first. Paths added to the base list reach
    // raids through this call.
    static const required_members::Places places =
        required_members::Joined({QuestStartReply::RequiredMembers(), {"is_fever", "raid_bonus_order_id"}});
    return places;
}

const required_members::Places& api::QuestFinishReply::RequiredMembers()
{
    using namespace battle_records;
    // Each treasure list needs its treasure_type and, for the luck and mach clear rewards, the
    // character it belongs to, on top of the three paths from Reward. The lists of new equipment,
    // quests and worlds are not named, so their presence is not required by this list.
    static const Places places = required_members::Joined({
        Summary("response_player.before."),
        Summary("response_player.after."),
        Result("response_characters.before[]."),
        Result("response_characters.after[]."),
        {"other_info.total_player_exp", "other_info.total_character_exp", "other_info.total_gold",
         "response_enemy_rewards[].treasure.treasure_type", "luck_bonus_treasure[].character_player_character_id",
         "luck_bonus_treasure[].treasure_type", "mach_clear_rewards[].character_player_character_id",
         "mach_clear_rewards[].treasure_type"},
        Reward("quest_rewards[]."),
        Reward("quest_first_rewards[]."),
        Reward("response_enemy_orbs[]."),
        Reward("response_enemy_rewards[].reward."),
        Reward("luck_bonus_treasure[].reward."),
        Reward("mach_clear_rewards[].reward."),
    });
    return places;
}
