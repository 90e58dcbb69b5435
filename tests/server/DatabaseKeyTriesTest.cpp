#include "engine/platform/Digest.h"
#include "server/core/Database.h"
#include "server/core/Party.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

// A crowd of networks, one try each on a key of its own, fills the rows of wrong tries and goes on: each try then makes
// room from the parties holding the most. Finding that row costs the same however long the crowd has gone on, in the
// one writer that every request waits for; a walk of the rows in age order, skipping every row of the networks already
// brought below the most, took longer with each try (some 30 ms a try at a full table of 100,000, and growing).
TEST(DatabaseKeyTries, ACrowdTurningAFullTableOverPaysNoMoreForEachTryAsItGoesOn)
{
    const auto folder = std::filesystem::temp_directory_path() / ("vantorin-tries-" + engine::NewGuid());
    std::filesystem::create_directories(folder);
    const auto file = folder / "server.db";
    constexpr size_t Rows = 12'000;
    {
        server::Database store(file, server::Database::ReplyBytes, server::Database::UnfoughtPlayers,
                               server::Database::LongLogPages, Rows);
        int64_t now = 1000;
        uint32_t network = 0;
        // A try from a network of its own, on a key of its own, with a device: three new rows.
        const auto tryOnce = [&] {
            ++network;
            const auto address = boost::asio::ip::make_address_v4((10u << 24) + (network << 8) + 1);
            const std::string device = std::to_string(network);
            const server::Party party = server::Party::Of(address).WithAccount("device:" + device);
            server::Database::TryLimits limits{
                .LockUntil = now + 24 * 60 * 60, .Address = address.to_string(), .Device = device};
            for (const server::Party::Level& level : party.Levels())
                limits.Levels.push_back({level.key, 1000});
            server::Database::CountedTry counted;
            const auto start = std::chrono::steady_clock::now();
            store.InTransaction([&] { counted = store.CountTry("code", std::to_string(network), limits, now); });
            ++now;
            EXPECT_FALSE(counted.IsFull) << "try " << network;
            EXPECT_EQ(counted.Number, 1) << "try " << network;
            return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        };
        // The median of a run of tries, which a moment of a busy machine does not move.
        const auto medianOf = [&](int tries) {
            std::vector<double> took;
            for (int i = 0; i < tries; ++i)
                took.push_back(tryOnce());
            std::ranges::nth_element(took, took.begin() + tries / 2);
            return took[tries / 2];
        };
        while (network < Rows / 3)
            tryOnce();
        const double first = medianOf(100);
        // A third of the crowd's networks brought below the most.
        for (size_t i = 0; i < Rows / 9; ++i)
            tryOnce();
        const double later = medianOf(100);
        EXPECT_LT(later, 4 * first) << "a try took " << first << " µs at first and " << later << " µs later";
    }
    {
        SQLite::Database sql(file.string());
        EXPECT_EQ(sql.execAndGet("SELECT count(*) FROM key_tries").getInt64(), int64_t(Rows));
        EXPECT_EQ(sql.execAndGet("SELECT tries FROM key_try_totals").getInt64(), int64_t(Rows));
        // The networks that gave rows up held the most: the newest, holding as many as any, kept theirs whole.
        EXPECT_EQ(sql.execAndGet("SELECT max(tries) - min(tries) FROM key_try_networks").getInt64(), 1);
        EXPECT_EQ(sql.execAndGet("SELECT count(*) FROM key_tries WHERE network = (SELECT network FROM key_tries "
                                 "ORDER BY counted_at DESC LIMIT 1)")
                      .getInt64(),
                  3);
    }
    std::filesystem::remove_all(folder);
}
