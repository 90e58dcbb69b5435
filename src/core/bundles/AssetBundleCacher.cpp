/*
 * Polls a download until it finishes and records the outcome. There is no failure limit, so errors
 * and stalls are retried until a request gets through.
 */
#include "core/bundles/AssetBundleCacher.h"

#include "engine/assets/BundleRequest.h"
#include "engine/platform/TextFormat.h"

namespace SorvaneLibrary
{

void AssetBundleCacher::Initialize(const std::string& name, const AssetBundleOperationInfo& info)
{
    StartDownload(name, info, NoFailureLimit);
}

void AssetBundleCacher::OnFrame()
{
    if (!StepDownload())
        return;
    IsLoaded = true;
    // The bundle is taken only to learn whether there is one.
    IsError = !_Operation->TakeBundle();
    if (IsError)
    {
        Log::Warning("{}", engine::FormatText("Download AssetBundle({0}) is failed by Null. Retrying . {1} {2} {3}",
                                              BundleName, _Operation->Error(), _Operation->IsHttpError(),
                                              _Operation->IsNetworkError()));
    }
    // StepDownload needs the request that is freed here, so the component is disabled along with
    // it.
    EndDownload();
    SetEnabled(false);
}

} // namespace SorvaneLibrary
