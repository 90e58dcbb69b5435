/*
 * Gives loaders one place to get battle asset paths: fixed paths are constants, the rest are built
 * from an id or a model. The functions only compose text and do not check that the asset exists.
 */
#pragma once

#include "masterdata/enums/JobType.h"

#include <string>

class CharacterModelSetup;

/// Where the battle's bundles lie.
namespace BattleAssetPath
{
inline constexpr const char* Common = "battle/common/battle_common_bundle.asset";
inline constexpr const char* HudRoot = "hud/prefab/battle_hud_root.prefab";
inline constexpr const char* ResultMenuRoot = "hud/prefab/battle_result_menu_root.prefab";

std::string Om(int id);
std::string Character(const std::string& modelId);
std::string Weapon(const std::string& modelId);
std::string Skill(int skillId);
std::string Smash(int smashId);
std::string Job(JOB_TYPE job, const CharacterModelSetup& model);
} // namespace BattleAssetPath
