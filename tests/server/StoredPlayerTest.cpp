/*
 * Keeps one stored player as text and checks that the running server still understands it. The
 * first test reads the text into a player, expects no warning from the log, writes the player as
 * JSON again and compares that with the stored text, place by place. The comparison follows the
 * stored document, so a player may gain fields freely but may not lose or change one that was
 * stored. The second test edits the same text to check how HasFought is worked out for a document
 * that has no such field.
 */
#include "engine/object/Log.h"
#include "engine/object/Serialization.h"
#include "server/players/Player.h"

#include <gmock/gmock.h>

namespace stored_player_test
{

// A player as this server stores it, cut to one entry of each list. Players stored by earlier servers are read by the
// fields that the running one declares: a field renamed, retyped or removed leaves their values behind, and the next
// write loses them. Give the new name a field of its own and carry the old value over instead; a field may leave this
// document only once no stored player holds a value of it that matters.
constexpr std::string_view Stored = R"(
{"Account":{"missions_count":0,"unreceived_present_count":0,"name":"アルファ","short_id":575311015,"title":"かけだし冒険者",
"total_rank_exp":0,"gold":3000,"paid_coin":0,"free_coin":50,"id":"b60c1647-e76e-4d87-b7c2-7d9c9b82076e","rank":1,
"max_rank":99,"party_number":1,"continuous_login_count":0,"damage_character_player_character_id":"",
"hit_character_player_character_id":"","max_damage_count":0,"max_hit_count":0,"total_quest_challenge_count":1,
"total_quest_clear_count":0,"total_dungeon_clear_count":0,"total_evolve_count":0,"total_exp":0,"total_gold":0,
"total_login_count":0,"total_enter_multi_count":0,"total_gold_treasure_count":0,"total_rainbow_treasure_count":0,
"total_beat_monster_count":0,"total_sphere_count":0,"total_orb_count":5,"max_equipment":500,"total_smash_count":0,
"dungeon_stamina":3,"dungeon_stamina_remain_time":0,"helper_character_player_character_id":"575311015-c1"},
"Characters":[{"id":"575311015-c1","character":{"atk":{"add":0,"foundation":300,"total":300},"character_id":1,
"defence":{"add":0,"foundation":100,"total":100},"exp":0,"total_exp":0,"hp":{"add":0,"foundation":1000,"total":1000},
"level":1,"add_luck":0,"add_hero_point":0,"magic":{"add":0,"foundation":200,"total":200},"created_at":"2026-03-01 12:00:00",
"duplicate_point":{"current":3,"total":3}},"sphere":{"sphere_status":"000000000000000000000000"},
"limitbreak_sphere":{"sphere_status":"000000000000000000000000"},
"is_break":false,"equipment":[],"ability":[],"skill":[{"character_player_character_id":"575311015-c1",
"skill_id":10001,"position":1}]}],"Equipments":[{"equipment":{"character_player_character_id":"575311015-c1",
"equipment_id":101,"id":"575311015-e2","is_equiped":true,"is_bookmark":false,"position":10,"rare":2,
"created_at":"2026-03-01 12:00:00"},"skills":[{"id":"575311015-s3","equipment_player_equipment_id":"575311015-e2",
"skill_id":2,"effect_value":15,"synthesis_count":0}],"id":"575311015-e2"}],"Items":[{"count":5,"material_id":1,
"material_type":7}],"Parties":[{"character_player_character_id":"575311015-c1","number":1,"position":1}],
"SecretNotes":{},"Tactics":[],"Presents":[{"closed_at":"2026-03-31 12:00:00","created_at":"2026-03-01 12:00:00",
"count":50,"id":"575311015-p16","material_id":0,"material_type":6,"message":"冒険のはじまりを祝う贈り物です。"}],"Follows":["rival-1"],
"KnownEquipmentIds":[101],"StoryClears":{"1":1},"EventClears":{"1004":1},"DungeonClears":{},"Openings":{},
"PassedFloors":[1004],"Running":{"kind":0,"quest_id":1,"member_ids":["575311015-c1"],"spoils":[{"stage_number":1,
"position_id":1,"is_enemy":true,"gold":21,"treasure":{"material_type":0,"material_id":0,"count":0,"weight":1,
"treasure_type":0},"orb":{"material_type":0,"material_id":0,"count":0,"weight":1,"treasure_type":0}}],
"multi_unique_key":"","is_fever":false,"bonus_order_ids":[],"bonus_rate":0,"defence_raid_boss_id":0},
"LoginBonuses":{"1":{"day":2,"date":""}},"LastLoginAt":"","StaminaCountedAt":1772366400,"BirthDate":"",
"MonthlyCharges":{},"IsTutorialClear":true,"NextId":22,"Exchanges":{"1":2},"GachaDraws":{"1":10},"GachaSteps":{},
"ShopPurchases":{},"VipCourses":[],"SalesOpenedAt":{},"RaidClears":{},"RankingClears":{},"Raid":{"edition":-1,
"point":0,"stamina":0,"stamina_counted_at":0,"fever_point":0,"fever_count":0,"received_reward_ids":[],"league":1,
"group":1,"day":"","daily_point":0,"history":[],"pending_ranking_reward_ids":[],"before_league":0,"now_league":0},
"Ranking":{"edition":-1,"point":0,"stamina":0,"stamina_counted_at":0,"fever_point":0,"fever_count":0,
"received_reward_ids":[],"league":1,"group":1,"day":"","daily_point":0,"history":[],
"pending_ranking_reward_ids":[],"before_league":0,"now_league":0},"ReceivedMissions":[],"ClearedMissions":[],
"DailyMissions":{"date":"","baselines":{},"received":[]},"ReceivedPanelMissions":[],"CompletedPanels":[],
"IsSuddenMultiClear":false,"SuddenHostBonuses":0,"DefenceRaidClears":{},"DefenceRaid":{"edition":-1,"point":0,
"stamina":0,"stamina_counted_at":0,"fever_point":0,"fever_count":0,"received_reward_ids":[],"league":1,"group":1,
"day":"","daily_point":0,"history":[],"pending_ranking_reward_ids":[],"before_league":0,"now_league":0},
"DefenceRaidBosses":{"edition":-1,"beat_count":0,"bosses":[],"attacks":[],"box_loop":1,"box_drawn":{},
"box_drawn_total":{}},"ArenaClears":{},"Arena":{"now":{"season":-1,"points":[],"received_reward_ids":[]},
"before":{"season":-1,"points":[],"received_reward_ids":[]},"stamina":0,"stamina_day":"","recovered_day":"",
"opponent_ids":[],"target_id":"","target_rank":0}})";

// The places ("Characters[0].character.level") where the stored value is not what the player, written again, holds.
void CollectChanges(const engine::Json& stored, const engine::Json* written, const std::string& place,
                    std::vector<std::string>& changes)
{
    // Find gave nothing for this key. The check has to come before the pointer is used below, and
    // returning here reports a lost object as one line instead of one for each value inside it.
    if (!written)
    {
        changes.push_back(place + " is gone");
        return;
    }
    if (stored.IsObject() && written->IsObject())
    {
        // Walks the stored keys and looks each up by name, so neither the order of the fields nor
        // a field that is new in the written player counts as a change. At the top the place is
        // empty, and the path then starts with the key itself, without a dot before it.
        for (size_t i = 0; i < stored.Keys().size(); ++i)
            CollectChanges(stored.Items()[i], written->Find(stored.Keys()[i]),
                           place.empty() ? stored.Keys()[i] : place + "." + stored.Keys()[i], changes);
        return;
    }
    // Elements are matched by index, and only when both arrays are equally long. Otherwise the
    // arrays go on to the comparison at the end and are reported whole, since after an insertion
    // or a removal each later index would look changed.
    if (stored.IsArray() && written->IsArray() && stored.Items().size() == written->Items().size())
    {
        for (size_t i = 0; i < stored.Items().size(); ++i)
            CollectChanges(stored.Items()[i], &written->Items()[i], engine::Format("{}[{}]", place, i), changes);
        return;
    }
    // Reached by plain values, by arrays of different lengths and by values whose kind has
    // changed, such as an object that is now a list. Both sides are printed in full.
    if (!(stored == *written))
        changes.push_back(engine::Format("{} was {}, is {}", place, stored.Dump(), written->Dump()));
}

TEST(StoredPlayer, APlayerStoredEarlierIsReadWithoutAWarningAndWrittenBackWhole)
{
    std::vector<std::string> warnings;
    // Has to be in place before the player is read, or the warnings of the reading would be
    // missed. It is declared after the list it writes to, so it is destroyed before that list.
    const engine::Log::Listener listener([&warnings](engine::Log::Level level, const std::string& line) {
        if (level != engine::Log::Level::Info)
            warnings.push_back(line);
    });
    // The id given beside the document is the short_id that the document's Account holds.
    const server::Player player = server::ReadPlayer({"575311015", std::string(Stored)});
    EXPECT_THAT(warnings, testing::IsEmpty());

    std::vector<std::string> changes;
    const engine::Json written = engine::ToJson(player);
    // The stored side is the parsed text and not a second player read from it: a value dropped in
    // reading would be missing from both players, and the comparison would not notice.
    CollectChanges(*engine::Json::Parse(Stored), &written, "", changes);
    EXPECT_THAT(changes, testing::IsEmpty());
}

// A player stored before fights were marked has fought if one of its own characters set a best damage; one that only
// sent finishes without a fight has none. A mark once written is kept as it is.
TEST(StoredPlayer, APlayerStoredBeforeFightsWereMarkedHasFoughtIfItDealtDamage)
{
    // Works on a copy of the text and swaps the one best damage in it from 0 to 120. Should the
    // field be renamed or spaced differently in the text, find returns npos and replace throws, so
    // the test cannot go on with an unedited document.
    std::string fought(Stored);
    const std::string none = R"("max_damage_count":0)";
    fought.replace(fought.find(none), none.size(), R"("max_damage_count":120)");
    // Neither text holds HasFought, so the answer has to come from the best damage: 0 means no
    // fight, 120 means one.
    EXPECT_FALSE(server::ReadPlayer({"575311015", std::string(Stored)}).HasFought);
    EXPECT_TRUE(server::ReadPlayer({"575311015", fought}).HasFought);

    // Sets the mark against the damage on purpose: the player still has a best damage of 120, but
    // its written mark says false. Read again it must stay false, so reading has to tell a mark
    // that is absent from one that is stored as false.
    server::Player marked = server::ReadPlayer({"575311015", fought});
    marked.HasFought = false;
    EXPECT_FALSE(server::ReadPlayer({"575311015", engine::ToJson(marked).Dump()}).HasFought);
}

} // namespace stored_player_test
