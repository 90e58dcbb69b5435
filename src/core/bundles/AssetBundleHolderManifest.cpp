/*
 * Reads the manifest out of a downloaded bundle and accepts it only if each entry can be used.
 * OnFrame polls until the bundle arrives or the failure limit is reached, and ReadManifest then
 * parses and checks the content. IsLoaded marks the end in either case, so a caller must look at
 * IsError too.
 */
#include "core/bundles/AssetBundleHolderManifest.h"

#include "engine/assets/Bundle.h"
#include "engine/assets/BundleCache.h"
#include "engine/assets/ContentLayout.h"

#include <algorithm>

REFLECT(SorvaneLibrary::AssetBundleManifest::Entry, void, FIELDS(Name, Hash, Dependencies));
REFLECT(SorvaneLibrary::AssetBundleManifest, void, FIELDS(Bundles));

namespace SorvaneLibrary
{

const AssetBundleManifest::Entry* AssetBundleManifest::Find(const std::string& name) const
{
    const auto found = std::ranges::find(Bundles, name, &Entry::Name);
    // The pointer leads into Bundles and holds only as long as that vector is not changed.
    return found != Bundles.end() ? &*found : nullptr;
}

void AssetBundleHolderManifest::Initialize(const std::string& name, const AssetBundleOperationInfo& info)
{
    StartDownload(name, info, ManifestSetFailureLimit);
}

void AssetBundleHolderManifest::OnFrame()
{
    if (const std::shared_ptr<engine::Bundle> bundle = StepDownload() ? TakeBundle() : nullptr)
    {
        IsDownloaded = true;
        ReadManifest(*bundle);
    }
    if (IsDownloaded || IsError)
    {
        IsLoaded = true;
        EndDownload();
        SetEnabled(false);
    }
}

void AssetBundleHolderManifest::ReadManifest(const engine::Bundle& bundle)
{
    const std::optional<engine::Json> json =
        engine::Json::Parse(bundle.Read(engine::content_layout::ManifestEntry).value_or(""));
    if (json)
        engine::FromJson(*json, Manifest);

    const auto isServable = [this](const AssetBundleManifest::Entry& entry) {
        // Dependencies must be listed themselves, because AssetBundleLoader uses the result of
        // Find for them without a null test.
        return engine::BundleCache::IsValidKey(entry.Name, entry.Hash) &&
               std::ranges::all_of(entry.Dependencies, [this](const std::string& name) { return Manifest.Find(name); });
    };
    // TakeBundle has cleared IsError by now; a bad manifest sets it again before OnFrame sets
    // IsLoaded.
    IsError = !json || !std::ranges::all_of(Manifest.Bundles, isServable);
    if (IsError)
        Log::Error("Load AssetBundle({0}) is failed. {1}", BundleName, "It is unreadable or names a bad bundle.");
}

} // namespace SorvaneLibrary
