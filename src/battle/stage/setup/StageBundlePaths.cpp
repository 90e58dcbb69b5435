/*
 * Builds bundle paths from model names and tests whether a name is plain; the path functions do
 * not run that test themselves.
 */
#include "battle/stage/setup/StageBundlePaths.h"

#include "engine/platform/Strings.h"

#include <algorithm>
#include <cctype>

namespace StageBundlePaths
{
std::string Background(const std::string& name)
{
    return "battle/bg/" + engine::ToLower(name) + "_bg_bundle.asset";
}

std::string Enemy(const std::string& name)
{
    return "battle/em/" + engine::ToLower(name) + "_character_bundle.asset";
}

std::string Weapon(const std::string& modelId)
{
    // The id is used as it is, without lowering its case as the others do.
    return "battle/wp/" + modelId + "_weapon_bundle.asset";
}

std::string StageObject(const std::string& name)
{
    return "battle/om/" + engine::ToLower(name) + "_om_bundle.asset";
}

bool IsPlainName(const std::string& name)
{
    // The empty name is refused separately, since all_of would accept it.
    return !name.empty() &&
           std::ranges::all_of(name, [](unsigned char letter) { return std::isalnum(letter) || letter == '_'; });
}
} // namespace StageBundlePaths
