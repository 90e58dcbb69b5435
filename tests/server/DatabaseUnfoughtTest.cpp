#include "engine/object/Log.h"
#include "engine/platform/Digest.h"
#include "server/core/Database.h"
#include "server/core/Refusal.h"

#include "server/CountsOfAnOlderFile.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{

// A file of its own for each test, and players added one a second from a fixed moment.
struct UnfoughtFile
{
    static constexpr int64_t Start = 1'000'000;

    UnfoughtFile() { std::filesystem::create_directories(Folder); }
    ~UnfoughtFile() { std::filesystem::remove_all(Folder); }

    void Add(server::Database& store, const std::string& id, const std::string& address, int64_t now)
    {
        store.InTransaction([&] { store.AddPlayer(id, ++ShortIds, "device-" + id, address, "{}", now); });
    }

    const std::filesystem::path Folder =
        std::filesystem::temp_directory_path() / ("vantorin-unfought-" + engine::NewGuid());
    int64_t ShortIds = 0;
};

// A file of three players who never fought, two of a crowd's network and one of another, with a newcomer refused at
// the bound since nobody is idle long enough, so that the shares have been read; or, where they are not to have been
// read yet, without it.
struct UnfoughtFileAtItsBound
{
    static constexpr int64_t Start = UnfoughtFile::Start;

    explicit UnfoughtFileAtItsBound(bool areSharesRead = true)
    {
        File.Add(Store, "crowd-1", "198.51.100.7", Start);
        File.Add(Store, "crowd-2", "198.51.100.7", Start + 1);
        File.Add(Store, "other", "203.0.113.9", Start + 2);
        if (areSharesRead)
            EXPECT_THROW(File.Add(Store, "early", "203.0.113.9", Start + 3), server::Refusal);
    }

    // A newcomer from a third network an hour on: the crowd holds two, more than one more than it, and gives up its
    // idlest, whose fight was never kept.
    void ExpectTheCrowdsIdlestGivesWay()
    {
        File.Add(Store, "newcomer", "192.0.2.1", Start + 3600);
        Store.InTransaction([&] {
            EXPECT_FALSE(Store.PlayerById("crowd-1")) << "the crowd's idlest was kept";
            EXPECT_TRUE(Store.PlayerById("crowd-2"));
            EXPECT_TRUE(Store.PlayerById("other")) << "a network holding one gave way to the crowd of two";
            EXPECT_TRUE(Store.PlayerById("newcomer"));
        });
    }

    UnfoughtFile File;
    server::Database Store{File.Folder / "server.db", server::Database::ReplyBytes, 3};
};

class DatabaseUnfoughtAtItsBound : public ::testing::Test, protected UnfoughtFileAtItsBound
{
};

} // namespace

// A request whose write is taken back after it marked a player as having fought leaves that player among those who
// never fought: the shares judged afterwards must count it again, or a newcomer would take the place of another
// network's player while the heaviest network keeps both of its own.
TEST_F(DatabaseUnfoughtAtItsBound, ASharesRefillAfterAWriteTakenBackCountsThePlayerItsWriteReleased)
{
    // The first of the crowd fights, but its request fails in the writer (a short id already held) and is taken back
    // whole.
    EXPECT_ANY_THROW(Store.InTransaction([&] {
        Store.SavePlayer("crowd-1", "{}", Start + 4, Start + 4);
        Store.AddPlayer("clash", 3, "device-clash", "192.0.2.1", "{}", Start + 4);
    }));
    ExpectTheCrowdsIdlestGivesWay();
}

// Files of the process may grow no longer than a bound while this lives, as on a disk that is full: a write past it
// fails, and the process goes on.
class FileSizeBound
{
public:
    explicit FileSizeBound(rlim_t bytes) : _Signal(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &_Was);
        rlimit bound = _Was;
        bound.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &bound);
    }
    ~FileSizeBound()
    {
        setrlimit(RLIMIT_FSIZE, &_Was);
        std::signal(SIGXFSZ, _Signal);
    }
    FileSizeBound(const FileSizeBound&) = delete;
    FileSizeBound& operator=(const FileSizeBound&) = delete;

private:
    rlimit _Was{};
    void (*_Signal)(int);
};

// A batch whose commit fails, as on a full disk, is taken back whole after each of its requests' writes went through:
// the shares that those changed are read again, as for a request taken back, or a player whose fight was never kept
// would stay out of them.
TEST_F(DatabaseUnfoughtAtItsBound, SharesChangedByABatchWhoseCommitFailsAreReadAgain)
{
    // The first of the crowd fights, with a record longer than the disk has room for: the write goes through in the
    // writer's cache, and its commit fails.
    {
        const FileSizeBound full(1 << 20);
        EXPECT_ANY_THROW(
            Store.InTransaction([&] { Store.SavePlayer("crowd-1", std::string(4 << 20, 's'), Start + 4, Start + 4); }));
    }
    Store.InTransaction([&] { EXPECT_EQ(Store.PlayerById("crowd-1")->State, "{}"); });
    ExpectTheCrowdsIdlestGivesWay();
}

namespace
{

// The writer held back for a test, let go when it ends however it ends, so that the requests waiting on it finish.
class HeldWrites
{
public:
    explicit HeldWrites(server::Database& store) : _Store(store) { _Store.HoldWrites(); }
    ~HeldWrites() { Release(); }
    HeldWrites(const HeldWrites&) = delete;
    HeldWrites& operator=(const HeldWrites&) = delete;

    void Release()
    {
        if (std::exchange(_IsHeld, false))
            _Store.ReleaseWrites();
    }

    // Whether as many requests wait on the writer within a while that a loaded machine leaves them.
    bool AreWaiting(size_t waiting) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (_Store.WaitingWrites() < waiting)
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

private:
    server::Database& _Store;
    bool _IsHeld = true;
};

} // namespace

// The requests that wait while the writer is held are written together, in the order they came, and one commit fails
// for all of them: the shares that an earlier request of the batch changed are read again as well as the last's, here
// a fight before a save that changes nothing they watch.
TEST_F(DatabaseUnfoughtAtItsBound, SharesChangedByAnEarlierRequestOfABatchWhoseCommitFailsAreReadAgain)
{
    // The first of the crowd fights; then the other network's player saves a record longer than the disk has room
    // for, without a fight, and the commit of both fails.
    std::atomic<int> failed = 0;
    const auto save = [&](const std::string& id, const std::string& state, int64_t activeAt) {
        return std::jthread([&, id, state, activeAt] {
            try
            {
                Store.InTransaction([&] { Store.SavePlayer(id, state, activeAt, Start + 4); });
            }
            catch (const std::exception&)
            {
                ++failed;
            }
        });
    };
    {
        // The threads are joined after the writer is let go, should a wait fail.
        std::jthread fight;
        std::jthread large;
        HeldWrites held(Store);
        fight = save("crowd-1", "{}", Start + 4);
        ASSERT_TRUE(held.AreWaiting(1)) << "the fight never came to the writer";
        large = save("other", std::string(4 << 20, 's'), 0);
        ASSERT_TRUE(held.AreWaiting(2)) << "the large save never came to the writer";
        const FileSizeBound full(1 << 20);
        held.Release();
        fight.join();
        large.join();
    }
    ASSERT_EQ(failed, 2) << "the two requests were not written together";
    ExpectTheCrowdsIdlestGivesWay();
}

// The shares are read only once the bound is reached: a request that marks a player as having fought before they are
// read, and then reads them and is taken back, must leave them to be read again, since what they were read from was
// taken back with it.
TEST(DatabaseUnfought, SharesReadInARequestTakenBackAreReadAgain)
{
    const auto folder = std::filesystem::temp_directory_path() / ("vantorin-unfought-" + engine::NewGuid());
    std::filesystem::create_directories(folder);
    const auto file = folder / "server.db";
    const int64_t start = 1'000'000;
    {
        // Four kept under a bound of four, then the bound lowered to three: the shares are not read yet.
        server::Database store(file, server::Database::ReplyBytes, 4);
        const std::vector<std::pair<std::string, std::string>> players = {
            {"crowd-1", "198.51.100.7"}, {"crowd-2", "198.51.100.7"}, {"other", "203.0.113.9"}, {"far", "192.0.2.9"}};
        for (size_t i = 0; i < players.size(); ++i)
            store.InTransaction([&] {
                store.AddPlayer(players[i].first, int64_t(i + 1), "device-" + players[i].first, players[i].second, "{}",
                                start + int64_t(i));
            });
    }
    {
        server::Database store(file, server::Database::ReplyBytes, 3);
        // The first of the crowd fights, and in the same request a newcomer is refused, nobody being idle long enough:
        // the request is taken back whole.
        EXPECT_THROW(store.InTransaction([&] {
            store.SavePlayer("crowd-1", "{}", start + 10, start + 10);
            store.AddPlayer("early", 10, "device-early", "233.252.0.1", "{}", start + 10);
        }),
                     server::Refusal);
        // An hour on, a newcomer from a fifth network: the crowd holds two, more than one more than it.
        store.InTransaction(
            [&] { store.AddPlayer("newcomer", 11, "device-newcomer", "100.64.0.1", "{}", start + 3600); });
        store.InTransaction([&] {
            EXPECT_FALSE(store.PlayerById("crowd-1")) << "the crowd's idlest was kept";
            EXPECT_TRUE(store.PlayerById("far")) << "a network holding one gave way to the crowd of two";
            EXPECT_TRUE(store.PlayerById("other"));
            EXPECT_TRUE(store.PlayerById("newcomer"));
        });
    }
    std::filesystem::remove_all(folder);
}

// The player the shares name may not go, having been seen since the shares were read or having paid an order: the rule
// is asked again, and names the crowded address's next idlest, not the network's idlest elsewhere.
TEST(DatabaseUnfought, ANamedPlayerThatMayNotGoLeavesTheRuleToNameTheNext)
{
    const struct
    {
        const char* Why;
        bool IsPaid;
    } cases[] = {{"seen since", false}, {"paid an order", true}};
    for (const auto& [why, isPaid] : cases)
    {
        SCOPED_TRACE(why);
        UnfoughtFile file;
        server::Database store(file.Folder / "server.db", server::Database::ReplyBytes, 4);
        constexpr int64_t Start = UnfoughtFile::Start;
        file.Add(store, "elsewhere", "198.51.100.8", Start);
        file.Add(store, "named", "198.51.100.7", Start + 1);
        file.Add(store, "next", "198.51.100.7", Start + 2);
        file.Add(store, "other", "203.0.113.9", Start + 3);
        // At the bound, and nobody idle long enough: refused, and the shares have been read.
        EXPECT_THROW(file.Add(store, "early", "192.0.2.1", Start + 4), server::Refusal);
        store.InTransaction([&] {
            if (isPaid)
                EXPECT_TRUE(store.AddOrder("named", "order-named"));
            else
                store.SavePlayer("named", "{}", 0, Start + 3000);
        });

        file.Add(store, "newcomer", "192.0.2.1", Start + 3600);
        store.InTransaction([&] {
            EXPECT_TRUE(store.PlayerById("named"));
            EXPECT_FALSE(store.PlayerById("next")) << "the crowded address's next idlest was kept";
            EXPECT_TRUE(store.PlayerById("elsewhere")) << "the network's idlest elsewhere gave way";
            EXPECT_TRUE(store.PlayerById("newcomer"));
        });
    }
}

// Every request of a player who never fought moves when it was last seen, which the shares do not follow: a save that
// moves only that and is taken back leaves them current, so that the next newcomer at the bound is judged without the
// writer reading them whole again; one that marks a fight and is taken back gives the player back to them as it was,
// and leaves them current too.
TEST(DatabaseUnfought, ASaveTakenBackThatMovesOnlyWhenThePlayerWasSeenLeavesTheSharesCurrent)
{
    const struct
    {
        const char* Why;
        int64_t ActiveAt;
    } cases[] = {{"seen", 0}, {"fought", UnfoughtFile::Start + 5}};
    for (const auto& [why, activeAt] : cases)
    {
        SCOPED_TRACE(why);
        UnfoughtFileAtItsBound file;
        server::Database& store = file.Store;
        constexpr int64_t Start = UnfoughtFile::Start;
        const server::Database::AccountKey key{.Kind = "code", .Name = "1", .PlayerId = "other"};
        const server::Refusal clash{.Code = "clash"};
        store.InTransaction([&] { store.AddAccountKey(key, clash); });
        std::atomic<int> read = 0;
        const engine::Log::Listener listener([&](engine::Log::Level, const std::string& line) {
            read += line.find("shares of the unfought rows were read whole") != std::string::npos;
        });
        // The save goes through in the writer, and the request is taken back whole by a clash after it.
        EXPECT_THROW(store.InTransaction([&] {
            store.SavePlayer("crowd-1", "{}", activeAt, Start + 5);
            store.AddAccountKey(key, clash);
        }),
                     server::Refusal);

        file.ExpectTheCrowdsIdlestGivesWay();
        EXPECT_EQ(read, 0);
    }
}

// When none of those named within the newcomer's own network may go, a player of another network goes only if that
// network holds more than one more: two networks that differ by one would only turn round.
TEST(DatabaseUnfought, NoneOfTheOwnNetworksMayGoAndANeighbourOneAheadKeepsItsPlayers)
{
    UnfoughtFile file;
    server::Database store(file.Folder / "server.db", server::Database::ReplyBytes, 5);
    constexpr int64_t Start = UnfoughtFile::Start;
    file.Add(store, "ahead-1", "198.51.100.7", Start);
    file.Add(store, "ahead-2", "198.51.100.7", Start + 1);
    file.Add(store, "ahead-3", "198.51.100.8", Start + 2);
    file.Add(store, "own-1", "203.0.113.9", Start + 3);
    file.Add(store, "own-2", "203.0.113.9", Start + 4);
    EXPECT_THROW(file.Add(store, "early", "203.0.113.10", Start + 5), server::Refusal);
    store.InTransaction([&] {
        store.SavePlayer("own-1", "{}", 0, Start + 3000);
        store.SavePlayer("own-2", "{}", 0, Start + 3000);
    });

    EXPECT_THROW(file.Add(store, "newcomer", "203.0.113.10", Start + 3600), server::Refusal);
    store.InTransaction([&] {
        for (const char* kept : {"ahead-1", "ahead-2", "ahead-3", "own-1", "own-2"})
            EXPECT_TRUE(store.PlayerById(kept)) << kept;
    });
}

// As for the devices without a player: networks of players seen of late, tied as the heaviest, leave the newcomer the
// idlest player of the lighter networks over their share, tied too, and it is the idlest of them all that goes.
TEST(DatabaseUnfought, NetworksOfPlayersSeenOfLateTiedAsTheHeaviestLeaveThePlaceToTheLighterOverTheirShare)
{
    UnfoughtFile file;
    // Two networks of 4 seen of late, two of 3 idle, and one of 1.
    server::Database store(file.Folder / "server.db", server::Database::ReplyBytes, 4 * 2 + 3 * 2 + 1);
    constexpr int64_t Start = UnfoughtFile::Start;
    for (int network = 0; network < 2; ++network)
        for (int i = 0; i < 3; ++i)
            file.Add(store, "idle-" + std::to_string(network * 3 + i), "198.51." + std::to_string(network) + ".1",
                     Start + (1 - network) * 3 + i);
    file.Add(store, "alone", "203.0.113.1", Start + 10);
    const int64_t late = Start + server::Database::UnfoughtLeastIdleSeconds;
    for (int network = 0; network < 2; ++network)
        for (int i = 0; i < 4; ++i)
            file.Add(store, "late-" + std::to_string(network * 4 + i), "10." + std::to_string(network) + ".0.1",
                     late + network * 4 + i);

    file.Add(store, "newcomer", "100.64.0.1", late + 60);
    store.InTransaction([&] {
        EXPECT_TRUE(store.PlayerById("newcomer"));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(store.PlayerById("idle-" + std::to_string(i)).has_value(), i != 3) << i;
        EXPECT_TRUE(store.PlayerById("alone"));
        for (int i = 0; i < 8; ++i)
            EXPECT_TRUE(store.PlayerById("late-" + std::to_string(i))) << i;
    });
}

// A crowd of more networks than could once be asked one by one, each holding more than the lighter network over its
// share and each seeing all of its players within the half hour, holds no newcomer out: the lighter network's idlest
// gives way. The crowd signed up first, so its networks hold the oldest ages until their saves move them; and a file
// whose counts kept no ages has them read at start, and kept after.
TEST(DatabaseUnfought, ACrowdOfManyNetworksSeenOfLateLeavesThePlaceToALighterNetworkOverItsShare)
{
    constexpr int CrowdNetworks = 80;
    constexpr int EachOfTheCrowd = 3;
    const struct
    {
        const char* Why;
        bool IsOlder;
    } cases[] = {{"a file made now", false}, {"a file whose counts kept no ages", true}};
    for (const auto& [why, isOlder] : cases)
    {
        SCOPED_TRACE(why);
        UnfoughtFile file;
        const auto path = file.Folder / "server.db";
        constexpr int64_t Start = UnfoughtFile::Start;
        const size_t bound = CrowdNetworks * EachOfTheCrowd + 2;
        const int64_t late = Start + server::Database::UnfoughtLeastIdleSeconds + 100;
        const auto crowdOf = [](int network, int i) {
            return "crowd-" + std::to_string(network) + "-" + std::to_string(i);
        };
        {
            server::Database store(path, server::Database::ReplyBytes, bound);
            for (int network = 0; network < CrowdNetworks; ++network)
                for (int i = 0; i < EachOfTheCrowd; ++i)
                    file.Add(store, crowdOf(network, i),
                             "10.1." + std::to_string(network) + "." + std::to_string(i + 1), Start);
            file.Add(store, "light-0", "192.0.2.1", Start + 10);
            file.Add(store, "light-1", "192.0.2.2", Start + 11);
            for (int network = 0; network < CrowdNetworks; ++network)
                store.InTransaction([&] {
                    for (int i = 0; i < EachOfTheCrowd; ++i)
                        store.SavePlayer(crowdOf(network, i), "{}", 0, late + network);
                });
        }
        if (isOlder)
            ForgetTheAgesOfTheCounts(path, CountedUnfoughtPlayers);
        {
            server::Database store(path, server::Database::ReplyBytes, bound);
            EXPECT_NO_THROW(file.Add(store, "newcomer", "203.0.113.1", late + CrowdNetworks)) << "refused";
            store.InTransaction([&] {
                EXPECT_TRUE(store.PlayerById("newcomer"));
                EXPECT_FALSE(store.PlayerById("light-0")) << "the lighter network's idlest was kept";
                EXPECT_TRUE(store.PlayerById("light-1"));
                for (int network = 0; network < CrowdNetworks; ++network)
                    for (int i = 0; i < EachOfTheCrowd; ++i)
                        EXPECT_TRUE(store.PlayerById(crowdOf(network, i))) << crowdOf(network, i);
            });
            // The counts follow a save that moves a network's least age, and one that marks its idlest's fight.
            store.InTransaction([&] {
                store.SavePlayer("light-1", "{}", 0, late + 200);
                store.SavePlayer(crowdOf(0, 0), "{}", late + 200, late + 200);
            });
        }
        EXPECT_EQ(NetworksOfAWrongAge(path, CountedUnfoughtPlayers), 0);
    }
}

// A start that stops part way through reading the counts' ages of a file made before they kept them (here at their new
// index, whose name a table holds) leaves the file as it found it, so that the next start reads them whole; kept part
// way, the file had the column, and so was taken for read, without the index that the fallback asks by or the
// triggers that keep the ages.
TEST(DatabaseUnfought, AStartStoppedWhileReadingTheCountsAgesLeavesThemToTheNext)
{
    UnfoughtFile file;
    const auto path = file.Folder / "server.db";
    constexpr int64_t Start = UnfoughtFile::Start;
    const int64_t late = Start + server::Database::UnfoughtLeastIdleSeconds + 100;
    constexpr size_t Bound = 5;
    // A crowd's network of three, each seen of late, and a lighter network of two over its share, idle long enough.
    {
        server::Database store(path, server::Database::ReplyBytes, Bound);
        for (int i = 0; i < 3; ++i)
            file.Add(store, "crowd-" + std::to_string(i), "198.51.100." + std::to_string(i + 1), Start);
        file.Add(store, "light-0", "203.0.113.1", Start + 10);
        file.Add(store, "light-1", "203.0.113.2", Start + 11);
        store.InTransaction([&] {
            for (int i = 0; i < 3; ++i)
                store.SavePlayer("crowd-" + std::to_string(i), "{}", 0, late);
        });
    }
    ForgetTheAgesOfTheCounts(path, CountedUnfoughtPlayers);
    SQLite::Database(path.string(), SQLite::OPEN_READWRITE).exec("CREATE TABLE unfought_networks_by_age (x)");
    EXPECT_ANY_THROW(server::Database(path, server::Database::ReplyBytes, Bound));
    SQLite::Database(path.string(), SQLite::OPEN_READWRITE).exec("DROP TABLE unfought_networks_by_age");

    {
        server::Database store(path, server::Database::ReplyBytes, Bound);
        EXPECT_NO_THROW(file.Add(store, "newcomer", "192.0.2.1", late + 1)) << "refused";
        store.InTransaction([&] {
            EXPECT_TRUE(store.PlayerById("newcomer"));
            EXPECT_FALSE(store.PlayerById("light-0")) << "the lighter network's idlest was kept";
        });
        store.InTransaction([&] { store.SavePlayer("light-1", "{}", 0, late + 2); });
    }
    EXPECT_EQ(NetworksOfAWrongAge(path, CountedUnfoughtPlayers), 0);
}

// The network of a count whose idlest may not go, having paid an order, and whose others were seen of late, leaves the
// place to the next network of that count by its idlest, rather than the newcomer being refused.
TEST(DatabaseUnfought, ANetworkWhoseIdlestPaidAnOrderLeavesThePlaceToTheNextOfItsCount)
{
    UnfoughtFile file;
    server::Database store(file.Folder / "server.db", server::Database::ReplyBytes, 7);
    constexpr int64_t Start = UnfoughtFile::Start;
    const int64_t late = Start + server::Database::UnfoughtLeastIdleSeconds;
    file.Add(store, "paid", "198.51.100.1", Start);
    file.Add(store, "next", "203.0.113.1", Start + 1);
    file.Add(store, "next-2", "203.0.113.2", Start + 2);
    file.Add(store, "seen", "198.51.100.2", late);
    for (int i = 0; i < 3; ++i)
        file.Add(store, "crowd-" + std::to_string(i), "10.0.0." + std::to_string(i + 1), late + i);
    store.InTransaction([&] { EXPECT_TRUE(store.AddOrder("paid", "order-paid")); });

    EXPECT_NO_THROW(file.Add(store, "newcomer", "100.64.0.1", late + 60)) << "refused";
    store.InTransaction([&] {
        EXPECT_TRUE(store.PlayerById("newcomer"));
        EXPECT_TRUE(store.PlayerById("paid"));
        EXPECT_TRUE(store.PlayerById("seen"));
        EXPECT_FALSE(store.PlayerById("next")) << "the next network's idlest was kept";
        EXPECT_TRUE(store.PlayerById("next-2"));
    });
}

// A batch whose commit fails takes back what its requests wrote, and with it what a newcomer refused in it judged by:
// here an earlier request's save of when the crowd's idlest was seen. The shares that the newcomer read from the
// batch's writes, or corrected by them as it judged the players it named, are read again, as those that a request of
// the batch changed are: kept, they would have that player seen later than the file has it, and the crowd's next
// idlest would go in its place.
TEST(DatabaseUnfought, SharesJudgedOnTheWritesOfABatchWhoseCommitFailsAreReadAgain)
{
    const struct
    {
        const char* Why;
        bool IsReadBefore;
        // The newcomer refused in the batch: a stranger, who names the crowd's players, or one of the crowd's own
        // address, who names none.
        const char* Refused;
    } cases[] = {{"read before", true, "192.0.2.1"}, {"read in the batch", false, "198.51.100.7"}};
    for (const auto& [why, isReadBefore, refused] : cases)
    {
        SCOPED_TRACE(why);
        UnfoughtFileAtItsBound file(isReadBefore);
        server::Database& store = file.Store;
        constexpr int64_t Start = UnfoughtFile::Start;

        // The idlest is seen, with a record longer than the disk has room for; then a newcomer finds nobody idle long
        // enough and is refused; and the commit of both fails.
        std::atomic<int> failed = 0;
        const auto failing = [&](const std::function<void()>& request) {
            return std::jthread([&failed, request] {
                try
                {
                    request();
                }
                catch (...)
                {
                    ++failed;
                }
            });
        };
        {
            HeldWrites held(store);
            std::jthread seen = failing([&] {
                store.InTransaction([&] { store.SavePlayer("crowd-1", std::string(4 << 20, 's'), 0, Start + 100); });
            });
            const bool isSeenWaiting = held.AreWaiting(1);
            std::jthread newcomer = failing([&] { file.File.Add(store, "refused", refused, Start + 101); });
            const bool areBothWaiting = isSeenWaiting && held.AreWaiting(2);
            const FileSizeBound full(1 << 20);
            held.Release();
            seen.join();
            newcomer.join();
            ASSERT_TRUE(areBothWaiting) << "the two requests never waited on the writer together";
        }
        ASSERT_EQ(failed, 2) << "the two requests were not written together";
        file.ExpectTheCrowdsIdlestGivesWay();
    }
}

// A request that saves a player twice, the first time moving only when it was seen and the second marking a fight, is
// taken back: the player comes back to the shares as it was before the request, not as the first save left it, which
// the shares never followed. Come back seen as late as that, the crowd's idlest would stay while its next idlest went.
TEST(DatabaseUnfought, APlayerSavedTwiceByARequestTakenBackIsGivenBackAsIdleAsItWas)
{
    UnfoughtFileAtItsBound file;
    server::Database& store = file.Store;
    constexpr int64_t Start = UnfoughtFile::Start;
    const server::Database::AccountKey key{.Kind = "code", .Name = "1", .PlayerId = "other"};
    const server::Refusal clash{.Code = "clash"};
    store.InTransaction([&] { store.AddAccountKey(key, clash); });

    EXPECT_THROW(store.InTransaction([&] {
        store.SavePlayer("crowd-1", "{}", 0, Start + 100);
        store.SavePlayer("crowd-1", "{}", Start + 100, Start + 100);
        store.AddAccountKey(key, clash);
    }),
                 server::Refusal);
    file.ExpectTheCrowdsIdlestGivesWay();
}
