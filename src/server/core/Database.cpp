#include "server/core/Database.h"

#include "server/core/ClientBounds.h"
#include "server/core/FairShare.h"

#include "engine/platform/Digest.h"
#include "engine/platform/TextFormat.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace server
{

class Database::Connection
{
public:
    Connection(const std::filesystem::path& file, int flags, int busyMilliseconds)
        : Sql(file.string(), flags, busyMilliseconds)
    {
    }

    SQLite::Database Sql;

    // Preparing takes about as long as running one of these small statements, so each text is prepared once.
    SQLite::Statement& Prepared(const std::string& query)
    {
        auto& statement = _Statements[query];
        if (!statement)
            statement = std::make_unique<SQLite::Statement>(Sql, query);
        return *statement;
    }

    void Exec(const char* query)
    {
        SQLite::Statement& statement = Prepared(query);
        statement.tryReset();
        statement.exec();
        statement.reset();
    }

private:
    std::unordered_map<std::string, std::unique_ptr<SQLite::Statement>> _Statements;
};

namespace database
{

constexpr int BusyTimeoutMilliseconds = 5000;
// How often the write-ahead log is folded into the database, away from the writer: a checkpoint waits for the disk,
// and one in the writer's commit (SQLite's own, once the log is long) would hold up every request behind it.
constexpr auto CheckpointInterval = std::chrono::milliseconds(200);
// A checkpoint that holds the writer back waits no longer than this for the readers in hand.
constexpr int CheckpointBusyMilliseconds = 1000;
// What a restart of the log may be left to copy and sync while it holds the writer back: 2 MB of 16 KB pages, a few
// milliseconds of the disk's. Folds beside the writer come first until that is all that is new, within a few of them
// when the writer outpaces the folding.
constexpr int64_t FewPagesForRestart = 128;
constexpr int MostFoldsBeforeRestart = 4;
// How long no write must have come before a log that a burst ran past its length has its file cut: amid writes the
// writer would only grow it again, page by page, under every request waiting behind it.
constexpr auto QuietBeforeCut = std::chrono::seconds(2);
// The bytes of a log's header and of each frame's ahead of its page.
constexpr int64_t LogHeaderBytes = 32;
constexpr int64_t FrameHeaderBytes = 24;
constexpr int64_t ReplyLifetimeSeconds = 7 * 24 * 60 * 60;
// The players that one new player may remove at most, when a file holds more who have never fought than it may now
// (its bound was lowered): the surplus goes over the next new players.
constexpr int64_t MostRemovedForOne = 64;

// The players who have never fought, counted by the network that signed each up (the widest level of its party), in
// the same writes as the players themselves, so that the heaviest network is found by the index on the count, with
// when the idlest of each was last seen. A row of an older file, which kept no network, counts under the empty one: one
// party apart from every client.
constexpr const char* UnfoughtNetworks = R"(
    CREATE TABLE unfought_networks (network TEXT PRIMARY KEY, players INTEGER NOT NULL, oldest INTEGER NOT NULL)
        WITHOUT ROWID;
    CREATE INDEX unfought_networks_by_age ON unfought_networks (players, oldest);
    INSERT INTO unfought_networks (network, players, oldest)
        SELECT network, count(*), min(seen_at) FROM players INDEXED BY players_unfought_by_network WHERE unfought = 1
        GROUP BY network;
)";

// Rows counted by the network that made each, in the same writes as the rows themselves, with the rows and the
// networks in all beside them, so that the heaviest network is found by the index on the count and no new row sums a
// table: `rows` (those whose `mark` is 1, when it names a mark) in `counts`, whose column `unit` holds each network's
// count, and in `totals`, kept by the triggers `<prefix>_added`, `<prefix>_removed` and, as a row's mark is taken
// off, `<prefix>_<unmarked>`. Where it names an `age`, the least age of each network's rows is kept beside its count
// (`oldest`, by `<prefix>_aged` too as a row's age changes), so that the heaviest network that has a row old enough
// to go is found by one probe of the index on both for each count, however many networks hold it.
struct NetworkCount
{
    std::string rows;
    std::string counts;
    std::string unit;
    std::string totals;
    std::string prefix;
    std::string mark;
    std::string unmarked;
    std::string age;
};

std::string Filled(const NetworkCount& count, std::string text)
{
    const std::pair<std::string_view, const std::string*> names[] = {
        {"$rows", &count.rows},         {"$counts", &count.counts}, {"$unit", &count.unit},
        {"$totals", &count.totals},     {"$prefix", &count.prefix}, {"$mark", &count.mark},
        {"$unmarked", &count.unmarked}, {"$age", &count.age}};
    for (const auto& [name, value] : names)
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value->size()))
            text.replace(at, name.size(), *value);
    return text;
}

// The triggers that keep the counts, made anew: those of a file made before are dropped first.
std::string TriggersOf(const NetworkCount& count)
{
    const bool isAged = !count.age.empty();
    const std::string counted = count.mark.empty() ? "" : " WHEN NEW.$mark = 1";
    const std::string uncounted = count.mark.empty() ? "" : " WHEN OLD.$mark = 1";
    // The least age of the network's rows as they are now.
    const std::string oldestLeft = "(SELECT min($age) FROM $rows WHERE $mark = 1 AND network = $counts.network)";
    // A row that leaves changes its network's least age only if it held it.
    const std::string aging =
        isAged ? ", oldest = CASE WHEN OLD.$age > oldest THEN oldest ELSE coalesce(" + oldestLeft + ", OLD.$age) END"
               : "";
    const std::string leaves = R"(
        UPDATE $counts SET $unit = $unit - 1)" +
                               aging +
                               R"( WHERE network = OLD.network;
        UPDATE $totals SET $unit = $unit - 1, networks = networks - (SELECT count(*) FROM $counts
            WHERE network = OLD.network AND $unit <= 0);
        DELETE FROM $counts WHERE network = OLD.network AND $unit <= 0;
    END;)";
    const std::string adds = isAged ? R"(
        INSERT INTO $counts (network, $unit, oldest) VALUES (NEW.network, 1, NEW.$age)
            ON CONFLICT (network) DO UPDATE SET $unit = $unit + 1, oldest = min(oldest, excluded.oldest);)"
                                    : R"(
        INSERT INTO $counts (network, $unit) VALUES (NEW.network, 1)
            ON CONFLICT (network) DO UPDATE SET $unit = $unit + 1;)";
    std::string triggers = R"(
    DROP TRIGGER IF EXISTS $prefix_added;
    DROP TRIGGER IF EXISTS $prefix_removed;
    DROP TRIGGER IF EXISTS $prefix_$unmarked;
    DROP TRIGGER IF EXISTS $prefix_aged;
    CREATE TRIGGER $prefix_added AFTER INSERT ON $rows)" +
                           counted + " BEGIN" + adds + R"(
        UPDATE $totals SET $unit = $unit + 1, networks = networks + (SELECT $unit = 1 FROM $counts
            WHERE network = NEW.network);
    END;
    CREATE TRIGGER $prefix_removed AFTER DELETE ON $rows)" +
                           uncounted + " BEGIN" + leaves;
    if (!count.mark.empty())
        triggers += "\n    CREATE TRIGGER $prefix_$unmarked AFTER UPDATE OF $mark ON $rows WHEN OLD.$mark = 1 AND "
                    "NEW.$mark = 0 BEGIN" +
                    leaves;
    // Every save of a player moves its age: its network's least is read again only when the row held it (or a row
    // comes younger than it, which no clock going forward makes).
    if (isAged)
        triggers += R"(
    CREATE TRIGGER $prefix_aged AFTER UPDATE OF $age ON $rows WHEN OLD.$mark = 1 AND NEW.$mark = 1 AND
        OLD.$age IS NOT NEW.$age AND min(OLD.$age, NEW.$age) <= (SELECT oldest FROM $counts
        WHERE network = NEW.network) BEGIN
        UPDATE $counts SET oldest = )" +
                    oldestLeft + R"( WHERE network = NEW.network;
    END;)";
    return Filled(count, triggers);
}

// The least age of each network's rows, kept beside the counts of a file made before they kept it, with the triggers
// made anew to keep it.
std::string AgesOf(const NetworkCount& count)
{
    return Filled(count, R"(
    ALTER TABLE $counts ADD COLUMN oldest INTEGER NOT NULL DEFAULT 0;
    UPDATE $counts SET oldest = coalesce((SELECT min($age) FROM $rows WHERE $mark = 1 AND network = $counts.network),
        0);
    DROP INDEX IF EXISTS $counts_by_count;
    CREATE INDEX $counts_by_age ON $counts ($unit, oldest);
    )") + TriggersOf(count);
}

const NetworkCount UnfoughtCount{"players",  "unfought_networks", "players", "unfought_totals",
                                 "unfought", "unfought",          "fought",  "seen_at"};
const NetworkCount PlayerlessCount{"devices",    "playerless_networks", "devices", "playerless_totals",
                                   "playerless", "playerless",          "played",  "made_at"};
const NetworkCount KeyTryCount{"key_tries", "key_try_networks", "tries", "key_try_totals", "key_try", "", "", ""};

// The triggers that keep those counts and their totals. A file whose counts were kept without the totals has its
// triggers made again with them.
std::string UnfoughtTotals()
{
    return R"(
    DROP TABLE IF EXISTS unfought_totals;
    CREATE TABLE unfought_totals (players INTEGER NOT NULL, networks INTEGER NOT NULL);
    )" + TriggersOf(UnfoughtCount) +
           R"(
    INSERT INTO unfought_totals SELECT total(players), count(*) FROM unfought_networks;
)";
}

// With a write-ahead log, NORMAL loses nothing when the process dies and never corrupts the file when the power does.
// A new database has pages of 16 KB: a player's record then takes three pages instead of nine and a quest's reply one
// instead of four, and the log is written in fewer, larger frames. A database made with other pages keeps them. The
// log mode is changed outside any transaction, and the page size before the first table is made.
constexpr const char* FileModes = R"(
    PRAGMA page_size = 16384;
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = NORMAL;
    PRAGMA wal_autocheckpoint = 0;
)";

constexpr const char* Schema = R"(
    CREATE TABLE IF NOT EXISTS devices (id TEXT PRIMARY KEY, secret_hash TEXT NOT NULL UNIQUE);
    CREATE TABLE IF NOT EXISTS tokens (hash TEXT PRIMARY KEY, device_id TEXT NOT NULL, expires_at INTEGER NOT NULL);
    CREATE INDEX IF NOT EXISTS tokens_by_expiry ON tokens (expires_at);
    CREATE INDEX IF NOT EXISTS tokens_by_device ON tokens (device_id, expires_at);
    CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, short_id INTEGER NOT NULL UNIQUE,
        device_id TEXT NOT NULL UNIQUE, changed_at INTEGER NOT NULL DEFAULT 0, state TEXT NOT NULL,
        seen_at INTEGER NOT NULL DEFAULT 0, unfought INTEGER NOT NULL DEFAULT 0);
    CREATE TABLE IF NOT EXISTS replies (device_id TEXT NOT NULL, key TEXT NOT NULL, request_hash TEXT NOT NULL,
        stored_at INTEGER NOT NULL, body TEXT NOT NULL, address TEXT NOT NULL DEFAULT '',
        bytes INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (device_id, key));
    CREATE INDEX IF NOT EXISTS replies_by_age ON replies (device_id, stored_at);
    CREATE TABLE IF NOT EXISTS orders (id TEXT PRIMARY KEY, player_id TEXT NOT NULL);
    CREATE INDEX IF NOT EXISTS orders_by_player ON orders (player_id);
    CREATE TABLE IF NOT EXISTS account_keys (kind TEXT NOT NULL, name TEXT NOT NULL, player_id TEXT NOT NULL,
        secret_hash TEXT NOT NULL, salt TEXT NOT NULL, expires_at INTEGER NOT NULL, failures INTEGER NOT NULL,
        locked_until INTEGER NOT NULL, label TEXT NOT NULL, PRIMARY KEY (kind, name), UNIQUE (kind, player_id));
    CREATE TABLE IF NOT EXISTS key_tries (kind TEXT NOT NULL, name TEXT NOT NULL, trier TEXT NOT NULL,
        failures INTEGER NOT NULL, locked_until INTEGER NOT NULL, counted_at INTEGER NOT NULL,
        PRIMARY KEY (kind, name, trier));
    CREATE INDEX IF NOT EXISTS key_tries_by_age ON key_tries (counted_at, locked_until);
)";

// The devices without a player, counted by the network that registered each (the widest level of its party), in the
// same writes as the devices and the players, as the players who never fought are. Devices of an older file that had
// no player by then count under the empty network.
std::string PlayerlessNetworks()
{
    return R"(
    CREATE TABLE playerless_networks (network TEXT PRIMARY KEY, devices INTEGER NOT NULL, oldest INTEGER NOT NULL)
        WITHOUT ROWID;
    CREATE INDEX playerless_networks_by_age ON playerless_networks (devices, oldest);
    CREATE TABLE playerless_totals (devices INTEGER NOT NULL, networks INTEGER NOT NULL);
    )" + TriggersOf(PlayerlessCount) +
           R"(
    UPDATE devices SET playerless = 1 WHERE NOT EXISTS (SELECT 1 FROM players WHERE players.device_id = devices.id);
    INSERT INTO playerless_networks (network, devices, oldest)
        SELECT network, count(*), min(made_at) FROM devices WHERE playerless = 1 GROUP BY network;
    INSERT INTO playerless_totals SELECT total(devices), count(*) FROM playerless_networks;
)";
}

// The rows of wrong tries, counted by the network whose try made each (the widest level of its party), every row
// counted. Rows of an older file, which kept no network, count under the empty one: one party apart from every client.
std::string KeyTryNetworks()
{
    return R"(
    CREATE TABLE key_try_networks (network TEXT PRIMARY KEY, tries INTEGER NOT NULL) WITHOUT ROWID;
    CREATE INDEX key_try_networks_by_count ON key_try_networks (tries);
    CREATE TABLE key_try_totals (tries INTEGER NOT NULL, networks INTEGER NOT NULL);
    )" + TriggersOf(KeyTryCount) +
           R"(
    INSERT INTO key_try_networks (network, tries) SELECT network, count(*) FROM key_tries GROUP BY network;
    INSERT INTO key_try_totals SELECT total(tries), count(*) FROM key_try_networks;
)";
}

// Each request's savepoint keeps the pages that it changes in a journal of its own, for a rollback of that request
// alone; it lives only as long as the batch, so it is kept in memory rather than in a temporary file (beyond 64 KB,
// some three pages of a player's record, SQLite would otherwise write it out to disk for every request).
// Deleted rows are still zeroed where they lie, but a page that a delete empties goes to the free list as it stands,
// to be overwritten when it is taken again, rather than zeroed and written to the log once more: every save of a player
// frees the pages of its old record, and SQLite built to zero them all costs the writer a page in every seven.
constexpr const char* WriterCache =
    "PRAGMA cache_size = -65536; PRAGMA temp_store = MEMORY; PRAGMA secure_delete = FAST";

// SQLite keeps a count of all it allocates, under a lock that every connection of the process takes for every block:
// the readers of all the workers and the writer among them. Nothing here reads the count, so it is not kept; this can
// only be chosen before SQLite is first used, which no other initialisation does.
const bool IsAllocationUncounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;

// The first bytes of every SQLite database.
constexpr std::string_view Header = {"SQLite format 3\0", 16};

// SQLite takes an empty file for a new database, so a file that lost its contents would silently lose every account.
void RequireDatabaseFile(const std::filesystem::path& file)
{
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status))
        return;
    if (!std::filesystem::is_regular_file(status))
        throw std::runtime_error(engine::Format("{} is not a file", file.string()));
    std::string start(Header.size(), '\0');
    std::ifstream stream(file, std::ios::binary);
    stream.read(start.data(), std::ssize(start));
    if (stream.gcount() == 0)
        throw std::runtime_error(
            engine::Format("{} is empty, so it is no database; move it away to start afresh", file.string()));
    if (stream.gcount() < std::ssize(start) || start != Header)
        throw std::runtime_error(engine::Format("{} is not a database", file.string()));
}

// Folds into the database what no reader needs from the log any more, and gives the log's length in pages.
int64_t FoldPassively(SQLite::Database& sql)
{
    SQLite::Statement checkpoint(sql, "PRAGMA wal_checkpoint(PASSIVE)");
    return checkpoint.executeStep() ? checkpoint.getColumn(1).getInt64() : 0;
}

// Folds again, beside the writer, what it wrote while the last fold ran (of a log then `logPages` long), for as long as
// that is more than a few pages, a few times at most. A fold of a long log takes a while, in which a steady load writes
// a good deal more, and the restart that follows copies and syncs all of that with every write held back.
void FoldWhatCameMeanwhile(SQLite::Database& sql, int64_t logPages, Database::FoldingPace& pace)
{
    for (int fold = 0; fold < MostFoldsBeforeRestart; ++fold)
    {
        const int64_t pages = FoldPassively(sql);
        pace.FoldedAhead(pages);
        const bool isLittleNew = pages - logPages <= FewPagesForRestart;
        logPages = pages;
        if (isLittleNew)
            return;
    }
}

// A server's folding: a pass every `CheckpointInterval`.
class EveryInterval final : public Database::FoldingPace
{
public:
    bool WaitForPass(const std::stop_token& stop) override
    {
        std::unique_lock lock(_Mutex);
        // Waiting gives true once the stop is asked for.
        return !_Stopped.wait_for(lock, stop, CheckpointInterval, [&stop] { return stop.stop_requested(); });
    }

private:
    std::mutex _Mutex;
    std::condition_variable_any _Stopped;
};

// A statement of the connection's cache with its values bound, made ready for its next use when it goes.
class Bound
{
public:
    template <class... Values>
    Bound(Database::Connection& sql, const std::string& query, const Values&... values)
        : _Statement(sql.Prepared(query))
    {
        int index = 0;
        (Bind(++index, values), ...);
    }
    // The values outlive the statement's run, so texts are bound without a copy, and unbound when it ends.
    ~Bound()
    {
        _Statement.tryReset();
        _Statement.clearBindings();
    }
    Bound(const Bound&) = delete;
    Bound& operator=(const Bound&) = delete;

    SQLite::Statement* operator->() { return &_Statement; }

private:
    template <class Value>
    void Bind(int index, const Value& value)
    {
        if constexpr (std::is_same_v<Value, std::string>)
            _Statement.bindNoCopy(index, value);
        else
            _Statement.bind(index, value);
    }

    SQLite::Statement& _Statement;
};

// Gives the number of rows changed.
template <class... Values>
int Execute(Database::Connection& sql, const char* query, const Values&... values)
{
    return Bound(sql, query, values...)->exec();
}

// A write kept for the end of the request, with copies of its values.
template <class... Values>
auto Deferred(const char* query, Values... values)
{
    return [query, values...](Database::Connection& sql) { Execute(sql, query, values...); };
}

template <class... Values>
std::optional<std::string> SelectText(Database::Connection& sql, const char* query, const Values&... values)
{
    Bound statement(sql, query, values...);
    if (!statement->executeStep())
        return std::nullopt;
    return statement->getColumn(0).getString();
}

// Runs the work on the rows that the text names, and says which they were if the file fails it.
template <class Work>
auto OnRows(const std::string& rows, Work work)
{
    try
    {
        return work();
    }
    catch (const SQLite::Exception& error)
    {
        throw std::runtime_error(engine::Format("table {}: {}", rows, error.what()));
    }
}

// A player's row, read with its id so that a damaged state can be named.
std::optional<Database::StoredPlayer> SelectPlayer(Database::Connection& sql, const char* column, const auto& key)
{
    return OnRows(engine::Format("players, row of {} {}", column, key), [&]() -> std::optional<Database::StoredPlayer> {
        Bound statement(sql, engine::Format("SELECT id, state FROM players WHERE {} = ?", column), key);
        if (!statement->executeStep())
            return std::nullopt;
        return Database::StoredPlayer{statement->getColumn(0).getString(), statement->getColumn(1).getString()};
    });
}

constexpr const char* AccountKeyColumns =
    "kind, name, player_id, secret_hash, salt, expires_at, failures, locked_until, label";

// The key in the row that the statement stands on, whose columns are AccountKeyColumns; none past the last row.
std::optional<Database::AccountKey> StepToAccountKey(Bound& statement)
{
    if (!statement->executeStep())
        return std::nullopt;
    return Database::AccountKey{
        statement->getColumn(0).getString(), statement->getColumn(1).getString(), statement->getColumn(2).getString(),
        statement->getColumn(3).getString(), statement->getColumn(4).getString(), statement->getColumn(5).getInt64(),
        statement->getColumn(6).getInt(),    statement->getColumn(7).getInt64(),  statement->getColumn(8).getString()};
}

std::optional<Database::AccountKey> SelectAccountKey(Database::Connection& sql, const char* column,
                                                     const std::string& kind, const std::string& key)
{
    return OnRows(engine::Format("account_keys, row of {} {}", column, key), [&] {
        Bound statement(
            sql, engine::Format("SELECT {} FROM account_keys WHERE kind = ? AND {} = ?", AccountKeyColumns, column),
            kind, key);
        return StepToAccountKey(statement);
    });
}

// A party's tries of one key.
struct TrierCount
{
    int Failures = 0;
    int64_t LockedUntil = 0;
    // Whether the count has a row already.
    bool IsKept = false;
};

TrierCount SelectTrierCount(Database::Connection& sql, const std::string& kind, const std::string& name,
                            const std::string& trier)
{
    Bound statement(sql, "SELECT failures, locked_until FROM key_tries WHERE kind = ? AND name = ? AND trier = ?", kind,
                    name, trier);
    if (!statement->executeStep())
        return {};
    return {statement->getColumn(0).getInt(), statement->getColumn(1).getInt64(), true};
}

// An update of a row that is there, so that the counts by network see a row added only once.
void SaveTrierCount(Database::Connection& sql, const std::string& kind, const std::string& name,
                    const std::string& trier, const std::string& network, const Database::TryLimits& limits,
                    const TrierCount& count, int64_t now)
{
    if (count.Failures == 0 && count.LockedUntil <= now)
    {
        Execute(sql, "DELETE FROM key_tries WHERE kind = ? AND name = ? AND trier = ?", kind, name, trier);
        return;
    }
    Execute(sql,
            "INSERT INTO key_tries (kind, name, trier, failures, locked_until, counted_at, network, address, device) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (kind, name, trier) DO UPDATE SET failures = "
            "excluded.failures, locked_until = excluded.locked_until, counted_at = excluded.counted_at",
            kind, name, trier, count.Failures, count.LockedUntil, now, network, limits.Address, limits.Device);
}

template <class... Values>
int64_t CountOf(Database::Connection& sql, const char* query, const Values&... values)
{
    Bound statement(sql, query, values...);
    return statement->executeStep() && !statement->getColumn(0).isNull() ? statement->getColumn(0).getInt64() : 0;
}

// How many networks are asked at most for a row that may go: each costs one probe of its network's index. A network
// whose least age is old enough has such a row but where that one may not go (a player who paid an order), so only
// those can run the count down.
constexpr int MostNetworksProbed = 64;

// Where none of the rows that the shares name may go: the first row that may of the heaviest network beside
// `network`'s, by the counts of rows by network, when that one holds more than one more than `network`'s, or,
// `network`'s holding nothing, more than its share (so that a crowd of networks holding one each takes turns). Each
// count, from the heaviest down, is asked for its network whose least age is the oldest, by one probe of the index on
// the counts and their ages, and that network by `ofOne` (its network, then the `since` that a row must be as old as),
// which gives the row's id and its age from the network's own index; of many networks alike, the oldest row goes. A
// count none of whose networks has a row old enough (every row of a burst too young, every player of a crowd seen
// within the half hour) is passed at the cost of that probe, so that the newcomer is not refused while a network that
// holds more than it may still gives a row up, however many networks hold more: the counts held are distinct, so
// there are fewer than the square root of twice the rows (316 for 50,000). The row's id, or 0.
int64_t FirstOfTheHeaviestOtherNetwork(Database::Connection& sql, const NetworkCount& count, const std::string& network,
                                       int64_t since, const std::string& ofOne)
{
    const int64_t total = CountOf(sql, engine::Format("SELECT {} FROM {}", count.unit, count.totals).c_str());
    const int64_t own =
        CountOf(sql, engine::Format("SELECT {} FROM {} WHERE network = ?", count.unit, count.counts).c_str(), network);
    const int64_t networks = CountOf(sql, engine::Format("SELECT networks FROM {}", count.totals).c_str()) + (own == 0);
    const std::string heaviestBelow =
        engine::Format("SELECT max({}) FROM {} INDEXED BY {}_by_age WHERE network != ? AND {} < ?", count.unit,
                       count.counts, count.counts, count.unit);
    // The next network of a count, by its least age, that has a row old enough.
    const std::string oldestAfter = engine::Format(
        "SELECT network, oldest FROM {} INDEXED BY {}_by_age WHERE {} = ? AND oldest <= ? AND (oldest, network) > (?, "
        "?) AND network != ? ORDER BY oldest, network LIMIT 1",
        count.counts, count.counts, count.unit);
    int probed = 0;
    int64_t below = std::numeric_limits<int64_t>::max();
    while (true)
    {
        const int64_t heaviest = CountOf(sql, heaviestBelow.c_str(), network, below);
        if (!(heaviest > own + 1 || (own == 0 && heaviest * networks > total)))
            return 0;
        // The network's least age found first is its row's, unless that row may not go: the next network of the
        // count is asked only while it might have an older row than the one found.
        std::optional<std::pair<int64_t, int64_t>> oldest;
        std::pair<int64_t, std::string> after{std::numeric_limits<int64_t>::min(), ""};
        while (probed < MostNetworksProbed)
        {
            std::pair<int64_t, std::string> next;
            {
                const int64_t asOld = oldest ? std::min(since, oldest->first - 1) : since;
                Bound statement(sql, oldestAfter, heaviest, asOld, after.first, after.second, network);
                if (!statement->executeStep())
                    break;
                next = {statement->getColumn(1).getInt64(), statement->getColumn(0).getString()};
            }
            after = std::move(next);
            ++probed;
            Bound statement(sql, ofOne, after.second, since);
            if (statement->executeStep())
                oldest = std::min(oldest.value_or(std::pair{std::numeric_limits<int64_t>::max(), int64_t(0)}),
                                  std::pair{statement->getColumn(1).getInt64(), statement->getColumn(0).getInt64()});
            if (oldest && oldest->first <= after.first)
                break;
        }
        if (oldest)
            return oldest->second;
        if (probed >= MostNetworksProbed)
            return 0;
        below = heaviest;
    }
}

// The writer runs one write at a time, so what this reads cannot change before it writes. A party's count is
// forgotten as long after its last try as a lock lasts.
Database::CountedTry CountAccountKeyTry(Database::Connection& sql, const std::string& kind, const std::string& name,
                                        const Database::TryLimits& limits, int64_t now,
                                        const std::function<bool(int64_t wanted)>& makeRoom)
{
    return OnRows(engine::Format("account_keys, row of name {}", name), [&] {
        const int64_t memory = limits.LockUntil - now;
        Execute(sql, "DELETE FROM key_tries INDEXED BY key_tries_by_age WHERE counted_at < ? AND locked_until <= ?",
                now - memory, now);
        Database::CountedTry counted{.Key = SelectAccountKey(sql, "name", kind, name), .Kind = kind, .Name = name};
        if (counted.Key && counted.Key->ExpiresAt != 0 && counted.Key->ExpiresAt <= now)
            counted.Key.reset();
        std::vector<TrierCount> counts;
        for (const Database::TryLevel& level : limits.Levels)
        {
            counted.Triers.push_back(level.Trier);
            counts.push_back(SelectTrierCount(sql, kind, name, level.Trier));
            counted.LockedUntil = std::max(counted.LockedUntil, counts.back().LockedUntil);
        }
        if (counted.LockedUntil > now)
            return counted;
        counted.LockedUntil = 0;
        const std::string network = limits.Levels.empty() ? "" : limits.Levels.front().Trier;
        int64_t newRows = 0;
        for (const TrierCount& count : counts)
            newRows += !count.IsKept;
        if (!makeRoom(newRows))
        {
            counted.IsFull = true;
            return counted;
        }
        for (size_t i = 0; i < counts.size(); ++i)
        {
            TrierCount& count = counts[i];
            const int number = count.Failures + 1;
            counted.Number = number;
            count.Failures = number >= limits.Levels[i].Tries ? 0 : number;
            if (number >= limits.Levels[i].Tries)
                count.LockedUntil = counted.LockedUntil = limits.LockUntil;
            SaveTrierCount(sql, kind, name, limits.Levels[i].Trier, network, limits, count, now);
        }
        return counted;
    });
}

} // namespace database

// What one request has read from and kept aside for the database, on the thread that runs it.
struct Database::Session
{
    Database* Owner = nullptr;
    Connection* Sql = nullptr;
    std::vector<Write> Writes;
    // Orders that this request adds, which its own reads do not see yet.
    std::set<std::string> NewOrders;
};

thread_local Database::Session* Database::_Current = nullptr;

// The places that stored replies take in the budget of all devices, kept beside the table by the writer. A row's
// places are the ids `row << PlaceBits | part`, so that among the parts of one party stored in the same second the
// oldest row goes first. What a batch that fails took back is not known here, so the shares are then read afresh
// from the table before the next reply is stored.
class Database::ReplyShares
{
public:
    explicit ReplyShares(size_t bytes) : _Size(std::max<size_t>(1, bytes / ReplyPlaceBytes)) {}

    bool IsStale = true;
    // Whether a reply was stored since the writer last cleared it: a write taken back then leaves the shares stale.
    bool IsChanged = false;

    // Reads the shares from the table, dropping what has lapsed and what no longer fits the budget.
    void Load(Connection& sql, int64_t now)
    {
        _Share = std::make_unique<FairShare>(_Size);
        _Places.clear();
        database::Execute(sql, "DELETE FROM replies WHERE stored_at < ?", now - database::ReplyLifetimeSeconds);
        struct Row
        {
            int64_t Id;
            Party Owner;
            size_t Bytes;
            int64_t StoredAt;
        };
        std::vector<Row> rows;
        {
            database::Bound statement(sql, "SELECT rowid, device_id, address, stored_at, bytes FROM replies "
                                           "INDEXED BY replies_by_time ORDER BY stored_at, rowid");
            while (statement->executeStep())
                rows.push_back({statement->getColumn(0).getInt64(),
                                OwnerOf(statement->getColumn(1).getString(), statement->getColumn(2).getString()),
                                size_t(statement->getColumn(4).getInt64()), statement->getColumn(3).getInt64()});
        }
        for (const Row& row : rows)
            Hold(sql, row.Id, row.Owner, row.Bytes, row.StoredAt);
        IsStale = false;
    }

    // Stores the reply and takes its places, giving the places of the replies that it displaces back with their rows.
    void Store(Connection& sql, const std::string& deviceId, const std::string& address, const std::string& key,
               const StoredReply& reply, int64_t now)
    {
        IsChanged = true;
        if (IsStale)
            Load(sql, now);
        std::vector<int64_t> gone =
            Select(sql, "SELECT rowid FROM replies WHERE stored_at < ? LIMIT 64", now - database::ReplyLifetimeSeconds);
        if (auto same = Select(sql, "SELECT rowid FROM replies WHERE device_id = ? AND key = ?", deviceId, key);
            !same.empty())
            gone.push_back(same.front());
        // The newest stay; the rowid tells apart those stored in the same second.
        for (const int64_t row : Select(sql,
                                        "SELECT rowid FROM replies WHERE device_id = ? AND key <> ? ORDER BY "
                                        "stored_at DESC, rowid DESC LIMIT -1 OFFSET ?",
                                        deviceId, key, RepliesPerDevice - 1))
            gone.push_back(row);
        for (const int64_t row : gone)
            Drop(sql, row);

        const int64_t bytes = int64_t(reply.Body.size() + key.size() + reply.RequestHash.size());
        database::Execute(sql,
                          "INSERT INTO replies (device_id, key, request_hash, stored_at, body, address, bytes) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?)",
                          deviceId, key, reply.RequestHash, now, reply.Body, address, bytes);
        Hold(sql, sql.Sql.getLastInsertRowid(), OwnerOf(deviceId, address), size_t(bytes), now);
    }

private:
    // Room for a reply of 64 MiB, beyond any answer that the server sends.
    static constexpr int PlaceBits = 12;
    // What a row takes beside its texts: its device's id, its address, its time and SQLite's own.
    static constexpr size_t RowBytes = 128;

    static Party OwnerOf(const std::string& deviceId, const std::string& address)
    {
        return PartyOfClient(address).WithAccount("device:" + deviceId);
    }

    template <class... Values>
    static std::vector<int64_t> Select(Connection& sql, const char* query, const Values&... values)
    {
        database::Bound statement(sql, query, values...);
        std::vector<int64_t> rows;
        while (statement->executeStep())
            rows.push_back(statement->getColumn(0).getInt64());
        return rows;
    }

    // Takes the row's places, one after another; a reply that finds no room, even in its own party's oldest, is
    // not kept.
    void Hold(Connection& sql, int64_t row, const Party& owner, size_t bytes, int64_t storedAt)
    {
        const size_t places = std::min((bytes + RowBytes + ReplyPlaceBytes - 1) / ReplyPlaceBytes, PartsOfARow);
        const auto at = FairShare::Clock::time_point(std::chrono::seconds(storedAt));
        _Places[row] = 0;
        for (size_t part = 0; part < places; ++part)
        {
            const FairShare::Admission admission = _Share->AdmitReplacingOwn(owner, PlaceOf(row, part), at);
            if (admission.Admitted())
                ++_Places[row];
            const int64_t displaced = int64_t(admission.displaced >> PlaceBits);
            // The place displaced is no longer held.
            if (admission.outcome == FairShare::Admission::Outcome::Displaced)
                if (const auto victim = _Places.find(displaced); victim != _Places.end())
                    --victim->second;
            if (!admission.Admitted() ||
                (admission.outcome == FairShare::Admission::Outcome::Displaced && displaced == row))
            {
                Drop(sql, row);
                return;
            }
            if (admission.outcome == FairShare::Admission::Outcome::Displaced)
                Drop(sql, displaced);
        }
    }

public:
    // Forgets every reply of the device, as when its player is removed. A device that kept none, as one without a
    // player, changes nothing: a request taken back after it forgot such a device leaves the shares current.
    void DropDevice(Connection& sql, const std::string& deviceId)
    {
        const std::vector<int64_t> rows = Select(sql, "SELECT rowid FROM replies WHERE device_id = ?", deviceId);
        IsChanged = IsChanged || !rows.empty();
        for (const int64_t row : rows)
            Drop(sql, row);
    }

private:
    void Drop(Connection& sql, int64_t row)
    {
        database::Execute(sql, "DELETE FROM replies WHERE rowid = ?", row);
        const auto held = _Places.find(row);
        if (held == _Places.end())
            return;
        for (size_t part = 0; held->second > 0 && part < PartsOfARow; ++part)
            if (_Share->Release(PlaceOf(row, part)))
                --held->second;
        _Places.erase(held);
    }

    static std::uint64_t PlaceOf(int64_t row, size_t part) { return std::uint64_t(row) << PlaceBits | part; }

    static constexpr size_t PartsOfARow = size_t{1} << PlaceBits;
    const size_t _Size;
    std::unique_ptr<FairShare> _Share;
    // The places that each row holds.
    std::unordered_map<int64_t, size_t> _Places;
};

// Rows of a table that strangers add, each a holding of the party that made it at every level of its nesting
// (`FairShare`), so that a full table makes room as every pool that strangers share does. The writer's own temporary
// triggers tell the shares of every row that comes, changes or goes, whatever statement of the writer's wrote it, with
// the row as it was; the shares are read from the table only once its bound is reached. A request whose writes are
// taken back gives each row that it changed back as it was, the last change first (also the changes made before the
// shares were read, since shares read later in the request see the table as those left it): read afresh instead, they
// would cost the one writer a walk of the whole table for every registration that a client makes clash with its own.
// They are read afresh after a batch that failed whole, and after a statement that failed while they named the rows
// that go. The bound itself is judged on the table's count, and whether a row named may go on the row.
class Database::RowShares
{
public:
    // What a table's rows are to the shares. Each text names a row's columns as `$column`, which the triggers read
    // from the row as it is after a change, or before a removal, and the reads from the table itself.
    struct Rows
    {
        std::string name;
        std::string table;
        // Which rows are held.
        std::string held;
        // The columns whose change may change a row's holding.
        std::string watched;
        // The party that holds a row: the client's address as the bounds on one client name it, the network that it
        // counts under, and the account within the address, if any ("device:<id>").
        std::string address;
        std::string network;
        std::string account;
        // An order among a party's rows, the first to go first: when it was last seen, or made.
        std::string order;
        // The index that the rows are read whole by, in their order.
        std::string readBy;
    };

    // What a row named may do: go, or stay, where it holds nothing any more or goes later in its party's order than it
    // was held by (`Stay`, at `order`).
    struct Verdict
    {
        enum class Kind
        {
            Go,
            Gone,
            Stay,
        };
        Kind kind = Kind::Go;
        int64_t order = 0;
    };

    struct Named
    {
        // The rows that may go, in the order named.
        std::vector<int64_t> rows;
        // Whether the share named any row at all, whether or not it could go.
        bool isAnyNamed = false;
    };

    bool IsStale = true;
    // Whether the shares changed since the writer last cleared it: by a row that a request wrote, or by what a request
    // read of the table as the batch has written it so far (read whole, or a named row's order corrected), all of which
    // a batch that fails takes back.
    bool IsChanged = false;

    explicit RowShares(Rows rows) : _Rows(std::move(rows)) {}

    // Has the writer's connection tell the shares of every change to the table's rows that it makes, with the row as
    // it was before, so that a change taken back can be given back.
    void Follow(Connection& writer)
    {
        const std::string function = "shares_of_" + _Rows.name;
        if (sqlite3_create_function_v2(writer.Sql.getHandle(), function.c_str(), 2 * ColumnsOfAState + 1, SQLITE_UTF8,
                                       this, &Changed, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error("the shares of " + _Rows.table + " cannot follow it");
        const std::string trigger = "shares_" + _Rows.name;
        const std::string on = " ON main." + _Rows.table;
        const std::string none = "0, '', '', '', 0";
        const std::string before = "(" + Of(_Rows.held, "OLD.") + "), " + Columns("OLD.");
        const std::string after = "(" + Of(_Rows.held, "NEW.") + "), " + Columns("NEW.");
        writer.Sql.exec(engine::Format(
            "CREATE TEMP TRIGGER {}_added AFTER INSERT{} WHEN {} BEGIN SELECT {}(NEW.rowid, {}, {}); END; "
            "CREATE TEMP TRIGGER {}_changed AFTER UPDATE OF {}{} WHEN ({} OR {}) AND ({}) BEGIN SELECT {}(NEW.rowid, "
            "{}, {}); END; CREATE TEMP TRIGGER {}_removed AFTER DELETE{} WHEN {} BEGIN SELECT {}(OLD.rowid, {}, {}); "
            "END;",
            trigger, on, Of(_Rows.held, "NEW."), function, after, none, trigger, _Rows.watched, on,
            Of(_Rows.held, "OLD."), Of(_Rows.held, "NEW."), WatchedChange(), function, after, before, trigger, on,
            Of(_Rows.held, "OLD."), function, none, before));
    }

    // Before each request of a batch: what it changes is noted from here, to be given back should it be taken back.
    void BeginRequest()
    {
        _Before.clear();
        _IsBeyondNotes = false;
        if (_Share)
            _Share->RememberAges();
    }

    // The request's writes were taken back: each row it changed is held again as it was before, the last change first,
    // as reading the shares from the table again would find it but at the cost of a change, not of the whole table. A
    // group that the request emptied comes back as old as it was: as the newest, it would be the first to give a row up
    // of those that hold alike, where the one that has held longest goes last.
    void TakeBack()
    {
        // A request that changed more than is noted (a sweep of many lapsed rows) is read again instead.
        IsStale = IsStale || _IsBeyondNotes;
        if (!IsStale)
            try
            {
                for (auto was = _Before.rbegin(); was != _Before.rend(); ++was)
                    if (was->isHeld)
                        _Share->Restore(PartyOf(was->address, was->network, was->account), was->row, At(was->order));
                    else
                        _Share->Release(was->row);
            }
            catch (...)
            {
                IsStale = true;
            }
        _Before.clear();
    }

    FairShare& Share(Connection& sql)
    {
        if (IsStale)
            Load(sql);
        return *_Share;
    }

    // The rows whose places a newcomer of `party` takes, as many as it may of `count`, the first `wanted` of them
    // counted as the newcomer's once taken; each named row is judged by `mayGo`, and where it stays the share is
    // asked again, a few times at most. A newcomer whose network holds nothing takes its places as one turn, each
    // named as for a network holding nothing: among a crowd of networks that each hold what one newcomer adds, it
    // would otherwise be refused its second place. The shares are left as the table is: the caller removes the rows.
    Named Name(Connection& sql, const Party& party, size_t wanted, size_t count,
               const std::function<Verdict(int64_t row)>& mayGo)
    {
        // A statement that fails on the way (the disk, the memory) would leave the stand-ins held and the rows taken
        // out, so that the shares would answer on counts that the table does not have: they are read again instead.
        try
        {
            return NameOnShares(sql, party, wanted, count, mayGo);
        }
        catch (...)
        {
            IsStale = true;
            throw;
        }
    }

    // The party of a row: its address, or the network of a row that kept only that, or for one that kept neither, as
    // requests made within the process, a party apart from every client; with its account within it, if any.
    static Party PartyOf(const std::string& address, const std::string& network, const std::string& account)
    {
        const Party party = AddressPartyOf(address, network);
        return account.empty() ? party : party.WithAccount(account);
    }

private:
    // Beyond any row's id.
    static constexpr std::uint64_t StandIn = std::uint64_t{1} << 63;
    // How many rows the share may name for one place before giving up.
    static constexpr int Judgings = 16;

    Named NameOnShares(Connection& sql, const Party& party, size_t wanted, size_t count,
                       const std::function<Verdict(int64_t row)>& mayGo)
    {
        FairShare& share = Share(sql);
        if (share.HeldBy(party.Levels().front().key) == 0)
            wanted = 0;
        Named named;
        // What is taken out of the shares to judge the next place, to be put back.
        std::vector<std::uint64_t> standIns;
        std::vector<int64_t> taken;
        for (size_t place = 0; place < count; ++place)
        {
            std::optional<std::uint64_t> found;
            std::optional<std::uint64_t> last;
            for (int judging = 0; judging < Judgings && !found; ++judging)
            {
                const std::optional<std::uint64_t> victim = share.VictimOf(party);
                // Named again as it is: none of its party's may go yet.
                if (!victim || victim == last)
                    break;
                last = victim;
                named.isAnyNamed = true;
                const Verdict verdict = mayGo(int64_t(*victim));
                if (verdict.kind == Verdict::Kind::Go)
                    found = victim;
                else if (verdict.kind == Verdict::Kind::Gone)
                    share.Release(*victim);
                else
                    share.Touch(*victim, At(verdict.order));
                IsChanged = IsChanged || verdict.kind != Verdict::Kind::Go;
            }
            if (!found)
                break;
            named.rows.push_back(int64_t(*found));
            // The next place is judged as the newcomer will stand with this one taken.
            if (place + 1 < count)
            {
                share.Release(*found);
                taken.push_back(int64_t(*found));
                if (place < wanted)
                {
                    standIns.push_back(StandIn | place);
                    share.Admit(party, standIns.back(), At(std::numeric_limits<int64_t>::max()));
                }
            }
        }
        for (const std::uint64_t standIn : standIns)
            share.Release(standIn);
        for (const int64_t row : taken)
            Reread(sql, row);
        return named;
    }

    static Party AddressPartyOf(const std::string& address, const std::string& network)
    {
        if (!address.empty() || network.empty())
            return PartyOfClient(address);
        // A network's key is its kind, its first address and its length: that address stands for all of it.
        const size_t begin = network.find(':');
        const size_t end = network.rfind('/');
        if (begin == std::string::npos || end == std::string::npos || end <= begin)
            return PartyOfClient("");
        return PartyOfClient(network.substr(begin + 1, end - begin - 1));
    }

    // An order, not a time: the shares compare the values alone.
    static FairShare::Clock::time_point At(int64_t order)
    {
        return FairShare::Clock::time_point(FairShare::Clock::duration(order));
    }

    static std::string Of(const std::string& text, const std::string& row)
    {
        std::string filled = text;
        for (size_t at = filled.find('$'); at != std::string::npos; at = filled.find('$', at + row.size()))
            filled.replace(at, 1, row);
        return filled;
    }

    // Whether an update changed the value of a watched column: one that only names them, as a save that sets them as
    // they were does, tells the shares nothing, and so leaves them current when it is taken back.
    std::string WatchedChange() const
    {
        std::string change;
        for (size_t from = 0; from < _Rows.watched.size();)
        {
            const size_t comma = std::min(_Rows.watched.find(',', from), _Rows.watched.size());
            const size_t start = _Rows.watched.find_first_not_of(' ', from);
            const std::string column = _Rows.watched.substr(start, comma - start);
            change += (change.empty() ? "" : " OR ") + ("OLD." + column + " IS NOT NEW." + column);
            from = comma + 1;
        }
        return change;
    }

    std::string Columns(const std::string& row) const
    {
        return Of(_Rows.address + ", " + _Rows.network + ", " + _Rows.account + ", " + _Rows.order, row);
    }

    // Called by the triggers with a row's id, then as it is and as it was: whether it is held, its address, network,
    // account and order.
    static void Changed(sqlite3_context* context, int, sqlite3_value** values)
    {
        auto& self = *static_cast<RowShares*>(sqlite3_user_data(context));
        try
        {
            self.IsChanged = true;
            const auto row = std::uint64_t(sqlite3_value_int64(values[0]));
            sqlite3_value** const was = values + 1 + ColumnsOfAState;
            if (self._Before.size() < MostNotedChanges)
            {
                // Where the shares hold the row, at the order they hold it at: a column that they do not follow (when
                // a player was last seen) may have moved before, in the same request, and the row goes back to them
                // as they had it, not as that move left it.
                int64_t order = sqlite3_value_int64(was[4]);
                if (const auto at = self.IsStale ? std::nullopt : self._Share->TouchedAt(row))
                    order = at->time_since_epoch().count();
                self._Before.push_back(
                    {row, sqlite3_value_int(was[0]) != 0, Text(was[1]), Text(was[2]), Text(was[3]), order});
            }
            else
                self._IsBeyondNotes = true;
            if (!self.IsStale)
            {
                if (sqlite3_value_int(values[1]) != 0)
                    self._Share->Admit(PartyOf(Text(values[2]), Text(values[3]), Text(values[4])), row,
                                       At(sqlite3_value_int64(values[5])));
                else
                    self._Share->Release(row);
            }
            sqlite3_result_null(context);
        }
        catch (const std::exception& error)
        {
            sqlite3_result_error(context, error.what(), -1);
        }
    }

    static std::string Text(sqlite3_value* value)
    {
        const unsigned char* text = sqlite3_value_text(value);
        return text ? std::string(reinterpret_cast<const char*>(text), size_t(sqlite3_value_bytes(value)))
                    : std::string();
    }

    // Holds a row as the statement read it; a row held again after it was taken out keeps its groups' ages.
    void Hold(database::Bound& statement, bool isHeldAgain = false)
    {
        const Party party = PartyOf(statement->getColumn(1).getString(), statement->getColumn(2).getString(),
                                    statement->getColumn(3).getString());
        const auto row = std::uint64_t(statement->getColumn(0).getInt64());
        const FairShare::Clock::time_point order = At(statement->getColumn(4).getInt64());
        if (isHeldAgain)
            _Share->Restore(party, row, order);
        else
            _Share->Admit(party, row, order);
    }

    void Load(Connection& sql)
    {
        // Never full: the bound is the table's count.
        _Share = std::make_unique<FairShare>(std::numeric_limits<size_t>::max());
        _Share->RememberAges();
        database::Bound statement(sql,
                                  engine::Format("SELECT rowid, {} FROM {} {} WHERE {} ORDER BY {}, rowid", Columns(""),
                                                 _Rows.table, _Rows.readBy, Of(_Rows.held, ""), Of(_Rows.order, "")));
        size_t rows = 0;
        for (; statement->executeStep(); ++rows)
            Hold(statement);
        IsStale = false;
        IsChanged = true;
        // The writer holds every request back meanwhile, some tens of milliseconds at a full table's bound.
        engine::Log::Info("the shares of the {} rows were read whole: {} rows", _Rows.name, rows);
    }

    // Holds the row again as the table has it, after it was taken out to judge the next place: a group that it alone
    // held comes back as old as it was. As the newest, a try refused part way would have each group that it emptied
    // give its rows up before those that have held alike for less long.
    void Reread(Connection& sql, int64_t row)
    {
        database::Bound statement(sql,
                                  engine::Format("SELECT rowid, {} FROM {} WHERE rowid = ? AND {}", Columns(""),
                                                 _Rows.table, Of(_Rows.held, "")),
                                  row);
        if (statement->executeStep())
            Hold(statement, true);
    }

    // A row as the triggers pass it: whether it is held, its address, network, account and order.
    static constexpr int ColumnsOfAState = 5;
    struct Before
    {
        std::uint64_t row;
        bool isHeld;
        std::string address;
        std::string network;
        std::string account;
        int64_t order;
    };

    const Rows _Rows;
    std::unique_ptr<FairShare> _Share;
    // The rows that the request being written has changed, as they were before each change, and whether it changed
    // more than those.
    std::vector<Before> _Before;
    bool _IsBeyondNotes = false;
};

Database::Database(const std::filesystem::path& file, size_t replyBytes, size_t unfoughtPlayers, int64_t longLogPages,
                   size_t keyTries, size_t playerlessDevices, std::shared_ptr<FoldingPace> pace)
    : _File(file), _UnfoughtPlayers(unfoughtPlayers), _LongLogPages(longLogPages),
      _KeyTries(std::max<size_t>(1, keyTries)), _PlayerlessDevices(std::max<size_t>(1, playerlessDevices)),
      _Pace(pace ? std::move(pace) : std::make_shared<database::EveryInterval>()),
      _Replies(std::make_unique<ReplyShares>(replyBytes)),
      _Unfought(std::make_unique<RowShares>(RowShares::Rows{
          .name = "unfought",
          .table = "players",
          .held = "$unfought = 1",
          // Not when each was last seen, which every request of a player changes: a request taken back would leave
          // the shares to be read whole again. The one named is judged on its row, and put back in its order.
          .watched = "unfought, network, address",
          .address = "$address",
          .network = "$network",
          .account = "''",
          .order = "$seen_at",
          .readBy = "INDEXED BY players_unfought_by_seen"})),
      _Playerless(std::make_unique<RowShares>(RowShares::Rows{.name = "playerless",
                                                              .table = "devices",
                                                              .held = "$playerless = 1",
                                                              .watched = "playerless, made_at, network, address",
                                                              .address = "$address",
                                                              .network = "$network",
                                                              .account = "''",
                                                              .order = "$made_at",
                                                              .readBy = "INDEXED BY devices_playerless_by_age"})),
      // A party's plain counts go before its locks, and among locks the one that ends soonest, since every lock lasts
      // alike from the try that closed it.
      _Tries(std::make_unique<RowShares>(
          RowShares::Rows{.name = "tries",
                          .table = "key_tries",
                          .held = "1",
                          .watched = "counted_at, locked_until",
                          .address = "$address",
                          .network = "$network",
                          .account = "CASE WHEN $device = '' THEN '' ELSE 'device:' || $device END",
                          .order = "$counted_at + CASE WHEN $locked_until > $counted_at THEN 1099511627776 ELSE 0 END",
                          .readBy = ""}))
{
    database::RequireDatabaseFile(file);
    _Writer = std::make_unique<Connection>(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE,
                                           database::BusyTimeoutMilliseconds);
    try
    {
        _Writer->Sql.exec(database::FileModes);
        // The schema and every upgrade of a file made before are one transaction: each upgrade is skipped once what
        // it makes is there, so a start stopped part way (killed, or a statement failing, as on a full disk) that kept
        // its first steps would leave the file without the rest for good, such as counts without their triggers. The
        // write lock is taken first, so that what is there is read by one start at a time.
        SQLite::Transaction upgrade(_Writer->Sql, SQLite::TransactionBehavior::IMMEDIATE);
        _Writer->Sql.exec(database::Schema);
        // Files made before replies were shared by their clients' parties count those as one party.
        const auto hasReplyColumn = [this](const char* name) {
            return _Writer->Sql
                       .execAndGet(
                           engine::Format("SELECT count(*) FROM pragma_table_info('replies') WHERE name = '{}'", name))
                       .getInt() != 0;
        };
        if (!hasReplyColumn("address"))
            _Writer->Sql.exec("ALTER TABLE replies ADD COLUMN address TEXT NOT NULL DEFAULT ''");
        if (!hasReplyColumn("bytes"))
            _Writer->Sql.exec("ALTER TABLE replies ADD COLUMN bytes INTEGER NOT NULL DEFAULT 0; UPDATE replies SET "
                              "bytes = length(CAST(body AS BLOB)) + length(CAST(key AS BLOB)) + length(request_hash)");
        // Files made before new players who never fought were counted keep their players out of the count.
        const auto hasPlayerColumn = [this](const char* name) {
            return _Writer->Sql
                       .execAndGet(
                           engine::Format("SELECT count(*) FROM pragma_table_info('players') WHERE name = '{}'", name))
                       .getInt() != 0;
        };
        if (!hasPlayerColumn("seen_at"))
            _Writer->Sql.exec("ALTER TABLE players ADD COLUMN seen_at INTEGER NOT NULL DEFAULT 0");
        if (!hasPlayerColumn("unfought"))
            _Writer->Sql.exec("ALTER TABLE players ADD COLUMN unfought INTEGER NOT NULL DEFAULT 0");
        if (!hasPlayerColumn("network"))
            _Writer->Sql.exec("ALTER TABLE players ADD COLUMN network TEXT NOT NULL DEFAULT ''");
        if (!hasPlayerColumn("address"))
            _Writer->Sql.exec("ALTER TABLE players ADD COLUMN address TEXT NOT NULL DEFAULT ''");
        // The players shown to others are taken by their network, read from the index beside their age, so that
        // choosing them reads no record.
        _Writer->Sql.exec("DROP INDEX IF EXISTS players_by_change; CREATE INDEX IF NOT EXISTS players_shown ON players "
                          "(changed_at, network, id) WHERE changed_at > 0");
        // The network is kept in both indexes, so that neither the counts nor a network's idlest read the records.
        _Writer->Sql.exec("CREATE INDEX IF NOT EXISTS players_unfought_by_seen ON players (seen_at, network) WHERE "
                          "unfought = 1; CREATE INDEX IF NOT EXISTS players_unfought_by_network ON players (network, "
                          "seen_at) WHERE unfought = 1; DROP INDEX IF EXISTS players_unfought");
        if (_Writer->Sql.execAndGet("SELECT count(*) FROM sqlite_master WHERE name = 'unfought_networks'").getInt() ==
            0)
        {
            _Writer->Sql.exec(database::UnfoughtNetworks);
            _Writer->Sql.exec(database::UnfoughtTotals());
        }
        else if (_Writer->Sql.execAndGet("SELECT count(*) FROM sqlite_master WHERE name = 'unfought_totals'")
                     .getInt() == 0)
            _Writer->Sql.exec(database::UnfoughtTotals());
        // Files whose counts kept no network's least age have it read from the rows, and their triggers made anew.
        const auto hasCountColumn = [this](const char* table, const char* name) {
            return _Writer->Sql
                       .execAndGet(engine::Format("SELECT count(*) FROM pragma_table_info('{}') WHERE name = '{}'",
                                                  table, name))
                       .getInt() != 0;
        };
        if (!hasCountColumn("unfought_networks", "oldest"))
            _Writer->Sql.exec(database::AgesOf(database::UnfoughtCount));
        // Files made before the devices without a player were counted count theirs as one network's, the oldest.
        const auto hasDeviceColumn = [this](const char* name) {
            return _Writer->Sql
                       .execAndGet(
                           engine::Format("SELECT count(*) FROM pragma_table_info('devices') WHERE name = '{}'", name))
                       .getInt() != 0;
        };
        if (!hasDeviceColumn("playerless"))
            _Writer->Sql.exec("ALTER TABLE devices ADD COLUMN playerless INTEGER NOT NULL DEFAULT 0");
        if (!hasDeviceColumn("network"))
            _Writer->Sql.exec("ALTER TABLE devices ADD COLUMN network TEXT NOT NULL DEFAULT ''");
        if (!hasDeviceColumn("made_at"))
            _Writer->Sql.exec("ALTER TABLE devices ADD COLUMN made_at INTEGER NOT NULL DEFAULT 0");
        // Devices of a file made before they kept their address count at their network's first address.
        if (!hasDeviceColumn("address"))
            _Writer->Sql.exec("ALTER TABLE devices ADD COLUMN address TEXT NOT NULL DEFAULT ''");
        _Writer->Sql.exec("CREATE INDEX IF NOT EXISTS devices_playerless_by_network ON devices (network, made_at) "
                          "WHERE playerless = 1; CREATE INDEX IF NOT EXISTS devices_playerless_by_age ON devices "
                          "(made_at, network) WHERE playerless = 1");
        if (_Writer->Sql.execAndGet("SELECT count(*) FROM sqlite_master WHERE name = 'playerless_networks'").getInt() ==
            0)
            _Writer->Sql.exec(database::PlayerlessNetworks());
        if (!hasCountColumn("playerless_networks", "oldest"))
            _Writer->Sql.exec(database::AgesOf(database::PlayerlessCount));
        // Files made before the tries were counted by network count theirs as one network's.
        const auto hasTryColumn = [this](const char* name) {
            return _Writer->Sql
                       .execAndGet(engine::Format(
                           "SELECT count(*) FROM pragma_table_info('key_tries') WHERE name = '{}'", name))
                       .getInt() != 0;
        };
        if (!hasTryColumn("network"))
            _Writer->Sql.exec("ALTER TABLE key_tries ADD COLUMN network TEXT NOT NULL DEFAULT ''");
        // Tries of a file made before they kept their address and device count as their network's first address.
        if (!hasTryColumn("address"))
            _Writer->Sql.exec("ALTER TABLE key_tries ADD COLUMN address TEXT NOT NULL DEFAULT ''");
        if (!hasTryColumn("device"))
            _Writer->Sql.exec("ALTER TABLE key_tries ADD COLUMN device TEXT NOT NULL DEFAULT ''");
        // The sweep of lapsed tries reads their age and their lock from one index, so that the index by lock, which
        // holds both too, is never walked from its every unlocked row instead; files made before keep only the age.
        if (_Writer->Sql.execAndGet("SELECT count(*) FROM pragma_index_info('key_tries_by_age')").getInt() < 2)
            _Writer->Sql.exec("DROP INDEX IF EXISTS key_tries_by_age; CREATE INDEX key_tries_by_age ON key_tries "
                              "(counted_at, locked_until)");
        _Writer->Sql.exec("CREATE INDEX IF NOT EXISTS key_tries_by_network ON key_tries (network, locked_until, "
                          "counted_at); CREATE INDEX IF NOT EXISTS key_tries_by_lock ON key_tries (locked_until, "
                          "counted_at, network)");
        if (_Writer->Sql.execAndGet("SELECT count(*) FROM sqlite_master WHERE name = 'key_try_networks'").getInt() == 0)
            _Writer->Sql.exec(database::KeyTryNetworks());
        // The shares are read from this index alone, without the answers.
        _Writer->Sql.exec(
            "CREATE INDEX IF NOT EXISTS replies_by_time ON replies (stored_at, device_id, address, bytes)");
        upgrade.commit();
        // The writer's cache holds what a batch of many requests changes, so that no page is written to the log
        // before the batch commits.
        _Writer->Sql.exec(database::WriterCache);
        // After the store of temporary tables is chosen, which drops every temporary trigger made before.
        _Unfought->Follow(*_Writer);
        _Playerless->Follow(*_Writer);
        _Tries->Follow(*_Writer);
        // A log that restarts at its long length keeps its file allocated for its next round, which so costs the
        // writers no growing of the file; one that a burst ran past is cut off by its restart (`RestartLog`), and
        // should a commit restart it first, that commit cuts it back to the restart's length.
        const int64_t pageBytes = _Writer->Sql.execAndGet("PRAGMA page_size").getInt64();
        _LongLogBytes = database::LogHeaderBytes + _LongLogPages * (database::FrameHeaderBytes + pageBytes);
        _Writer->Sql.exec(engine::Format("PRAGMA journal_size_limit = {}", _LongLogBytes));
    }
    catch (const SQLite::Exception& error)
    {
        throw std::runtime_error(engine::Format("{} cannot be used: {}", file.string(), error.what()));
    }
    _Checkpointer = std::jthread([this](const std::stop_token& stop) { FoldLog(stop); });
}

Database::~Database()
{
    _Checkpointer.request_stop();
    _Checkpointer.join();
}

void Database::FoldLog(const std::stop_token& stop)
{
    SQLite::Database sql(_File.string(), SQLite::OPEN_READWRITE, database::CheckpointBusyMilliseconds);
    std::optional<uint64_t> seenCommits;
    auto quietSince = std::chrono::steady_clock::now();
    int64_t lastLogPages = 0;
    while (_Pace->WaitForPass(stop))
    {
        try
        {
            // The bulk is copied while the writer goes on; what it wrote meanwhile is little.
            const int64_t logPages = database::FoldPassively(sql);
            _Pace->Folded(logPages);
            const uint64_t commits = [this] {
                const std::scoped_lock queue(_QueueMutex);
                return _Commits;
            }();
            const auto now = std::chrono::steady_clock::now();
            if (commits != seenCommits)
            {
                seenCommits = commits;
                quietSince = now;
            }
            const bool isQuiet = now - quietSince >= database::QuietBeforeCut;
            // The log restarts before it would pass its length by the next pass, so that its file keeps the length it
            // has, where the first commit after a restart would otherwise cut it back, and the writer grow it again
            // page by page in every round. The log grows by as much again in a pass and in the folds ahead of its
            // restart as it did since the last pass; a log shorter than then has restarted meanwhile.
            const int64_t growth = logPages >= lastLogPages ? logPages - lastLogPages : logPages;
            lastLogPages = logPages;
            if (logPages + 2 * growth < _LongLogPages && !(isQuiet && IsLogPastItsLength()))
                continue;
            if (!stop.stop_requested())
                RestartLog(sql, logPages, isQuiet ? seenCommits : std::nullopt);
        }
        catch (const std::exception& error)
        {
            engine::Log::Warning("a checkpoint of the database failed: {}", error.what());
        }
    }
}

bool Database::IsLogPastItsLength() const
{
    std::error_code error;
    const auto logBytes = std::filesystem::file_size(_File.string() + "-wal", error);
    return !error && logBytes > uintmax_t(_LongLogBytes);
}

// Readers that start while the log is being written to keep reading from it, so that under a steady load it would never
// start again from its beginning, and the file would only grow. With the writer held back, what little is left is
// folded in and the log restarted once the readers in hand are done.
void Database::RestartLog(SQLite::Database& sql, int64_t logPages, std::optional<uint64_t> quietAt)
{
    database::FoldWhatCameMeanwhile(sql, logPages, *_Pace);
    bool isQuiet = false;
    {
        std::unique_lock lock(_QueueMutex);
        _QueueChanged.wait(lock, [this] { return !_IsWriting; });
        _IsWriting = true;
        isQuiet = quietAt == _Commits;
    }
    const auto release = [this] {
        const std::scoped_lock lock(_QueueMutex);
        _IsWriting = false;
        WakeNextWriter();
    };
    try
    {
        _Pace->Restarting();
        // The restart leaves the file's length to the next commit, which cuts it back to the long length, but which a
        // burst followed by silence never makes: once the writes have stopped, a file past its long length is emptied
        // with the restart instead, under the same locks, and grows again from nothing in the log's next round.
        const bool isCut = isQuiet && IsLogPastItsLength();
        sql.exec(isCut ? "PRAGMA wal_checkpoint(TRUNCATE)" : "PRAGMA wal_checkpoint(RESTART)");
    }
    catch (...)
    {
        release();
        throw;
    }
    release();
}

void Database::InTransaction(const std::function<void()>& work)
{
    if (_Current && _Current->Owner == this)
        return work();

    std::unique_ptr<Connection> reader = Lease();
    Session session{.Owner = this, .Sql = reader.get()};
    Session* const outer = std::exchange(_Current, &session);
    const auto finish = [&] {
        _Current = outer;
        const std::scoped_lock lock(_IdleMutex);
        _Idle.push_back(std::move(reader));
    };
    try
    {
        // Every read of the request sees the same commit.
        reader->Exec("BEGIN");
        work();
        reader->Exec("COMMIT");
    }
    catch (...)
    {
        try
        {
            reader->Exec("ROLLBACK");
        }
        catch (const std::exception&)
        {
            // A transaction that SQLite has rolled back already.
        }
        finish();
        throw;
    }
    finish();
    if (!session.Writes.empty())
        Commit(session.Writes);
}

void Database::AwayFromSnapshot(const std::function<void()>& work)
{
    Connection& reader = Reader();
    // The reader writes nothing of its own, so that its transaction holds only the snapshot.
    reader.Exec("COMMIT");
    try
    {
        work();
    }
    catch (...)
    {
        reader.Exec("BEGIN");
        throw;
    }
    reader.Exec("BEGIN");
}

std::unique_ptr<Database::Connection> Database::Lease()
{
    {
        const std::scoped_lock lock(_IdleMutex);
        if (!_Idle.empty())
        {
            auto reader = std::move(_Idle.back());
            _Idle.pop_back();
            return reader;
        }
    }
    return std::make_unique<Connection>(_File, SQLite::OPEN_READWRITE, database::BusyTimeoutMilliseconds);
}

// One writer, so that no request waits on SQLite's lock. Requests that come while it writes queue up, and the first of
// them then writes them all in one commit, each in a savepoint of its own: a request that fails takes back only its own
// writes, and the cost of a commit is shared. Only those whose writes are done are woken, and the first of those still
// waiting, to write the next batch.
void Database::Commit(const std::vector<Write>& writes)
{
    QueuedWrites mine{.Writes = &writes};
    std::unique_lock lock(_QueueMutex);
    _Queue.push_back(&mine);
    for (;;)
    {
        mine.Woken.wait(lock, [&] { return mine.IsDone || !_IsWriting; });
        if (mine.IsDone)
            break;
        _IsWriting = true;
        const std::vector<QueuedWrites*> batch = std::exchange(_Queue, {});
        lock.unlock();
        WriteTogether(batch);
        lock.lock();
        // Under the lock, since a request that sees itself done goes, and its condition with it.
        for (QueuedWrites* queued : batch)
        {
            queued->IsDone = true;
            queued->Woken.notify_one();
        }
        ++_Commits;
        _IsWriting = false;
        WakeNextWriter();
    }
    if (mine.Error)
        std::rethrow_exception(mine.Error);
}

void Database::HoldWrites()
{
    std::unique_lock lock(_QueueMutex);
    _QueueChanged.wait(lock, [this] { return !_IsWriting; });
    _IsWriting = true;
}

void Database::ReleaseWrites()
{
    const std::scoped_lock lock(_QueueMutex);
    _IsWriting = false;
    WakeNextWriter();
}

size_t Database::WaitingWrites()
{
    const std::scoped_lock lock(_QueueMutex);
    return _Queue.size();
}

void Database::WakeNextWriter()
{
    if (!_Queue.empty())
        _Queue.front()->Woken.notify_one();
    _QueueChanged.notify_all();
}

void Database::WriteTogether(const std::vector<QueuedWrites*>& batch)
{
    // The shares kept beside the tables, each marked as changed by what a request writes, or reads of the batch's
    // writes: a request taken back gives back what it changed of the rows' shares, and leaves the replies' to be read
    // again; a batch that fails leaves every share that any of its requests changed to be read again.
    const struct
    {
        bool* isStale;
        bool* isChanged;
    } shares[] = {{&_Replies->IsStale, &_Replies->IsChanged},
                  {&_Unfought->IsStale, &_Unfought->IsChanged},
                  {&_Playerless->IsStale, &_Playerless->IsChanged},
                  {&_Tries->IsStale, &_Tries->IsChanged}};
    bool isBatchChanged[std::size(shares)] = {};
    for (const auto& share : shares)
        *share.isChanged = false;
    try
    {
        SQLite::Transaction transaction(_Writer->Sql, SQLite::TransactionBehavior::IMMEDIATE);
        for (QueuedWrites* queued : batch)
        {
            for (size_t i = 0; i < std::size(shares); ++i)
            {
                isBatchChanged[i] = isBatchChanged[i] || *shares[i].isChanged;
                *shares[i].isChanged = false;
            }
            for (RowShares* rows : {_Unfought.get(), _Playerless.get(), _Tries.get()})
                rows->BeginRequest();
            _Writer->Exec("SAVEPOINT request");
            try
            {
                for (const Write& write : *queued->Writes)
                    write(*_Writer);
            }
            // A refusal too, from a write that finds what the request's snapshot could not.
            catch (...)
            {
                queued->Error = std::current_exception();
                _Writer->Exec("ROLLBACK TO request");
                _Replies->IsStale = _Replies->IsStale || _Replies->IsChanged;
                for (RowShares* rows : {_Unfought.get(), _Playerless.get(), _Tries.get()})
                    rows->TakeBack();
            }
            _Writer->Exec("RELEASE request");
        }
        transaction.commit();
    }
    catch (const std::exception&)
    {
        for (size_t i = 0; i < std::size(shares); ++i)
            *shares[i].isStale = *shares[i].isStale || isBatchChanged[i] || *shares[i].isChanged;
        for (QueuedWrites* queued : batch)
            if (!queued->Error)
                queued->Error = std::current_exception();
    }
}

Database::Connection& Database::Reader()
{
    if (!_Current || _Current->Owner != this)
        throw std::logic_error("The database was used outside a transaction.");
    return *_Current->Sql;
}

void Database::Later(Write write)
{
    Reader();
    _Current->Writes.push_back(std::move(write));
}

// Without a device for the secret, a new one; two at once for one secret clash on its uniqueness, and one is refused.
std::string Database::RegisterDevice(const std::string& secretKey, const std::string& address, int64_t now,
                                     std::function<void()> refused)
{
    const std::string hash = engine::Sha256Hex(secretKey);
    if (auto known = database::SelectText(Reader(), "SELECT id FROM devices WHERE secret_hash = ?", hash))
        return *known;
    std::string device = engine::NewGuid();
    std::string network = PartyOfClient(address).Levels().front().key;
    Later([this, device, hash, address, network = std::move(network), now,
           refused = std::move(refused)](Connection& sql) {
        // Whatever stops the device being made here, the room the full file refused or a registration of the same
        // secret that was written first, leaves nothing made.
        try
        {
            MakeRoomForAPlayerless(sql, address, now);
            database::Execute(sql,
                              "INSERT INTO devices (id, secret_hash, playerless, network, made_at, address) VALUES "
                              "(?, ?, 1, ?, ?, ?)",
                              device, hash, network, now, address);
        }
        catch (...)
        {
            if (refused)
                refused();
            throw;
        }
    });
    return device;
}

// As for the players who never fought: the oldest device without a player of the heaviest party goes, at the first
// level where the newcomer's party and another differ and it holds less than its share (`FairShare`), so that within a
// crowded network the address holding most gives way first; where that one may not go, the oldest that may of the
// heaviest other network that has one and holds more than the newcomer's may take. It holds nothing but its tokens and
// stored replies, which go with it; only a device made `PlayerlessLeastAgeSeconds` ago is taken, so that one on its way
// to signing up keeps its place.
void Database::MakeRoomForAPlayerless(Connection& sql, const std::string& address, int64_t now)
{
    const auto total = size_t(database::CountOf(sql, "SELECT devices FROM playerless_totals"));
    if (total < _PlayerlessDevices)
        return;
    const auto surplus = size_t(std::min(int64_t(total - _PlayerlessDevices) + 1, database::MostRemovedForOne));
    const int64_t madeBefore = now - PlayerlessLeastAgeSeconds;
    const Party party = PartyOfClient(address);
    std::vector<int64_t> victims;
    const RowShares::Named named = _Playerless->Name(sql, party, 1, surplus, [&](int64_t row) -> RowShares::Verdict {
        const int64_t madeAt =
            database::CountOf(sql, "SELECT made_at FROM devices WHERE rowid = ? AND playerless = 1", row);
        if (madeAt > madeBefore)
            return {RowShares::Verdict::Kind::Stay, madeAt};
        return {};
    });
    victims = named.rows;
    if (victims.empty() && named.isAnyNamed)
        if (const int64_t row = database::FirstOfTheHeaviestOtherNetwork(
                sql, database::PlayerlessCount, party.Levels().front().key, madeBefore,
                "SELECT rowid, made_at FROM devices INDEXED BY devices_playerless_by_network WHERE playerless = 1 AND "
                "network = ? AND made_at <= ? ORDER BY made_at, rowid LIMIT 1"))
            victims.push_back(row);
    if (victims.empty())
        throw Refusal{code::Busy, "The server holds as many new devices as it can; try again later.",
                      status::Unavailable};
    for (const int64_t row : victims)
    {
        const std::optional<std::string> victim =
            database::SelectText(sql, "SELECT id FROM devices WHERE rowid = ?", row);
        if (!victim)
            continue;
        _Replies->DropDevice(sql, *victim);
        database::Execute(sql, "DELETE FROM tokens WHERE device_id = ?", *victim);
        database::Execute(sql, "DELETE FROM devices WHERE id = ?", *victim);
    }
}

bool Database::IsDeviceSecret(const std::string& deviceId, const std::string& secretKey)
{
    return database::SelectText(Reader(), "SELECT id FROM devices WHERE secret_hash = ?",
                                engine::Sha256Hex(secretKey)) == deviceId;
}

std::optional<std::string> Database::DeviceOfSecret(const std::string& secretKey)
{
    return database::SelectText(Reader(), "SELECT id FROM devices WHERE secret_hash = ?", engine::Sha256Hex(secretKey));
}

std::string Database::IssueToken(const std::string& deviceId, int64_t now, int64_t lifetime)
{
    const std::string token = engine::Sha256Hex(engine::NewGuid() + engine::NewGuid());
    Later(database::Deferred("DELETE FROM tokens WHERE expires_at <= ?", now));
    Later(
        database::Deferred("INSERT INTO tokens VALUES (?, ?, ?)", engine::Sha256Hex(token), deviceId, now + lifetime));
    // The newest stay; the rowid tells apart those issued in the same second.
    Later(database::Deferred("DELETE FROM tokens WHERE device_id = ? AND rowid NOT IN (SELECT rowid FROM tokens "
                             "WHERE device_id = ? ORDER BY expires_at DESC, rowid DESC LIMIT ?)",
                             deviceId, deviceId, LiveTokensPerDevice));
    return token;
}

std::optional<std::string> Database::DeviceOfToken(const std::string& token, int64_t now)
{
    return database::SelectText(Reader(), "SELECT device_id FROM tokens WHERE hash = ? AND expires_at > ?",
                                engine::Sha256Hex(token), now);
}

void Database::AddPlayer(const std::string& playerId, int64_t shortId, const std::string& deviceId,
                         const std::string& address, const std::string& state, int64_t now,
                         std::function<void()> refused)
{
    std::string network = PartyOfClient(address).Levels().front().key;
    Later([this, playerId, shortId, deviceId, address, network = std::move(network), state, now,
           refused = std::move(refused)](Connection& sql) {
        // Whatever stops the player being made here, the room the full file refused above all, leaves nothing made.
        try
        {
            MakeRoomForAnUnfought(sql, address, now);
            database::Execute(sql, "UPDATE devices SET playerless = 0 WHERE id = ?", deviceId);
            database::Execute(sql,
                              "INSERT INTO players (id, short_id, device_id, state, seen_at, unfought, network, "
                              "address) VALUES (?, ?, ?, ?, ?, 1, ?, ?)",
                              playerId, shortId, deviceId, state, now, network, address);
        }
        catch (...)
        {
            if (refused)
                refused();
            throw;
        }
    });
}

namespace
{

template <class... Values>
std::vector<std::pair<std::string, std::string>> PlayersAndDevices(Database::Connection& sql, const char* query,
                                                                   const Values&... values)
{
    database::Bound statement(sql, query, values...);
    std::vector<std::pair<std::string, std::string>> found;
    while (statement->executeStep())
        found.emplace_back(statement->getColumn(0).getString(), statement->getColumn(1).getString());
    return found;
}

} // namespace

// The writer runs one write at a time, so that the counts cannot change between reading them and adding the player.
// Players idle for days go first, the idlest of all; then, as in every pool that strangers share, the newcomer takes
// the place of the idlest of the heaviest party's at the first level where its own and another differ and it holds
// less than its share (`FairShare`): a crowd's network gives up its own players, the address holding most of them
// first, and a crowd of many networks takes turns among its own. Only a player idle `UnfoughtLeastIdleSeconds`, with
// no order, is taken so: where the one named may not go, its party's next is asked for, and where none of those named
// may go, the idlest who may of the heaviest other network that has one, as when the networks alone were judged.
void Database::MakeRoomForAnUnfought(Connection& sql, const std::string& address, int64_t now)
{
    const auto total = size_t(database::CountOf(sql, "SELECT players FROM unfought_totals"));
    if (total < _UnfoughtPlayers)
        return;
    const int64_t surplus = std::min(int64_t(total - _UnfoughtPlayers) + 1, database::MostRemovedForOne);
    std::vector<std::pair<std::string, std::string>> victims =
        PlayersAndDevices(sql,
                          "SELECT id, device_id FROM players INDEXED BY players_unfought_by_seen WHERE unfought = 1 "
                          "AND seen_at <= ? AND NOT EXISTS (SELECT 1 FROM orders WHERE orders.player_id = "
                          "players.id) ORDER BY seen_at, rowid LIMIT ?",
                          now - UnfoughtIdleSeconds, surplus);
    if (total - victims.size() >= _UnfoughtPlayers)
    {
        const Party party = PartyOfClient(address);
        const int64_t idleSince = now - UnfoughtLeastIdleSeconds;
        std::vector<std::pair<std::string, std::string>> taken;
        const RowShares::Named named = _Unfought->Name(sql, party, 1, 1, [&](int64_t row) -> RowShares::Verdict {
            database::Bound player(sql,
                                   "SELECT id, device_id, seen_at, unfought, EXISTS (SELECT 1 FROM orders WHERE "
                                   "orders.player_id = players.id) FROM players WHERE rowid = ?",
                                   row);
            // Gone or fought since it was read: it holds nothing.
            if (!player->executeStep() || player->getColumn(3).getInt() == 0)
                return {RowShares::Verdict::Kind::Gone};
            const int64_t seenAt = player->getColumn(2).getInt64();
            const bool hasOrder = player->getColumn(4).getInt() != 0;
            if (seenAt > idleSince || hasOrder)
                return {RowShares::Verdict::Kind::Stay, hasOrder ? now : seenAt};
            taken.emplace_back(player->getColumn(0).getString(), player->getColumn(1).getString());
            return {};
        });
        if (taken.empty() && named.isAnyNamed)
            if (const int64_t row = database::FirstOfTheHeaviestOtherNetwork(
                    sql, database::UnfoughtCount, party.Levels().front().key, idleSince,
                    "SELECT rowid, seen_at FROM players INDEXED BY players_unfought_by_network WHERE unfought = 1 AND "
                    "network = ? AND seen_at <= ? AND NOT EXISTS (SELECT 1 FROM orders WHERE orders.player_id = "
                    "players.id) ORDER BY seen_at, rowid LIMIT 1"))
                taken = PlayersAndDevices(sql, "SELECT id, device_id FROM players WHERE rowid = ?", row);
        if (taken.empty())
            throw Refusal{code::Busy, "The server holds as many new players as it can; try again later.",
                          status::Unavailable};
        victims = std::move(taken);
    }
    for (const auto& [playerId, deviceId] : victims)
        RemovePlayer(sql, playerId, deviceId);
}

// Everything that the player and its device added: its device can only register anew.
void Database::RemovePlayer(Connection& sql, const std::string& playerId, const std::string& deviceId)
{
    database::Execute(sql,
                      "DELETE FROM key_tries WHERE (kind, name) IN (SELECT kind, name FROM account_keys WHERE "
                      "player_id = ?)",
                      playerId);
    database::Execute(sql, "DELETE FROM account_keys WHERE player_id = ?", playerId);
    _Replies->DropDevice(sql, deviceId);
    database::Execute(sql, "DELETE FROM tokens WHERE device_id = ?", deviceId);
    database::Execute(sql, "DELETE FROM devices WHERE id = ?", deviceId);
    database::Execute(sql, "DELETE FROM players WHERE id = ?", playerId);
}

// Once a player has fought it is no longer counted among those who have not, whatever it does after.
void Database::SavePlayer(const std::string& playerId, const std::string& state, int64_t activeAt, int64_t now)
{
    Later(database::Deferred("UPDATE players SET state = ?, changed_at = ?, seen_at = ?, unfought = CASE WHEN ? > 0 "
                             "THEN 0 ELSE unfought END WHERE id = ?",
                             state, activeAt, now, activeAt, playerId));
}

std::optional<Database::StoredPlayer> Database::PlayerOfDevice(const std::string& deviceId)
{
    return database::SelectPlayer(Reader(), "device_id", deviceId);
}

std::optional<Database::StoredPlayer> Database::PlayerById(const std::string& playerId)
{
    return database::SelectPlayer(Reader(), "id", playerId);
}

std::optional<Database::StoredPlayer> Database::PlayerByShortId(int64_t shortId)
{
    return database::SelectPlayer(Reader(), "short_id", shortId);
}

// The players who played last, taken in turns by the network that signed each up (the widest level of its party): every
// network's newest first, then every network's next, and so on, so that the accounts of one party, however often they
// play, hold one place of the list while others have played lately, and a server whose players share one network
// still fills it. The turns are taken among the newest rows of the index, `ShownLookedAtAPlace` of them for each
// place, so that no request walks the players.
std::vector<std::string> Database::RecentPlayerIds(int count)
{
    if (count <= 0)
        return {};
    database::Bound statement(Reader(),
                              "SELECT id, network FROM players INDEXED BY players_shown WHERE changed_at > 0 ORDER BY "
                              "changed_at DESC LIMIT ?",
                              int64_t(count) * ShownLookedAtAPlace);
    struct Row
    {
        size_t Turn;
        size_t Place;
        std::string Id;
    };
    std::vector<Row> rows;
    std::unordered_map<std::string, size_t> turns;
    size_t firstTurns = 0;
    while (firstTurns < size_t(count) && statement->executeStep())
    {
        const size_t turn = turns[statement->getColumn(1).getString()]++;
        firstTurns += turn == 0;
        rows.push_back({turn, rows.size(), statement->getColumn(0).getString()});
    }
    const auto byTurn = [](const Row& row) { return std::pair(row.Turn, row.Place); };
    std::ranges::sort(rows, {}, byTurn);
    rows.resize(std::min(rows.size(), size_t(count)));
    std::ranges::sort(rows, {}, &Row::Place);
    std::vector<std::string> ids;
    for (Row& row : rows)
        ids.push_back(std::move(row.Id));
    return ids;
}

std::optional<std::string> Database::DeviceOfPlayer(const std::string& playerId)
{
    return database::SelectText(Reader(), "SELECT device_id FROM players WHERE id = ?", playerId);
}

void Database::MoveDevice(const std::string& oldDeviceId, const std::string& newDeviceId,
                          const std::string& newSecretKey)
{
    // The new device's row goes first, since the secret may belong to one device only.
    Later(database::Deferred("DELETE FROM devices WHERE id = ?", newDeviceId));
    Later(database::Deferred("DELETE FROM tokens WHERE device_id = ? OR device_id = ?", oldDeviceId, newDeviceId));
    Later(database::Deferred("UPDATE devices SET secret_hash = ? WHERE id = ?", engine::Sha256Hex(newSecretKey),
                             oldDeviceId));
}

std::optional<Database::AccountKey> Database::FindAccountKey(const std::string& kind, const std::string& name)
{
    return database::SelectAccountKey(Reader(), "name", kind, name);
}

std::optional<Database::AccountKey> Database::AccountKeyOfPlayer(const std::string& kind, const std::string& playerId)
{
    return database::SelectAccountKey(Reader(), "player_id", kind, playerId);
}

// A new key starts with no tries counted from the network that saves it, where its owner's new device most likely is,
// and so ends every lock of the old one there. Elsewhere the counts go on: ending them would tell whoever had counted
// or locked itself out on a name, at no cost, that a key had just been saved for it.
void Database::SaveAccountKey(const AccountKey& key, const std::string& network)
{
    Later(database::Deferred("DELETE FROM key_tries WHERE kind = ? AND name = ? AND network = ?", key.Kind, key.Name,
                             network));
    Later(database::Deferred("INSERT OR REPLACE INTO account_keys VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)", key.Kind,
                             key.Name, key.PlayerId, key.SecretHash, key.Salt, key.ExpiresAt, key.Failures,
                             key.LockedUntil, key.Label));
}

void Database::AddAccountKey(const AccountKey& key, const Refusal& clash)
{
    Later([key, clash](Connection& sql) {
        try
        {
            database::Execute(sql, "INSERT INTO account_keys VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)", key.Kind, key.Name,
                              key.PlayerId, key.SecretHash, key.Salt, key.ExpiresAt, key.Failures, key.LockedUntil,
                              key.Label);
        }
        catch (const SQLite::Exception& error)
        {
            if (error.getErrorCode() != SQLITE_CONSTRAINT)
                throw;
            throw clash;
        }
    });
}

void Database::DeleteAccountKey(const std::string& kind, const std::string& name, const std::string& network)
{
    Later(database::Deferred("DELETE FROM key_tries WHERE kind = ? AND name = ? AND network = ?", kind, name, network));
    Later(database::Deferred("DELETE FROM account_keys WHERE kind = ? AND name = ?", kind, name));
}

Database::CountedTry Database::CountTry(const std::string& kind, const std::string& name, const TryLimits& limits,
                                        int64_t now)
{
    Reader();
    CountedTry counted;
    // Not kept for the end of the request, as its other writes are: a try that waited for them would be judged
    // against a count that the tries beside it have not raised yet.
    Commit({[&](Connection& sql) {
        counted = database::CountAccountKeyTry(sql, kind, name, limits, now,
                                               [&](int64_t wanted) { return MakeRoomForTries(sql, limits, wanted); });
    }});
    return counted;
}

// Room for `wanted` more rows of the try's party, as every pool that strangers share makes it: the places of the
// heaviest party's oldest rows at the first level where the try's party and another differ, its plain counts before
// its locks, each judged as the try's party will stand with the rows before it taken. Judged whole before anything
// goes, so that a refused try leaves every count as it was.
bool Database::MakeRoomForTries(Connection& sql, const TryLimits& limits, int64_t wanted)
{
    const int64_t total = database::CountOf(sql, "SELECT tries FROM key_try_totals");
    // A file that holds more than it may now (its bound was lowered) sheds the surplus over the next tries.
    const int64_t surplus = std::min(total + wanted - int64_t(_KeyTries), database::MostRemovedForOne);
    if (wanted == 0 || surplus <= 0)
        return true;
    const Party party = RowShares::PartyOf(limits.Address, limits.Levels.empty() ? "" : limits.Levels.front().Trier,
                                           limits.Device.empty() ? "" : "device:" + limits.Device);
    const RowShares::Named named =
        _Tries->Name(sql, party, size_t(wanted), size_t(surplus), [](int64_t) { return RowShares::Verdict{}; });
    if (named.rows.size() < size_t(surplus))
        return false;
    for (const int64_t row : named.rows)
        database::Execute(sql, "DELETE FROM key_tries WHERE rowid = ?", row);
    return true;
}

int64_t Database::LockOfTry(const std::string& kind, const std::string& name, const TryLimits& limits, int64_t now)
{
    int64_t lockedUntil = 0;
    for (const TryLevel& level : limits.Levels)
        lockedUntil = std::max(lockedUntil, database::SelectTrierCount(Reader(), kind, name, level.Trier).LockedUntil);
    return lockedUntil > now ? lockedUntil : 0;
}

void Database::ForgiveTries(const CountedTry& counted)
{
    if (counted.Triers.empty())
        return;
    Later(database::Deferred("DELETE FROM key_tries WHERE kind = ? AND name = ? AND trier = ?", counted.Kind,
                             counted.Name, counted.Triers.back()));
}

std::optional<Database::StoredReply> Database::FindReply(const std::string& deviceId, const std::string& key)
{
    return database::OnRows("replies, rows of device " + deviceId, [&]() -> std::optional<StoredReply> {
        database::Bound statement(Reader(), "SELECT request_hash, body FROM replies WHERE device_id = ? AND key = ?",
                                  deviceId, key);
        if (!statement->executeStep())
            return std::nullopt;
        return StoredReply{statement->getColumn(0).getString(), statement->getColumn(1).getString()};
    });
}

void Database::StoreReply(const std::string& deviceId, const std::string& address, const std::string& key,
                          const StoredReply& reply, int64_t now)
{
    Later([this, deviceId, address, key, reply, now](Connection& sql) {
        _Replies->Store(sql, deviceId, address, key, reply, now);
    });
}

// Two players that name one order at once clash on its key when written, and the second is refused whole.
bool Database::HasOrder(const std::string& orderId)
{
    return _Current->NewOrders.contains(orderId) ||
           database::SelectText(Reader(), "SELECT id FROM orders WHERE id = ?", orderId);
}

bool Database::AddOrder(const std::string& playerId, const std::string& orderId)
{
    if (database::SelectText(Reader(), "SELECT id FROM orders WHERE id = ?", orderId) ||
        !_Current->NewOrders.insert(orderId).second)
        return false;
    Later(database::Deferred("INSERT INTO orders VALUES (?, ?)", orderId, playerId));
    return true;
}

} // namespace server
