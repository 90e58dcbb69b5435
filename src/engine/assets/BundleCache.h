#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine
{

/// The downloaded bundles in the profile folder, one version of each. The key is the bundle's name and version hash,
/// so that a change of content server loses nothing.
class BundleCache
{
public:
    /// False for a name or hash that could lead out of the cache folder; the cache never holds such a bundle.
    static bool IsValidKey(const std::string& name, const std::string& hash);

    /// The cache is plain files, so it has no start-up work to wait for.
    static bool IsReady() { return true; }
    static bool IsCached(const std::string& name, const std::string& hash);
    static std::optional<std::string> Read(const std::string& name, const std::string& hash);
    /// Replaces any other version of the bundle. Something else in the place of the cache's folder is removed, and the
    /// folder made again.
    static bool Store(const std::string& name, const std::string& hash, std::string_view bytes);
    /// A bundle could not be stored even so, and nothing has been stored since. Its caller may still use the bytes.
    static bool HasStoreFailed() { return _HasStoreFailed; }

    static void MarkAsUsed(const std::string& name, const std::string& hash);
    static void RemoveUnusedFor(int seconds);
    /// False when something could not be deleted.
    static bool Clear();

private:
    static inline bool _HasStoreFailed = false;
};

} // namespace engine
