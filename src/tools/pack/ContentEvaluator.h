#pragma once

#include "tools/pack/ContentSet.h"

#include <filesystem>

namespace pack
{

/// Runs every Lua file of the content folder (but those in lib/, which are required by name) in path order, then
/// those of the test folder, if given. Throws std::runtime_error with every file's error.
ContentSet EvaluateContent(const std::filesystem::path& content, const std::filesystem::path& testContent);

} // namespace pack
