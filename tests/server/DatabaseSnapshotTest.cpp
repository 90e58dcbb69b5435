#include "engine/platform/Digest.h"
#include "server/core/Database.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <latch>
#include <thread>

namespace
{

// A folder of its own for a test's database, removed with whatever the test left in it, also when the test stops
// early.
struct StoreFolder
{
    StoreFolder() { std::filesystem::create_directories(Folder); }
    ~StoreFolder() { std::filesystem::remove_all(Folder); }

    const std::filesystem::path Folder =
        std::filesystem::temp_directory_path() / ("vantorin-snapshot-" + engine::NewGuid());
    const std::filesystem::path File = Folder / "server.db";
    const std::filesystem::path Log = Folder / "server.db-wal";
};

// The log restarts at 64 pages in the tests of its file's length: that many pages of 16 KiB and their frames' headers,
// beside the log's header.
constexpr int64_t RestartPages = 64;
constexpr auto RestartBytes = uintmax_t{32 + RestartPages * (24 + 16384)};

} // namespace

// A request that waits, for a slot of the hashing say, lets go of its snapshot meanwhile: the log can start again from
// its beginning, which would otherwise wait for the request and hold every write behind it.
TEST(DatabaseSnapshot, ARequestThatWaitsAwayFromItsSnapshotHoldsNoRestartOfTheLogBack)
{
    const StoreFolder folder;
    const auto& file = folder.File;
    {
        server::Database store(file);
        store.InTransaction([&] { store.RegisterDevice("the secret of the first device", "127.0.0.1", 0); });
        std::latch waiting(1);
        std::latch done(1);
        std::optional<std::string> seenAfter;
        std::jthread request([&] {
            store.InTransaction([&] {
                store.DeviceOfSecret("the secret of the first device");
                store.AwayFromSnapshot([&] {
                    waiting.count_down();
                    done.wait();
                });
                seenAfter = store.DeviceOfSecret("the secret of a later device");
            });
        });
        waiting.wait();
        store.InTransaction([&] { store.RegisterDevice("the secret of a later device", "127.0.0.1", 0); });
        {
            SQLite::Database sql(file.string(), SQLite::OPEN_READWRITE);
            SQLite::Statement restart(sql, "PRAGMA wal_checkpoint(RESTART)");
            ASSERT_TRUE(restart.executeStep());
            EXPECT_EQ(restart.getColumn(0).getInt(), 0) << "the restart was kept waiting";
        }
        done.count_down();
        request.join();
        // The request's reads after the wait see what was written meanwhile.
        EXPECT_TRUE(seenAfter.has_value());
    }
}

// A burst of writes may run the log past the length at which it restarts, but the disk does not keep that peak: once
// the log has been folded in and restarted, its file is back within that length, whether writes go on at a player's
// pace or nothing is written after the burst at all, and nothing is lost.
TEST(DatabaseSnapshot, TheLogsFileShrinksBackOnceARestartFollowsABurst)
{
    for (const bool isWritingAfter : {true, false})
    {
        SCOPED_TRACE(isWritingAfter ? "writes after the burst" : "silence after the burst");
        const StoreFolder folder;
        const auto& file = folder.File;
        const auto& log = folder.Log;
        constexpr auto bound = RestartBytes;
        {
            server::Database store(file, server::Database::ReplyBytes, server::Database::UnfoughtPlayers, RestartPages);
            std::string deviceId;
            store.InTransaction([&] { deviceId = store.RegisterDevice("a device", "127.0.0.1", 0); });
            // One commit of some 4 MB: a burst that no restart can cut short.
            const std::string burst(4 << 20, 'b');
            store.InTransaction([&] { store.AddPlayer("the player", 1, deviceId, "127.0.0.1", burst, 0); });
            ASSERT_GT(std::filesystem::file_size(log), 3 * bound);
            // The folding restarts the log within a fifth of a second, and cuts its file once nothing has been written
            // for two seconds, or the next commit does.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            int64_t now = 1;
            while (std::filesystem::file_size(log) > bound && std::chrono::steady_clock::now() < deadline)
            {
                if (isWritingAfter)
                    store.InTransaction([&] { store.SavePlayer("the player", "a later state", 0, now++); });
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            EXPECT_LE(std::filesystem::file_size(log), bound) << "the log's file kept the burst's length";
            const std::string expected = isWritingAfter ? "a later state" : burst;
            store.InTransaction([&] { EXPECT_EQ(store.PlayerById("the player")->State, expected); });
            // The log goes on from where it was cut.
            store.InTransaction([&] { store.SavePlayer("the player", "the last state", 0, now++); });
        }
        {
            server::Database store(file);
            store.InTransaction([&] { EXPECT_EQ(store.PlayerById("the player")->State, "the last state"); });
        }
    }
}

// While writes go on, a restart leaves the log's file its length: cut off, the file would be grown again by the writer,
// page by page, under every request that waits behind it (a burst of writes from many clients ran a fifth slower). A
// burst that outruns the restarts keeps the file no shorter than the restart's length, and only a log that has gone
// quiet is emptied.
TEST(DatabaseSnapshot, ARestartAmidWritesLeavesTheLogsFileItsLength)
{
    const StoreFolder folder;
    const auto& log = folder.Log;
    constexpr auto bound = RestartBytes;
    {
        server::Database store(folder.File, server::Database::ReplyBytes, server::Database::UnfoughtPlayers,
                               RestartPages);
        std::string deviceId;
        store.InTransaction([&] { deviceId = store.RegisterDevice("a device", "127.0.0.1", 0); });
        store.InTransaction([&] { store.AddPlayer("the player", 1, deviceId, "127.0.0.1", "a state", 0); });
        // Each commit some eight pages, a few hundred a second: the log runs past its length between two passes of
        // the folding, which restarts it several times.
        std::string state(120'000, 's');
        uintmax_t longest = 0;
        uintmax_t previous = 0;
        uintmax_t shortestOnceLong = UINTMAX_MAX;
        int cuts = 0;
        int64_t commits = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        for (int64_t now = 1; std::chrono::steady_clock::now() < until; ++now)
        {
            state[now % state.size()] = 't';
            store.InTransaction([&] { store.SavePlayer("the player", state, 0, now); });
            ++commits;
            // Only the writer grows the file, so its length after a commit is what that commit left.
            const uintmax_t length = std::filesystem::file_size(log);
            if (length < previous / 2)
                ++cuts;
            previous = length;
            longest = std::max(longest, length);
            if (longest >= bound)
                shortestOnceLong = std::min(shortestOnceLong, length);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_GE(longest, 2 * bound) << "the writes never ran the log past its length";
        EXPECT_GE(shortestOnceLong, bound) << cuts << " restarts cut the log's file while writes went on";
        // Eight pages a commit at least.
        EXPECT_LT(3 * longest, uintmax_t(commits) * 8 * 16384) << "the log was never restarted";
    }
}
