#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine
{

/// Which bundles of a packed content folder to mount besides the built-in one.
struct PackedContentParts
{
    /// What a game would download.
    bool Public = true;
    bool Server = false;
    bool Tests = false;
};

/// Where the build leaves the packed content: "content" beside the folder of the programs.
std::filesystem::path PackedContentFolder();

/// Mounts bundles straight from the folder, with no download, and returns the paths of their assets in order.
/// Throws std::runtime_error when the folder holds no packed content or a bundle is damaged.
std::vector<std::string> MountPackedContent(const std::filesystem::path& folder, PackedContentParts parts = {});

} // namespace engine
