#include "engine/platform/Digest.h"
#include "heap/HeapTally.h"
#include "heap/OwnNetworks.h"
#include "server/core/Database.h"
#include "server/core/Refusal.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace unfought_players_heap_test
{
using server::Database;

// What the server holds beside the table for the players who have never fought, once their bound is reached: each a
// holding of the party that signed it up, with that party's groups. Counted on a bound of 8,192, each player behind
// an address in a network of its own (an IPv4 address in its own /24, an IPv6 /64 in its own /48), the costliest way
// to fill it, and judged a player at a time against the line of the default bound. What SQLite keeps of the table is
// its own cache, taken by `malloc` and not counted here. The bounds are a little above what was measured (IPv4 519
// bytes a player, 24.7 MiB at the default bound; IPv6 740 bytes, 35.3 MiB).
TEST(UnfoughtPlayersHeap, APlayerWhoNeverFoughtCostsItsPartysGroupsOnceTheBoundIsReached)
{
    struct Case
    {
        const char* name;
        bool isIPv6;
        double bytes;
    };
    constexpr int Players = 8192;
    const std::int64_t line = std::int64_t{38} << 20;
    for (const Case& test : {Case{"IPv4", false, 545}, Case{"IPv6", true, 775}})
    {
        const auto addressOf = [&](int i) { return heap_tally::ClientAddressInItsOwnNetwork(i, test.isIPv6); };
        const auto idOf = heap_tally::IdOf;
        const auto folder = std::filesystem::temp_directory_path() / ("vantorin-unfought-heap-" + engine::NewGuid());
        std::filesystem::create_directories(folder);
        heap_tally::Tally loaded;
        std::int64_t rows = 0;
        {
            Database store(folder / "server.db", Database::ReplyBytes, Players);
            const int batch = 1024;
            for (int first = 0; first < Players; first += batch)
                store.InTransaction([&] {
                    for (int i = first; i < first + batch; ++i)
                        store.AddPlayer(idOf("plyr", i), i + 1, idOf("dev", i), addressOf(i), "{}", 1000);
                });
            // The newcomer finds the bound reached with none idle long enough to go: the shares are read whole from
            // the table, and it is refused.
            const heap_tally::Tally before = heap_tally::Now();
            EXPECT_THROW(store.InTransaction([&] {
                store.AddPlayer(idOf("plyr", Players), Players + 1, idOf("dev", Players), addressOf(Players), "{}",
                                1060);
            }),
                         server::Refusal)
                << test.name;
            loaded = heap_tally::Now() - before;
            SQLite::Database sql((folder / "server.db").string(), SQLite::OPEN_READONLY);
            rows = sql.execAndGet("SELECT count(*) FROM players").getInt64();
        }
        std::filesystem::remove_all(folder);
        EXPECT_EQ(rows, Players) << test.name;
        const double bytes = static_cast<double>(loaded.bytes) / Players;
        RecordProperty(std::string(test.name) + " bytes a player", std::to_string(bytes));
        EXPECT_GT(bytes, 100) << test.name << ": the shares were not read";
        EXPECT_LE(bytes, test.bytes) << test.name;
        EXPECT_LE(bytes * Database::UnfoughtPlayers, double(line)) << test.name;
    }
}

} // namespace unfought_players_heap_test
