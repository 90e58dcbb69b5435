/*
 * Stores each bundle as the file name/hash in a folder of the profile, so that finding the file is
 * the whole version check. Each method that takes a key validates it before touching the disk. The
 * write time of a bundle's folder serves as its time of last use: MarkAsUsed sets it and
 * RemoveUnusedFor compares it.
 */
#include "engine/assets/BundleCache.h"

#include "engine/object/Log.h"
#include "engine/platform/Files.h"

#include <vector>

namespace engine
{
namespace bundle_cache
{

namespace fs = std::filesystem;

fs::path Folder()
{
    return ProfileFolder() / "bundle_cache";
}

bool IsPlainName(const std::string& name)
{
    // The explicit length 4 keeps the NUL in the set. Refusing dots rules out "..", but also a
    // name such as "items.v2"; an empty hash is refused too.
    return !name.empty() && name.find_first_of(std::string_view("/\\.\0", 4)) == std::string::npos;
}

// The folder is the cache's own, so whatever took its place holds nothing of the player's.
bool Recreate()
{
    // A real folder, or none at all, is not the cause of a failed write, so there is nothing to
    // replace. symlink_status looks at a link itself, so a link to nowhere still counts as
    // present.
    std::error_code error;
    if (fs::is_directory(Folder(), error) || !fs::exists(fs::symlink_status(Folder(), error)))
        return false;
    Log::Warning("{} is not a folder, and is made again", Folder().string());
    // Removes a link itself, not what it points to.
    fs::remove(Folder(), error);
    return !error && fs::create_directories(Folder(), error);
}

} // namespace bundle_cache

bool BundleCache::IsValidKey(const std::string& name, const std::string& hash)
{
    return bundle_cache::IsPlainName(name) && bundle_cache::IsPlainName(hash);
}

bool BundleCache::IsCached(const std::string& name, const std::string& hash)
{
    std::error_code error;
    return IsValidKey(name, hash) && std::filesystem::is_regular_file(bundle_cache::Folder() / name / hash, error);
}

std::optional<std::string> BundleCache::Read(const std::string& name, const std::string& hash)
{
    return IsValidKey(name, hash) ? ReadFile(bundle_cache::Folder() / name / hash) : std::nullopt;
}

bool BundleCache::Store(const std::string& name, const std::string& hash, std::string_view bytes)
{
    if (!IsValidKey(name, hash))
        return false;
    std::error_code error;
    // Drops the other versions before the write, so they are gone even when the write fails.
    std::filesystem::remove_all(bundle_cache::Folder() / name, error);
    const bool isStored = WriteFileUnsynced(bundle_cache::Folder() / name / hash, bytes) ||
                          (bundle_cache::Recreate() && WriteFileUnsynced(bundle_cache::Folder() / name / hash, bytes));
    // Warns only on the first of several failures in a row; a success arms the warning again.
    if (!isStored && !_HasStoreFailed)
        Log::Warning("The bundle {} cannot be written to {}", name, bundle_cache::Folder().string());
    _HasStoreFailed = !isStored;
    return isStored;
}

void BundleCache::MarkAsUsed(const std::string& name, const std::string& hash)
{
    std::error_code error;
    // Stamps the folder rather than the file, since that is what RemoveUnusedFor looks at.
    if (IsCached(name, hash))
        std::filesystem::last_write_time(bundle_cache::Folder() / name, std::chrono::file_clock::now(), error);
}

void BundleCache::RemoveUnusedFor(int seconds)
{
    const auto oldestKept = std::chrono::file_clock::now() - std::chrono::seconds(seconds);
    std::error_code error;
    // Collected first, so that nothing is deleted from the folder while it is being listed.
    std::vector<std::filesystem::path> expired;
    // If the folder cannot be listed, the loop has no entries and nothing is removed.
    for (const auto& entry : std::filesystem::directory_iterator(bundle_cache::Folder(), error))
    {
        if (entry.last_write_time(error) < oldestKept)
            expired.push_back(entry.path());
    }
    for (const std::filesystem::path& folder : expired)
        std::filesystem::remove_all(folder, error);
}

bool BundleCache::Clear()
{
    std::error_code error;
    std::filesystem::remove_all(bundle_cache::Folder(), error);
    // A cache folder that does not exist is no error, so clearing twice succeeds.
    return !error;
}

} // namespace engine
