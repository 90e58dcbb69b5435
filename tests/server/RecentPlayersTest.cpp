#include "server/players/RecentPlayers.h"
#include "server/core/JsonText.h"

#include <gtest/gtest.h>

// A kept record is handed out only for the very text it was kept with, once, and the longest kept makes room.
TEST(RecentPlayers, AKeptRecordIsTakenOnlyForItsOwnText)
{
    server::RecentPlayers players(2);
    const auto stored = [](const std::string& id, int nextId) {
        server::Player player;
        player.Account.id = id;
        player.NextId = nextId;
        return server::Database::StoredPlayer{id, server::ToText(player)};
    };
    // The record kept differs from its text, so that a test can tell which of them a take gave.
    const auto keep = [&](const std::string& id, int nextId) {
        server::Player kept = server::ReadPlayer(stored(id, nextId));
        kept.NextId = -nextId;
        players.Keep(id, stored(id, nextId).State, std::move(kept));
    };

    keep("a", 1);
    EXPECT_EQ(players.Take(stored("a", 2)).NextId, 2) << "a text changed since";
    keep("a", 1);
    EXPECT_EQ(players.Take(stored("a", 1)).NextId, -1);
    EXPECT_EQ(players.Take(stored("a", 1)).NextId, 1) << "taken twice";

    keep("a", 1);
    keep("b", 1);
    keep("a", 3);
    keep("c", 1);
    EXPECT_EQ(players.Take(stored("b", 1)).NextId, 1) << "b made room";
    EXPECT_EQ(players.Take(stored("a", 3)).NextId, -3);
    EXPECT_EQ(players.Take(stored("c", 1)).NextId, -1);
}
