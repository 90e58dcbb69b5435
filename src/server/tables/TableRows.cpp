/*
 * Registers the row types and their members by name with the reflection through which the tables'
 * JSON is read into them. A type stands before the rows that hold it, as `Reward` does before
 * `Prize` and `Placement` before `StageRow`. A member added to a struct needs its name here too.
 */
#include "server/tables/TableRows.h"

// The tables write a kind by these names, so a new kind has to be added here as well as to the
// enum.
REFLECT_ENUM(server::QuestKind, Story, Event, Dungeon, Tutorial, Raid, Ranking, DefenceRaid, Arena);
REFLECT(server::Reward, void, FIELDS(material_type, material_id, count));
// Names `Reward` as its base, so a prize also carries the material and count; types without a base
// give `void`.
REFLECT(server::Prize, server::Reward, FIELDS(weight, treasure_type));
REFLECT(server::DropRow, void, FIELDS(id, treasure_chance, treasures, orb_chance, orbs));
REFLECT(server::Placement, void, FIELDS(id, position, is_boss, drop_id));
REFLECT(server::StageRow, void, FIELDS(stage, players, enemies, objects));
REFLECT(server::QuestRow, void, FIELDS(kind, id, base_gold, base_exp, base_character_exp, rewards, stages));
REFLECT(server::Growth, void, FIELDS(base, per_level));
REFLECT(server::CharacterRow, void, FIELDS(identity_id, hp, atk, defence, magic, skill_ids, ability_ids));
REFLECT(server::Member, void, FIELDS(character_id, level, equipment_ids, skill_ids));
REFLECT(server::RivalRow, void, FIELDS(id, short_id, name, lead, rank, party));
REFLECT(server::PeriodRow, void, FIELDS(kind, world_id, days));
REFLECT(server::ConversationRow, void, FIELDS(id, commands));
REFLECT(server::ExchangeRow, void, FIELDS(id, stock, closed_at));
REFLECT(server::NoticeRow, void, FIELDS(id, title, paragraphs, at_login));
// A lottery that leaves the optional fields out keeps the struct's defaults: no pick-ups, and a
// weight of 1, the same as any other character's.
REFLECT(server::LotteryRow, void, FIELDS(group_id, rarities),
        OPTIONAL_FIELDS(special_rarities, pick_ups, pick_up_weight));
// A row gives one of the two ids and the other stays 0.
REFLECT(server::SaleLimitRow, void, FIELDS(count), OPTIONAL_FIELDS(gacha_id, article_id));
REFLECT(server::SalePeriodRow, void, FIELDS(article_id, hours));
REFLECT(server::VipCourseRow, void, FIELDS(article_id, login_bonus_id));
REFLECT(server::BattleRow, void, FIELDS(enemy_damage_max, enemy_damage_max_defence_raid));
REFLECT(server::StartRow, void,
        FIELDS(title, gold, free_coin, max_equipment, characters, belongings, presents, present_message, tutorial_party,
               sudden_party, sudden_host_bonuses, sudden_reward, sudden_message));
