#pragma once

#include "core/bundles/AssetBundleDownloader.h"

namespace SorvaneLibrary
{

/// The list of a content set's bundles.
struct AssetBundleManifest
{
    struct Entry
    {
        std::string Name;
        std::string Hash;
        /// Every bundle needed, directly or not.
        std::vector<std::string> Dependencies;
    };

    std::vector<Entry> Bundles;

    const Entry* Find(const std::string& name) const;
};

/// Downloads and keeps the manifest of a content set.
class AssetBundleHolderManifest : public AssetBundleDownloader
{
public:
    bool IsDownloaded = false;
    /// Set on failure too.
    bool IsLoaded = false;
    AssetBundleManifest Manifest;

    void Initialize(const std::string& name, const AssetBundleOperationInfo& info);

protected:
    void OnFrame() override;

private:
    void ReadManifest(const engine::Bundle& bundle);
};

} // namespace SorvaneLibrary
