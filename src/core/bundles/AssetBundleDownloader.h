#pragma once

#include "core/Core.h"

#include <memory>

namespace engine
{
class Bundle;
class BundleRequest;
} // namespace engine

namespace SorvaneLibrary
{

/// What to fetch from the content server, and how patiently.
struct AssetBundleOperationInfo
{
    std::string Uri;
    /// The version in the bundle cache; empty bypasses the cache.
    std::string Hash;
    uint32_t Crc = 0;
    int TimeoutTime = 0;
    float RetryWaitTime = 0.0f;
};

/// The base of the components that fetch one file of a content set, retrying on errors and stalls.
class AssetBundleDownloader : public engine::Component
{
public:
    std::string BundleName;
    bool IsError = false;

    AssetBundleDownloader();
    ~AssetBundleDownloader() override;

protected:
    /// Files that every content server must have are given up after this many failures, so the next one is tried.
    static constexpr int ManifestSetFailureLimit = 3;
    static constexpr int NoFailureLimit = 0;

    void StartDownload(const std::string& name, const AssetBundleOperationInfo& info, int failureLimit);
    /// True once the request has finished without an error. Sets IsError when the failure limit is reached.
    bool StepDownload();
    /// Logs an error and sets IsError when the finished request holds no bundle.
    std::shared_ptr<engine::Bundle> TakeBundle();
    void EndDownload();
    void OnDestroyed() override { EndDownload(); }

    std::unique_ptr<engine::BundleRequest> _Operation;

private:
    void Send();
    void NoteFailure();
    void WatchForStall();

    AssetBundleOperationInfo _OperationInfo;
    float _LastProgress = 0.0f;
    float _SuspendingTimer = 0.0f;
    bool _IsRetrying = false;
    float _RetryWaitTimer = 0.0f;
    int _FailureLimit = NoFailureLimit;
    int _FailureCount = 0;
};

} // namespace SorvaneLibrary
