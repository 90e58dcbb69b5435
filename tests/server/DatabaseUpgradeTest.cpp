#include "engine/platform/Digest.h"
#include "server/core/Database.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

// A file as the first builds that kept wrong tries made it, before any row was counted by network or replies kept their
// sizes: devices with and without a player, a player, replies and tries.
constexpr const char* OlderFile = R"(
    PRAGMA page_size = 16384;
    PRAGMA journal_mode = WAL;
    CREATE TABLE devices (id TEXT PRIMARY KEY, secret_hash TEXT NOT NULL UNIQUE);
    CREATE TABLE tokens (hash TEXT PRIMARY KEY, device_id TEXT NOT NULL, expires_at INTEGER NOT NULL);
    CREATE INDEX tokens_by_expiry ON tokens (expires_at);
    CREATE TABLE players (id TEXT PRIMARY KEY, short_id INTEGER NOT NULL UNIQUE, device_id TEXT NOT NULL UNIQUE,
        changed_at INTEGER NOT NULL DEFAULT 0, state TEXT NOT NULL);
    CREATE INDEX players_by_change ON players (changed_at);
    CREATE TABLE replies (device_id TEXT NOT NULL, key TEXT NOT NULL, request_hash TEXT NOT NULL,
        stored_at INTEGER NOT NULL, body TEXT NOT NULL, PRIMARY KEY (device_id, key));
    CREATE INDEX replies_by_age ON replies (device_id, stored_at);
    CREATE TABLE orders (id TEXT PRIMARY KEY, player_id TEXT NOT NULL);
    CREATE TABLE account_keys (kind TEXT NOT NULL, name TEXT NOT NULL, player_id TEXT NOT NULL,
        secret_hash TEXT NOT NULL, salt TEXT NOT NULL, expires_at INTEGER NOT NULL, failures INTEGER NOT NULL,
        locked_until INTEGER NOT NULL, label TEXT NOT NULL, PRIMARY KEY (kind, name), UNIQUE (kind, player_id));
    CREATE TABLE key_tries (kind TEXT NOT NULL, name TEXT NOT NULL, trier TEXT NOT NULL,
        failures INTEGER NOT NULL, locked_until INTEGER NOT NULL, counted_at INTEGER NOT NULL,
        PRIMARY KEY (kind, name, trier));
    CREATE INDEX key_tries_by_age ON key_tries (counted_at);
    INSERT INTO devices VALUES ('played', 'secret-1'), ('idle-1', 'secret-2'), ('idle-2', 'secret-3');
    INSERT INTO tokens VALUES ('token-1', 'played', 5000);
    INSERT INTO players VALUES ('player-1', 1, 'played', 900, '{}');
    INSERT INTO replies VALUES ('played', 'k1', 'hash-1', 800, '{"ok":true}'), ('idle-1', 'k2', 'hash-2', 810, '{}');
    INSERT INTO key_tries VALUES ('code', 'ABC', 'device:played', 2, 0, 700), ('code', 'ABC', '198.51.100.0/24', 1, 0,
        701);
)";

// Everything a file holds: its schema, then each table's rows, each in a fixed order.
std::string Contents(const std::filesystem::path& file)
{
    SQLite::Database sql(file.string(), SQLite::OPEN_READONLY);
    std::string contents;
    std::vector<std::string> tables;
    SQLite::Statement schema(sql, "SELECT type, name, coalesce(sql, '') FROM sqlite_master ORDER BY type, name");
    while (schema.executeStep())
    {
        contents += schema.getColumn(0).getString() + " " + schema.getColumn(1).getString() + ": " +
                    schema.getColumn(2).getString() + "\n";
        if (schema.getColumn(0).getString() == "table")
            tables.push_back(schema.getColumn(1).getString());
    }
    for (const std::string& table : tables)
    {
        std::vector<std::string> rows;
        SQLite::Statement read(sql, "SELECT * FROM " + table);
        while (read.executeStep())
        {
            std::string row = table + ":";
            for (int column = 0; column < read.getColumnCount(); ++column)
                row += " " + read.getColumn(column).getString();
            rows.push_back(row);
        }
        std::ranges::sort(rows);
        for (const std::string& row : rows)
            contents += row + "\n";
    }
    return contents;
}

// Opens the file as the server does at its start, and closes it.
void Start(const std::filesystem::path& file)
{
    const server::Database store(file);
}

} // namespace

// A start that stops part way through upgrading a file made by an older build (here at a name that something else
// holds, or at a write refused, as a full disk refuses it) leaves the file as it found it, so that the next start
// upgrades it whole, as though the first had never run. Each step is skipped once what it makes is there: kept part
// way, the replies had their sizes' column with every size naught, and the counts their table without its index, its
// totals or its triggers, for good.
TEST(DatabaseUpgrade, AStartStoppedAtAnyStepOfAnOlderFilesUpgradeLeavesItWholeToTheNext)
{
    const auto folder = std::filesystem::temp_directory_path() / ("vantorin-upgrade-" + engine::NewGuid());
    std::filesystem::create_directories(folder);
    const auto older = folder / "older.db";
    SQLite::Database(older.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE).exec(OlderFile);
    const auto cleanly = folder / "cleanly.db";
    std::filesystem::copy_file(older, cleanly);
    Start(cleanly);
    const std::string upgraded = Contents(cleanly);

    struct Obstacle
    {
        const char* step;
        const char* put;
        const char* taken;
    };
    const Obstacle obstacles[] = {
        {"the replies' sizes",
         "CREATE TRIGGER obstacle BEFORE UPDATE ON replies BEGIN SELECT RAISE(ABORT, 'full'); END",
         "DROP TRIGGER obstacle"},
        {"the counts of players who never fought", "CREATE TABLE unfought_networks_by_age (x)",
         "DROP TABLE unfought_networks_by_age"},
        {"the counts of devices without a player", "CREATE TABLE playerless_networks_by_age (x)",
         "DROP TABLE playerless_networks_by_age"},
        {"the counts of tries, the last step", "CREATE TABLE key_try_networks_by_count (x)",
         "DROP TABLE key_try_networks_by_count"},
    };
    for (const auto& [step, put, taken] : obstacles)
    {
        SCOPED_TRACE(step);
        const auto file = folder / "stopped.db";
        std::filesystem::remove(file);
        std::filesystem::copy_file(older, file);
        SQLite::Database(file.string(), SQLite::OPEN_READWRITE).exec(put);
        EXPECT_ANY_THROW(Start(file));
        SQLite::Database(file.string(), SQLite::OPEN_READWRITE).exec(taken);
        EXPECT_NO_THROW(Start(file));
        EXPECT_EQ(Contents(file), upgraded);
    }
    std::filesystem::remove_all(folder);
}
