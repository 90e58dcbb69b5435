#pragma once

#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

// The rows counted by network in a file, as the store names them: the counted table, its mark, the counts by network
// and their unit, the totals, the triggers' prefix and the trigger that takes a row's mark off, and the rows' age.
struct CountedRows
{
    std::string rows;
    std::string mark;
    std::string counts;
    std::string unit;
    std::string totals;
    std::string prefix;
    std::string unmarked;
    std::string age;
};

inline const CountedRows CountedUnfoughtPlayers{
    "players", "unfought", "unfought_networks", "players", "unfought_totals", "unfought", "fought", "seen_at"};
inline const CountedRows CountedPlayerlessDevices{
    "devices", "playerless", "playerless_networks", "devices", "playerless_totals", "playerless", "played", "made_at"};

inline std::string NamesFilled(const CountedRows& counted, std::string text)
{
    const std::pair<std::string_view, const std::string*> names[] = {
        {"$rows", &counted.rows},         {"$mark", &counted.mark},     {"$counts", &counted.counts},
        {"$unit", &counted.unit},         {"$totals", &counted.totals}, {"$prefix", &counted.prefix},
        {"$unmarked", &counted.unmarked}, {"$age", &counted.age}};
    for (const auto& [name, value] : names)
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value->size()))
            text.replace(at, name.size(), *value);
    return text;
}

// Makes the file as one made before the counts kept each network's least age: their column and its index taken out,
// the index on the count alone, and the triggers as they were then.
inline void ForgetTheAgesOfTheCounts(const std::filesystem::path& file, const CountedRows& counted)
{
    SQLite::Database(file.string(), SQLite::OPEN_READWRITE).exec(NamesFilled(counted, R"(
        DROP TRIGGER $prefix_added; DROP TRIGGER $prefix_removed; DROP TRIGGER $prefix_$unmarked;
        DROP TRIGGER IF EXISTS $prefix_aged; DROP INDEX $counts_by_age;
        ALTER TABLE $counts DROP COLUMN oldest;
        CREATE INDEX $counts_by_count ON $counts ($unit);
        CREATE TRIGGER $prefix_added AFTER INSERT ON $rows WHEN NEW.$mark = 1 BEGIN
            INSERT INTO $counts (network, $unit) VALUES (NEW.network, 1)
                ON CONFLICT (network) DO UPDATE SET $unit = $unit + 1;
            UPDATE $totals SET $unit = $unit + 1, networks = networks + (SELECT $unit = 1 FROM $counts
                WHERE network = NEW.network);
        END;
        CREATE TRIGGER $prefix_removed AFTER DELETE ON $rows WHEN OLD.$mark = 1 BEGIN
            UPDATE $counts SET $unit = $unit - 1 WHERE network = OLD.network;
            UPDATE $totals SET $unit = $unit - 1, networks = networks - (SELECT count(*) FROM $counts
                WHERE network = OLD.network AND $unit <= 0);
            DELETE FROM $counts WHERE network = OLD.network AND $unit <= 0;
        END;
        CREATE TRIGGER $prefix_$unmarked AFTER UPDATE OF $mark ON $rows WHEN OLD.$mark = 1 AND NEW.$mark = 0 BEGIN
            UPDATE $counts SET $unit = $unit - 1 WHERE network = OLD.network;
            UPDATE $totals SET $unit = $unit - 1, networks = networks - (SELECT count(*) FROM $counts
                WHERE network = OLD.network AND $unit <= 0);
            DELETE FROM $counts WHERE network = OLD.network AND $unit <= 0;
        END;
    )"));
}

// The networks whose least age in the counts is not that of their rows.
inline int64_t NetworksOfAWrongAge(const std::filesystem::path& file, const CountedRows& counted)
{
    return SQLite::Database(file.string(), SQLite::OPEN_READONLY)
        .execAndGet(NamesFilled(counted,
                                "SELECT count(*) FROM $counts AS counted WHERE oldest IS NOT (SELECT min($age) "
                                "FROM $rows WHERE $mark = 1 AND network = counted.network)"))
        .getInt64();
}
