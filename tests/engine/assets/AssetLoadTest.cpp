/*
 * Checks how loading reports failures: the result is null and one problem, starting with the path,
 * goes to the handler. The fixture gathers these problems, and each test mounts its own source
 * before loading.
 */
#include "support/engine/EngineTest.h"

namespace asset_load_test
{

/// Holds one entry that is listed but whose bytes cannot be read back.
class DamagedEntry : public engine::AssetSource
{
public:
    // Claiming the path makes the loader go on to ReadFile, whose empty result is then a damaged
    // entry rather than a missing asset.
    bool Contains(const std::string& path) const override { return path == "broken.asset"; }
    std::optional<std::string> ReadFile(const std::string&) const override { return std::nullopt; }
};

class AssetLoadTest : public testing::Test
{
protected:
    AssetLoadTest()
    {
        engine::Assets::SetProblemHandler(
            [this](const std::string& path, const std::string& problem) { Problems.push_back(path + ": " + problem); });
    }
    ~AssetLoadTest() override
    {
        // The handler captures this fixture, so it must be removed before Problems is destroyed.
        // Unmounting keeps the entries out of later tests.
        engine::Assets::SetProblemHandler(nullptr);
        engine::Assets::UnmountAll();
    }

    std::vector<std::string> Problems;
};

TEST_F(AssetLoadTest, AnEntryThatCannotBeReadIsAProblem)
{
    engine::Assets::Mount(engine::New<DamagedEntry>());
    EXPECT_EQ(engine::Assets::Load("broken.asset"), nullptr);
    ASSERT_EQ(Problems.size(), 1u);
    EXPECT_EQ(Problems[0], "broken.asset: the entry cannot be read; its bundle is damaged");
}

TEST_F(AssetLoadTest, JsonThatDoesNotParseIsAProblemAndNotText)
{
    support::MountAssets({
        {"cut.asset", R"({"$class": "TextAsset", "Text": )"},
        {"table.json", "[{\"id\": 1},"},
        {"good.json", "[{\"id\": 1}]"},
        {"notes.txt", "plain words"},
    });
    EXPECT_EQ(engine::Assets::Load("cut.asset"), nullptr);
    EXPECT_EQ(engine::Assets::Load("table.json"), nullptr);
    // Exactly one problem per file: a parse failure must not be followed by a second report or a
    // fallback to plain text.
    ASSERT_EQ(Problems.size(), 2u);
    EXPECT_TRUE(Problems[0].starts_with("cut.asset: not valid JSON")) << Problems[0];
    EXPECT_TRUE(Problems[1].starts_with("table.json: not valid JSON")) << Problems[1];

    // Well-formed tables and other files still load as text.
    EXPECT_EQ(engine::Assets::Load<engine::TextAsset>("good.json")->Text, "[{\"id\": 1}]");
    EXPECT_EQ(engine::Assets::Load<engine::TextAsset>("notes.txt")->Text, "plain words");
    // Still two, so the good loads reported nothing.
    EXPECT_EQ(Problems.size(), 2u);
}

} // namespace asset_load_test
