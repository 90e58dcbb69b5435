#include "engine/platform/Digest.h"
#include "server/core/Database.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <functional>
#include <latch>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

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

// The folding's passes at the test's word: `Pass` makes one and returns once it is over. `OnFold`, set before the first
// pass, runs at each pass's fold, before the pass judges whether to restart the log, whose length then is kept in
// `Found`.
class PassesByHand final : public server::Database::FoldingPace
{
public:
    bool WaitForPass(const std::stop_token& stop) override
    {
        std::unique_lock lock(_Mutex);
        // The pass before is over.
        _Done = _Started;
        _Changed.notify_all();
        if (!_Changed.wait(lock, stop, [this] { return _Asked > _Started; }))
            return false;
        ++_Started;
        return true;
    }

    void Folded(int64_t logPages) override
    {
        Found.push_back(logPages);
        OnFold();
    }
    void FoldedAhead(int64_t /*logPages*/) override
    {
        if (OnFoldAhead)
            OnFoldAhead(FoldsAhead++);
    }
    void Restarting() override
    {
        if (OnRestart)
            OnRestart();
    }

    void Pass()
    {
        std::unique_lock lock(_Mutex);
        const int pass = ++_Asked;
        _Changed.notify_all();
        _Changed.wait(lock, [&] { return _Done >= pass; });
    }

    std::function<void()> OnFold;
    std::vector<int64_t> Found;
    // At each fold ahead of a restart, counted from 0 in the test's life, and with the writes held back before it.
    std::function<void(int)> OnFoldAhead;
    std::function<void()> OnRestart;
    int FoldsAhead = 0;

private:
    std::mutex _Mutex;
    std::condition_variable_any _Changed;
    int _Asked = 0;
    int _Started = 0;
    int _Done = 0;
};

// A request that has read the player and holds its snapshot until it goes.
class HeldRead
{
public:
    explicit HeldRead(server::Database& store)
        : _Request([&store, this] {
              store.InTransaction([&] {
                  store.PlayerById("the player");
                  _Reading.count_down();
                  _Let.wait();
              });
          })
    {
        _Reading.wait();
    }
    HeldRead(const HeldRead&) = delete;
    HeldRead& operator=(const HeldRead&) = delete;
    ~HeldRead() { _Let.count_down(); }

private:
    std::latch _Reading{1};
    std::latch _Let{1};
    // Last, so that it ends first.
    std::jthread _Request;
};

// A store of one player whose folding makes its passes at the test's word, with a log of `RestartPages`.
struct PacedStore
{
    // Each save of the player changes a byte of a state of that many bytes.
    explicit PacedStore(size_t stateBytes) : State(stateBytes, 's')
    {
        std::string deviceId;
        Store.InTransaction([&] { deviceId = Store.RegisterDevice("a device", "127.0.0.1", 0); });
        Store.InTransaction([&] { Store.AddPlayer("the player", 1, deviceId, "127.0.0.1", "a state", 0); });
    }

    const StoreFolder Folder;
    const std::shared_ptr<PassesByHand> Pace = std::make_shared<PassesByHand>();
    server::Database Store{Folder.File,  server::Database::ReplyBytes, server::Database::UnfoughtPlayers,
                           RestartPages, server::Database::KeyTries,   server::Database::PlayerlessDevices,
                           Pace};
    std::string State;
    int64_t Now = 1;

    void Save()
    {
        State[Now % State.size()] = 't';
        Store.InTransaction([&] { Store.SavePlayer("the player", State, 0, Now++); });
    }
};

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
        // The log's header counts its restarts: each bumps the checkpoint's sequence, its bytes 12 to 15.
        const auto sequence = [&log] {
            std::ifstream file(log, std::ios::binary);
            std::array<char, 16> header{};
            file.read(header.data(), header.size());
            return std::string(header.data() + 12, 4);
        };
        std::string lastSequence = sequence();
        int restarts = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        for (int64_t now = 1; std::chrono::steady_clock::now() < until; ++now)
        {
            state[now % state.size()] = 't';
            store.InTransaction([&] { store.SavePlayer("the player", state, 0, now); });
            if (const std::string seen = sequence(); seen != lastSequence)
            {
                ++restarts;
                lastSequence = seen;
            }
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
        EXPECT_GE(restarts, 2) << "the log was not restarted amid the writes";
    }
}

// At a steady pace the log restarts before it passes its length, so its file is never grown past it and cut back by the
// first commit after the restart: each such cut and the writer's growing the file again held every request behind that
// commit for tens of milliseconds, once a round of the log. The test makes the folding's passes itself, between a few
// commits, and more come while a pass folds, as on a server. A request reads from the log all along until the pass's
// fold, where it ends, as those on a server end by themselves: the log is then never left wholly folded and unread,
// which would let the writer restart it by itself, and only the folding's restarts bring it back, as under a load where
// some request always reads.
TEST(DatabaseSnapshot, ASteadyPaceKeepsTheLogWithinItsLength)
{
    struct Pace
    {
        int Between; // The commits between two passes, some five pages each (the record, its overflow, the counts).
        int WhileFolding;
    };
    // Passes that find the log at different steps short of its length; in the last, more is written during a pass than
    // between two, which a restart must leave room for too.
    for (const auto [between, whileFolding] : {Pace{2, 0}, Pace{3, 1}, Pace{2, 3}})
    {
        SCOPED_TRACE(std::to_string(between) + " commits between passes, " + std::to_string(whileFolding) +
                     " while one folds");
        PacedStore paced(12'000);
        const StoreFolder& folder = paced.Folder;
        const std::shared_ptr<PassesByHand>& pace = paced.Pace;
        server::Database& store = paced.Store;
        const auto save = [&] { paced.Save(); };
        // Only the writer grows the file, so its length after a commit is the longest the log has been since it was
        // last cut.
        uintmax_t longestFile = 0;
        std::optional<HeldRead> reader;
        pace->OnFold = [&] {
            reader.reset();
            for (int commit = 0; commit < whileFolding; ++commit)
                save();
            longestFile = std::max(longestFile, std::filesystem::file_size(folder.Log));
        };
        // Making the file's tables filled the log to its length: a burst, restarted by the first pass.
        pace->Pass();
        longestFile = 0;
        const auto restarts = [&] {
            int count = 0;
            for (size_t pass = 2; pass < pace->Found.size(); ++pass)
                count += pace->Found[pass] < pace->Found[pass - 1] ? 1 : 0;
            return count;
        };
        // Until the log has gone round a few times.
        for (int pass = 0; pass < 100 && restarts() < 4; ++pass)
        {
            save();
            reader.emplace(store);
            for (int commit = 1; commit < between; ++commit)
                save();
            longestFile = std::max(longestFile, std::filesystem::file_size(folder.Log));
            pace->Pass();
        }
        std::string found;
        for (const int64_t pages : pace->Found)
            found += " " + std::to_string(pages);
        SCOPED_TRACE("the log's pages at each pass:" + found);
        EXPECT_GE(restarts(), 4) << "the log did not go round";
        EXPECT_LT(*std::max_element(pace->Found.begin() + 1, pace->Found.end()), RestartPages)
            << "a pass found the log past its length";
        EXPECT_LE(longestFile, RestartBytes) << "the log's file grew past its length";
    }
}

namespace
{

// The log's pages that no fold has copied into the database yet, from the index that SQLite shares beside it: the last
// frame of its header, less the frames that the checkpoints have filled back.
int64_t UnfoldedPages(const std::filesystem::path& file)
{
    std::ifstream index(file.string() + "-shm", std::ios::binary);
    std::array<char, 100> start{};
    index.read(start.data(), start.size());
    uint32_t last = 0;
    uint32_t filledBack = 0;
    std::memcpy(&last, start.data() + 16, sizeof(last));
    std::memcpy(&filledBack, start.data() + 96, sizeof(filledBack));
    return int64_t{last} - int64_t{filledBack};
}

} // namespace

// A fold of a long log takes a while, and what a steady load writes meanwhile would all be copied by the restart, with
// every write held back. So it is folded first beside the writer, again while more than a little came during the fold
// before, but a few times at most, so that a load that never lets up still has the log restarted. The test writes
// during each fold by reading from the log's end, then writing on: the next fold copies up to where that read began.
TEST(DatabaseSnapshot, WhatCameDuringAFoldIsFoldedBesideTheWritesBeforeTheLogRestarts)
{
    // The commits written after the pass's fold and after each fold ahead of the restart, some eight pages each.
    struct Load
    {
        std::string Name;
        int AfterPass;
        std::vector<int> AfterFolds;
    };
    for (const auto& [name, afterPass, afterFolds] :
         {Load{"a load that falls off", 40, {25, 5}}, Load{"a load that never lets up", 40, std::vector(12, 25)}})
    {
        SCOPED_TRACE(name);
        PacedStore paced(120'000);
        const StoreFolder& folder = paced.Folder;
        const std::shared_ptr<PassesByHand>& pace = paced.Pace;
        const auto save = [&](int commits) {
            for (int commit = 0; commit < commits; ++commit)
                paced.Save();
        };
        // A read held from the log's end, with a commit beyond it: the log is never wholly folded, which would let the
        // writer start it again by itself.
        std::optional<HeldRead> reader;
        const auto writeDuringFold = [&](int commits) {
            reader.reset();
            save(commits);
            reader.emplace(paced.Store);
            save(1);
        };
        // Making the file's tables filled the log: a burst, restarted by the first pass.
        pace->OnFold = [] {};
        pace->Pass();

        // Past the log's length, so that the next pass restarts it.
        writeDuringFold(10);
        pace->FoldsAhead = 0;
        pace->OnFold = [&] { writeDuringFold(afterPass); };
        pace->OnFoldAhead = [&](int fold) {
            if (fold < std::ssize(afterFolds))
                writeDuringFold(afterFolds[fold]);
            else
                reader.reset();
        };
        std::optional<int64_t> leftToRestart;
        int foldsBeforeRestart = 0;
        pace->OnRestart = [&] {
            if (leftToRestart)
                return;
            leftToRestart = UnfoldedPages(folder.File);
            foldsBeforeRestart = pace->FoldsAhead;
        };
        pace->Pass();
        reader.reset();
        ASSERT_TRUE(leftToRestart) << "the log was not restarted";
        if (afterFolds.size() < 12)
            // Some 200 pages came during the first fold ahead, some 40 during the second, which the third folds.
            EXPECT_LT(*leftToRestart, 40) << "the restart had to copy what came during the folds ahead of it";
        else
            EXPECT_LT(foldsBeforeRestart, std::ssize(afterFolds)) << "the restart waited for the writes to let up";
    }
}
