/*
 * Builds bundle paths from numeric ids or model names. Numbers are zero-padded to a minimum width,
 * so id 12 becomes om0012, while a longer number keeps all its digits.
 */
#include "battle/framework/BattleAssetPath.h"

#include "battle/framework/records/CharacterModelSetup.h"

std::string BattleAssetPath::Om(int id)
{
    return engine::Format("battle/om/om{:04}_om_bundle.asset", id);
}

std::string BattleAssetPath::Character(const std::string& modelId)
{
    return "battle/pl/" + modelId + "_character_bundle.asset";
}

std::string BattleAssetPath::Weapon(const std::string& modelId)
{
    return "battle/wp/" + modelId + "_weapon_bundle.asset";
}

std::string BattleAssetPath::Skill(int skillId)
{
    return engine::Format("battle/skill/skill{:04}_skill_bundle.asset", skillId);
}

std::string BattleAssetPath::Smash(int smashId)
{
    return engine::Format("battle/smash/smash{:04}_smash_bundle.asset", smashId);
}

// The size is written one above its enum value: job value 7 with size value 0 gives
// job007_01_job_bundle.asset.
std::string BattleAssetPath::Job(JOB_TYPE job, const CharacterModelSetup& model)
{
    return engine::Format("battle/job/job{:03}_{:02}_job_bundle.asset", static_cast<int>(job),
                          static_cast<int>(model.ModelSize) + 1);
}
