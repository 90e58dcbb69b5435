/*
 * Runs one request at a time and replaces it when it fails or makes no progress. A derived
 * component calls StartDownload, then StepDownload each frame until it returns true, takes the
 * result and calls EndDownload; StepDownload must not run after that. An error waits for
 * RetryWaitTime before the next request, while a stall sends it at once, and both count toward the
 * same limit. Reaching the limit sets IsError but does not end the retries, which is left to the
 * derived class.
 */
#include "core/bundles/AssetBundleDownloader.h"

#include "engine/assets/BundleRequest.h"
#include "engine/platform/TextFormat.h"

namespace SorvaneLibrary
{

AssetBundleDownloader::AssetBundleDownloader() = default;
// Defined here because the unique_ptr needs the complete BundleRequest to delete it, and the
// header only declares that class.
AssetBundleDownloader::~AssetBundleDownloader() = default;

void AssetBundleDownloader::StartDownload(const std::string& name, const AssetBundleOperationInfo& info,
                                          int failureLimit)
{
    BundleName = name;
    _OperationInfo = info;
    _FailureLimit = failureLimit;
    Send();
}

bool AssetBundleDownloader::StepDownload()
{
    if (_IsRetrying)
    {
        _RetryWaitTimer -= engine::Time::Delta();
        if (_RetryWaitTimer <= 0.0f)
            Send();
        return false;
    }
    // Errors are tested before IsDone, so that a request that ended in one is not reported as
    // finished.
    if (_Operation->IsHttpError() || _Operation->IsNetworkError())
    {
        Log::Warning("{}",
                     engine::FormatText("Download AssetBundle({0}) is failed. Retrying. {1} {2} {3}", BundleName,
                                        _Operation->Error(), _Operation->IsHttpError(), _Operation->IsNetworkError()));
        _IsRetrying = true;
        _RetryWaitTimer = _OperationInfo.RetryWaitTime;
        NoteFailure();
        return false;
    }
    if (_Operation->IsDone())
        return true;
    WatchForStall();
    return false;
}

std::shared_ptr<engine::Bundle> AssetBundleDownloader::TakeBundle()
{
    std::shared_ptr<engine::Bundle> bundle;
    try
    {
        bundle = _Operation->TakeBundle();
        if (!bundle)
            Log::Error("Load AssetBundle({0}) is failed. {1}", BundleName, _Operation->Error());
    }
    catch (const std::exception& error)
    {
        Log::Error("Load AssetBundle({0}) is failed via Exception. {1}", BundleName, error.what());
    }
    // An exception leaves the bundle null, so both kinds of failure end up here.
    IsError = !bundle;
    return bundle;
}

void AssetBundleDownloader::EndDownload()
{
    _Operation.reset();
}

void AssetBundleDownloader::Send()
{
    EndDownload();
    _Operation = std::make_unique<engine::BundleRequest>(_OperationInfo.Uri, _OperationInfo.Hash, _OperationInfo.Crc,
                                                         _OperationInfo.TimeoutTime);
    _IsRetrying = false;
    _LastProgress = 0.0f;
    _SuspendingTimer = 0.0f;
}

void AssetBundleDownloader::NoteFailure()
{
    // The count is at least 1 when compared, so a limit of 0 does not match and the retries go on;
    // with a limit of 3 the third failure sets IsError.
    if (++_FailureCount == _FailureLimit)
        IsError = true;
}

void AssetBundleDownloader::WatchForStall()
{
    if (_Operation->Progress() != _LastProgress)
    {
        _LastProgress = _Operation->Progress();
        _SuspendingTimer = 0.0f;
        return;
    }
    // With a timeout of 10, a request is replaced after 20 seconds without a change in progress. A
    // timeout of 0 turns the check off.
    const float stallLimit = 2.0f * static_cast<float>(_OperationInfo.TimeoutTime);
    _SuspendingTimer += engine::Time::Delta();
    if (stallLimit > 0.0f && _SuspendingTimer >= stallLimit)
    {
        Log::Warning("Manual Timeout. Retrying");
        Send();
        NoteFailure();
    }
}

} // namespace SorvaneLibrary
