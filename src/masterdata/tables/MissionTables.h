/*
 * Defines the rows and tables for missions, daily missions, mission boards and login bonuses.
 * Goals and rewards sit in separate tables joined by plain integer ids, so nothing here enforces
 * that a referenced row exists. Reward rows inherit from MasterMaterial, and rows with a limited
 * run inherit from a period type. Type numbers are stored as int and turned into enums by small
 * accessors.
 */
#pragma once

#include "masterdata/MasterDataBase.h"
#include "masterdata/MasterMaterial.h"
#include "masterdata/MasterPeriod.h"
#include "masterdata/enums/MissionTypes.h"

/// A long-running goal.
struct MasterDataMissionMissionRow : MasterStagedPeriod
{
    int id = 0;
    std::string description;
    int mission_type = 0;
    int count = 0;
    bool is_view_indefinite_time = false;

    // The cast does no range check, so a number without an enumerator passes through unchanged. A
    // switch on the result needs a default case.
    MISSION_TYPE MissionType() const { return static_cast<MISSION_TYPE>(mission_type); }
};

class MasterDataMissionMission : public MasterDataBase<MasterDataMissionMissionRow>
{
};

/// The one reward of a mission.
struct MasterDataMissionMissionRewardRow : MasterMaterial
{
    // The row declares no id of its own; this is the one key it adds to its base.
    int mission_id = 0;
};

class MasterDataMissionMissionReward : public MasterDataBase<MasterDataMissionMissionRewardRow>
{
};

/// A goal that starts again every day.
struct MasterDataDailyMissionDailyMissionRow
{
    int id = 0;
    std::string description;
    int mission_type = 0;
    int count = 0;

    MISSION_TYPE MissionType() const { return static_cast<MISSION_TYPE>(mission_type); }
};

class MasterDataDailyMissionDailyMission : public MasterDataBase<MasterDataDailyMissionDailyMissionRow>
{
};

/// The one reward of a daily mission.
struct MasterDataDailyMissionDailyMissionRewardRow : MasterMaterial
{
    int mission_id = 0;
};

class MasterDataDailyMissionDailyMissionReward : public MasterDataBase<MasterDataDailyMissionDailyMissionRewardRow>
{
};

/// A board of missions.
struct MasterDataPanelMissionGroupRow : MasterStagedPeriod
{
    int id = 0;
    int pre_panel_id = 0;
    int panel_type = 0;
    std::string name;
    // The cells of the board carry the same number in their own mission_group_id.
    int mission_group_id = 0;
    // The link to the completion reward runs from here, since the reward row names no board.
    int complete_reward_id = 0;
    int banner_image_suffix = 0;
    bool is_view_indefinite_time = false;

    PANEL_TYPE PanelType() const { return static_cast<PANEL_TYPE>(panel_type); }
};

class MasterDataPanelMissionGroup : public MasterDataBase<MasterDataPanelMissionGroupRow>
{
};

/// The reward for completing a board.
struct MasterDataPanelMissionGroupRewardRow : MasterMaterial
{
    int id = 0;
};

class MasterDataPanelMissionGroupReward : public MasterDataBase<MasterDataPanelMissionGroupRewardRow>
{
};

/// A cell of a mission board.
struct MasterDataPanelMissionMissionRow : MasterStagedPeriod
{
    int id = 0;
    int mission_group_id = 0;
    std::string description;
    std::string detailed;
    // Unlike the other mission rows, this one has no MissionType() accessor, so readers get the
    // raw number.
    int mission_type = 0;
    int count = 0;
};

class MasterDataPanelMissionMission : public MasterDataBase<MasterDataPanelMissionMissionRow>
{
};

/// The one reward of a board's mission.
struct MasterDataPanelMissionMissionRewardRow : MasterMaterial
{
    int id = 0;
    int mission_id = 0;
};

class MasterDataPanelMissionMissionReward : public MasterDataBase<MasterDataPanelMissionMissionRewardRow>
{
};

/// A series of daily rewards.
struct MasterDataLoginBonusLoginBonusRow : MasterPeriod
{
    int id = 0;
    std::string name;
    std::string detail;
    // Corresponds to group_id in the reward rows, not to their id.
    int reward_group_id = 0;
    int login_bonus_type = 0;
    std::string image_name;

    LOGIN_BONUS_TYPE LoginBonusType() const { return static_cast<LOGIN_BONUS_TYPE>(login_bonus_type); }
};

class MasterDataLoginBonusLoginBonus : public MasterDataBase<MasterDataLoginBonusLoginBonusRow>
{
};

/// A reward of one day of a login bonus.
struct MasterDataLoginBonusRewardGroupRow : MasterMaterial
{
    int id = 0;
    int group_id = 0;
    // Rows of one group are told apart by day and is_premium together, so a day alone may match
    // more than one.
    int day = 0;
    bool is_premium = false;
};

class MasterDataLoginBonusRewardGroup : public MasterDataBase<MasterDataLoginBonusRewardGroupRow>
{
};
