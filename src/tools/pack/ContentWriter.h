#pragma once

#include "tools/pack/ContentSet.h"

#include <filesystem>

namespace pack
{

/// Sorts the assets into bundles and writes the packed content folder, leaving unchanged files untouched.
/// Throws std::runtime_error for a reference that cannot be served.
void WriteContent(const ContentSet& content, const std::filesystem::path& output);

} // namespace pack
