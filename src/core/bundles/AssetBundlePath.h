#pragma once

#include <string>

namespace SorvaneLibrary
{

/// The names by which an asset path is looked for among the bundles.
struct AssetBundlePath
{
    std::string FilePath;
    /// The bundle that would hold this one asset.
    std::string BundleName;
    /// The pack that would hold the asset's whole folder; empty for a path without a folder.
    std::string PackedBundleName;
    /// The file name without its last extension.
    std::string AssetName;

    explicit AssetBundlePath(const std::string& path);
};

} // namespace SorvaneLibrary
