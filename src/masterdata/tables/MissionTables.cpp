/*
 * Registers the fields of missions, daily missions, mission boards and login bonuses. The second
 * argument is the row's base struct, with void for none, and must agree with the header.
 */
#include "masterdata/tables/MissionTables.h"

REFLECT(MasterDataMissionMissionRow, MasterStagedPeriod,
        FIELDS(id, description, mission_type, count, is_view_indefinite_time));
REFLECT(MasterDataMissionMissionRewardRow, MasterMaterial, FIELDS(mission_id));
// The daily mission is the one row here with no base, so it carries neither a period nor a
// material.
REFLECT(MasterDataDailyMissionDailyMissionRow, void, FIELDS(id, description, mission_type, count));
REFLECT(MasterDataDailyMissionDailyMissionRewardRow, MasterMaterial, FIELDS(mission_id));
REFLECT(MasterDataPanelMissionGroupRow, MasterStagedPeriod,
        FIELDS(id, pre_panel_id, panel_type, name, mission_group_id, complete_reward_id, banner_image_suffix,
               is_view_indefinite_time));
REFLECT(MasterDataPanelMissionGroupRewardRow, MasterMaterial, FIELDS(id));
REFLECT(MasterDataPanelMissionMissionRow, MasterStagedPeriod,
        FIELDS(id, mission_group_id, description, detailed, mission_type, count));
REFLECT(MasterDataPanelMissionMissionRewardRow, MasterMaterial, FIELDS(id, mission_id));
// Uses MasterPeriod, where missions and boards use MasterStagedPeriod.
REFLECT(MasterDataLoginBonusLoginBonusRow, MasterPeriod,
        FIELDS(id, name, detail, reward_group_id, login_bonus_type, image_name));
REFLECT(MasterDataLoginBonusRewardGroupRow, MasterMaterial, FIELDS(id, group_id, day, is_premium));
