/*
 * Takes the bytes of a finished request before EndDownload frees it.
 */
#include "core/bundles/AssetBundleHolderByteAsset.h"

#include "engine/assets/BundleRequest.h"

namespace SorvaneLibrary
{

void AssetBundleHolderByteAsset::Initialize(const std::string& name, const AssetBundleOperationInfo& info)
{
    StartDownload(name, info, ManifestSetFailureLimit);
}

void AssetBundleHolderByteAsset::OnFrame()
{
    if (StepDownload())
    {
        ByteAsset = _Operation->Bytes();
        IsLoaded = true;
    }
    // The third failure ends the download as well; IsLoaded then stays false, so a caller has to
    // watch both flags.
    if (IsLoaded || IsError)
    {
        EndDownload();
        SetEnabled(false);
    }
}

} // namespace SorvaneLibrary
