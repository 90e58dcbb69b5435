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
// How many players the fair share may name for one new player before the heaviest other network's idlest is taken
// instead: each one named that was seen since its idleness was read is put back in its place among its party's.
constexpr int UnfoughtJudgings = 16;

// The players who have never fought, counted by the network that signed each up (the widest level of its party), in
// the same writes as the players themselves, so that the heaviest network is found by the index on the count. A row
// of an older file, which kept no network, counts under the empty one: one party apart from every client.
constexpr const char* UnfoughtNetworks = R"(
    CREATE TABLE unfought_networks (network TEXT PRIMARY KEY, players INTEGER NOT NULL) WITHOUT ROWID;
    CREATE INDEX unfought_networks_by_count ON unfought_networks (players);
    INSERT INTO unfought_networks (network, players)
        SELECT network, count(*) FROM players INDEXED BY players_unfought_by_network WHERE unfought = 1 GROUP BY network;
)";

// Rows counted by the network that made each, in the same writes as the rows themselves, with the rows and the
// networks in all beside them, so that the heaviest network is found by the index on the count and no new row sums a
// table: `rows` (those whose `mark` is 1, when it names a mark) in `counts`, whose column `unit` holds each network's
// count, and in `totals`, kept by the triggers `<prefix>_added`, `<prefix>_removed` and, as a row's mark is taken
// off, `<prefix>_<unmarked>`.
struct NetworkCount
{
    std::string rows;
    std::string counts;
    std::string unit;
    std::string totals;
    std::string prefix;
    std::string mark;
    std::string unmarked;
};

std::string TriggersOf(const NetworkCount& count)
{
    const auto filled = [&count](std::string text) {
        const std::pair<std::string_view, const std::string*> names[] = {
            {"$rows", &count.rows},        {"$counts", &count.counts}, {"$unit", &count.unit},
            {"$totals", &count.totals},    {"$prefix", &count.prefix}, {"$mark", &count.mark},
            {"$unmarked", &count.unmarked}};
        for (const auto& [name, value] : names)
            for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value->size()))
                text.replace(at, name.size(), *value);
        return text;
    };
    const std::string counted = count.mark.empty() ? "" : " WHEN NEW.$mark = 1";
    const std::string uncounted = count.mark.empty() ? "" : " WHEN OLD.$mark = 1";
    const std::string leaves = R"(
        UPDATE $counts SET $unit = $unit - 1 WHERE network = OLD.network;
        UPDATE $totals SET $unit = $unit - 1, networks = networks - (SELECT count(*) FROM $counts
            WHERE network = OLD.network AND $unit <= 0);
        DELETE FROM $counts WHERE network = OLD.network AND $unit <= 0;
    END;)";
    std::string triggers = "CREATE TRIGGER $prefix_added AFTER INSERT ON $rows" + counted + R"( BEGIN
        INSERT INTO $counts (network, $unit) VALUES (NEW.network, 1)
            ON CONFLICT (network) DO UPDATE SET $unit = $unit + 1;
        UPDATE $totals SET $unit = $unit + 1, networks = networks + (SELECT $unit = 1 FROM $counts
            WHERE network = NEW.network);
    END;
    CREATE TRIGGER $prefix_removed AFTER DELETE ON $rows)" +
                           uncounted + " BEGIN" + leaves;
    if (!count.mark.empty())
        triggers += "\n    CREATE TRIGGER $prefix_$unmarked AFTER UPDATE OF $mark ON $rows WHEN OLD.$mark = 1 AND "
                    "NEW.$mark = 0 BEGIN" +
                    leaves;
    return filled(triggers);
}

// The triggers that keep those counts and their totals. A file whose counts were kept without the totals has its
// triggers made again with them.
std::string UnfoughtTotals()
{
    return R"(
    DROP TABLE IF EXISTS unfought_totals;
    DROP TRIGGER IF EXISTS unfought_added;
    DROP TRIGGER IF EXISTS unfought_removed;
    DROP TRIGGER IF EXISTS unfought_fought;
    CREATE TABLE unfought_totals (players INTEGER NOT NULL, networks INTEGER NOT NULL);
    )" + TriggersOf({"players", "unfought_networks", "players", "unfought_totals", "unfought", "unfought", "fought"}) +
           R"(
    INSERT INTO unfought_totals SELECT total(players), count(*) FROM unfought_networks;
)";
}

// With a write-ahead log, NORMAL loses nothing when the process dies and never corrupts the file when the power does.
// A new database has pages of 16 KB: a player's record then takes three pages instead of nine and a quest's reply one
// instead of four, and the log is written in fewer, larger frames. A database made with other pages keeps them.
constexpr const char* Schema = R"(
    PRAGMA page_size = 16384;
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = NORMAL;
    PRAGMA wal_autocheckpoint = 0;
    CREATE TABLE IF NOT EXISTS devices (id TEXT PRIMARY KEY, secret_hash TEXT NOT NULL UNIQUE);
    CREATE TABLE IF NOT EXISTS tokens (hash TEXT PRIMARY KEY, device_id TEXT NOT NULL, expires_at INTEGER NOT NULL);
    CREATE INDEX IF NOT EXISTS tokens_by_expiry ON tokens (expires_at);
    CREATE INDEX IF NOT EXISTS tokens_by_device ON tokens (device_id, expires_at);
    CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, short_id INTEGER NOT NULL UNIQUE,
        device_id TEXT NOT NULL UNIQUE, changed_at INTEGER NOT NULL DEFAULT 0, state TEXT NOT NULL,
        seen_at INTEGER NOT NULL DEFAULT 0, unfought INTEGER NOT NULL DEFAULT 0);
    CREATE INDEX IF NOT EXISTS players_by_change ON players (changed_at);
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
    CREATE TABLE playerless_networks (network TEXT PRIMARY KEY, devices INTEGER NOT NULL) WITHOUT ROWID;
    CREATE INDEX playerless_networks_by_count ON playerless_networks (devices);
    CREATE TABLE playerless_totals (devices INTEGER NOT NULL, networks INTEGER NOT NULL);
    )" +
           TriggersOf({"devices", "playerless_networks", "devices", "playerless_totals", "playerless", "playerless",
                       "played"}) +
           R"(
    UPDATE devices SET playerless = 1 WHERE NOT EXISTS (SELECT 1 FROM players WHERE players.device_id = devices.id);
    INSERT INTO playerless_networks (network, devices)
        SELECT network, count(*) FROM devices WHERE playerless = 1 GROUP BY network;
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
    )" + TriggersOf({"key_tries", "key_try_networks", "tries", "key_try_totals", "key_try", "", ""}) +
           R"(
    INSERT INTO key_try_networks (network, tries) SELECT network, count(*) FROM key_tries GROUP BY network;
    INSERT INTO key_try_totals SELECT total(tries), count(*) FROM key_try_networks;
)";
}

// Each request's savepoint keeps the pages that it changes in a journal of its own, for a rollback of that request
// alone; it lives only as long as the batch, so it is kept in memory rather than in a temporary file (beyond 64 KB,
// some three pages of a player's record, SQLite would otherwise write it out to disk for every request).
constexpr const char* WriterCache = "PRAGMA cache_size = -65536; PRAGMA temp_store = MEMORY";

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
                    const std::string& trier, const std::string& network, const TrierCount& count, int64_t now)
{
    if (count.Failures == 0 && count.LockedUntil <= now)
    {
        Execute(sql, "DELETE FROM key_tries WHERE kind = ? AND name = ? AND trier = ?", kind, name, trier);
        return;
    }
    Execute(sql,
            "INSERT INTO key_tries (kind, name, trier, failures, locked_until, counted_at, network) VALUES (?, ?, ?, "
            "?, ?, ?, ?) ON CONFLICT (kind, name, trier) DO UPDATE SET failures = excluded.failures, locked_until = "
            "excluded.locked_until, counted_at = excluded.counted_at",
            kind, name, trier, count.Failures, count.LockedUntil, now, network);
}

template <class... Values>
int64_t CountOf(Database::Connection& sql, const char* query, const Values&... values)
{
    Bound statement(sql, query, values...);
    return statement->executeStep() && !statement->getColumn(0).isNull() ? statement->getColumn(0).getInt64() : 0;
}

// Room for `wanted` more rows of `network`'s, as every pool that strangers share makes it: the oldest row of the
// heaviest other network goes, unlocked rows first and among locks the one that ends soonest, when that network holds
// more than this one would with them, or, this one holding nothing, more than its share. False, with nothing removed,
// when no room can be made so.
bool MakeRoomForTries(Database::Connection& sql, const std::string& network, int64_t wanted, size_t bound)
{
    const int64_t total = CountOf(sql, "SELECT tries FROM key_try_totals");
    // A file that holds more than it may now (its bound was lowered) sheds the surplus over the next tries.
    int64_t surplus = std::min(total + wanted - int64_t(bound), MostRemovedForOne);
    if (wanted == 0 || surplus <= 0)
        return true;
    const int64_t own = CountOf(sql, "SELECT tries FROM key_try_networks WHERE network = ?", network);
    const int64_t networks = CountOf(sql, "SELECT networks FROM key_try_totals") + (own == 0);
    const auto heaviestOther = [&] {
        return CountOf(
            sql, "SELECT max(tries) FROM key_try_networks INDEXED BY key_try_networks_by_count WHERE network != ?",
            network);
    };
    // Judged before anything goes, so that a refused try leaves every count as it was.
    const int64_t heaviest = heaviestOther();
    if (!(heaviest > own + wanted || (own == 0 && heaviest * networks > total)))
        return false;
    for (; surplus > 0; --surplus)
    {
        const int64_t most = heaviestOther();
        if (most == 0)
            return false;
        std::vector<std::string> heaviestNetworks;
        {
            Bound statement(sql,
                            "SELECT network FROM key_try_networks INDEXED BY key_try_networks_by_count WHERE tries = ? "
                            "AND network != ? LIMIT 2",
                            most, network);
            while (statement->executeStep())
                heaviestNetworks.push_back(statement->getColumn(0).getString());
        }
        // One network holding the most is looked up by its own index; many alike are walked oldest first.
        const int64_t row =
            heaviestNetworks.size() == 1
                ? CountOf(sql,
                          "SELECT rowid FROM key_tries INDEXED BY key_tries_by_network WHERE network = ? ORDER BY "
                          "locked_until, counted_at LIMIT 1",
                          heaviestNetworks.front())
                : CountOf(sql,
                          "SELECT rowid FROM key_tries INDEXED BY key_tries_by_lock WHERE network != ? AND EXISTS "
                          "(SELECT 1 FROM key_try_networks WHERE key_try_networks.network = key_tries.network AND "
                          "key_try_networks.tries = ?) ORDER BY locked_until, counted_at LIMIT 1",
                          network, most);
        if (row == 0)
            return false;
        Execute(sql, "DELETE FROM key_tries WHERE rowid = ?", row);
    }
    return true;
}

// The writer runs one write at a time, so what this reads cannot change before it writes. A party's count is
// forgotten as long after its last try as a lock lasts.
Database::CountedTry CountAccountKeyTry(Database::Connection& sql, const std::string& kind, const std::string& name,
                                        const Database::TryLimits& limits, int64_t now, size_t bound)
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
        if (!MakeRoomForTries(sql, network, newRows, bound))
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
            SaveTrierCount(sql, kind, name, limits.Levels[i].Trier, network, count, now);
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
    // Forgets every reply of the device, as when its player is removed.
    void DropDevice(Connection& sql, const std::string& deviceId)
    {
        IsChanged = true;
        for (const int64_t row : Select(sql, "SELECT rowid FROM replies WHERE device_id = ?", deviceId))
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

// The players who have never fought, each a holding of the party that signed it up, at every level of its nesting, so
// that a newcomer is judged as in every pool that strangers share; kept beside the table by the writer, read from it
// only once the bound is reached, and read afresh after a write that was taken back. Their idleness is the time each
// was last seen when read, corrected as the judging finds a player seen since. The bound itself is judged on the
// table's count, and whether the one named may go on its row.
class Database::UnfoughtShares
{
public:
    bool IsStale = true;
    bool IsChanged = false;

    // The party of a row: its address, or the network of a row that kept only that, or for one that kept neither, as
    // requests made within the process, a party apart from every client.
    static Party PartyOf(const std::string& address, const std::string& network)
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

    FairShare& Share(Connection& sql)
    {
        if (IsStale)
            Load(sql);
        return *_Share;
    }

    void Hold(int64_t row, const Party& party, int64_t seenAt)
    {
        IsChanged = true;
        if (!IsStale)
            _Share->Admit(party, std::uint64_t(row), At(seenAt));
    }

    // Before the player is removed, or marked as having fought; nothing to look up until the shares are read. Marked
    // as a change either way: shares read later in the same request or batch see the release in the table, and must
    // be read again should it be taken back.
    void ReleasePlayer(Connection& sql, const std::string& playerId)
    {
        if (IsStale)
        {
            IsChanged = true;
            return;
        }
        database::Bound row(sql, "SELECT rowid FROM players WHERE id = ? AND unfought = 1", playerId);
        if (!row->executeStep())
            return;
        IsChanged = true;
        _Share->Release(std::uint64_t(row->getColumn(0).getInt64()));
    }

    static FairShare::Clock::time_point At(int64_t second)
    {
        return FairShare::Clock::time_point(std::chrono::seconds(second));
    }

private:
    void Load(Connection& sql)
    {
        // Never full: the bound is the table's count.
        _Share = std::make_unique<FairShare>(std::numeric_limits<size_t>::max());
        database::Bound statement(sql, "SELECT rowid, address, network, seen_at FROM players INDEXED BY "
                                       "players_unfought_by_seen WHERE unfought = 1 ORDER BY seen_at, rowid");
        while (statement->executeStep())
            _Share->Admit(PartyOf(statement->getColumn(1).getString(), statement->getColumn(2).getString()),
                          std::uint64_t(statement->getColumn(0).getInt64()), At(statement->getColumn(3).getInt64()));
        IsStale = false;
    }

    std::unique_ptr<FairShare> _Share;
};

Database::Database(const std::filesystem::path& file, size_t replyBytes, size_t unfoughtPlayers, int64_t longLogPages,
                   size_t keyTries, size_t playerlessDevices)
    : _File(file), _UnfoughtPlayers(unfoughtPlayers), _LongLogPages(longLogPages),
      _KeyTries(std::max<size_t>(1, keyTries)), _PlayerlessDevices(std::max<size_t>(1, playerlessDevices)),
      _Replies(std::make_unique<ReplyShares>(replyBytes)), _Unfought(std::make_unique<UnfoughtShares>())
{
    database::RequireDatabaseFile(file);
    _Writer = std::make_unique<Connection>(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE,
                                           database::BusyTimeoutMilliseconds);
    try
    {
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
        _Writer->Sql.exec("CREATE INDEX IF NOT EXISTS devices_playerless_by_network ON devices (network, made_at) "
                          "WHERE playerless = 1; CREATE INDEX IF NOT EXISTS devices_playerless_by_age ON devices "
                          "(made_at, network) WHERE playerless = 1");
        if (_Writer->Sql.execAndGet("SELECT count(*) FROM sqlite_master WHERE name = 'playerless_networks'").getInt() ==
            0)
            _Writer->Sql.exec(database::PlayerlessNetworks());
        // Files made before the tries were counted by network count theirs as one network's.
        if (_Writer->Sql.execAndGet("SELECT count(*) FROM pragma_table_info('key_tries') WHERE name = 'network'")
                .getInt() == 0)
            _Writer->Sql.exec("ALTER TABLE key_tries ADD COLUMN network TEXT NOT NULL DEFAULT ''");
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
        // The writer's cache holds what a batch of many requests changes, so that no page is written to the log
        // before the batch commits.
        _Writer->Sql.exec(database::WriterCache);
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
    std::mutex mutex;
    std::condition_variable_any stopped;
    std::unique_lock lock(mutex);
    std::optional<uint64_t> seenCommits;
    auto quietSince = std::chrono::steady_clock::now();
    // Waiting gives true once the stop is asked for.
    while (!stopped.wait_for(lock, stop, database::CheckpointInterval, [&stop] { return stop.stop_requested(); }))
    {
        try
        {
            // The bulk is copied while the writer goes on; what it wrote meanwhile is little.
            const int64_t logPages = database::FoldPassively(sql);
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
            if (logPages < _LongLogPages && !(isQuiet && IsLogPastItsLength()))
                continue;
            if (!stop.stop_requested())
                RestartLog(sql, isQuiet ? seenCommits : std::nullopt);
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
void Database::RestartLog(SQLite::Database& sql, std::optional<uint64_t> quietAt)
{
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

void Database::WakeNextWriter()
{
    if (!_Queue.empty())
        _Queue.front()->Woken.notify_one();
    _QueueChanged.notify_all();
}

void Database::WriteTogether(const std::vector<QueuedWrites*>& batch)
{
    bool isBatchChanged = false;
    bool isUnfoughtChanged = false;
    _Replies->IsChanged = false;
    _Unfought->IsChanged = false;
    try
    {
        SQLite::Transaction transaction(_Writer->Sql, SQLite::TransactionBehavior::IMMEDIATE);
        for (QueuedWrites* queued : batch)
        {
            isBatchChanged = isBatchChanged || _Replies->IsChanged;
            _Replies->IsChanged = false;
            isUnfoughtChanged = isUnfoughtChanged || _Unfought->IsChanged;
            _Unfought->IsChanged = false;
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
                _Unfought->IsStale = _Unfought->IsStale || _Unfought->IsChanged;
            }
            _Writer->Exec("RELEASE request");
        }
        transaction.commit();
    }
    catch (const std::exception&)
    {
        _Replies->IsStale = _Replies->IsStale || isBatchChanged || _Replies->IsChanged;
        _Unfought->IsStale = _Unfought->IsStale || isUnfoughtChanged || _Unfought->IsChanged;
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
std::string Database::RegisterDevice(const std::string& secretKey, const std::string& address, int64_t now)
{
    const std::string hash = engine::Sha256Hex(secretKey);
    if (auto known = database::SelectText(Reader(), "SELECT id FROM devices WHERE secret_hash = ?", hash))
        return *known;
    std::string device = engine::NewGuid();
    std::string network = PartyOfClient(address).Levels().front().key;
    Later([this, device, hash, network = std::move(network), now](Connection& sql) {
        MakeRoomForAPlayerless(sql, network, now);
        database::Execute(sql,
                          "INSERT INTO devices (id, secret_hash, playerless, network, made_at) VALUES (?, ?, 1, ?, ?)",
                          device, hash, network, now);
    });
    return device;
}

// As for the players who never fought: the oldest device without a player of the heaviest other network is forgotten
// when that one holds more than one more than the newcomer's, or, the newcomer's network holding nothing, more than its
// share. It holds nothing but its tokens and stored replies, which go with it; only a device made
// `PlayerlessLeastAgeSeconds` ago is taken, so that one on its way to signing up keeps its place.
void Database::MakeRoomForAPlayerless(Connection& sql, const std::string& network, int64_t now)
{
    const auto total = size_t(database::CountOf(sql, "SELECT devices FROM playerless_totals"));
    if (total < _PlayerlessDevices)
        return;
    const int64_t surplus = std::min(int64_t(total - _PlayerlessDevices) + 1, database::MostRemovedForOne);
    const int64_t madeBefore = now - PlayerlessLeastAgeSeconds;
    const int64_t own = database::CountOf(sql, "SELECT devices FROM playerless_networks WHERE network = ?", network);
    const int64_t networks = database::CountOf(sql, "SELECT networks FROM playerless_totals") + (own == 0);
    std::vector<std::string> victims;
    for (int64_t i = 0; i < surplus; ++i)
    {
        const int64_t heaviest = database::CountOf(sql,
                                                   "SELECT max(devices) FROM playerless_networks INDEXED BY "
                                                   "playerless_networks_by_count WHERE network != ?",
                                                   network);
        if (!(heaviest > own + 1 || (own == 0 && heaviest * networks > int64_t(total))))
            break;
        std::vector<std::string> heaviestNetworks;
        {
            database::Bound statement(sql,
                                      "SELECT network FROM playerless_networks INDEXED BY playerless_networks_by_count "
                                      "WHERE devices = ? AND network != ? LIMIT 2",
                                      heaviest, network);
            while (statement->executeStep())
                heaviestNetworks.push_back(statement->getColumn(0).getString());
        }
        // One network holding the most is looked up by its own index; many alike are walked oldest first.
        const std::optional<std::string> victim =
            heaviestNetworks.size() == 1
                ? database::SelectText(
                      sql,
                      "SELECT id FROM devices INDEXED BY devices_playerless_by_network WHERE "
                      "playerless = 1 AND network = ? AND made_at <= ? ORDER BY made_at, rowid LIMIT 1",
                      heaviestNetworks.front(), madeBefore)
                : database::SelectText(sql,
                                       "SELECT id FROM devices INDEXED BY devices_playerless_by_age WHERE playerless = "
                                       "1 AND made_at <= ? AND network != ? AND EXISTS (SELECT 1 FROM "
                                       "playerless_networks WHERE playerless_networks.network = devices.network AND "
                                       "playerless_networks.devices = ?) ORDER BY made_at, rowid LIMIT 1",
                                       madeBefore, network, heaviest);
        if (!victim)
            break;
        _Replies->DropDevice(sql, *victim);
        database::Execute(sql, "DELETE FROM tokens WHERE device_id = ?", *victim);
        database::Execute(sql, "DELETE FROM devices WHERE id = ?", *victim);
        victims.push_back(*victim);
    }
    if (victims.empty())
        throw Refusal{code::Busy, "The server holds as many new devices as it can; try again later.",
                      status::Unavailable};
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
                         const std::string& address, const std::string& state, int64_t now)
{
    std::string network = PartyOfClient(address).Levels().front().key;
    Later([this, playerId, shortId, deviceId, address, network = std::move(network), state, now](Connection& sql) {
        MakeRoomForAnUnfought(sql, address, now);
        database::Execute(sql, "UPDATE devices SET playerless = 0 WHERE id = ?", deviceId);
        database::Execute(sql,
                          "INSERT INTO players (id, short_id, device_id, state, seen_at, unfought, network, address) "
                          "VALUES (?, ?, ?, ?, ?, 1, ?, ?)",
                          playerId, shortId, deviceId, state, now, network, address);
        _Unfought->Hold(sql.Sql.getLastInsertRowid(), PartyOfClient(address), now);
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
// no order, is taken so: where the one named has been seen since, its idleness is corrected and the rule asked again,
// and where none of those named may go, the idlest who may of the heaviest other network, as when the networks alone
// were judged.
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
        FairShare& share = _Unfought->Share(sql);
        std::vector<std::pair<std::string, std::string>> taken;
        std::optional<std::uint64_t> lastNamed;
        for (int tries = 0; tries < database::UnfoughtJudgings && taken.empty(); ++tries)
        {
            const std::optional<std::uint64_t> named = share.VictimOf(party);
            // Named again as it is: none of its party's may go yet.
            if (!named || named == lastNamed)
                break;
            lastNamed = named;
            database::Bound row(sql,
                                "SELECT id, device_id, seen_at, unfought, EXISTS (SELECT 1 FROM orders WHERE "
                                "orders.player_id = players.id) FROM players WHERE rowid = ?",
                                int64_t(*named));
            // Gone or fought since it was read: it holds nothing.
            if (!row->executeStep() || row->getColumn(3).getInt() == 0)
            {
                share.Release(*named);
                continue;
            }
            const int64_t seenAt = row->getColumn(2).getInt64();
            const bool hasOrder = row->getColumn(4).getInt() != 0;
            if (seenAt <= idleSince && !hasOrder)
                taken.emplace_back(row->getColumn(0).getString(), row->getColumn(1).getString());
            else
                share.Touch(*named, UnfoughtShares::At(hasOrder ? now : seenAt));
        }
        if (taken.empty() && lastNamed)
            taken = IdlestOfTheHeaviestOtherNetwork(sql, party.Levels().front().key, total, idleSince);
        if (taken.empty())
            throw Refusal{code::Busy, "The server holds as many new players as it can; try again later.",
                          status::Unavailable};
        victims = std::move(taken);
    }
    for (const auto& [playerId, deviceId] : victims)
        RemovePlayer(sql, playerId, deviceId);
}

std::vector<std::pair<std::string, std::string>> Database::IdlestOfTheHeaviestOtherNetwork(Connection& sql,
                                                                                           const std::string& network,
                                                                                           size_t total,
                                                                                           int64_t idleSince)
{
    const int64_t own = database::CountOf(sql, "SELECT players FROM unfought_networks WHERE network = ?", network);
    const int64_t heaviest = database::CountOf(
        sql, "SELECT max(players) FROM unfought_networks INDEXED BY unfought_networks_by_count WHERE network != ?",
        network);
    const int64_t networks = database::CountOf(sql, "SELECT networks FROM unfought_totals") + (own == 0);
    if (!(heaviest > own + 1 || (own == 0 && heaviest * networks > int64_t(total))))
        return {};
    // One network holding the most is looked up by its own index; many alike are walked idlest first.
    std::vector<std::string> heaviestNetworks;
    {
        database::Bound statement(sql,
                                  "SELECT network FROM unfought_networks INDEXED BY unfought_networks_by_count "
                                  "WHERE players = ? AND network != ? LIMIT 2",
                                  heaviest, network);
        while (statement->executeStep())
            heaviestNetworks.push_back(statement->getColumn(0).getString());
    }
    if (heaviestNetworks.size() == 1)
        return PlayersAndDevices(sql,
                                 "SELECT id, device_id FROM players INDEXED BY players_unfought_by_network "
                                 "WHERE unfought = 1 AND network = ? AND seen_at <= ? AND NOT EXISTS (SELECT "
                                 "1 FROM orders WHERE orders.player_id = players.id) ORDER BY seen_at, rowid "
                                 "LIMIT 1",
                                 heaviestNetworks.front(), idleSince);
    return PlayersAndDevices(
        sql,
        "SELECT id, device_id FROM players INDEXED BY players_unfought_by_seen WHERE unfought = 1 AND "
        "seen_at <= ? AND network != ? AND EXISTS (SELECT 1 FROM unfought_networks WHERE "
        "unfought_networks.network = players.network AND unfought_networks.players = ?) AND NOT EXISTS "
        "(SELECT 1 FROM orders WHERE orders.player_id = players.id) ORDER BY seen_at, rowid LIMIT 1",
        idleSince, network, heaviest);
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
    _Unfought->ReleasePlayer(sql, playerId);
    database::Execute(sql, "DELETE FROM players WHERE id = ?", playerId);
}

// Once a player has fought it is no longer counted among those who have not, whatever it does after.
void Database::SavePlayer(const std::string& playerId, const std::string& state, int64_t activeAt, int64_t now)
{
    if (activeAt > 0)
        Later([this, playerId](Connection& sql) { _Unfought->ReleasePlayer(sql, playerId); });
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

std::vector<std::string> Database::RecentPlayerIds(int count)
{
    database::Bound statement(Reader(), "SELECT id FROM players WHERE changed_at > 0 ORDER BY changed_at DESC LIMIT ?",
                              count);
    std::vector<std::string> ids;
    while (statement->executeStep())
        ids.push_back(statement->getColumn(0).getString());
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

// A new key starts with no tries counted, and so ends every lock of the old one.
void Database::SaveAccountKey(const AccountKey& key)
{
    Later(database::Deferred("DELETE FROM key_tries WHERE kind = ? AND name = ?", key.Kind, key.Name));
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

void Database::DeleteAccountKey(const std::string& kind, const std::string& name)
{
    Later(database::Deferred("DELETE FROM key_tries WHERE kind = ? AND name = ?", kind, name));
    Later(database::Deferred("DELETE FROM account_keys WHERE kind = ? AND name = ?", kind, name));
}

Database::CountedTry Database::CountTry(const std::string& kind, const std::string& name, const TryLimits& limits,
                                        int64_t now)
{
    Reader();
    CountedTry counted;
    // Not kept for the end of the request, as its other writes are: a try that waited for them would be judged
    // against a count that the tries beside it have not raised yet.
    Commit({[&](Connection& sql) { counted = database::CountAccountKeyTry(sql, kind, name, limits, now, _KeyTries); }});
    return counted;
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
bool Database::AddOrder(const std::string& playerId, const std::string& orderId)
{
    if (database::SelectText(Reader(), "SELECT id FROM orders WHERE id = ?", orderId) ||
        !_Current->NewOrders.insert(orderId).second)
        return false;
    Later(database::Deferred("INSERT INTO orders VALUES (?, ?)", orderId, playerId));
    return true;
}

} // namespace server
