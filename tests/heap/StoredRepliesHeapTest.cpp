#include "engine/platform/Digest.h"
#include "heap/HeapTally.h"
#include "heap/OwnNetworks.h"
#include "server/core/Database.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <string>

#include <cstdio>
#include <filesystem>

namespace stored_replies_heap_test
{
using server::Database;

// What the server holds beside the table for the stored replies of all devices: their budget's places, shared by the
// storing clients' parties, with each party's groups and the places of each row. Counted over the whole budget of a
// server as it starts, each of its places held by a reply of its own device behind an address in a network of its
// own (an IPv4 address in its own /24, an IPv6 /64 in its own /48), the costliest way to fill it. What SQLite keeps
// of the table is its own cache, taken by `malloc` and not counted here. The bounds are a little above what was
// measured (IPv4 8.4 blocks and 809 bytes a place, 50.5 MiB in all; IPv6 11 and 1,000, 62.5 MiB), and the whole
// holds the budget's line.
TEST(StoredRepliesHeap, AFullBudgetOfRepliesEachFromANetworkOfItsOwnFitsItsLine)
{
    struct Case
    {
        const char* name;
        bool isIPv6;
        double blocks;
        double bytes;
    };
    const int places = int(Database::ReplyBytes / Database::ReplyPlaceBytes);
    ASSERT_EQ(places, 65536);
    const std::int64_t line = std::int64_t{64} << 20;
    const std::string body(200, 'r');
    const std::string hash = engine::Sha256Hex("the request");
    for (const Case& test : {Case{"IPv4", false, 9, 840}, Case{"IPv6", true, 11.5, 1040}})
    {
        const auto addressOf = [&](int i) { return heap_tally::ClientAddressInItsOwnNetwork(i, test.isIPv6); };
        const auto idOf = heap_tally::IdOf;
        const auto folder = std::filesystem::temp_directory_path() / ("vantorin-replies-heap-" + engine::NewGuid());
        std::filesystem::create_directories(folder);
        const heap_tally::Tally before = heap_tally::Now();
        heap_tally::Tally full;
        std::int64_t rows = 0;
        {
            Database store(folder / "server.db");
            // The first reply reads the shares from the table and prepares the writer's statements.
            store.InTransaction(
                [&] { store.StoreReply(idOf("dev", 0), addressOf(0), idOf("key", 0), {hash, body}, 1000); });
            const heap_tally::Tally started = heap_tally::Now();
            const int batch = 1024;
            for (int first = 1; first < places; first += batch)
                store.InTransaction([&] {
                    for (int i = first; i < std::min(places, first + batch); ++i)
                        store.StoreReply(idOf("dev", i), addressOf(i), idOf("key", i), {hash, body}, 1000 + i);
                });
            full = heap_tally::Now() - started;
            SQLite::Database sql((folder / "server.db").string(), SQLite::OPEN_READONLY);
            rows = sql.execAndGet("SELECT count(*) FROM replies").getInt64();
        }
        const heap_tally::Tally left = heap_tally::Now() - before;
        std::filesystem::remove_all(folder);
        // Every reply was kept, each in a place of its own, so the budget is full.
        EXPECT_EQ(rows, places) << test.name;
        RecordProperty(std::string(test.name) + " bytes a place", std::to_string(double(full.bytes) / (places - 1)));
        EXPECT_LE(static_cast<double>(full.blocks) / (places - 1), test.blocks) << test.name;
        EXPECT_LE(static_cast<double>(full.bytes) / (places - 1), test.bytes) << test.name;
        EXPECT_LE(full.bytes, line) << test.name;
        // The log's folding thread gives back the block that started it on its own thread.
        EXPECT_LE(left.blocks, 1) << test.name << ": the store left blocks behind";
    }
}

} // namespace stored_replies_heap_test
