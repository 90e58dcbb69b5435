#include "engine/platform/Digest.h"
#include "server/core/Database.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

// The players shown to others, those who played last, from a file of its own: the players are signed up and play in
// the order given, one a second, so the last of them played last.
struct ShownFile
{
    struct Played
    {
        const char* Id;
        const char* Address;
    };

    ShownFile() { std::filesystem::create_directories(Folder); }
    ~ShownFile() { std::filesystem::remove_all(Folder); }

    std::vector<std::string> Shown(const std::vector<Played>& played, int count)
    {
        server::Database store(Folder / "game.db");
        int64_t now = 1'000'000;
        int64_t shortId = 0;
        for (const Played& player : played)
        {
            ++now;
            store.InTransaction([&] {
                store.AddPlayer(player.Id, ++shortId, std::string("device-") + player.Id, player.Address, "{}", now);
            });
            store.InTransaction([&] { store.SavePlayer(player.Id, "{}", now, now); });
        }
        std::vector<std::string> shown;
        store.InTransaction([&] { shown = store.RecentPlayerIds(count); });
        return shown;
    }

    const std::filesystem::path Folder =
        std::filesystem::temp_directory_path() / ("vantorin-shown-" + engine::NewGuid());
};

class DatabaseShownPlayers : public ::testing::Test, protected ShownFile
{
};

// A few accounts of one party that play again and again hold one place of the list in each turn of the networks, not
// the whole list; a server whose players share a network still shows as many as it has; the newest come first.
TEST_F(DatabaseShownPlayers, TheNetworksTakeTurnsAtTheListOfThoseWhoPlayedLast)
{
    struct Case
    {
        const char* Name;
        std::vector<Played> Played;
        int Count;
        std::vector<std::string> Shown;
    };
    const Case cases[] = {
        {"a crowd's network beside three others",
         {{"a", "192.0.2.1"},
          {"b", "198.51.100.7"},
          {"c", "2001:db8:1::5"},
          {"c1", "10.0.0.1"},
          {"c2", "10.0.0.2"},
          {"c3", "10.0.0.3"},
          {"c4", "10.0.0.4"},
          {"c5", "10.0.0.5"},
          {"c6", "10.0.0.6"},
          {"c7", "10.0.0.7"},
          {"c8", "10.0.0.8"},
          {"c9", "10.0.0.9"},
          {"c10", "10.0.0.10"}},
         5,
         {"c10", "c9", "c", "b", "a"}},
        {"two networks' second turns",
         {{"b1", "198.51.100.1"},
          {"a1", "192.0.2.1"},
          {"b2", "198.51.100.2"},
          {"a2", "192.0.2.1"},
          {"a3", "192.0.2.2"},
          {"a4", "192.0.2.3"},
          {"a5", "192.0.2.4"}},
         5,
         {"a5", "a4", "a3", "b2", "b1"}},
        {"one network alone",
         {{"p1", "192.0.2.1"}, {"p2", "192.0.2.1"}, {"p3", "192.0.2.2"}, {"p4", "192.0.2.3"}},
         3,
         {"p4", "p3", "p2"}},
        {"fewer than the list", {{"p1", "192.0.2.1"}, {"p2", "198.51.100.1"}}, 10, {"p2", "p1"}},
    };
    for (const Case& test : cases)
    {
        EXPECT_THAT(Shown(test.Played, test.Count), ::testing::ElementsAreArray(test.Shown)) << test.Name;
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
    }
}

} // namespace
