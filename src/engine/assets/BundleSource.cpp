/*
 * Presents an opened Bundle as a mountable source and tracks which version of each named bundle is
 * open. Add is the way in: it mounts a new version in place of the old one.
 */
#include "engine/assets/BundleSource.h"

#include "engine/assets/Bundle.h"
#include "engine/object/Log.h"
#include "engine/scene/Frame.h"

namespace engine
{
namespace bundle_source
{

struct OpenBundle
{
    std::string Hash;
    Shared<BundleSource> Source;
};

std::map<std::string, OpenBundle>& Opened()
{
    static auto* bundles =
        new std::map<std::string, OpenBundle>; // Never destroyed: templates must not die during exit.
    return *bundles;
}

const FrameStep resetStep(Frame::Phase::Reset, 0, [] { Opened().clear(); });

} // namespace bundle_source

// Reads the paths through the member, as the parameter has been moved from by then.
BundleSource::BundleSource(std::shared_ptr<Bundle> bundle)
    : _Bundle(std::move(bundle)), _Paths(_Bundle->Paths().begin(), _Bundle->Paths().end())
{
}

std::optional<std::string> BundleSource::ReadFile(const std::string& path) const
{
    return _Bundle->Read(path);
}

void OpenBundles::Add(const std::string& name, const std::string& hash, std::shared_ptr<Bundle> bundle)
{
    bundle_source::OpenBundle& open = bundle_source::Opened()[name];
    // The same version keeps its source and loaded assets; the newly passed bundle is dropped.
    if (open.Source && open.Hash == hash)
        return;
    // The old source must be unmounted while this handle to it still exists.
    if (open.Source)
        Assets::Unmount(open.Source);
    open = {hash, New<BundleSource>(std::move(bundle))};
    Assets::Mount(open.Source);
}

bool OpenBundles::IsOpen(const std::string& name)
{
    return bundle_source::Opened().contains(name);
}

} // namespace engine
