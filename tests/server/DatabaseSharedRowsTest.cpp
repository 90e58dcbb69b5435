#include "engine/object/Log.h"
#include "engine/platform/Digest.h"
#include "server/core/ClientBounds.h"
#include "server/core/Database.h"
#include "server/core/Refusal.h"

#include "server/CountsOfAnOlderFile.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Watches a database's writer at work: it interrupts one of its statements, as a failing disk or a full memory fails
// one, or counts its steps, what it costs to run. The writer is the first connection that the database opens on the
// thread that opens it, caught as SQLite opens it.
class WriterProbe
{
public:
    WriterProbe()
    {
        Forget();
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Opened));
    }
    ~WriterProbe()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Opened));
        Forget();
    }
    WriterProbe(const WriterProbe&) = delete;
    WriterProbe& operator=(const WriterProbe&) = delete;

    // Before a database is opened, whose writer is the next connection.
    void Forget()
    {
        const std::scoped_lock lock(Mutex);
        Connections.clear();
    }

    // Runs the work with the writer's `statement`th statement from now (from 1, a trigger's counted too) interrupted
    // at its first step; tells whether one was.
    bool Stopping(int statement, const std::function<void()>& work)
    {
        State state{.left = statement};
        Watching(state, work);
        return state.isStopped;
    }

    // The steps of the writer's statements that the work takes, as SQLite's progress handler counts them.
    int64_t Steps(const std::function<void()>& work)
    {
        State state;
        Watching(state, work);
        return state.steps;
    }

private:
    struct State
    {
        int left = 0;
        bool isDue = false;
        bool isStopped = false;
        int64_t steps = 0;
    };

    void Watching(State& state, const std::function<void()>& work)
    {
        sqlite3* writer = nullptr;
        {
            const std::scoped_lock lock(Mutex);
            const auto mine = std::ranges::find(Connections, std::this_thread::get_id(), &Opening::thread);
            writer = mine == Connections.end() ? nullptr : mine->connection;
        }
        if (writer == nullptr)
        {
            ADD_FAILURE() << "no database was opened";
            return;
        }
        sqlite3_trace_v2(writer, SQLITE_TRACE_STMT, &Traced, &state);
        sqlite3_progress_handler(writer, 1, &Stepped, &state);
        try
        {
            work();
        }
        catch (...)
        {
            // Refused, as the request would be.
        }
        sqlite3_progress_handler(writer, 0, nullptr, nullptr);
        sqlite3_trace_v2(writer, 0, nullptr, nullptr);
    }

    static int Opened(sqlite3* connection, const char**, const sqlite3_api_routines*)
    {
        const std::scoped_lock lock(Mutex);
        Connections.push_back({connection, std::this_thread::get_id()});
        return SQLITE_OK;
    }

    static int Traced(unsigned, void* context, void*, void*)
    {
        auto& state = *static_cast<State*>(context);
        if (state.left > 0 && --state.left == 0)
            state.isDue = true;
        return 0;
    }

    static int Stepped(void* context)
    {
        auto& state = *static_cast<State*>(context);
        ++state.steps;
        if (!state.isDue)
            return 0;
        state.isDue = false;
        state.isStopped = true;
        return 1;
    }

    struct Opening
    {
        sqlite3* connection;
        std::thread::id thread;
    };

    static inline std::mutex Mutex;
    static inline std::vector<Opening> Connections;
};

} // namespace

// The rows that strangers add to a file of a bounded size (wrong passwords' counts, devices without a player), judged
// at every level of the party that added them, and read again from the file when the server starts again.
class DatabaseSharedRows : public testing::Test
{
protected:
    static constexpr int64_t Start = 1'000'000;

    void SetUp() override
    {
        Folder = std::filesystem::temp_directory_path() / ("vantorin-shared-rows-" + engine::NewGuid());
        std::filesystem::create_directories(Folder);
    }
    void TearDown() override
    {
        Store.reset();
        std::filesystem::remove_all(Folder);
    }

    // A new folder, for a case of a table.
    void Renew()
    {
        TearDown();
        SetUp();
    }

    // Opens the file again, as a server that starts again does.
    void Open(size_t keyTries, size_t playerlessDevices)
    {
        Store.reset();
        Store = std::make_unique<server::Database>(Folder / "server.db", server::Database::ReplyBytes,
                                                   server::Database::UnfoughtPlayers, server::Database::LongLogPages,
                                                   keyTries, playerlessDevices);
    }

    // A wrong password of `device` at `address` on the code `name`: a new count at each level of its party that has
    // none on that code yet, and none locked.
    server::Database::CountedTry TryAt(const std::string& address, const std::string& device, const std::string& name,
                                       int64_t now)
    {
        server::Database::TryLimits limits{.LockUntil = now + 24 * 60 * 60, .Address = address, .Device = device};
        const server::Party party = server::PartyOfClient(address).WithAccount("device:" + device);
        for (const server::Party::Level& level : party.Levels())
            limits.Levels.push_back({level.key, 100});
        server::Database::CountedTry counted;
        Store->InTransaction([&] { counted = Store->CountTry("code", name, limits, now); });
        return counted;
    }

    int64_t RowsOf(const std::string& name)
    {
        SQLite::Database sql((Folder / "server.db").string(), SQLite::OPEN_READONLY);
        SQLite::Statement count(sql, "SELECT count(*) FROM key_tries WHERE name = ?");
        count.bind(1, name);
        return count.executeStep() ? count.getColumn(0).getInt64() : -1;
    }

    std::string RegisterAt(const std::string& address, const std::string& secret, int64_t now)
    {
        std::string device;
        Store->InTransaction([&] { device = Store->RegisterDevice(secret, address, now); });
        return device;
    }

    int64_t Playerless()
    {
        SQLite::Database sql((Folder / "server.db").string(), SQLite::OPEN_READONLY);
        return sql.execAndGet("SELECT count(*) FROM devices WHERE playerless = 1").getInt64();
    }

    bool IsKnown(const std::string& secret)
    {
        bool isKnown = false;
        Store->InTransaction([&] { isKnown = Store->DeviceOfSecret(secret).has_value(); });
        return isKnown;
    }

    std::filesystem::path Folder;
    std::unique_ptr<server::Database> Store;
};

// Within the network that holds every row, the address that holds most of them gives way to a stranger, though its
// neighbour's rows are older; and so again, as the shares follow the rows that come and go after they were read.
TEST_F(DatabaseSharedRows, WithinACrowdedNetworkTheAddressHoldingMostGivesWayFirstForTries)
{
    Open(12, server::Database::PlayerlessDevices);
    ASSERT_EQ(TryAt("198.51.100.2", "older", "k0", Start).Number, 1);
    for (int key = 1; key <= 3; ++key)
        ASSERT_EQ(TryAt("198.51.100.1", "heavier", "k" + std::to_string(key), Start + key).Number, 1);
    Open(12, server::Database::PlayerlessDevices);
    // The party holding most is refused, as the shares are read again.
    ASSERT_TRUE(TryAt("198.51.100.1", "heavier", "k9", Start + 10).IsFull);

    EXPECT_EQ(TryAt("203.0.113.9", "stranger", "s1", Start + 20).Number, 1);
    EXPECT_EQ(RowsOf("k0"), 3) << "the older rows of the address holding fewer went";
    EXPECT_EQ(RowsOf("k1"), 0);
    EXPECT_EQ(TryAt("192.0.2.9", "another", "s2", Start + 30).Number, 1);
    EXPECT_EQ(RowsOf("k0"), 3);
    EXPECT_EQ(RowsOf("k2"), 0);
    EXPECT_EQ(RowsOf("k3"), 3);
    EXPECT_EQ(RowsOf("s1") + RowsOf("s2"), 6);
}

// A fresh address in a network that holds its share starts with that network's share, not a clean slate: it takes
// its rows from its own network's heaviest address, and none from the heavier network beside it.
TEST_F(DatabaseSharedRows, AFreshAddressInACrowdedNetworkDoesNotStartAfreshForTries)
{
    Open(24, server::Database::PlayerlessDevices);
    for (int key = 0; key < 4; ++key)
        ASSERT_EQ(TryAt("192.0.2.1", "heaviest", "m" + std::to_string(key), Start + key).Number, 1);
    // Its address's second device adds a row of its own on each code.
    for (const char* device : {"first", "second"})
        for (const char* key : {"n0", "n1"})
            ASSERT_EQ(TryAt("198.51.100.1", device, key, Start + 10).Number, 1);
    for (const char* device : {"first", "second"})
        ASSERT_EQ(TryAt("203.0.113.1", device, "l0", Start + 20).Number, 1);
    Open(24, server::Database::PlayerlessDevices);

    const server::Database::CountedTry fresh = TryAt("198.51.100.2", "fresh", "b0", Start + 30);
    EXPECT_FALSE(fresh.IsFull);
    EXPECT_EQ(fresh.Number, 1);
    for (int key = 0; key < 4; ++key)
        EXPECT_EQ(RowsOf("m" + std::to_string(key)), 3) << "the heavier network gave way to a fresh address beside it";
    EXPECT_EQ(RowsOf("n0") + RowsOf("n1"), 5);
    EXPECT_EQ(RowsOf("l0"), 4);
}

// Devices without a player: within the network that holds them all the address holding two gives way before its
// neighbour's older one, also after the file is opened again, and then the newest of two addresses holding one each.
TEST_F(DatabaseSharedRows, WithinACrowdedNetworkTheAddressHoldingMostGivesWayFirstForDevices)
{
    Open(server::Database::KeyTries, 3);
    RegisterAt("198.51.100.2", "older", Start);
    RegisterAt("198.51.100.1", "heavier-1", Start + 60);
    RegisterAt("198.51.100.1", "heavier-2", Start + 120);
    Open(server::Database::KeyTries, 3);
    const int64_t later = Start + server::Database::PlayerlessLeastAgeSeconds + 120;
    EXPECT_THROW(RegisterAt("198.51.100.1", "heavier-3", later), server::Refusal);

    RegisterAt("203.0.113.9", "stranger", later);
    EXPECT_TRUE(IsKnown("older")) << "the oldest, alone at its address, went before the address holding two";
    EXPECT_FALSE(IsKnown("heavier-1"));
    EXPECT_TRUE(IsKnown("heavier-2"));
    RegisterAt("192.0.2.9", "another", later);
    EXPECT_TRUE(IsKnown("older"));
    EXPECT_FALSE(IsKnown("heavier-2"));
    EXPECT_TRUE(IsKnown("stranger"));
}

TEST_F(DatabaseSharedRows, AFreshAddressInACrowdedNetworkDoesNotStartAfreshForDevices)
{
    Open(server::Database::KeyTries, 6);
    for (int i = 0; i < 3; ++i)
        RegisterAt("192.0.2.1", "heaviest-" + std::to_string(i), Start + i);
    RegisterAt("198.51.100.1", "first", Start + 10);
    RegisterAt("198.51.100.1", "second", Start + 11);
    RegisterAt("203.0.113.1", "alone", Start + 20);
    Open(server::Database::KeyTries, 6);

    RegisterAt("198.51.100.2", "fresh", Start + server::Database::PlayerlessLeastAgeSeconds + 60);
    EXPECT_TRUE(IsKnown("fresh"));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(IsKnown("heaviest-" + std::to_string(i)))
            << "the heavier network gave way to a fresh address beside it";
    EXPECT_FALSE(IsKnown("first"));
    EXPECT_TRUE(IsKnown("second"));
    EXPECT_TRUE(IsKnown("alone"));
}

// Where the heaviest network's devices are all too young to go, a newcomer takes the place of the oldest of the next
// heaviest that holds more than its share, rather than being refused: else one network's burst of fresh devices,
// heavier than any other, would hold every newcomer out for as long as its devices stay young.
TEST_F(DatabaseSharedRows, AHeaviestNetworkOfYoungDevicesLeavesThePlaceToTheNextOverItsShare)
{
    Open(server::Database::KeyTries, 6);
    RegisterAt("198.51.100.1", "older-1", Start);
    RegisterAt("198.51.100.2", "older-2", Start + 1);
    RegisterAt("203.0.113.1", "alone", Start + 2);
    const int64_t young = Start + server::Database::PlayerlessLeastAgeSeconds;
    for (int i = 0; i < 3; ++i)
        RegisterAt("192.0.2.1", "young-" + std::to_string(i), young + i);

    // 3 young, 2 old and 1 old of 6 in three networks, a newcomer's fourth: the two are over its share.
    EXPECT_NO_THROW(RegisterAt("100.64.0.1", "newcomer", young + 60));
    EXPECT_TRUE(IsKnown("newcomer"));
    EXPECT_FALSE(IsKnown("older-1"));
    EXPECT_TRUE(IsKnown("older-2"));
    EXPECT_TRUE(IsKnown("alone"));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(IsKnown("young-" + std::to_string(i)));
    // A network holding no more than its share keeps its device: the next newcomer is refused until the young age.
    EXPECT_THROW(RegisterAt("100.64.1.1", "refused", young + 61), server::Refusal);
    EXPECT_TRUE(IsKnown("older-2"));
    EXPECT_TRUE(IsKnown("alone"));
}

// However many networks of young devices tie as the heaviest, and whether the lighter networks over their share tie
// too, the newcomer takes the place of the oldest device among those that may go: a crowd of fresh networks bursting
// the same count never holds every newcomer out while lighter networks hold more than their share.
TEST_F(DatabaseSharedRows, NetworksOfYoungDevicesTiedAsTheHeaviestLeaveThePlaceToTheLighterOverTheirShare)
{
    const struct
    {
        int Young;
        int Old;
        bool IsOlderFile;
    } cases[] = {{2, 1, false}, {3, 1, false}, {2, 2, false}, {3, 2, false}, {80, 1, false}, {80, 1, true}};
    // Each young network holds 4, each old one 3, and one network 1: every old network holds more than its share. The
    // last old network holds the oldest devices. A crowd of 80 young networks is more than could once be asked one
    // by one; and a file whose counts kept no ages has them read at start.
    for (const auto& [young, old, isOlderFile] : cases)
    {
        SCOPED_TRACE(std::to_string(young) + " young, " + std::to_string(old) + " old" +
                     (isOlderFile ? ", counts without ages" : ""));
        const size_t bound = size_t(4 * young + 3 * old + 1);
        Open(server::Database::KeyTries, bound);
        for (int network = 0; network < old; ++network)
            for (int i = 0; i < 3; ++i)
                RegisterAt("198.51." + std::to_string(network) + ".1", "old-" + std::to_string(network * 3 + i),
                           Start + (old - 1 - network) * 3 + i);
        RegisterAt("203.0.113.1", "alone", Start + 10);
        const int64_t fresh = Start + server::Database::PlayerlessLeastAgeSeconds;
        for (int network = 0; network < young; ++network)
            for (int i = 0; i < 4; ++i)
                RegisterAt("10." + std::to_string(network) + ".0.1", "young-" + std::to_string(network * 4 + i),
                           fresh + network * 4 + i);
        if (isOlderFile)
        {
            Store.reset();
            ForgetTheAgesOfTheCounts(Folder / "server.db", CountedPlayerlessDevices);
            Open(server::Database::KeyTries, bound);
        }

        EXPECT_NO_THROW(RegisterAt("100.64.0.1", "newcomer", fresh + 60));
        EXPECT_TRUE(IsKnown("newcomer"));
        const int oldest = (old - 1) * 3;
        for (int i = 0; i < 3 * old; ++i)
            EXPECT_EQ(IsKnown("old-" + std::to_string(i)), i != oldest) << i;
        EXPECT_TRUE(IsKnown("alone"));
        for (int i = 0; i < 4 * young; ++i)
            EXPECT_TRUE(IsKnown("young-" + std::to_string(i))) << i;
        EXPECT_EQ(NetworksOfAWrongAge(Folder / "server.db", CountedPlayerlessDevices), 0);
        Renew();
    }
}

// A device that signs up after the shares were read leaves them with the count: a newcomer that finds the file full
// never takes the place of a device that now has a player, which would be forgotten with its player's tokens.
TEST_F(DatabaseSharedRows, ADeviceThatSignsUpAfterTheSharesWereReadIsNeverForgotten)
{
    Open(server::Database::KeyTries, 3);
    const std::string signsUp = RegisterAt("198.51.100.1", "signs-up", Start);
    RegisterAt("198.51.100.1", "heavier", Start + 60);
    RegisterAt("203.0.113.9", "other", Start + 120);
    const int64_t later = Start + server::Database::PlayerlessLeastAgeSeconds + 120;
    // Refused, and the shares have been read.
    ASSERT_THROW(RegisterAt("198.51.100.1", "refused", later), server::Refusal);

    Store->InTransaction([&] { Store->AddPlayer("player", 1, signsUp, "198.51.100.1", "{}", later); });
    RegisterAt("192.0.2.9", "stranger", later);
    // A network of its own, beside three holding one each.
    RegisterAt("100.64.0.1", "newcomer", later + 1);
    EXPECT_TRUE(IsKnown("signs-up")) << "a device with a player was forgotten";
    EXPECT_TRUE(IsKnown("newcomer"));
    Store->InTransaction([&] { EXPECT_TRUE(Store->PlayerOfDevice(signsUp)); });
}

// A try refused after the shares named some of the rows it needed leaves those rows held in the shares: were they
// left out, each refusal would hide more of its neighbour's rows, which then no newcomer could take.
TEST_F(DatabaseSharedRows, ATryRefusedPartWayLeavesTheRowsItNamedHeld)
{
    Open(3, server::Database::PlayerlessDevices);
    ASSERT_EQ(TryAt("198.51.100.1", "first", "k", Start).Number, 1);
    // Its neighbour needs two rows: the shares name one of the first address's, then none, and it is refused.
    for (int again = 0; again < 3; ++again)
        ASSERT_TRUE(TryAt("198.51.100.2", "neighbour", "k", Start + 10 + again).IsFull);

    // A network holding nothing takes the crowded network's three rows.
    const server::Database::CountedTry stranger = TryAt("203.0.113.9", "stranger", "s", Start + 20);
    EXPECT_FALSE(stranger.IsFull) << "the rows named by the refused tries were no longer held";
    EXPECT_EQ(RowsOf("s"), 3);
    EXPECT_EQ(RowsOf("k"), 0);
}

// A try refused after the shares took out, to judge its next places, rows that were the last of their groups, gives
// those groups back as old as they were: come back as the newest, in the order they were named, the group that had
// held longest of those alike would give its row up first, where shares read afresh from the file keep it to the last.
TEST_F(DatabaseSharedRows, ATryRefusedPartWayLeavesTheGroupsItEmptiedAsOldAsTheyWere)
{
    // A try counted at its device alone adds one row, as rows that have lapsed or gone leave a party holding one.
    const auto tryOnce = [&](const std::string& address, const std::string& device, int64_t now) {
        const std::string trier = server::PartyOfClient(address).WithAccount("device:" + device).Key();
        server::Database::TryLimits limits{
            .Levels = {{trier, 100}}, .LockUntil = now + 24 * 60 * 60, .Address = address, .Device = device};
        server::Database::CountedTry counted;
        Store->InTransaction([&] { counted = Store->CountTry("code", device, limits, now); });
        return counted;
    };
    for (const bool isReadAfresh : {true, false})
    {
        SCOPED_TRACE(isReadAfresh ? "read afresh" : "kept");
        Renew();
        Open(6, server::Database::PlayerlessDevices);
        ASSERT_EQ(tryOnce("192.0.2.1", "own", Start).Number, 1);
        // Five addresses of one network holding a row each, the fifth the newest.
        for (int i = 1; i <= 5; ++i)
            ASSERT_EQ(tryOnce("198.51.100." + std::to_string(i), "a" + std::to_string(i), Start + i).Number, 1);
        // Three rows wanted beside the network's one: the fifth address's and the fourth's are named, then none.
        ASSERT_TRUE(TryAt("192.0.2.2", "refused", "x", Start + 10).IsFull);
        ASSERT_EQ(RowsOf("a4") + RowsOf("a5"), 2);
        if (isReadAfresh)
            Open(6, server::Database::PlayerlessDevices);

        // A network holding nothing takes one row of the network holding five: its newest address's.
        EXPECT_EQ(tryOnce("203.0.113.1", "stranger", Start + 20).Number, 1);
        EXPECT_EQ(RowsOf("a5"), 0);
        EXPECT_EQ(RowsOf("a4"), 1);
        EXPECT_EQ(RowsOf("stranger"), 1);
    }
}

// A statement of the writer that fails while the shares name the rows that go, as a failing disk or a full memory
// fails one, leaves the shares as the file has them: what they held only to judge the next place (the newcomer's
// stand-in for the place it took, the row taken out) would otherwise stay, and a stand-in named later for another
// newcomer would let it in with nothing gone, each time it was named. Every statement of the write is stopped in turn.
TEST_F(DatabaseSharedRows, AWriteStoppedPartWayLeavesTheSharesAsTheFileHasThem)
{
    WriterProbe stopped;
    const int64_t later = Start + server::Database::PlayerlessLeastAgeSeconds + 60;
    for (int statement = 1;; ++statement)
    {
        SCOPED_TRACE("stopped at statement " + std::to_string(statement));
        ASSERT_LT(statement, 500) << "the write never ran whole";
        Store.reset();
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
        Open(server::Database::KeyTries, 6);
        RegisterAt("192.0.2.1", "light", Start);
        for (int i = 0; i < 5; ++i)
            RegisterAt("198.51.100.1", "heavy-" + std::to_string(i), Start + 1 + i);
        // One more than the file may hold now: the newcomer, whose network holds one, takes two places, the second
        // judged as it will stand with the first taken.
        stopped.Forget();
        Open(server::Database::KeyTries, 5);
        const bool isStopped = stopped.Stopping(statement, [&] { RegisterAt("192.0.2.2", "newcomer", later); });

        for (int i = 0; i < 8; ++i)
        {
            const int64_t at = later + (i + 1) * server::Database::PlayerlessLeastAgeSeconds;
            RegisterAt("100.64." + std::to_string(i) + ".1", "stranger-" + std::to_string(i), at);
            ASSERT_LE(Playerless(), 5) << "a newcomer was let in with nothing gone, after stranger " << i;
        }
        if (!isStopped)
            break;
    }
}

// Two registrations of one secret at once, each with a place of the minute's new devices: the second clashes on the
// secret as it is written and makes nothing, so its place goes back, and the address still has the other place for its
// next device. Held by the clash, the address would be told that the minute was full.
TEST_F(DatabaseSharedRows, ARegistrationThatClashesOnItsSecretGivesItsPlaceOfTheMinuteBack)
{
    Open(server::Database::KeyTries, server::Database::PlayerlessDevices);
    const std::string address = "198.51.100.7";
    const server::Party party = server::PartyOfClient(address);
    server::GrowthPool minute(2, 60);
    std::barrier both(2);
    int failed = 0;
    {
        std::mutex failing;
        std::vector<std::jthread> clashing;
        for (int i = 0; i < 2; ++i)
            clashing.emplace_back([&] {
                const uint64_t place = minute.Take(party, Start);
                ASSERT_NE(place, 0U);
                try
                {
                    Store->InTransaction([&] {
                        Store->RegisterDevice("clash", address, Start, [&minute, place] { minute.GiveBack(place); });
                        both.arrive_and_wait();
                    });
                }
                catch (const std::exception&)
                {
                    const std::scoped_lock lock(failing);
                    ++failed;
                }
            });
    }
    ASSERT_EQ(failed, 1) << "the two registrations of one secret did not clash";
    EXPECT_TRUE(IsKnown("clash"));
    EXPECT_NE(minute.Take(party, Start), 0U) << "the registration that made nothing kept its place";
    EXPECT_EQ(minute.Take(party, Start), 0U);
}

// A registration whose write is taken back (two of one secret at once, the second clashing on it after it made room)
// gives back what it changed of the shares, and leaves the replies' current, since the device it forgot kept none:
// read again from the tables instead, they cost the one writer, ahead of every request behind it, a walk of all the
// devices without a player (54 to 80 ms at 50,000, optimised) and then of all the replies.
TEST_F(DatabaseSharedRows, AWriteTakenBackLeavesTheNextNoDearer)
{
    constexpr int Devices = 400;
    WriterProbe probe;
    Open(server::Database::KeyTries, Devices);
    // A crowd's address holds them all, its oldest named first.
    for (int i = 0; i < Devices; ++i)
        RegisterAt("10.0.0.1", "held-" + std::to_string(i), Start + i);
    const int64_t later = Start + Devices + server::Database::PlayerlessLeastAgeSeconds;
    // And replies that devices with a player keep, whose shares are apart from the devices'.
    const auto storeReply = [&](int reply) {
        Store->InTransaction([&] {
            Store->StoreReply("player-" + std::to_string(reply % 40), "203.0.113.9", "key-" + std::to_string(reply),
                              {"hash", "{}"}, later);
        });
    };
    for (int reply = 0; reply < Devices; ++reply)
        storeReply(reply);
    RegisterAt("192.0.2.1", "reads-the-shares", later);
    const int64_t current = probe.Steps([&] { RegisterAt("198.18.0.1", "current", later); });
    const int64_t replyCurrent = probe.Steps([&] { storeReply(Devices); });

    std::barrier both(2);
    bool isRefused[2] = {};
    {
        std::vector<std::jthread> clashing;
        for (int i = 0; i < 2; ++i)
            clashing.emplace_back([&, i] {
                try
                {
                    Store->InTransaction([&] {
                        Store->RegisterDevice("clash", "198.51.100." + std::to_string(i + 1), later);
                        both.arrive_and_wait();
                    });
                }
                catch (const server::Refusal&)
                {
                    isRefused[i] = true;
                }
                catch (const std::exception&)
                {
                    isRefused[i] = true;
                }
            });
    }
    ASSERT_NE(isRefused[0], isRefused[1]) << "the two registrations of one secret did not clash";

    const int64_t after = probe.Steps([&] { RegisterAt("203.0.113.1", "after", later); });
    EXPECT_LT(after, 2 * current) << "the shares were read from the table again, " << current << " steps before";
    const int64_t replyAfter = probe.Steps([&] { storeReply(Devices + 1); });
    EXPECT_LT(replyAfter, 2 * replyCurrent) << "the replies' shares were read again, " << replyCurrent << " before";
    for (const char* secret : {"current", "clash", "after"})
        EXPECT_TRUE(IsKnown(secret)) << secret;
    EXPECT_LE(Playerless(), Devices);
}

// A request taken back gives back every change it made to the shares, whatever the change and whenever the shares were
// read: the newcomers that follow find the rows held as shares read afresh from the file would hold them. Each case
// changes devices without a player in one request that a clash of short ids then takes back; a row left out or left
// behind tips a choice, as the first newcomer, from the /24 of the rows added, is judged within it.
TEST_F(DatabaseSharedRows, EveryChangeOfARequestTakenBackIsGivenBackAsTheFileHasIt)
{
    const int64_t later = Start + server::Database::PlayerlessLeastAgeSeconds + 60;
    const std::vector<std::string> fixture = {"a0", "a1", "a2", "b0", "b1", "c0"};
    // A player on a device of its own, and three networks holding three, two and one devices without a player, at
    // the bound; no case takes the last row of a group.
    std::map<std::string, std::string> devices;
    const auto fill = [&] {
        Open(server::Database::KeyTries, fixture.size());
        devices["holder"] = RegisterAt("100.64.9.9", "holder", Start);
        Store->InTransaction([&] { Store->AddPlayer("holder", 1, devices["holder"], "100.64.9.9", "{}", Start); });
        const char* addresses[] = {"198.51.100.1", "198.51.100.1", "198.51.100.2",
                                   "203.0.113.1",  "203.0.113.1",  "192.0.2.1"};
        for (size_t i = 0; i < fixture.size(); ++i)
            devices[fixture[i]] = RegisterAt(addresses[i], fixture[i], Start + 1 + int64_t(i));
    };
    // Which devices stay, and how many without a player, after each of a row of newcomers.
    const auto newcomers = [&] {
        std::vector<std::string> after;
        for (int i = 0; i < 5; ++i)
        {
            const std::string address = i == 0 ? "192.0.2.2" : "10." + std::to_string(i) + ".0.1";
            std::string step;
            try
            {
                RegisterAt(address, "newcomer-" + std::to_string(i), later + 10 + i);
            }
            catch (const server::Refusal&)
            {
                step = "refused: ";
            }
            for (const std::string& secret : fixture)
                if (IsKnown(secret))
                    step += secret + " ";
            after.push_back(step + "of " + std::to_string(Playerless()));
        }
        return after;
    };
    const auto clash = [&] { Store->AddPlayer("clash", 1, "no-device", "100.64.9.9", "{}", later); };

    fill();
    Open(server::Database::KeyTries, fixture.size());
    const std::vector<std::string> afresh = newcomers();

    const struct
    {
        const char* name;
        // Whether the request reads the shares itself, after changing rows.
        bool isReadInIt;
        std::function<void()> request;
    } cases[] = {
        {"a registration, its room made", false,
         [&] {
             RegisterAt("192.0.2.1", "x", later);
             clash();
         }},
        {"a device signing up", false,
         [&] { Store->AddPlayer("clash", 1, devices["a1"], "198.51.100.1", "{}", later); }},
        {"a device forgotten for a move", false,
         [&] {
             Store->MoveDevice(devices["holder"], devices["a1"], "moved");
             clash();
         }},
        {"a device added and forgotten", false,
         [&] {
             Store->MoveDevice(devices["holder"], Store->RegisterDevice("x", "192.0.2.1", later), "x");
             clash();
         }},
        {"a device added and signing up", false,
         [&] {
             Store->AddPlayer("x", 2, Store->RegisterDevice("x", "192.0.2.1", later), "192.0.2.1", "{}", later);
             clash();
         }},
        {"changes before the shares are read", true,
         [&] {
             Store->AddPlayer("signs-up", 2, devices["a1"], "198.51.100.1", "{}", later);
             Store->RegisterDevice("y", "192.0.2.1", later);
             Store->RegisterDevice("z", "100.64.0.1", later);
             clash();
         }},
    };
    for (const auto& [name, isReadInIt, request] : cases)
    {
        SCOPED_TRACE(name);
        Renew();
        fill();
        Open(server::Database::KeyTries, fixture.size());
        // Refused, nobody being old enough: the shares are read.
        if (!isReadInIt)
            ASSERT_THROW(RegisterAt("100.64.0.1", "refused", Start + 10), server::Refusal);
        EXPECT_ANY_THROW(Store->InTransaction(request)) << "the request was not taken back";
        EXPECT_EQ(newcomers(), afresh);
    }
}

// A request taken back that took the last row of a group, as a device signing up alone at its address does, leaves
// that group as old as it was: come back as the newest, the address that has held its device longest would be the
// first of its network to give one up, where shares read afresh keep it to the last.
TEST_F(DatabaseSharedRows, AGroupEmptiedByARequestTakenBackKeepsItsAge)
{
    const int64_t later = Start + server::Database::PlayerlessLeastAgeSeconds + 60;
    for (const bool isTakenBack : {false, true})
    {
        SCOPED_TRACE(isTakenBack ? "taken back" : "read afresh");
        Renew();
        Open(server::Database::KeyTries, 3);
        const std::string holder = RegisterAt("100.64.9.9", "holder", Start);
        Store->InTransaction([&] { Store->AddPlayer("holder", 1, holder, "100.64.9.9", "{}", Start); });
        const std::string longest = RegisterAt("198.51.100.1", "longest", Start + 1);
        RegisterAt("198.51.100.2", "newer", Start + 2);
        RegisterAt("203.0.113.1", "other", Start + 3);
        Open(server::Database::KeyTries, 3);
        if (isTakenBack)
        {
            ASSERT_THROW(RegisterAt("100.64.0.1", "refused", Start + 10), server::Refusal);
            EXPECT_ANY_THROW(
                Store->InTransaction([&] { Store->AddPlayer("clash", 1, longest, "198.51.100.1", "{}", later); }));
        }
        // The network of two gives up the device of the newer of its two addresses.
        RegisterAt("192.0.2.1", "newcomer", later);
        EXPECT_TRUE(IsKnown("longest"));
        EXPECT_FALSE(IsKnown("newer"));
        EXPECT_TRUE(IsKnown("other"));
    }
}

// A request taken back gives back every change that it noted, and one that changed more than it notes has the shares
// read whole again: either way the next newcomer finds every row held as the file has it, none left out and none
// given back wrongly. Each case signs up every device of a crowd's address, the oldest last, in one request that a
// clash then takes back: the oldest is then the first to go.
TEST_F(DatabaseSharedRows, ARequestTakenBackBeyondTheChangesItNotesHasTheSharesReadWhole)
{
    constexpr size_t Noted = server::Database::MostNotedChanges;
    for (const size_t changed : {Noted, Noted + 1})
    {
        SCOPED_TRACE(std::to_string(changed) + " changes");
        Renew();
        Open(server::Database::KeyTries, changed + 1);
        std::vector<std::string> devices(changed);
        Store->InTransaction([&] {
            for (size_t i = 0; i < changed; ++i)
                devices[i] = Store->RegisterDevice("held-" + std::to_string(i), "10.0.0.1", Start);
        });
        RegisterAt("203.0.113.1", "other", Start);
        // At the bound, and none old enough: refused, and the shares have been read.
        ASSERT_THROW(RegisterAt("192.0.2.9", "refused", Start + 1), server::Refusal);
        const server::Database::AccountKey key{.Kind = "code", .Name = "1", .PlayerId = "other"};
        const server::Refusal clash{.Code = "clash"};
        Store->InTransaction([&] { Store->AddAccountKey(key, clash); });
        std::atomic<int> read = 0;
        const engine::Log::Listener listener([&](engine::Log::Level, const std::string& line) {
            read += line.find("shares of the playerless rows were read whole") != std::string::npos;
        });
        EXPECT_THROW(Store->InTransaction([&] {
            for (size_t i = changed; i-- > 0;)
                Store->AddPlayer("player-" + std::to_string(i), int64_t(i) + 1, devices[i], "10.0.0.1", "{}",
                                 Start + 1);
            Store->AddAccountKey(key, clash);
        }),
                     server::Refusal);

        RegisterAt("192.0.2.1", "newcomer", Start + server::Database::PlayerlessLeastAgeSeconds + 1);
        EXPECT_EQ(read, changed > Noted ? 1 : 0);
        EXPECT_FALSE(IsKnown("held-0")) << "the oldest device was left out of the shares";
        EXPECT_TRUE(IsKnown("held-1"));
        EXPECT_TRUE(IsKnown("newcomer"));
        EXPECT_EQ(Playerless(), int64_t(changed) + 1);
    }
}
