#include "server/core/Database.h"

#include "engine/platform/Digest.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace server
{
namespace database
{

constexpr int BusyTimeoutMilliseconds = 5000;
constexpr int64_t ReplyLifetimeSeconds = 7 * 24 * 60 * 60;

// With a write-ahead log, NORMAL loses nothing when the process dies and never corrupts the file when the power does.
constexpr const char* Schema = R"(
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = NORMAL;
    CREATE TABLE IF NOT EXISTS devices (id TEXT PRIMARY KEY, secret_hash TEXT NOT NULL UNIQUE);
    CREATE TABLE IF NOT EXISTS tokens (hash TEXT PRIMARY KEY, device_id TEXT NOT NULL, expires_at INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, short_id INTEGER NOT NULL UNIQUE,
        device_id TEXT NOT NULL UNIQUE, changed_at INTEGER NOT NULL DEFAULT 0, state TEXT NOT NULL);
    CREATE INDEX IF NOT EXISTS players_by_change ON players (changed_at);
    CREATE TABLE IF NOT EXISTS replies (device_id TEXT NOT NULL, key TEXT NOT NULL, request_hash TEXT NOT NULL,
        stored_at INTEGER NOT NULL, body TEXT NOT NULL, PRIMARY KEY (device_id, key));
    CREATE TABLE IF NOT EXISTS orders (id TEXT PRIMARY KEY, player_id TEXT NOT NULL);
)";

template <class... Values>
SQLite::Statement Bound(SQLite::Database& sql, const char* query, const Values&... values)
{
    SQLite::Statement statement(sql, query);
    int index = 0;
    (statement.bind(++index, values), ...);
    return statement;
}

// Gives the number of rows changed.
template <class... Values>
int Execute(SQLite::Database& sql, const char* query, const Values&... values)
{
    return Bound(sql, query, values...).exec();
}

template <class... Values>
std::optional<std::string> SelectText(SQLite::Database& sql, const char* query, const Values&... values)
{
    SQLite::Statement statement = Bound(sql, query, values...);
    if (!statement.executeStep())
        return std::nullopt;
    return statement.getColumn(0).getString();
}

} // namespace database

Database::Database(const std::filesystem::path& file)
    : _Sql(std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE,
                                              database::BusyTimeoutMilliseconds))
{
    _Sql->exec(database::Schema);
}

Database::~Database() = default;

void Database::InTransaction(const std::function<void()>& work)
{
    SQLite::Transaction transaction(*_Sql);
    work();
    transaction.commit();
}

std::string Database::RegisterDevice(const std::string& secretKey)
{
    const std::string hash = engine::Sha256Hex(secretKey);
    database::Execute(*_Sql, "INSERT OR IGNORE INTO devices VALUES (?, ?)", engine::NewGuid(), hash);
    return database::SelectText(*_Sql, "SELECT id FROM devices WHERE secret_hash = ?", hash).value();
}

bool Database::IsDeviceSecret(const std::string& deviceId, const std::string& secretKey)
{
    return database::SelectText(*_Sql, "SELECT id FROM devices WHERE secret_hash = ?", engine::Sha256Hex(secretKey)) ==
           deviceId;
}

std::string Database::IssueToken(const std::string& deviceId, int64_t now, int64_t lifetime)
{
    const std::string token = engine::Sha256Hex(engine::NewGuid() + engine::NewGuid());
    database::Execute(*_Sql, "DELETE FROM tokens WHERE expires_at <= ?", now);
    database::Execute(*_Sql, "INSERT INTO tokens VALUES (?, ?, ?)", engine::Sha256Hex(token), deviceId, now + lifetime);
    return token;
}

std::optional<std::string> Database::DeviceOfToken(const std::string& token, int64_t now)
{
    return database::SelectText(*_Sql, "SELECT device_id FROM tokens WHERE hash = ? AND expires_at > ?",
                                engine::Sha256Hex(token), now);
}

void Database::AddPlayer(const std::string& playerId, int64_t shortId, const std::string& deviceId,
                         const std::string& state)
{
    database::Execute(*_Sql, "INSERT INTO players (id, short_id, device_id, state) VALUES (?, ?, ?, ?)", playerId,
                      shortId, deviceId, state);
}

void Database::SavePlayer(const std::string& playerId, const std::string& state, int64_t now)
{
    database::Execute(*_Sql, "UPDATE players SET state = ?, changed_at = ? WHERE id = ?", state, now, playerId);
}

std::optional<std::string> Database::PlayerOfDevice(const std::string& deviceId)
{
    return database::SelectText(*_Sql, "SELECT state FROM players WHERE device_id = ?", deviceId);
}

std::optional<std::string> Database::PlayerById(const std::string& playerId)
{
    return database::SelectText(*_Sql, "SELECT state FROM players WHERE id = ?", playerId);
}

std::optional<std::string> Database::PlayerByShortId(int64_t shortId)
{
    return database::SelectText(*_Sql, "SELECT state FROM players WHERE short_id = ?", shortId);
}

std::vector<std::string> Database::RecentPlayerIds(int count)
{
    auto statement = database::Bound(*_Sql, "SELECT id FROM players ORDER BY changed_at DESC LIMIT ?", count);
    std::vector<std::string> ids;
    while (statement.executeStep())
        ids.push_back(statement.getColumn(0).getString());
    return ids;
}

std::optional<Database::StoredReply> Database::FindReply(const std::string& deviceId, const std::string& key)
{
    auto statement =
        database::Bound(*_Sql, "SELECT request_hash, body FROM replies WHERE device_id = ? AND key = ?", deviceId, key);
    if (!statement.executeStep())
        return std::nullopt;
    return StoredReply{statement.getColumn(0).getString(), statement.getColumn(1).getString()};
}

void Database::StoreReply(const std::string& deviceId, const std::string& key, const StoredReply& reply, int64_t now)
{
    database::Execute(*_Sql, "DELETE FROM replies WHERE device_id = ? AND stored_at < ?", deviceId,
                      now - database::ReplyLifetimeSeconds);
    database::Execute(*_Sql, "INSERT OR REPLACE INTO replies VALUES (?, ?, ?, ?, ?)", deviceId, key, reply.RequestHash,
                      now, reply.Body);
}

bool Database::AddOrder(const std::string& playerId, const std::string& orderId)
{
    return database::Execute(*_Sql, "INSERT OR IGNORE INTO orders VALUES (?, ?)", orderId, playerId) > 0;
}

} // namespace server
