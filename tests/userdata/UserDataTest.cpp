/*
 * Checks how server replies and master rows become the player's data, and how that data answers
 * questions about totals, parties, equipment, quests, rewards and stamina. Most tests fill the
 * master tables with a few rows, pass a reply to UpdateData and read the result back. The rows
 * have to be in place first, because the update looks up the ids in them. Several replies are
 * unsound on purpose: entries that cannot be used are to be dropped and the rest kept.
 */
#include "masterdata/AllTables.h"
#include "masterdata/MasterDataTables.h"
#include "net/api/records/AccountRecords.h"
#include "net/api/records/ArenaRecords.h"
#include "net/api/records/DefenceRaidRecords.h"
#include "net/api/records/EquipmentRules.h"
#include "net/api/records/QuestListRecords.h"
#include "net/api/records/RaidRecords.h"
#include "net/api/records/RankingRecords.h"
#include "net/api/records/RecordLists.h"
#include "support/MasterRows.h"
#include "support/engine/EngineTest.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataArena.h"
#include "userdata/boxes/UserDataRaidRewardBox.h"
#include "userdata/boxes/UserDataSharedPlayer.h"
#include "userdata/boxes/UserDataWorldChunk.h"

#include <functional>

class UserData : public testing::Test
{
protected:
    // Builds a reply record from a JSON literal. Fields the literal leaves out keep the defaults
    // of T, and value() throws on a literal that does not parse.
    template <class T>
    static T Read(const char* json)
    {
        T record;
        engine::FromJson(engine::Json::Parse(json).value(), record);
        return record;
    }

    MasterDataTables Tables;
};

TEST_F(UserData, TotalsTruncateAndFreeCoinsGoFirst)
{
    // The numbers fit 10 + 100 + 50 + 5 = 165, raised by 15 percent to 189.75 and cut to 189. Add
    // is the part above the base of 110, so 79.
    UserDataCharacterStatus status(10, 100, 0);
    status.equipment_add = 50;
    status.passive_add = 5;
    status.passive_per_add = 1500;
    EXPECT_EQ(status.Total(), 189);
    EXPECT_EQ(status.Add(), 79);

    UserDataPlayer player = {.free_coin = 20, .coin = 50};
    // The player holds 70 in all, so a price of 80 takes nothing, not even the free coins. The
    // price of 30 then takes the 20 free coins and 10 of the others, which leaves 40.
    player.UseCoin(80);
    player.UseCoin(30);
    EXPECT_EQ(std::pair(player.free_coin, player.coin), std::pair(0, 40));
}

TEST_F(UserData, UnsoundAnswersAreTakenAsFarAsTheyGo)
{
    // The sphere status is far too short and the creation time is no date. The character must
    // still arrive, with all 256 sphere flags and a tick of 0.
    constexpr const char* Characters =
        R"([{"id":"a","sphere":{"sphere_status":"01"},"character":{"created_at":"soon"}}])";
    // Position 9 and party number -3 are out of range, so only the last slot is used. Positions
    // count from 1, which puts the character at index 1 of the party.
    constexpr const char* Slots = R"([{"character_player_character_id":"a","number":1,"position":9},
        {"character_player_character_id":"a","number":-3,"position":1},{"character_player_character_id":"a","number":1,"position":2}])";
    api::HomeReply home = {.player = PacketObjectDataPlayer(),
                           .characters = Read<std::vector<PacketObjectDataCharacter>>(Characters),
                           .parties = Read<std::vector<PacketObjectDataParty>>(Slots)};

    UserDataUser user;
    user.UpdateData(home);
    const auto character = user.characters.at(0);
    EXPECT_EQ(character->spheres.size(), 256u);
    EXPECT_EQ(std::ranges::count(character->spheres, true), 1);
    EXPECT_TRUE(character->spheres[2]);
    EXPECT_EQ(character->CreatedAtTick, 0);
    EXPECT_EQ(user.GetPartyCharacters(1), (UserDataCharacters{nullptr, character, nullptr, nullptr}));
    EXPECT_FALSE(user.ValidateParty());

    UserDataSharedUser other;
    other.UpdateData({.characters = home.characters, .party = home.parties}, true, false, false, false);
    UserDataSharedPlayer view;
    // The view is built from another player's data: its characters are marked as not the player's
    // own, and a helper that was not sent or an unknown id gives null.
    view.UpdateData(other);
    EXPECT_FALSE(view.HelperCharacter);
    EXPECT_TRUE(view.GetCharacter("a")->IsNotMyCharacter);
    EXPECT_FALSE(view.GetCharacter("b"));

    UserDataArenaArena arena;
    // An empty reply must leave a usable arena with quest_id 0.
    arena.UpdateData(api::ArenaListReply());
    EXPECT_EQ(arena.arenaData.quest_id, 0);
}

TEST_F(UserData, EquipmentLimitsGoByRaceAndIdentity)
{
    support::FillMasterRows(Tables.EquipmentData(), {R"("id":1,"equipment_type":1)", R"("id":2,"equipment_type":1)",
                                                     R"("id":3,"equipment_type":1)"});
    // Equipment 1 is limited by race and equipment 2 by identity, while equipment 3 has a separate
    // row for each.
    support::FillMasterRows(Tables.EquipmentLimitData(),
                            {R"("id":1,"equipment_id":1,"race_id":2)", R"("id":2,"equipment_id":2,"identity_id":7)",
                             R"("id":3,"equipment_id":3,"race_id":2)", R"("id":4,"equipment_id":3,"identity_id":7)"});
    // Each case is equipment, identity, race and the answer. Identity 0 passes the identity limit
    // of equipment 2, but race 0 does not pass the race limit of equipment 1. Equipment 3 is
    // refused even to a character that matches both of its rows.
    const std::tuple<int, int, int, bool> cases[] = {{1, 7, 2, true}, {1, 7, 0, false}, {2, 7, 1, true},
                                                     {2, 0, 1, true}, {2, 8, 1, false}, {3, 7, 2, false}};
    for (const auto& [equipment, identity, race, expected] : cases)
        EXPECT_EQ(api::CanWear(equipment, EQUIPMENT_TYPE::WEAPON, JOB_TYPE::MONK, identity, race), expected)
            << equipment << identity << race;
}

TEST_F(UserData, StoryQuestsStandInChainOrderAndARingEnds)
{
    // Quests 101, 102 and 103 name each other as predecessors in a ring, with 101 marked as the
    // top. Quest 104 follows 99, which has no row.
    support::FillMasterRows(Tables.QuestQuestData(),
                            {R"("id":101,"is_top":true,"pre_quest_id":103)", R"("id":102,"pre_quest_id":101)",
                             R"("id":103,"pre_quest_id":102)", R"("id":104,"pre_quest_id":99)"});
    UserDataWorldChunk tree;
    // The world has to be there before the area reply, which hangs area 10 under it; the quests
    // then go into that area.
    tree.Worlds = {New<UserDataWorld>(UserDataWorld{.Id = 1})};
    tree.UpdateData(api::StoryAreas{{{.area_id = 10, .world_id = 1}}});

    api::StoryQuestListReply reply;
    for (const int id : {103, 104, 555, 101, 102})
        reply.quests.push_back({.quest_id = id, .area_id = 10});
    tree.UpdateData(reply, {10});
    // The order comes from the chain, not from the reply: it starts at 101 and stops when 103
    // leads back to it. Quest 104 cannot be reached from the top and 555 has no row, so both are
    // left out.
    EXPECT_EQ(records::Map(tree.GetArea(1, 10)->Quests, &UserDataQuest::quest_id), (std::vector<int>{101, 102, 103}));
}

TEST_F(UserData, PointRewardsAreOrderedAndPayOnce)
{
    support::FillMasterRows(Tables.RaidPointRewardData(),
                            {R"("id":1,"reward_type":1,"point":200)",
                             R"("id":2,"reward_type":1,"point":50,"material_type":4,"count":500)",
                             R"("id":3,"reward_type":2,"point":10)"});
    UserDataRaidRewardBox box;
    box.UpdateRaidData(1, {.unreceived_rewards = {{1}, {2}, {3}, {99}}});
    // Ordered by points, so reward 2 at 50 stands before reward 1 at 200. Reward 3 has another
    // reward_type and 99 has no row.
    EXPECT_EQ(box.GetRaidRewardIdsCanReceive(1), (std::vector<int>{2, 1}));

    const auto user = New<UserDataUser>();
    const api::RaidRewardReceiveSend received = {1, {2}};
    EXPECT_TRUE(box.UpdateData(received, user));
    // The same receipt a second time finds nothing left to pay, so the gold stays at 500 and is
    // not doubled.
    EXPECT_FALSE(box.UpdateData(received, user));
    EXPECT_EQ(user->player->gold, 500);
    // A received reward stays in the list but moves behind those still to be collected.
    EXPECT_EQ(records::Map(box.GetRaidRewards(1), &UserDataRaidReward::id), (std::vector<int>{1, 2}));
}

TEST_F(UserData, APartyRuleOnAnyCopyButAPartyEditChangesNothing)
{
    api::HomeReply home = {.player = PacketObjectDataPlayer(),
                           .characters = Read<std::vector<PacketObjectDataCharacter>>(R"([{"id":"a"}])")};
    for (const UserDataTag kind : {UserDataTag::MASTER, UserDataTag::PARTY_NUMBER_SET, UserDataTag::HELPER_SET})
    {
        SCOPED_TRACE(static_cast<int>(kind));
        // A new user for each tag, so that a party set under one could not show up under the next.
        UserDataUser user;
        user.UpdateData(home);
        user.DataTag = kind;
        const support::ExpectedLog refused("SetPartyCharacter is called for Invalid UserData.");
        user.SetPartyCharacter(1, 1, "a");
        EXPECT_TRUE(user.parties.empty());
    }
}

// Each event's world list gives the wait for its next stamina point as it stood when the list came in; a gauge set up
// again later counts that wait down from then, whichever of the three events it is.
TEST_F(UserData, AnEventStaminaWaitCountsDownFromTheListThatGaveIt)
{
    const engine::DateTime received(2026, 12, 31, 21, 0, 0);
    constexpr int World = 7, Wait = 1300;
    // Each entry fills the world table of its event with row 7 and passes on a reply for that
    // world, along with the time it came in. The three replies keep the wait in differently named
    // fields, and all must end in the same place.
    const std::vector<std::pair<const char*, std::function<void(UserDataWorldChunk&)>>> lists{
        {"defence raid",
         [&](UserDataWorldChunk& tree) {
             support::FillMasterRows(Tables.DefenceRaidWorldData(), {R"("id":7)"});
             api::DefenceRaidWorldListReply reply;
             reply.worlds.push_back({.id = World, .defence_raid_player = {.defence_raid_stamina_remain_time = Wait}});
             tree.UpdateData(reply, received);
         }},
        {"raid",
         [&](UserDataWorldChunk& tree) {
             support::FillMasterRows(Tables.RaidWorldData(), {R"("id":7)"});
             api::RaidWorldListReply reply;
             reply.worlds.push_back({.id = World, .raid_player = {.raid_stamina_remain_time = Wait}});
             tree.UpdateData(reply, received);
         }},
        {"ranking",
         [&](UserDataWorldChunk& tree) {
             support::FillMasterRows(Tables.RankingWorldData(), {R"("id":7)"});
             api::RankingWorldListReply reply;
             reply.worlds.push_back({.id = World, .vsraid_player = {.vsraid_stamina_remain_time = Wait}});
             tree.UpdateData(reply, received);
         }},
    };
    for (const auto& [event, fill] : lists)
    {
        UserDataWorldChunk tree;
        fill(tree);
        const auto world = tree.GetWorld(World);
        ASSERT_TRUE(world) << event;
        // After 331 seconds 1300 - 331 = 969 are left. After 1400 the result is -100: it is not
        // held at zero, so callers have to expect negative waits.
        for (const auto& [later, wait] : std::vector<std::pair<int, int>>{{0, 1300}, {331, 969}, {1400, -100}})
            EXPECT_EQ(world->EventStaminaRemainAt(received + engine::TimeSpan::FromSeconds(later)), wait)
                << event << " " << later;
    }
}
