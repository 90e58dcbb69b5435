#pragma once

#include "core/bundles/AssetBundleDownloader.h"

namespace SorvaneLibrary
{

/// Downloads one bundle into the cache without loading it.
class AssetBundleCacher : public AssetBundleDownloader
{
public:
    /// The download has ended, well or with IsError.
    bool IsLoaded = false;

    void Initialize(const std::string& name, const AssetBundleOperationInfo& info);

protected:
    void OnFrame() override;
};

} // namespace SorvaneLibrary
