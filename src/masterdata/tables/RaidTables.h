#pragma once

#include "masterdata/MasterDataBase.h"
#include "masterdata/MasterMaterial.h"
#include "masterdata/MasterPeriod.h"
#include "masterdata/enums/EventTypes.h"

/// A raid event.
struct MasterDataRaidInfoRow
{
    int id = 0;
    std::string name;
    int world_id = 0;
    int view_order = 0;
    int stamina_recovery_time = 0;
    int fever_time = 0;
    int64_t max_point = 0;
    int max_stamina = 0;
    int max_fever_point = 0;
    int stamina_to_fever_point = 0;
};

class MasterDataRaidInfo : public MasterDataBase<MasterDataRaidInfoRow>
{
};

/// A ranking event, which is open during the same hours every day.
struct MasterDataRankingInfoRow
{
    int id = 0;
    std::string name;
    int world_id = 0;
    int view_order = 0;
    int stamina_recovery_time = 0;
    int fever_time = 0;
    int64_t max_point = 0;
    int max_stamina = 0;
    int max_fever_point = 0;
    int stamina_to_fever_point = 0;
    std::string _ranking_start_at;
    std::string _ranking_closed_at;

    engine::DateTime RankingStartAt() const { return ParseMasterDate(_ranking_start_at); }
    engine::DateTime RankingClosedAt() const { return ParseMasterDate(_ranking_closed_at); }
};

class MasterDataRankingInfo : public MasterDataBase<MasterDataRankingInfoRow>
{
};

/// The banner entry of a raid.
struct MasterDataRaidQuestWorldRow
{
    int id = 0;
    std::string name;
    int view_order = 0;
    bool is_event_info = false;
    std::string is_event_url;
    std::string is_event_webtytle;
    int condition_world_world_id = 0;
};

class MasterDataRaidQuestWorld : public MasterDataBase<MasterDataRaidQuestWorldRow>
{
};

/// The banner entry of a ranking event.
struct MasterDataRankingQuestWorldRow
{
    int id = 0;
    std::string name;
    int view_order = 0;
    bool is_event_info = false;
    std::string is_event_url;
    std::string is_event_webtytle;
    int condition_world_world_id = 0;
};

class MasterDataRankingQuestWorld : public MasterDataBase<MasterDataRankingQuestWorldRow>
{
};

/// A quest of a raid.
struct MasterDataRaidQuestRow
{
    int id = 0;
    int raid_id = 0;
    std::string name;
    int difficulty = 0;
    int expected_point = 0;
    int continuable_count = 0;
    int stamina = 0;
    int restriction_id = 0;
    bool is_fixed_party = false;
    int fixed_party_group_id = 0;

    /// Not called yet: a defeat screen that offers a continue would ask this.
    bool is_continuable() const { return continuable_count != 0; }
};

class MasterDataRaidQuest : public MasterDataBase<MasterDataRaidQuestRow>
{
};

/// A quest of a ranking event.
struct MasterDataRankingQuestRow
{
    int id = 0;
    int vsraid_id = 0;
    std::string name;
    int difficulty = 0;
    int expected_point = 0;
    int continuable_count = 0;
    int stamina = 0;
    int restriction_id = 0;

    /// Not called yet: a defeat screen that offers a continue would ask this.
    bool is_continuable() const { return continuable_count != 0; }
};

class MasterDataRankingQuest : public MasterDataBase<MasterDataRankingQuestRow>
{
};

/// The points that an enemy is worth in a raid.
struct MasterDataRaidMonsterPointRow
{
    int id = 0;
    int raid_id = 0;
    int monster_id = 0;
    int point = 0;
};

class MasterDataRaidMonsterPoint : public MasterDataBase<MasterDataRaidMonsterPointRow>
{
};

/// The points that an enemy is worth in a ranking event.
struct MasterDataRankingMonsterPointRow
{
    int id = 0;
    int vsraid_id = 0;
    int monster_id = 0;
    int point = 0;
};

class MasterDataRankingMonsterPoint : public MasterDataBase<MasterDataRankingMonsterPointRow>
{
};

/// A task that raises a raid battle's points by `magnification` per ten thousand.
struct MasterDataRaidBonusOrderRow
{
    int id = 0;
    int quest_id = 0;
    int order_type = 0;
    int n_count = 0;
    int magnification = 0;

    RAID_BONUS_ORDER_TYPE OrderType() const { return static_cast<RAID_BONUS_ORDER_TYPE>(order_type); }
};

class MasterDataRaidBonusOrder : public MasterDataBase<MasterDataRaidBonusOrderRow>
{
};

/// A task that raises a ranking battle's points by `magnification` per ten thousand.
struct MasterDataRankingBonusOrderRow
{
    int id = 0;
    int quest_id = 0;
    int order_type = 0;
    int n_count = 0;
    int magnification = 0;

    RAID_BONUS_ORDER_TYPE OrderType() const { return static_cast<RAID_BONUS_ORDER_TYPE>(order_type); }
};

class MasterDataRankingBonusOrder : public MasterDataBase<MasterDataRankingBonusOrderRow>
{
};

/// A character that raises a raid's points.
struct MasterDataRaidBonusCharacterRow
{
    int id = 0;
    int raid_id = 0;
    int identity_id = 0;
    int magnification = 0;
    int bonus_icon_type = 0;
};

class MasterDataRaidBonusCharacter : public MasterDataBase<MasterDataRaidBonusCharacterRow>
{
};

/// A character that raises a ranking event's points.
struct MasterDataRankingBonusCharacterRow
{
    int id = 0;
    int vsraid_id = 0;
    int identity_id = 0;
    int magnification = 0;
    int bonus_icon_type = 0;
};

class MasterDataRankingBonusCharacter : public MasterDataBase<MasterDataRankingBonusCharacterRow>
{
};

/// A reward for reaching a number of raid points.
struct MasterDataRaidPointRewardRow : MasterMaterial
{
    int id = 0;
    int raid_id = 0;
    int reward_type = 0;
    int64_t point = 0;

    RAID_POINT_REWARD_TYPE RewardType() const { return static_cast<RAID_POINT_REWARD_TYPE>(reward_type); }
};

class MasterDataRaidPointReward : public MasterDataBase<MasterDataRaidPointRewardRow>
{
};

/// A reward for reaching a number of ranking points.
struct MasterDataRankingPointRewardRow : MasterMaterial
{
    int id = 0;
    int vsraid_id = 0;
    int reward_type = 0;
    int64_t point = 0;

    /// Not called yet: a ranking reward list split by kind would ask this.
    RAID_POINT_REWARD_TYPE RewardType() const { return static_cast<RAID_POINT_REWARD_TYPE>(reward_type); }
};

class MasterDataRankingPointReward : public MasterDataBase<MasterDataRankingPointRewardRow>
{
};

/// The reward for a range of final places in a league.
struct MasterDataRankingRankingRewardRow : MasterMaterial
{
    int id = 0;
    int vsraid_id = 0;
    int league = 0;
    int start_rank = 0;
    int end_rank = 0;

    RANKING_LEAGUE League() const { return static_cast<RANKING_LEAGUE>(league); }
};

class MasterDataRankingRankingReward : public MasterDataBase<MasterDataRankingRankingRewardRow>
{
};
