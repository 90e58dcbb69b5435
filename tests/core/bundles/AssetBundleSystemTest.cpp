/*
 * Runs the bundle service against a local web server that hands out the real packed files, except
 * those a test replaces with damaged ones. A test signs in and prepares the service, then either
 * caches everything or loads single assets, and every wait goes through StepUntil, which moves the
 * service on. The tests cover downloading, refusal of bad data, repair of the cache, and the
 * reference counts and locks that decide when a pack is dropped.
 */
#include "core/bundles/AssetBundleSystem.h"

#include "core/bundles/AssetBundleLoader.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/PackedContent.h"
#include "engine/platform/Digest.h"
#include "engine/platform/Files.h"
#include "support/Login.h"
#include "support/engine/EngineTest.h"
#include "support/engine/TestWebServer.h"

namespace asset_bundle_system_test
{
using PHASE = AssetBundleSystem::PHASE;
using SorvaneLibrary::AssetBundlePath;

constexpr const char* Items = "master_data/data/client/json/item/item.json";
// The bundle's name is the folder of its assets with the slashes turned into underscores.
constexpr const char* ItemBundle = "master_data_data_client_json_item";
constexpr const char* Characters = "master_data/data/client/json/character/character.json";
// Shares a folder with the character file and therefore a pack, which the tests of references and
// locks build on.
constexpr const char* Levels = "master_data/data/client/json/character/level.json";

/// The bundle service against the real packed content, served over HTTP with chosen files replaced.
class AssetBundleSystemTest : public testing::Test
{
protected:
    void SetUp() override
    {
        engine::SetProfileFolder(Profile);
        // The public part is not mounted, so its bundles have to come through the web server.
        engine::MountPackedContent(engine::PackedContentFolder(), {.Public = false});
        const Ref<engine::Node> node = engine::Node::Create("Bundles");
        node->AddComponent<SorvaneLibrary::AssetBundleLoader>()->OrderTableKey = "order_table";
        node->AddComponent<NewAuthSystem>();
        Bundles = node->AddComponent<AssetBundleSystem>();
        Bundles->Init();
    }

    // Removes the bundle cache with the profile, so no test finds files that another one
    // downloaded.
    void TearDown() override { std::filesystem::remove_all(Profile); }

    // Answers the web server's requests. Replacements are looked up by the last part of the path
    // alone, whatever the folder, and a request counts even when no file is found.
    std::optional<std::string> Serve(const std::string& path)
    {
        const std::lock_guard lock(Lock);
        const std::string name = path.substr(path.rfind('/') + 1);
        ++Requests;
        if (Replaced.contains(name))
            return Replaced[name];
        return engine::ReadFile(engine::PackedContentFolder() / "public" / path.substr(1));
    }

    // Sets the bytes served under a name; passing no value brings the packed file back. The lock
    // is shared with Serve, which reads the same map.
    void Replace(const std::string& name, std::optional<std::string> bytes)
    {
        const std::lock_guard lock(Lock);
        if (bytes)
            Replaced[name] = *bytes;
        else
            Replaced.erase(name);
    }

    [[nodiscard]] bool StepUntil(const std::function<bool()>& condition)
    {
        // Move runs before each check, as the service advances only when it is called. The result
        // is false if the condition is still unmet at the limit.
        return support::RunUntil([&] { return Bundles->Move(), condition(); }, 5000);
    }

    /// As the game does once the login has named the content servers.
    [[nodiscard]] bool Prepare()
    {
        support::SignIn({Server.Url()});
        Bundles->Initialize();
        // Preparing also ends when it fails, so true means only that it is over; tests that expect
        // an error look at Phase afterwards.
        return StepUntil([&] { return !Bundles->IsPreparing(); });
    }

    // Requests all the paths first, then waits until nothing is loading. True does not mean that
    // they loaded: a refused or unknown asset also ends its loading, so callers check IsLoaded for
    // each path.
    [[nodiscard]] bool Load(const std::vector<std::string>& paths)
    {
        for (const std::string& path : paths)
            Bundles->LoadASync(path);
        return StepUntil([&] { return !Bundles->IsLoading(); });
    }

    const std::filesystem::path Profile = std::filesystem::temp_directory_path() / engine::NewGuid();
    std::mutex Lock;
    std::map<std::string, std::string> Replaced;
    std::atomic<int> Requests = 0;
    // Declared after the lock, the map and the counter because its callback uses them: members are
    // destroyed in reverse order, so the server goes first.
    support::TestWebServer Server{[this](const std::string& path) { return Serve(path); }};
    Ref<AssetBundleSystem> Bundles;
};

TEST_F(AssetBundleSystemTest, DownloadsWithRisingProgressAndOnlyOnce)
{
    ASSERT_TRUE(Prepare());
    Bundles->RequestStartCaching(true);
    Bundles->SetCachingSpeedHi();
    std::vector<float> progress;
    // Notes the progress at each step before asking whether the service is ready, so the last
    // value noted is the one at completion.
    ASSERT_TRUE(StepUntil([&] { return progress.push_back(Bundles->GetCacheProgress()), Bundles->IsReady(); }));
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    // More than five different values rule out a progress that jumps straight from start to end.
    EXPECT_GT(std::set(progress.begin(), progress.end()).size(), 5u);
    EXPECT_EQ(progress.back(), 1.0f);

    // Counting starts anew, so the 3 below covers the second preparation and the load. The item
    // bundle itself must then have come from the cache.
    Requests = 0;
    ASSERT_TRUE(Prepare());
    EXPECT_TRUE(Bundles->IsReady());
    ASSERT_TRUE(Load({Items}));
    EXPECT_TRUE(Bundles->GetAsset<engine::TextAsset>(Items));
    EXPECT_EQ(Requests, 3) << "only the manifest and the two information files are fetched again";
}

TEST_F(AssetBundleSystemTest, AnUnreachableAddressIsGivenUpForTheNext)
{
    const support::ExpectedLog retries("Retrying");
    // Nothing is expected to answer at the first address, so the service has to retry, give up and
    // move on to the second to get as far as asking for caching.
    support::SignIn({"http://127.0.0.1:1", Server.Url()});
    Bundles->Initialize();
    ASSERT_TRUE(StepUntil([&] { return Bundles->IsNeedCaching(); }));
}

TEST_F(AssetBundleSystemTest, AMalformedManifestSetIsAnError)
{
    // Puts the length in a single byte before the text, which is enough for the short texts used
    // here.
    const auto prefixed = [](const std::string& text) { return static_cast<char>(text.size()) + text; };
    const std::string escaping = R"({"Bundles":[{"Name":"../escape","Hash":"00"}]})";
    // Each entry spoils one file: a length of 127 with two bytes behind it, fewer checksums than
    // assets, an asset listed twice, missing fields, bytes that are no bundle, and a bundle name
    // that leads out of its folder.
    const std::pair<const char*, std::string> cases[] = {
        {"AdditionalInfoPre", "\x7F{}"},
        {"AdditionalInfoPre", "\xFF\xFF\xFF\xFF\xFF\xFF"},
        {"AdditionalInfoPost", prefixed(R"({"Assets":["a","b"],"Crcs":[1]})")},
        {"AdditionalInfoPost", prefixed(R"({"Assets":["a","a"],"Crcs":[1,2]})")},
        {"AdditionalInfoPost", prefixed("{}")},
        {"Android", "PK not a bundle"},
        {"Android", engine::Bundle::Build({{"AssetBundleManifest", escaping}})},
    };
    const support::ExpectedLog malformed("is malformed"), failed("is failed");
    for (const auto& [name, bytes] : cases)
    {
        Replace(name, bytes);
        ASSERT_TRUE(Prepare());
        EXPECT_EQ(Bundles->Phase, PHASE::ERROR) << name << " " << bytes;
        // The good file returns before the next round, so each error comes from one spoiled file
        // alone.
        Replace(name, std::nullopt);
    }
}

TEST_F(AssetBundleSystemTest, ACorruptBundleIsNeitherLoadedNorCached)
{
    // This bundle is well formed and only its content differs from what was announced, so the
    // checksum alone can reject it.
    Replace(ItemBundle, engine::Bundle::Build({{Items, "[]"}}));
    ASSERT_TRUE(Prepare());
    const support::ExpectedLog refused("CRC mismatch"), dropped("is dropped"), missing("not found");
    ASSERT_TRUE(Load({Items, "no/such.asset", "master_data/data/client/json/character/none.json", Levels}));
    EXPECT_FALSE(Bundles->IsLoaded(Items));
    EXPECT_TRUE(Bundles->IsLoaded(Levels));
    // One line for the rejected item file and one for each of the two unknown paths. The level
    // file, requested in the same batch, loads all the same.
    EXPECT_EQ(missing.Count(), 3);

    Bundles->RequestStartCaching(true);
    Bundles->SetCachingSpeedHi();
    ASSERT_TRUE(StepUntil([&] { return !Bundles->IsCaching(); }));
    // Caching everything runs into the same bad bundle, so it ends in an error instead of
    // reporting ready.
    EXPECT_EQ(Bundles->Phase, PHASE::ERROR);
}

TEST_F(AssetBundleSystemTest, ACutOrGarbledBundleIsNotLoaded)
{
    const std::string whole = *engine::ReadFile(engine::PackedContentFolder() / "public" / "Android" / ItemBundle);
    std::string garbled = whole;
    // Inverts every 97th byte from a third of the way on. The size stays the same, so the length
    // cannot give the damage away.
    for (size_t at = garbled.size() / 3; at < garbled.size(); at += 97)
        garbled[at] = static_cast<char>(~garbled[at]);
    const support::ExpectedLog refused("CRC mismatch"), dropped("is dropped"), missing("not found");
    for (const std::string& bytes : {whole.substr(0, 0), whole.substr(0, 30), whole.substr(0, whole.size() / 2),
                                     whole.substr(0, whole.size() - 1), garbled})
    {
        Replace(ItemBundle, bytes);
        ASSERT_TRUE(Prepare());
        ASSERT_TRUE(Load({Items, Levels})) << bytes.size();
        EXPECT_FALSE(Bundles->IsLoaded(Items)) << bytes.size();
        EXPECT_TRUE(Bundles->IsLoaded(Levels)) << bytes.size();
        Bundles->UnloadAll();
        // The cache goes too, so the next round downloads the bundle again with its own damage.
        std::filesystem::remove_all(Profile);
    }
}

TEST_F(AssetBundleSystemTest, APackStaysWhileAnyOfItsAssetsIsReferencedOrLocked)
{
    ASSERT_TRUE(Prepare());
    ASSERT_TRUE(Load({Characters, Levels, Items}));
    Bundles->Unload(Characters);
    // A second release of the same asset must not use up the reference that the level file holds
    // on the shared pack.
    Bundles->Unload(Characters);
    EXPECT_TRUE(Bundles->IsLoaded(Levels));

    Bundles->Lock(Levels);
    // The lock outlasts even this call, while the unlocked item pack is dropped.
    Bundles->UnloadAll();
    EXPECT_TRUE(Bundles->IsLoaded(Levels));
    EXPECT_FALSE(Bundles->IsLoaded(Items));

    Bundles->UnLock(Levels);
    Bundles->Unload(Levels);
    EXPECT_FALSE(Bundles->IsLoaded(Levels));
}

TEST_F(AssetBundleSystemTest, ReleasesMadeWhileLockedAreKeptForTheUnlock)
{
    ASSERT_TRUE(Prepare());
    ASSERT_TRUE(Load({Levels}));
    const Ref<SorvaneLibrary::AssetBundleHolder> pack = Bundles->Loader->GetAssetBundleForce(AssetBundlePath(Levels));
    ASSERT_TRUE(pack);
    Bundles->Lock(Levels);
    for (int battle = 0; battle < 50; ++battle)
    {
        ASSERT_TRUE(Load({Levels}));
        // The pack is locked, so this release is only noted and carried out at the unlock.
        Bundles->Unload(Levels);
    }
    EXPECT_TRUE(Bundles->IsLoaded(Levels));

    Bundles->UnLock(Levels);
    // Fifty loads and fifty noted releases cancel out, which leaves the reference of the load
    // before the lock. One more release then drops the pack.
    EXPECT_EQ(pack->ReferenceCount, 1);
    EXPECT_EQ(pack->ReferencedAssets.size(), 1u);
    EXPECT_TRUE(pack->DeferredReleases.empty());
    Bundles->Unload(Levels);
    EXPECT_FALSE(Bundles->IsLoaded(Levels));

    const AssetBundlePath items(Items);
    // Goes to the loader directly and takes no step, so the pack is still loading when the two
    // releases arrive. It has to finish loading before they can take effect.
    ASSERT_TRUE(Bundles->Loader->Load(items));
    Bundles->Unload(Items);
    Bundles->Unload(Items);
    EXPECT_TRUE(Bundles->Loader->IsLoadedOrLoading(items));
    ASSERT_TRUE(StepUntil([&] { return !Bundles->Loader->IsLoadedOrLoading(items); }))
        << "a release made while loading is made once loaded";
}

TEST_F(AssetBundleSystemTest, ACutOrGarbledBundleInTheCacheIsFetchedAgain)
{
    ASSERT_TRUE(Prepare());
    Bundles->RequestStartCaching(true);
    Bundles->SetCachingSpeedHi();
    ASSERT_TRUE(StepUntil([&] { return Bundles->IsReady(); }));
    // Takes the first entry in the bundle's cache folder, so the test need not know how the cached
    // file is named.
    const auto cached = std::filesystem::directory_iterator(Profile / "bundle_cache" / ItemBundle)->path();
    const std::string whole = *engine::ReadFile(cached);
    std::string garbled = whole;
    for (size_t at = garbled.size() / 3; at < garbled.size(); at += 97)
        garbled[at] = static_cast<char>(~garbled[at]);
    for (const std::string& bytes : {whole.substr(0, 0), whole.substr(0, whole.size() / 2), garbled})
    {
        // Damages the cached copy while the server still has the good one, so a correct load shows
        // that the bundle was fetched again.
        ASSERT_TRUE(engine::WriteFileUnsynced(cached, bytes));
        ASSERT_TRUE(Prepare());
        ASSERT_TRUE(Load({Items, Levels})) << bytes.size();
        // The asset is asked for only once it is loaded, so a failed load shows up in the
        // expectation below.
        const auto items = Bundles->IsLoaded(Items) ? Bundles->GetAsset<engine::TextAsset>(Items) : nullptr;
        EXPECT_TRUE(items && engine::Json::Parse(items->Text)) << bytes.size();
        EXPECT_TRUE(Bundles->IsLoaded(Levels)) << bytes.size();
        // Drops the packs from memory; otherwise the next round would never look at the file it
        // has just damaged.
        Bundles->UnloadAll();
    }

    // A folder in the cached file's place is as good as no file.
    std::filesystem::remove(cached);
    // Creating a folder inside makes the cached path a folder that is not empty, which a plain
    // file removal cannot clear away.
    std::filesystem::create_directories(cached / "stray");
    ASSERT_TRUE(Prepare());
    ASSERT_TRUE(Load({Items}));
    const auto items = Bundles->IsLoaded(Items) ? Bundles->GetAsset<engine::TextAsset>(Items) : nullptr;
    EXPECT_TRUE(items && engine::Json::Parse(items->Text));
}

} // namespace asset_bundle_system_test
