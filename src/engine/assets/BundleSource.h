#pragma once

#include "engine/assets/Assets.h"

#include <memory>
#include <set>

namespace engine
{

class Bundle;

/// The assets of one bundle.
class BundleSource : public AssetSource
{
public:
    explicit BundleSource(std::shared_ptr<Bundle> bundle);

    bool Contains(const std::string& path) const override { return _Paths.contains(path); }
    std::optional<std::string> ReadFile(const std::string& path) const override;

private:
    std::shared_ptr<Bundle> _Bundle;
    std::set<std::string> _Paths;
};

/// The downloaded bundles that have been opened. Each stays mounted, with what was read from it, until another version
/// replaces it: handles into its templates then outlive any unloading, and all content together is small.
class OpenBundles
{
public:
    static void Add(const std::string& name, const std::string& hash, std::shared_ptr<Bundle> bundle);
    static bool IsOpen(const std::string& name);
};

} // namespace engine
