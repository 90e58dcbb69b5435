/*
 * Checks that the bundle cache recovers from a damaged folder and remembers a failed store. Each
 * test spoils the place where the cache would write, then stores a bundle and looks at the result,
 * the warning and the failure flag.
 */
#include "engine/assets/BundleCache.h"
#include "engine/platform/Files.h"
#include "engine/platform/TextFormat.h"
#include "support/engine/EngineTest.h"

#include <unistd.h>

namespace bundle_cache_test
{
namespace fs = std::filesystem;
using engine::BundleCache;

class BundleCacheTest : public testing::Test
{
protected:
    BundleCacheTest()
    {
        fs::create_directories(Profile);
        engine::SetProfileFolder(Profile);
    }
    ~BundleCacheTest() override { fs::remove_all(Root); }

    // The process id keeps test processes running side by side out of each other's folders. Root
    // must stay declared before Profile, which is built from it.
    const fs::path Root = fs::temp_directory_path() / engine::Format("vantorin-cache-{}", getpid());
    const fs::path Profile = Root / "profile";
};

TEST_F(BundleCacheTest, AFileInPlaceOfTheFolderIsReplacedByTheFolder)
{
    ASSERT_TRUE(engine::WriteFileUnsynced(Profile / "bundle_cache", "stray"));
    const support::ExpectedLog warning("is not a folder, and is made again");
    EXPECT_TRUE(BundleCache::Store("ui", "a1", "bytes"));
    // Reading back proves that the folder was really remade, not just that Store returned true.
    EXPECT_EQ(BundleCache::Read("ui", "a1"), "bytes");
    EXPECT_FALSE(BundleCache::HasStoreFailed());
}

TEST_F(BundleCacheTest, AStoreThatCannotBeMadeGoodIsRememberedUntilOneSucceeds)
{
    // No folder can be made inside a file.
    ASSERT_TRUE(engine::WriteFileUnsynced(Root / "file", "stray"));
    engine::SetProfileFolder(Root / "file" / "profile");
    const support::ExpectedLog warning("cannot be written to");
    EXPECT_FALSE(BundleCache::Store("ui", "a1", "bytes"));
    EXPECT_TRUE(BundleCache::HasStoreFailed());

    engine::SetProfileFolder(Profile);
    EXPECT_TRUE(BundleCache::Store("ui", "a1", "bytes"));
    // The flag reflects the latest outcome, so one good store clears it.
    EXPECT_FALSE(BundleCache::HasStoreFailed());
}
} // namespace bundle_cache_test
