/*
 * Sends character growth requests to a running server and judges them by its replies and by the
 * home reply, which stands for the player's stored state. Debug requests first hand out the gold,
 * items and levels that an edit needs, so snapshots are taken after those grants. Refusals and
 * repeats go through Post or PostText, whose answer gives the code or body to examine.
 */
#include "net/api/records/CommonRecords.h"
#include "net/api/records/DebugRecords.h"
#include "net/api/records/EditRecords.h"
#include "server/ServerProcess.h"
#include "server/core/Refusal.h"

namespace server_growth_test
{

constexpr int Item = 1, Orb = 7;
// Item numbers, each granted together with a kind from the line above: DebugItem{HeroMedal, Item,
// 10}, but DebugItem{LuckMedal, Orb, 10}.
constexpr int HeroMedal = 43, LuckMedal = 42, StarFragment = 44, SecretNote = 46;
constexpr int TopLevel = 50, EvolutionGold = 5000, CrystalOfFire = 6;

// The growth routes other than the boards, held to the game's rules: what the player cannot pay, does not own or may
// not do yet is refused and changes nothing.
class ServerGrowth : public ServerProcess
{
protected:
    void SetUp() override
    {
        // Home() needs the server that the base class starts, so this goes first. A player without
        // a character makes at(0) throw, which ends the set-up there.
        ServerProcess::SetUp();
        hero = Home().characters.at(0).id;
    }

    std::string Stored() { return Post("/api/home/home").Body; }

    std::vector<PacketObjectDataSecretNote> Pages()
    {
        return Ask<api::SecretNoteListReply>("/api/character/secret_note_list", api::CharacterId{hero})
            .secret_note_list;
    }

    std::string hero;
};

TEST_F(ServerGrowth, WhatTheGameWouldNotAllowIsRefusedAndChangesNothing)
{
    Ask("/api/debug/change_gold", api::DebugAmount{100000});
    Ask("/api/debug/add_item", api::DebugItem{CrystalOfFire, Orb, 10});
    Ask("/api/debug/level_up", api::DebugCharacterLevel{hero, TopLevel - 1});
    // Taken after the grants, which give evolution its gold and crystals and leave level 49 as
    // what stands in its way.
    const std::string before = Stored();
    const std::pair<std::string, std::string> refused[] = {
        // One level short of the top.
        {"/api/character/evolve", server::ToText(api::CharacterEvolveSend{hero, CrystalOfFire})},
        // No medals, no fragments, no notes.
        {"/api/character/increment_hero_point", server::ToText(api::CharacterHeroPointSend{1, hero})},
        {"/api/character/luck", server::ToText(api::CharacterLuckSend{hero, 1})},
        {"/api/character/increment_duplicate_point", server::ToText(api::DuplicatePointSend{1, hero, 1})},
        {"/api/character/secret_note_open", server::ToText(api::SecretNoteOpenSend{hero, 1, 1})},
        // Another player's character, and a page that skips a level.
        {"/api/character/increment_hero_point", server::ToText(api::CharacterHeroPointSend{1, "nobody"})},
        {"/api/character/secret_note_open", server::ToText(api::SecretNoteOpenSend{hero, 2, 1})},
    };
    for (const auto& [path, body] : refused)
        EXPECT_FALSE(PostText(path, body).Code().empty()) << path << " " << body;
    // One comparison covers all seven refusals. Comparing inside EXPECT_TRUE keeps two whole home
    // replies out of the failure's text.
    EXPECT_TRUE(Stored() == before);

    Ask("/api/debug/level_up", api::DebugCharacterLevel{hero, TopLevel});
    // Read after the level change, so that the difference below is what evolution alone took.
    const int gold = Home().player->gold;
    Ask("/api/character/evolve", api::CharacterEvolveSend{hero, CrystalOfFire});
    EXPECT_EQ(gold - Home().player->gold, EvolutionGold);
}

TEST_F(ServerGrowth, ALearntPageIsPutInUseAndTakenOffAgain)
{
    Ask("/api/debug/change_gold", api::DebugAmount{100000});
    Ask("/api/debug/add_item", api::DebugItem{SecretNote, Item, 5});
    Ask("/api/character/secret_note_open", api::SecretNoteOpenSend{hero, 1, 1});
    Ask("/api/character/secret_note_change_equipment", api::SecretNoteChangeSend{hero, 1});
    // Stops the test on an empty list, where front() would be undefined.
    ASSERT_EQ(Pages().size(), 1u);
    EXPECT_TRUE(Pages().front().is_equipment);

    // Position 0 leaves no page in use.
    Ask("/api/character/secret_note_change_equipment", api::SecretNoteChangeSend{hero, 0});
    EXPECT_FALSE(Pages().front().is_equipment);
    // Only page 1 was opened, so position 2 names nothing that the character has learnt.
    EXPECT_EQ(Post("/api/character/secret_note_change_equipment", api::SecretNoteChangeSend{hero, 2}).Code(),
              server::code::NotFound);
}

TEST_F(ServerGrowth, ARepeatedTransactionGetsItsStoredReplyAndIsPaidOnce)
{
    Ask("/api/debug/add_item", api::DebugItem{HeroMedal, Item, 10});
    Ask("/api/debug/add_item", api::DebugItem{LuckMedal, Orb, 10});
    Ask("/api/debug/add_item", api::DebugItem{StarFragment, Item, 40});
    const std::pair<std::string, std::string> edits[] = {
        {"/api/character/increment_hero_point", server::ToText(api::CharacterHeroPointSend{3, hero})},
        {"/api/character/luck", server::ToText(api::CharacterLuckSend{hero, 3})},
        {"/api/character/increment_duplicate_point", server::ToText(api::DuplicatePointSend{2, hero, 1})},
    };
    int transaction = 0;
    for (const auto& [path, body] : edits)
    {
        // Each edit gets an id of its own, grow-1 to grow-3, since a shared one would make the
        // second edit look like a repeat of the first.
        const std::string id = "grow-" + std::to_string(++transaction);
        const std::string reply = PostText(path, body, id).Body;
        // Has to be read between the two sends, so that it holds the effect of the first one only.
        const std::string once = Stored();
        EXPECT_EQ(PostText(path, body, id).Body, reply) << path;
        EXPECT_TRUE(Stored() == once) << path;
    }
}

} // namespace server_growth_test
