#pragma once

#include "core/bundles/AssetBundleDownloader.h"

namespace SorvaneLibrary
{

/// Downloads and keeps a file that is read as plain bytes.
class AssetBundleHolderByteAsset : public AssetBundleDownloader
{
public:
    bool IsLoaded = false;
    std::string ByteAsset;

    void Initialize(const std::string& name, const AssetBundleOperationInfo& info);

protected:
    void OnFrame() override;
};

} // namespace SorvaneLibrary
