#pragma once

#include "core/Core.h"
#include "engine/platform/DateTime.h"
#include "masterdata/UserDataItem.h"

// The player's account: name, rank, money and lifetime counts.
class UserDataPlayer
{
public:
    bool is_tutorial_clear = false;
    int missions_count = 0;
    int unreceived_present_count = 0;
    std::string name;
    int64_t short_id = 0;
    std::string title;
    int exp = 0; // Rank experience.
    int gold = 0;
    int free_coin = 0;
    int coin = 0; // Premium currency that was bought.
    std::string id;
    int rank = 0;
    int max_rank = 0;
    int party_number = 0;
    int continuous_login_count = 0;
    std::string damage_character_player_character_id;
    std::string hit_character_player_character_id;
    int max_damage_count = 0;
    int max_hit_count = 0;
    int total_quest_challenge_count = 0;
    int total_quest_clear_count = 0;
    int total_dungeon_clear_count = 0;
    int total_evolve_count = 0;
    int total_exp = 0;
    int total_gold = 0;
    int total_login_count = 0;
    int total_smash_count = 0;
    int total_enter_multi_count = 0;
    int total_gold_treasure_count = 0;
    int total_rainbow_treasure_count = 0;
    int total_beat_monster_count = 0;
    int total_sphere_count = 0;
    int total_orb_count = 0;
    int max_equipment = 0;
    int dungeon_stamina = 0;
    int dungeon_stamina_remain_time = 0;
    std::string helper_character_player_character_id;

    int TotalCoin() const { return free_coin + coin; }
    bool IsRankMax() const { return rank == max_rank; }
    // Spends free coins before bought ones, and nothing when both together fall short.
    void UseCoin(int amount);
};

// One filled slot of one party. Numbers and positions count from 1.
class UserDataParty
{
public:
    std::string character_player_character_id;
    int number = 0;
    int position = 0;
};

// One page of a character's secret note.
class UserDataSecretNote
{
public:
    int position = 0;
    int level = 0;
    bool is_equipment = false;
};

// A VIP course that is running.
class UserDataActiveVipCourse
{
public:
    int id = 0; // The course's shop article.
    std::string luck_boost_closed_at;
    int login_bonus_remain_count = 0;

    engine::DateTime LuckBoostClosedAt() const { return engine::DateTime::ParseOr(luck_boost_closed_at); }
};
