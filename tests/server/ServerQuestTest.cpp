/*
 * Plays quests against a live server over HTTP and checks rewards, opened quests, charges,
 * borrowed characters, time limits, stamina and the login bonus. A battle is a start request
 * followed by a finish request, and the home reply then shows what was really stored for the
 * player. The fixture builds both requests for story, event and dungeon quests, whose paths differ
 * only in the middle part. Time passes by setting the server's clock, not by waiting. What a
 * request changes stays for the rest of its test, so the order of calls matters there, while the
 * next test begins with a new server.
 */
#include "core/Defines.h"
#include "net/api/records/BattleRecords.h"
#include "net/api/records/CollectionRecords.h"
#include "net/api/records/DebugRecords.h"
#include "net/api/records/FriendRecords.h"
#include "net/api/records/QuestListRecords.h"
#include "net/api/records/RecordLists.h"
#include "server/ServerProcess.h"
#include "server/core/Refusal.h"

#include <array>
#include <map>
#include <ranges>
#include <set>

// A quest is named by its id and its kind, the part of the path between /api/ and /start or
// /finish: "quest", "eventquest" or "dungeon".
class ServerQuest : public ServerProcess
{
protected:
    // Leaves unbeat_enemies empty, so no enemy counts as having got away; a test that wants
    // escapes adds them to the result.
    static api::QuestFinishSend Report(int questId)
    {
        api::QuestFinishSend report;
        report.quest_id = questId;
        return report;
    }

    // For starts that must be allowed, since Ask fails the test on any status but 200; expected
    // refusals go through Post instead.
    api::QuestStartReply Enter(int questId, const std::string& kind = "quest")
    {
        return Ask<api::QuestStartReply>("/api/" + kind + "/start", api::QuestStartSend{questId, 1});
    }

    // The start's reply is dropped, because a report without escaped enemies needs nothing from
    // its stages.
    api::QuestFinishReply Clear(int questId, const std::string& kind = "quest")
    {
        Enter(questId, kind);
        return Ask<api::QuestFinishReply>("/api/" + kind + "/finish", Report(questId));
    }

    // A quest that the world does not list comes back default-made, with quest_id 0, so a caller
    // can tell a missing quest from a locked one. An answer without any world makes at(0) throw.
    api::EventQuest Listed(int worldId, int questId)
    {
        const auto quests =
            Ask<api::EventQuestListReply>("/api/eventquest/list", api::WorldIds{{worldId}}).event_quests.at(0).quests;
        // Locate points into the local list, so the quest is copied out before the list goes.
        const auto* quest = records::Locate(quests, &api::EventQuest::quest_id, questId);
        return quest ? *quest : api::EventQuest();
    }
};

// Works out the expected gold and treasures from the start's own reply, then holds the finish to
// them and sends the same finish twice.
TEST_F(ServerQuest, AFinishPaysOnceForWhatWasBeatenAndOpensTheNextQuest)
{
    const api::QuestStartReply start = Enter(1);
    ASSERT_EQ(start.stage_infos.size(), 3u);

    // The first enemy of each stage gets away.
    api::QuestFinishSend report = Report(1);
    // Starts from the quest's own gold and adds that of the beaten enemies. With a base of 100 and
    // beaten enemies worth 20 and 30, the sum is 150, whatever the escaped ones were worth.
    int gold = start.quest.base_gold;
    size_t treasures = 0;
    for (const api::stage_info& stage : start.stage_infos)
    {
        report.unbeat_enemies.push_back(
            {stage.quest_stage.stage_number, {stage.enemy_list.at(0).position.position_id}});
        // Begins at 1, because enemy 0 has just been reported as having got away.
        for (size_t index = 1; index < stage.enemy_list.size(); ++index)
        {
            gold += stage.enemy_list[index].enemy.base_gold;
            // The comparison adds 1 for an enemy that carries a treasure and 0 for one of type 0.
            treasures += stage.enemy_list[index].enemy_rewards.treasure.treasure_type != 0;
        }
    }

    const int goldBefore = Home().player->gold;
    const Answer first = Post("/api/quest/finish", report);
    const auto reply = first.As<api::QuestFinishReply>();
    EXPECT_EQ(reply.other_info.total_gold, gold);
    EXPECT_EQ(reply.response_enemy_rewards.size(), treasures);
    EXPECT_EQ(reply.new_open_quest_ids, std::vector<int>{2});
    EXPECT_FALSE(reply.quest_first_rewards.empty());
    EXPECT_GT(reply.response_characters.after.at(0).character.hp.total,
              reply.response_characters.before.at(0).character.hp.total);

    // No transaction id is sent, yet the repeated finish gets the same body, and the balance rises
    // by one payment only.
    EXPECT_EQ(Post("/api/quest/finish", report).Body, first.Body);
    EXPECT_EQ(Home().player->gold, goldBefore + gold);
    // This is a new battle with a start of its own, not a repeat, and the rewards of the first
    // clear are not given again.
    EXPECT_TRUE(Clear(1).quest_first_rewards.empty());
}

// Quest ids run on from world to world, so ten worlds of twelve end at 120. The loop stops at 119,
// the last clear that opens another quest in that range.
TEST_F(ServerQuest, TheWholeStoryCanBePlayedInOrder)
{
    constexpr int QuestsPerWorld = 12;
    constexpr int WorldCount = 10;
    for (int questId = 1; questId < QuestsPerWorld * WorldCount; ++questId)
    {
        const auto reply = Clear(questId);
        // An ASSERT, since a quest that did not open would make all the clears after it fail as
        // well.
        ASSERT_EQ(reply.new_open_quest_ids, std::vector<int>{questId + 1});
        // The twelfth quest of a world opens the next one: for quest 24, 24 % 12 is 0 and 24 / 12
        // + 1 gives world 3, while quest 25 opens no world.
        ASSERT_EQ(reply.new_open_world_ids,
                  questId % QuestsPerWorld == 0 ? std::vector<int>{questId / QuestsPerWorld + 1} : std::vector<int>());
    }
    EXPECT_EQ(Home().characters.size(), 24u);
}

// Three requests carry two different ids, so two continues are charged, at 5 coins each, which
// makes the 10.
TEST_F(ServerQuest, AContinueIsChargedOncePerTransaction)
{
    const api::QuestContinueSend send = {.quest_id = 1};
    // Before the quest is started there is nothing to continue. The id used here does not come
    // back below, so this refusal cannot be replayed there.
    EXPECT_EQ(Post("/api/quest/continue", send, "early").Code(), "QST001");
    Enter(1);
    const int coins = Home().player->free_coin;
    for (const char* transaction : {"first", "first", "second"})
        Ask("/api/quest/continue", send, transaction);
    EXPECT_EQ(Home().player->free_coin, coins - 10);
}

TEST_F(ServerQuest, ASupportTakesAMembersPlaceAndCanBeFollowed)
{
    // The last of the list is taken, so that finding the same player at the front after the follow
    // shows that following moved them up.
    const auto helper = Ask<api::RecommendListReply>("/api/quest/recommend").recommend_list.back();
    const std::string benched = Home().parties.at(1).character_player_character_id;
    // Names the player's own benched character as the borrowed one. Only the refusal is checked,
    // not its code.
    EXPECT_NE(Post("/api/quest/start", api::QuestStartSend{1, 1, helper.player_id, benched, benched}).Status, 200);
    // The helper's party is in view, but only the character that they lend may go.
    const auto notLent = std::ranges::find_if(helper.party, [&](const PacketObjectDataParty& slot) {
        return slot.character_player_character_id != helper.helper_character_player_character_id;
    });
    ASSERT_NE(notLent, helper.party.end());
    const api::QuestStartSend borrowing = {1, 1, helper.player_id, benched, notLent->character_player_character_id};
    EXPECT_EQ(Post("/api/quest/start", borrowing).Code(), "RUL001");
    Ask("/api/quest/start",
        api::QuestStartSend{1, 1, helper.player_id, benched, helper.helper_character_player_character_id});
    const auto members = Ask<api::QuestFinishReply>("/api/quest/finish", Report(1)).response_characters.after;
    // A party of four without the benched member leaves three, so the borrowed character adds no
    // fourth entry to the finish's reply.
    EXPECT_EQ(members.size(), 3u);
    EXPECT_FALSE(records::Locate(members, &PacketObjectDataCharacter::id, benched));

    // The unknown id is left out of the successes and does not spoil the follow of the real one
    // beside it.
    const auto followed =
        Ask<api::FollowReply>("/api/friend/follow", api::TargetPlayerIds{{"forged", helper.player_id}});
    EXPECT_EQ(followed.sucess_player_ids, std::vector<std::string>{helper.player_id});
    EXPECT_EQ(Ask<api::RecommendListReply>("/api/quest/recommend").recommend_list.front().player_id, helper.player_id);
}

// The trial admits swordsmen, knights, mages and priests. Every member of the party that the start names is held to
// that, the one that a support character replaces too, and the support character is held to it on its own.
TEST_F(ServerQuest, ARestrictionHoldsTheWholePartyAndTheSupportCharacterOnItsOwn)
{
    constexpr int Trial = 1004;
    constexpr int Swordsman = 2;
    constexpr int Warrior = 5;
    const auto helpers = Ask<api::RecommendListReply>("/api/quest/recommend").recommend_list;
    // Finds a helper by the character that they lend, not by the others in their party. If nobody
    // lends the wanted one, it gives a default player with an empty id, which the ASSERT below
    // catches.
    const auto lending = [&](int characterId) {
        const auto helper = std::ranges::find_if(helpers, [&](const PacketObjectDataSharedPlayer& other) {
            const auto* lent = records::Locate(other.characters, &PacketObjectDataCharacter::id,
                                               other.helper_character_player_character_id);
            return lent && lent->character.character_id == characterId;
        });
        return helper == helpers.end() ? PacketObjectDataSharedPlayer() : *helper;
    };
    const PacketObjectDataSharedPlayer admitted = lending(Swordsman);
    const PacketObjectDataSharedPlayer restricted = lending(Warrior);
    ASSERT_FALSE(admitted.player_id.empty() || restricted.player_id.empty());
    const auto borrowing = [&](const PacketObjectDataSharedPlayer& helper, const std::string& out) {
        return api::QuestStartSend{Trial, 1, helper.player_id, out, helper.helper_character_player_character_id};
    };

    std::vector<PacketObjectDataParty> parties = Home().parties;
    // Pairs compare their first part first, and true is greater than false, so the highest
    // position within party 1 wins: (true, 4) beats both (true, 3) and (false, 4).
    auto last = std::ranges::max_element(
        parties, {}, [](const PacketObjectDataParty& slot) { return std::pair(slot.number == 1, slot.position); });
    const std::string own = last->character_player_character_id;
    // The same party goes through at the end of the test with an admitted helper, so it is the
    // borrowed warrior who is turned away here.
    EXPECT_EQ(Post("/api/eventquest/start", borrowing(restricted, own)).Code(), server::code::NotAllowed);

    Ask("/api/debug/add_character", api::DebugCharacter{Warrior});
    const auto characters = Home().characters;
    // Searching from the back takes the last warrior listed, should the player have more than one.
    const auto warrior = std::ranges::find_if(characters | std::views::reverse, [](const auto& character) {
        return character.character.character_id == Warrior;
    });
    // `last` points into `parties`, so this changes the list that the next request sends.
    last->character_player_character_id = warrior->id;
    Ask("/api/debug/set_party", api::PartySetSend{1, parties});
    EXPECT_EQ(Post("/api/eventquest/start", api::QuestStartSend{Trial, 1}).Code(), server::code::NotAllowed);
    EXPECT_EQ(Post("/api/eventquest/start", borrowing(admitted, warrior->id)).Code(), server::code::NotAllowed);

    // With the player's own member back in place, the helper is the only difference from the first
    // refusal.
    last->character_player_character_id = own;
    Ask("/api/debug/set_party", api::PartySetSend{1, parties});
    Ask("/api/eventquest/start", borrowing(admitted, own));
}

// In a shared room the trial lets in a party with up to two members whom it turns away (warriors and archers here),
// counting all four of the numbered party whichever of them take a seat; only a member whom it admits takes one.
TEST_F(ServerQuest, ASharedRoomTakesAPartyWithUpToTwoRestrictedMembersAndSeatsOnlyAdmittedOnes)
{
    constexpr int Trial = 1004;
    constexpr std::array TurnedAway = {5, 6, 11};
    std::vector<std::string> outsiders;
    // Keeps the new characters in the order of TurnedAway, so outsiders.at(0) is the one with
    // character id 5.
    for (const int characterId : TurnedAway)
    {
        Ask("/api/debug/add_character", api::DebugCharacter{characterId});
        const auto characters = Home().characters;
        const auto added = std::ranges::find_if(
            characters, [&](const auto& character) { return character.character.character_id == characterId; });
        ASSERT_NE(added, characters.end());
        outsiders.push_back(added->id);
    }

    const std::vector<PacketObjectDataParty> parties = Home().parties;
    // TurnedAway is how many outsiders the party gets, SeatsOne whether one of them also takes a
    // seat, and IsAdmitted the answer expected.
    struct Case
    {
        const char* Name;
        int TurnedAway;
        bool SeatsOne;
        bool IsAdmitted;
    };
    int room = 0;
    for (const Case& test :
         {Case{"two wait", 2, false, true}, Case{"three wait", 3, false, false}, Case{"one is seated", 1, true, false}})
    {
        // They take the last places of the first party; its first member is admitted in every case.
        std::vector<PacketObjectDataParty> party = parties;
        int placed = 0;
        // Fills from the back and stops before place 1: with four places, two outsiders go to 4
        // and 3, and three go to 4, 3 and 2.
        for (int position = DEFINES::PLAYER_PARTY_MEMBER_COUNT; position > 1 && placed < test.TurnedAway; --position)
        {
            const auto slot = std::ranges::find_if(party, [&](const PacketObjectDataParty& place) {
                return place.number == 1 && place.position == position;
            });
            ASSERT_NE(slot, party.end());
            slot->character_player_character_id = outsiders.at(placed++);
        }
        Ask("/api/debug/set_party", api::PartySetSend{1, party});
        const auto first = std::ranges::find_if(
            party, [](const PacketObjectDataParty& place) { return place.number == 1 && place.position == 1; });
        // Each case gets a room key of its own, beginning at 4294967297, which is more than 32
        // bits can hold.
        api::MultiStartSend start{
            .quest_id = Trial, .is_create_room = true, .multi_unique_key = std::to_string(4294967296 + ++room)};
        // The player holds seats 1 and 3. The third character stays empty unless the case seats an
        // outsider, and outsiders.at(0) is then a member of the party, as it is placed first in
        // all three cases.
        start.player_id1 = start.player_id3 = Home().player->id;
        start.character_player_character_id1 = first->character_player_character_id;
        start.character_player_character_id3 = test.SeatsOne ? outsiders.at(0) : "";
        const Answer answer = Post("/api/eventquest/multistart", start);
        if (test.IsAdmitted)
            EXPECT_EQ(answer.Status, 200) << test.Name << ": " << answer.Body;
        else
            EXPECT_EQ(answer.Code(), server::code::NotAllowed) << test.Name;
    }
}

// The players whom the server makes up keep ahead of the player's highest character, so they grow between two
// requests when the player does; at any one moment every list gives the same record of them.
TEST_F(ServerQuest, AnotherPlayerIsOneRecordOnEveryListAndGrowsWithThePlayer)
{
    // A held clock, so that the two lists cannot fall on either side of a second.
    SetClock("2026-03-01 12:00:00");
    const std::string other = Ask<api::RecommendListReply>("/api/friend/recommend").recommend_list.front().player_id;
    Ask("/api/friend/follow", api::TargetPlayerIds{{other}});
    // Takes the same player from the helpers and from the friend list and compares the full
    // records as text. The player has to be followed beforehand, or the friend list would not hold
    // them.
    const auto seen = [&] {
        const auto helpers = Ask<api::RecommendListReply>("/api/quest/recommend").recommend_list;
        const auto follows = Ask<api::FriendListReply>("/api/friend/list").friend_list;
        const auto* helper = records::Locate(helpers, &PacketObjectDataSharedPlayer::player_id, other);
        const auto* followed = records::Locate(follows, &PacketObjectDataSharedPlayer::player_id, other);
        EXPECT_TRUE(helper && followed);
        EXPECT_EQ(helper ? server::ToText(*helper) : "", followed ? server::ToText(*followed) : "");
        return followed ? *followed : PacketObjectDataSharedPlayer();
    };
    // Gives the level of the lent character, or 0 if the player's own list lacks it; the ASSERT
    // below rules that out for the first reading.
    const auto levelOf = [](const PacketObjectDataSharedPlayer& player) {
        const auto* lent = records::Locate(player.characters, &PacketObjectDataCharacter::id,
                                           player.helper_character_player_character_id);
        return lent ? lent->character.level : 0;
    };
    const int before = levelOf(seen());
    ASSERT_GT(before, 0);
    // The figure is four above the level just read, so a player who is kept ahead of the highest
    // character cannot stay where they were.
    Ask("/api/debug/level_up", api::DebugCharacterLevel{Home().characters.at(0).id, before + 4});
    EXPECT_GT(levelOf(seen()), before);
}

// Others see a player as last in when that player last asked the server anything, not when they signed in: one who has
// played on for nineteen minutes since is not nineteen minutes away. One who stops keeps the time of their last
// request.
TEST_F(ServerQuest, APlayerWhoPlaysOnIsShownAsInLately)
{
    SetClock("2026-03-01 12:00:00");
    // SignUp returns the new token without switching to it. The exchange makes the second player
    // the one who asks and keeps the first player's token for later.
    const std::string own = std::exchange(Token, SignUp("ベータ"));
    Ask<api::SigninReply>("/api/player/signin");
    const std::string shortId = std::to_string(Home().player->short_id);
    SetClock("2026-03-01 12:19:00");
    // Sent only to be a request at 12:19; its reply is not needed.
    Home();
    // From here the first player asks, so the searches do not count as requests of the player
    // searched for.
    Token = own;
    const auto lastIn = [&] {
        const auto found = Ask<api::FriendListReply>("/api/player/search", api::PlayerSearchSend{shortId}).friend_list;
        // The text in place of a time makes a failed search show up in the comparison instead of
        // throwing.
        return found.size() == 1 ? found[0].player_login_at : "not found";
    };
    EXPECT_EQ(lastIn(), "2026-03-01 12:19:00") << "shown as in when they signed in";
    SetClock("2026-03-01 12:40:00");
    EXPECT_EQ(lastIn(), "2026-03-01 12:19:00");
}

// The rank beside a support character is its lender's, whatever the rank of the player who asks.
TEST_F(ServerQuest, EachSupportPlayerShowsARankOfTheirOwn)
{
    // Keyed by player id, so the comparison at the end does not depend on the order of the list.
    const auto ranks = [&] {
        std::map<std::string, int> byPlayer;
        for (const auto& helper : Ask<api::RecommendListReply>("/api/quest/recommend").recommend_list)
            byPlayer[helper.player_id] = helper.player_rank;
        return byPlayer;
    };
    Ask("/api/debug/change_rank", api::DebugRank{1});
    const std::map<std::string, int> before = ranks();
    ASSERT_GT(before.size(), 2u);
    std::set<int> distinct;
    for (const auto& [id, rank] : before)
        distinct.insert(rank);
    // More than half of the ranks must differ, which leaves room for some that are equal by
    // chance: of 5 players, 5 / 2 is 2, so at least 3 distinct ranks are needed.
    EXPECT_GT(distinct.size(), before.size() / 2) << "most support players share one rank";
    Ask("/api/debug/change_rank", api::DebugRank{40});
    EXPECT_EQ(ranks(), before);
}

TEST_F(ServerQuest, ASearchFindsAnotherPlayerByIdAndOtherwiseNobody)
{
    const auto other = Ask<api::RecommendListReply>("/api/friend/recommend").recommend_list.front();
    const auto search = [&](const std::string& text) {
        return Ask<api::FriendListReply>("/api/player/search", api::PlayerSearchSend{text}).friend_list;
    };
    const auto found = search(std::to_string(other.player_short_id));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front().player_id, other.player_id);
    // A number that finds nobody, a text that is not a number, and the player's own id. Each is
    // answered with status 200 and an empty list, not with an error.
    for (const std::string& text : {std::string("5"), std::string("12a"), std::to_string(Home().player->short_id)})
        EXPECT_TRUE(search(text).empty()) << text;
}

TEST_F(ServerQuest, ATimedQuestOpensCountsDownAndLocksAgain)
{
    constexpr int World = 10;
    constexpr int Vault = 1003;
    // The same request is refused with the flag unset and accepted with it set, so the refusal has
    // not opened the quest or used it up.
    EXPECT_EQ(Post("/api/eventquest/open_quest", api::OpenQuestSend{Vault, false}).Code(), "PAY001");
    Ask("/api/eventquest/open_quest", api::OpenQuestSend{Vault, true});
    Clear(Vault, "eventquest");

    SetClock("2026-03-01 12:29:00");
    // One clear has been made since the opening, and two remain.
    EXPECT_EQ(Listed(World, Vault).remain_count, 2);
    // The quest was opened at 12:00 and stays open for 30 minutes, so 60 seconds are left at
    // 12:29. At 12:30 sharp it is already closed.
    EXPECT_EQ(Listed(World, Vault).remain_seconds, 60);
    SetClock("2026-03-01 12:30:00");
    EXPECT_FALSE(Listed(World, Vault).is_open_in_open_condition);
    // The lock holds for the start itself, not just for what the list shows.
    EXPECT_EQ(Post("/api/eventquest/start", api::QuestStartSend{Vault, 1}).Code(), "EVT001");
}

// Losing on 2003 puts the player back on 2002, which can be entered again, while 2003 is locked
// and 2004 is not listed at all.
TEST_F(ServerQuest, AnOldDungeonCostsStaminaAndALossFallsBack)
{
    constexpr int World = 2;
    Clear(2001, "eventquest");
    Clear(2002, "eventquest");
    Enter(2003, "eventquest");
    Ask("/api/eventquest/lose_quest", api::QuestId{2003});
    EXPECT_TRUE(Listed(World, 2002).can_go);
    EXPECT_FALSE(Listed(World, 2003).can_go);
    EXPECT_EQ(Listed(World, 2004).quest_id, 0);

    // The three entries above have used up the stamina, so the quest is refused although the list
    // says that it can be entered.
    EXPECT_EQ(Post("/api/eventquest/start", api::QuestStartSend{2002, 1}).Code(), "PAY001");
    SetClock("2026-03-01 12:40:00");
    // One point came back at 12:30 and the next is due at 13:00, which leaves 20 minutes, given in
    // seconds: 1200.
    EXPECT_EQ(Home().player->dungeon_stamina, 1);
    EXPECT_EQ(Home().player->dungeon_stamina_remain_time, 20 * 60);
    // The recovery takes the stamina from that one point to 4, which leaves enough for the dungeon
    // start that follows.
    EXPECT_EQ(Ask<api::StaminaReply>("/api/dungeon/stamina_recovery").to_stamina, 4);
    EXPECT_EQ(Clear(3001, "dungeon").new_open_quest_ids, std::vector<int>{3002});
}

// A start whose answer was lost is sent again as it stood, the event quest's and the dungeon's with their transaction
// id and the story's without one. The repeat is the same battle and pays nothing more; once the battle has ended, the
// same quest is started afresh and paid again.
TEST_F(ServerQuest, AStartSentAgainAfterItsAnswerWasLostIsTheSameBattlePaidOnce)
{
    // Opens 2002, which the second row below starts.
    Clear(2001, "eventquest");
    for (const auto& [kind, questId, clock, transaction] :
         {std::tuple{"quest", 1, std::string("13:00"), ""},
          std::tuple{"eventquest", 2002, std::string("14:00"), "floor-2"},
          std::tuple{"dungeon", 3001, std::string("15:00"), "floor-1"}})
    {
        // Stamina fills up again between the kinds.
        SetClock(std::string("2026-03-01 ") + clock + ":00");
        const std::string path = std::string("/api/") + kind + "/start";
        const api::QuestStartSend send{questId, 1};
        // Copied out of the reply, which is gone at the end of the statement.
        const PacketObjectDataPlayer before = *Home().player;
        const Answer first = Post(path, send, transaction);
        ASSERT_EQ(first.Status, 200) << kind;
        // The client may ask something else before it sends the start again, minutes later.
        SetClock(std::string("2026-03-01 ") + clock.substr(0, 3) + "02:00");
        Ask<api::PresentListReply>("/api/present/list");
        const Answer again = Post(path, send, transaction);
        EXPECT_EQ(again.Status, 200) << kind;
        EXPECT_EQ(again.Body, first.Body) << kind;
        const PacketObjectDataPlayer started = *Home().player;
        // Two requests were sent but one challenge is counted, so the repeat did not start a
        // second battle.
        EXPECT_EQ(started.total_quest_challenge_count, before.total_quest_challenge_count + 1) << kind;
        // The story quest costs no dungeon stamina; the other two cost one point, taken once for
        // both requests.
        EXPECT_EQ(started.dungeon_stamina, before.dungeon_stamina - (questId == 1 ? 0 : 1)) << kind;

        Ask("/api/" + std::string(kind) + "/finish", Report(questId));
        // A used id would bring back the first answer instead of a new battle, so "floor-2"
        // becomes "floor-2-again". The story's empty id stays empty.
        const std::string next = std::string(transaction).empty() ? "" : std::string(transaction) + "-again";
        EXPECT_EQ(Post(path, send, next).Status, 200) << kind;
        EXPECT_EQ(Home().player->total_quest_challenge_count, before.total_quest_challenge_count + 2) << kind;
        // Ends the second battle too, so that the next kind does not begin with one still under
        // way.
        Ask("/api/" + std::string(kind) + "/finish", Report(questId));
    }
}

TEST_F(ServerQuest, EachDayGivesOneLoginBonusThroughThePresentBox)
{
    const auto presents = [&] { return Ask<api::PresentListReply>("/api/present/list").presents; };
    // A new player's box may already hold presents, so the bonus is measured against this count
    // and not against an empty box.
    const size_t welcome = presents().size();
    // Asked twice on one day, the server answers day 1 both times and puts a single present in the
    // box.
    for (int repeat = 0; repeat < 2; ++repeat)
        EXPECT_EQ(Ask<api::LoginBonusReply>("/api/login_bonus/received").login_bonuses.at(0).day, 1);
    EXPECT_FALSE(Ask<api::EachTimeHomeReply>("/api/home/each_time_home").is_login_bonus);
    ASSERT_EQ(presents().size(), welcome + 1);

    const PacketObjectDataPresent bonus = presents().back();
    const int gold = Home().player->gold;
    // The same present is named twice in one request, and its gold is paid once.
    Ask("/api/present/receive", api::PresentReceiveSend{{bonus.id, bonus.id}});
    EXPECT_EQ(Home().player->gold, gold + bonus.count);

    // Midnight itself already belongs to the new day.
    SetClock("2026-03-02 00:00:00");
    EXPECT_EQ(Ask<api::LoginBonusReply>("/api/login_bonus/received").login_bonuses.at(0).day, 2);
}
