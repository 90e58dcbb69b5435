#include "engine/platform/Digest.h"
#include "heap/HeapTally.h"
#include "heap/OwnNetworks.h"
#include "server/core/ClientBounds.h"
#include "server/core/Database.h"
#include "server/core/Refusal.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace shared_rows_heap_test
{
using server::Database;

// What the server holds beside the tables of wrong tries' counts and of devices without a player once their bounds
// are reached: each row a holding of the party that made it, with that party's groups, read whole from the table as
// the first newcomer finds it full. Counted on 8,192 rows, the costliest way to fill each table, and judged a row at a
// time against the line of the default bound. What SQLite keeps of the tables is its own cache, taken by `malloc`
// and not counted here. The bounds are a little above what was measured: a row of tries 388 bytes of an IPv4 party,
// 404 of an IPv6 one, 38.6 MiB at the default bound; a device 519 and 740 bytes, 35.3 MiB.
constexpr int Rows = 8192;

struct Case
{
    const char* name;
    bool isIPv6;
    double bytes;
};

// The heap that the writer took while `judged` ran on a file filled by `fill`, a row's worth.
double BytesARow(size_t keyTries, size_t playerless, const std::function<void(Database&)>& fill,
                 const std::function<void(Database&)>& judged)
{
    const auto folder = std::filesystem::temp_directory_path() / ("vantorin-rows-heap-" + engine::NewGuid());
    std::filesystem::create_directories(folder);
    heap_tally::Tally loaded;
    {
        Database store(folder / "server.db", Database::ReplyBytes, Database::UnfoughtPlayers, Database::LongLogPages,
                       keyTries, playerless);
        fill(store);
        const heap_tally::Tally before = heap_tally::Now();
        judged(store);
        loaded = heap_tally::Now() - before;
    }
    std::filesystem::remove_all(folder);
    return static_cast<double>(loaded.bytes) / Rows;
}

// A try's new rows cost least where they share a party: the costliest row is one device's alone, a device of its own
// trying a code that its address has counts on already (each level allowed more tries than are made, so that no lock
// ends the counting).
TEST(SharedRowsHeap, ARowOfWrongTriesCostsItsPartysGroupsOnceTheBoundIsReached)
{
    const std::int64_t line = std::int64_t{42} << 20;
    for (const Case& test : {Case{"IPv4", false, 415}, Case{"IPv6", true, 415}})
    {
        const std::string address = heap_tally::ClientAddressInItsOwnNetwork(1, test.isIPv6);
        const auto tryOf = [&](Database& store, int device) {
            Database::TryLimits limits{
                .LockUntil = 100'000, .Address = address, .Device = heap_tally::IdOf("dev", device)};
            const server::Party party = server::PartyOfClient(address).WithAccount("device:" + limits.Device);
            for (const server::Party::Level& level : party.Levels())
                limits.Levels.push_back({level.key, 1 << 20});
            store.InTransaction([&] { store.CountTry("code", "shared@example.org", limits, 1000); });
        };
        // The first try adds a row for each level, each later one its device's.
        const int levels = test.isIPv6 ? 4 : 3;
        const double bytes = BytesARow(
            Rows, Database::PlayerlessDevices,
            [&](Database& store) {
                for (int device = 0; device < Rows - levels + 1; ++device)
                    tryOf(store, device);
            },
            [&](Database& store) { tryOf(store, Rows); });
        RecordProperty(std::string(test.name) + " bytes a row", std::to_string(bytes));
        EXPECT_GT(bytes, 100) << test.name << ": the shares were not read";
        EXPECT_LE(bytes, test.bytes) << test.name;
        EXPECT_LE(bytes * Database::KeyTries, double(line)) << test.name;
    }
}

// A device without a player, each behind an address in a network of its own (an IPv4 address in its own /24, an IPv6
// /64 in its own /48).
TEST(SharedRowsHeap, ADeviceWithoutAPlayerCostsItsPartysGroupsOnceTheBoundIsReached)
{
    const std::int64_t line = std::int64_t{38} << 20;
    for (const Case& test : {Case{"IPv4", false, 545}, Case{"IPv6", true, 775}})
    {
        const auto registerOf = [&](Database& store, int i, int64_t now) {
            store.InTransaction([&] {
                store.RegisterDevice(heap_tally::IdOf("sec", i),
                                     heap_tally::ClientAddressInItsOwnNetwork(i, test.isIPv6), now);
            });
        };
        const double bytes = BytesARow(
            Database::KeyTries, Rows,
            [&](Database& store) {
                for (int first = 0; first < Rows; first += 1024)
                    store.InTransaction([&] {
                        for (int i = first; i < first + 1024; ++i)
                            registerOf(store, i, 1000);
                    });
            },
            // None is old enough to go.
            [&](Database& store) {
                EXPECT_THROW(store.InTransaction([&] { registerOf(store, Rows, 1060); }), server::Refusal) << test.name;
            });
        RecordProperty(std::string(test.name) + " bytes a device", std::to_string(bytes));
        EXPECT_GT(bytes, 100) << test.name << ": the shares were not read";
        EXPECT_LE(bytes, test.bytes) << test.name;
        EXPECT_LE(bytes * Database::PlayerlessDevices, double(line)) << test.name;
    }
}

} // namespace shared_rows_heap_test
