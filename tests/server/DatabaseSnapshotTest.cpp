#include "engine/platform/Digest.h"
#include "server/core/Database.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <latch>
#include <thread>

// A request that waits, for a slot of the hashing say, lets go of its snapshot meanwhile: the log can start again from
// its beginning, which would otherwise wait for the request and hold every write behind it.
TEST(DatabaseSnapshot, ARequestThatWaitsAwayFromItsSnapshotHoldsNoRestartOfTheLogBack)
{
    const auto folder = std::filesystem::temp_directory_path() / ("vantorin-snapshot-" + engine::NewGuid());
    std::filesystem::create_directories(folder);
    const auto file = folder / "server.db";
    {
        server::Database store(file);
        store.InTransaction([&] { store.RegisterDevice("the secret of the first device"); });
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
        store.InTransaction([&] { store.RegisterDevice("the secret of a later device"); });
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
    std::filesystem::remove_all(folder);
}
