#pragma once

#include <string>

/// Where the assets of a stage's parts lie, by their model names.
namespace StageBundlePaths
{
std::string Background(const std::string& name);
std::string Enemy(const std::string& name);
std::string Weapon(const std::string& modelId);
std::string StageObject(const std::string& name);

/// Whether a name from the server is made of nothing but letters, digits and underscores.
bool IsPlainName(const std::string& name);
} // namespace StageBundlePaths
