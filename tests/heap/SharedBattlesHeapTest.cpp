#include "engine/platform/Digest.h"
#include "heap/HeapTally.h"
#include "heap/OwnNetworks.h"
#include "server/PackedServerTables.h"
#include "server/core/Call.h"
#include "server/core/SharedBattles.h"
#include "server/quests/Stages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace shared_battles_heap_test
{
using server::SharedBattle;
using server::SharedBattles;

// The battle that the game's costliest event quest rolls, as the table keeps it: what each quest rolls is set by its
// stages alone, whatever the client sends beside the quest's id.
SharedBattle LargestBattle(const PackedServerTables& packed, std::string& name)
{
    const auto folder = std::filesystem::temp_directory_path() / ("vantorin-battles-heap-" + engine::NewGuid());
    std::filesystem::create_directories(folder);
    SharedBattle largest;
    std::int64_t most = 0;
    {
        server::Database store(folder / "server.db");
        server::Dice dice(7);
        server::Operation operation;
        server::Multiplayer multiplayer;
        server::ClientBounds bounds;
        server::Call call{.Store = store,
                          .Tables = packed.Tables,
                          .Dice = dice,
                          .Operation = operation,
                          .Multiplayer = multiplayer,
                          .Bounds = bounds};
        for (const server::QuestRow& quest : packed.Tables.Quests)
        {
            if (quest.kind != server::QuestKind::Event)
                continue;
            const heap_tally::Tally before = heap_tally::Now();
            SharedBattle battle{.QuestId = quest.id};
            battle.Stages = server::RollStages(call, quest, battle.Spoils);
            const std::int64_t bytes = (heap_tally::Now() - before).bytes;
            if (bytes > most)
            {
                most = bytes;
                name = "quest " + std::to_string(quest.id) + ", " + std::to_string(bytes) + " bytes";
                largest = std::move(battle);
            }
        }
    }
    std::filesystem::remove_all(folder);
    return largest;
}

// What a full table of shared battles holds at its worst: every place held by a roller in a network of its own, each
// battle the largest that a quest rolls, kept under the longest key that a start may give, with as many starters as
// it may have, each listed as a sudden battle's starter too (the listing by player and room that a sudden battle's
// report looks its battles up in; no battle is both the largest and sudden, so this is above what any table holds).
// Counted full, and again once as many others have taken their turns. The bounds are a little above what was measured
// (IPv4 7,938 bytes a battle, 75.7 MiB; IPv6 8,139 bytes, 77.6 MiB; the battle alone, of quest 1022, 5,216
// bytes).
TEST(SharedBattlesHeap, AFullTableOfTheLargestBattlesEachFromANetworkOfItsOwnFitsItsLine)
{
    struct Case
    {
        const char* name;
        bool isIPv6;
        double bytes;
    };
    const PackedServerTables packed;
    std::string largestName;
    const SharedBattle largest = LargestBattle(packed, largestName);
    ASSERT_FALSE(largest.Stages.stage_infos.empty());
    RecordProperty("largest battle", largestName);
    constexpr size_t Places = SharedBattles::MostBattles;
    const std::int64_t line = std::int64_t{80} << 20;
    const auto keyOf = [](size_t i) {
        std::string key = std::to_string(i);
        return std::string(SharedBattles::MostKeyBytes - key.size(), 'k') + key;
    };
    for (const Case& test : {Case{"IPv4", false, 8100}, Case{"IPv6", true, 8300}})
    {
        const auto rollerOf = [&](size_t i) {
            const int n = static_cast<int>(i);
            return heap_tally::InItsOwnNetwork(n, test.isIPv6, false)
                .WithAccount("player:" + heap_tally::IdOf("plyr", n));
        };
        const heap_tally::Tally before = heap_tally::Now();
        heap_tally::Tally full;
        heap_tally::Tally churned;
        {
            SharedBattles battles;
            std::set<std::pair<int64_t, uint64_t>> suddenStarts;
            const auto unlist = [&suddenStarts](const std::string&, const SharedBattle& battle) {
                for (const int64_t starter : battle.Starters)
                    suddenStarts.erase({starter, static_cast<uint64_t>(battle.StartedAt)});
            };
            const auto roll = [&](size_t i) {
                SharedBattle battle = largest;
                battle.StartedAt = static_cast<int64_t>(i);
                for (size_t starter = 0; starter < SharedBattles::MostStarters; ++starter)
                {
                    const auto shortId = static_cast<int64_t>(i * SharedBattles::MostStarters + starter);
                    battle.Starters.insert(shortId);
                    suddenStarts.emplace(shortId, i);
                }
                return battles.Add(keyOf(i), std::move(battle), rollerOf(i), unlist) != nullptr;
            };
            for (size_t i = 0; i < Places; ++i)
                ASSERT_TRUE(roll(i)) << test.name << ": " << i;
            full = heap_tally::Now() - before;
            for (size_t i = Places; i < 2 * Places; ++i)
                ASSERT_TRUE(roll(i)) << test.name << ": a newcomer took no turn, " << i;
            EXPECT_EQ(battles.Size(), Places) << test.name;
            EXPECT_EQ(suddenStarts.size(), Places * SharedBattles::MostStarters) << test.name;
            churned = heap_tally::Now() - before;
        }
        const heap_tally::Tally left = heap_tally::Now() - before;
        const double bytes = static_cast<double>(full.bytes) / Places;
        RecordProperty(std::string(test.name) + " bytes a battle", std::to_string(bytes));
        EXPECT_LE(bytes, test.bytes) << test.name;
        EXPECT_LE(static_cast<double>(churned.bytes) / Places, test.bytes) << test.name << ", churned";
        EXPECT_LE(bytes * Places, double(line)) << test.name;
        EXPECT_EQ(left.blocks, 0) << test.name << ": the table left blocks behind";
    }
}

} // namespace shared_battles_heap_test
