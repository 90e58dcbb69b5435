#pragma once

#include "masterdata/MasterDataBase.h"
#include "masterdata/MasterMaterial.h"
#include "masterdata/enums/JobType.h"
#include "masterdata/enums/RaceID.h"

struct MasterDataArenaConditionRow;
struct MasterDataArenaJobRestrictionRow;
struct MasterDataArenaRaceRestrictionRow;

/// An arena tournament as the menus present it.
struct MasterDataArenaQuestWorldRow
{
    int id = 0;
    std::string name;
    int vsplayer_type = 0;
    bool is_info = false;
    std::string url;
    std::string url_tactics;
    std::string web_title;
};

class MasterDataArenaQuestWorld : public MasterDataBase<MasterDataArenaQuestWorldRow>
{
};

/// An arena event, with its entry rule and its ranks.
struct MasterDataArenaInfoRow
{
    int id = 0;
    std::string name;
    int world_id = 0;
    int condition_id = 0;
    int rank_group_id = 0;
    int base_point_group_id = 0;
    int view_order = 0;
    int max_stamina = 0;
    int disuse_sapphire = 0;
    int stamina_increment_item_id = 0;

    /// The entry rule, or none if everybody may enter.
    Shared<MasterDataArenaConditionRow> Condition() const;
};

class MasterDataArenaInfo : public MasterDataBase<MasterDataArenaInfoRow>
{
};

/// An arena battle.
struct MasterDataArenaQuestRow
{
    int id = 0;
    std::string name;
    int vsplayer_id = 0;
    int restriction_id = 0;
    int stamina = 0;
    bool is_fixed_party = false;
    int fixed_party_group_id = 0;
};

class MasterDataArenaQuest : public MasterDataBase<MasterDataArenaQuestRow>
{
};

/// An arena rank and the points that it spans.
struct MasterDataArenaRankRow
{
    int id = 0;
    int rank_group_id = 0;
    int rank = 0;
    int border_point_under = 0;
    int border_point_upper = 0;
    int reward_group_id = 0;
};

class MasterDataArenaRank : public MasterDataBase<MasterDataArenaRankRow>
{
};

/// A reward for reaching an arena rank.
struct MasterDataArenaRankRewardGroupRow : MasterMaterial
{
    int id = 0;
    int group_id = 0;
};

class MasterDataArenaRankRewardGroup : public MasterDataBase<MasterDataArenaRankRewardGroupRow>
{
};

/// An arena's entry rule. Unlike a quest restriction, a group without rows admits everybody.
struct MasterDataArenaConditionRow
{
    int id = 0;
    int condition_id = 0;
    std::string name;
    int job_restriction_group_id = 0;
    int race_restriction_group_id = 0;

    MasterRows<MasterDataArenaJobRestrictionRow> JobRestriction() const;
    MasterRows<MasterDataArenaRaceRestrictionRow> RaceRestriction() const;
    bool CheckJob(JOB_TYPE job) const;
    bool CheckRace(RaceID::PL race) const;
};

class MasterDataArenaCondition : public MasterDataBase<MasterDataArenaConditionRow>
{
};

/// A job that an arena rule admits.
struct MasterDataArenaJobRestrictionRow
{
    int id = 0;
    int group_id = 0;
    int job_id = 0;

    JOB_TYPE JobType() const { return static_cast<JOB_TYPE>(job_id); }
};

class MasterDataArenaJobRestriction : public MasterDataBase<MasterDataArenaJobRestrictionRow>
{
};

/// A race that an arena rule admits.
struct MasterDataArenaRaceRestrictionRow
{
    int id = 0;
    int group_id = 0;
    int race_id = 0;

    RaceID::PL Race() const { return static_cast<RaceID::PL>(race_id); }
};

class MasterDataArenaRaceRestriction : public MasterDataBase<MasterDataArenaRaceRestrictionRow>
{
};
