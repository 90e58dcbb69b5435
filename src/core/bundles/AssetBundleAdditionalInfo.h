#pragma once

#include "core/Core.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace SorvaneLibrary
{

struct AssetBundlePath;

/// Which bundles of a content set are packs that hold a whole folder.
class AssetBundleAdditionalInfoPre
{
public:
    /// One pack and the names of its assets.
    struct PackedAsset
    {
        std::string BundleName;
        std::vector<std::string> AssetNames;

        /// Not called yet: a look-up of which bundle packs an asset would call this.
        bool Contains(const std::string& assetName) const;
        void Add(const std::string& assetName) { AssetNames.push_back(assetName); }
    };

    std::vector<PackedAsset> PackedAssetList;

    /// Empty for a malformed file.
    static Shared<AssetBundleAdditionalInfoPre> LoadInfo(std::string_view bytes);

    bool IsPackedBundle(const AssetBundlePath& path) const;
    bool IsPackedAsset(const AssetBundlePath& path) const;

private:
    std::map<std::string, std::set<std::string>> _AssetNamesByPack;
};

/// The CRC of every bundle of a content set.
class AssetBundleAdditionalInfoPost
{
public:
    std::string Version;
    std::vector<std::string> Assets;
    std::vector<uint32_t> Crcs;

    /// Empty for a malformed file, a repeated name or a name without a CRC.
    static Shared<AssetBundleAdditionalInfoPost> LoadInfo(std::string_view bytes);

    std::optional<uint32_t> GetCrc(const std::string& bundleName) const;

private:
    std::map<std::string, uint32_t> _CrcByName;
};

} // namespace SorvaneLibrary
