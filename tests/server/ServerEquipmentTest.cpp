/*
 * Drives the equipment endpoints through a running server and judges each edit by reading the home
 * reply again. The fixture picks two characters, an unworn piece and a piece worn by the first
 * character, and the tests then move, lock, sell and use up those two pieces. State lives on the
 * server between requests, so the order of the calls within a test matters.
 */
#include "net/api/records/EditRecords.h"
#include "server/ServerProcess.h"
#include "server/core/Refusal.h"

namespace server_equipment_test
{

// Slot numbers as the set request sends them. 23, the number after the last ornament slot, is used
// below as a slot that must be refused.
constexpr int Weapon = 10, Ornament1 = 20, Ornament2 = 21, Ornament3 = 22;

// The equipment edits, held to the game's own rules: one wearer for a piece, slots that fit, and locks.
class ServerEquipment : public ServerProcess
{
protected:
    // The base SetUp has to run first, because Home() needs its server. If several pieces match,
    // the last one listed is kept.
    void SetUp() override
    {
        ServerProcess::SetUp();
        const api::HomeReply home = Home();
        first = home.characters.at(0).id;
        second = home.characters.at(1).id;
        for (const auto& piece : home.equipments)
        {
            if (piece.equipment.character_player_character_id.empty())
                ornament = piece.id;
            else if (piece.equipment.character_player_character_id == first)
                firstWeapon = piece.id;
        }
        ASSERT_FALSE(ornament.empty());
        ASSERT_FALSE(firstWeapon.empty());
    }

    // Asks for a fresh home reply on each call, so it shows the state after the latest edit. A
    // piece that is gone comes back as a blank record, which is why an empty id below means sold.
    PacketObjectDataEquipmentBody Piece(const std::string& id)
    {
        for (const auto& piece : Home().equipments)
        {
            if (piece.id == id)
                return piece.equipment;
        }
        return {};
    }

    std::string first, second, ornament, firstWeapon;
};

TEST_F(ServerEquipment, APieceHasOneWearerAndASlotOnePiece)
{
    Ask("/api/equipment/set", api::EquipmentSetSend{first, ornament, Ornament1});
    // The second character takes the piece while the first still wears it, with no request to take
    // it off in between.
    Ask("/api/equipment/set", api::EquipmentSetSend{second, ornament, Ornament2});
    auto piece = Piece(ornament);
    EXPECT_EQ(piece.character_player_character_id, second);
    EXPECT_EQ(piece.position, Ornament2);
    EXPECT_TRUE(piece.is_equiped);

    // A weapon in an ornament's slot, a slot that does not exist and somebody else's character are refused.
    const std::pair<api::EquipmentSetSend, const char*> refused[] = {
        {{first, firstWeapon, Ornament3}, server::code::NotAllowed},
        {{first, ornament, 23}, server::code::NotAllowed},
        {{first, ornament, Weapon}, server::code::NotAllowed},
        {{"nobody", ornament, Ornament1}, server::code::NotFound},
        {{first, "nothing", Ornament1}, server::code::NotFound},
    };
    for (const auto& [send, code] : refused)
        EXPECT_EQ(Post("/api/equipment/set", send).Code(), code) << send.equipment_player_equipment_id << send.position;
    // The refused requests must leave no trace: the ornament stays with the second character and
    // the weapon in slot 10.
    piece = Piece(ornament);
    EXPECT_EQ(piece.character_player_character_id, second);
    EXPECT_EQ(Piece(firstWeapon).position, Weapon);
}

TEST_F(ServerEquipment, ARepeatedTransactionGetsItsStoredReplyAndChangesNothingMore)
{
    const std::string reply =
        Post("/api/equipment/set", api::EquipmentSetSend{first, ornament, Ornament3}, "put-on").Body;
    // This edit, between the two identical sends, makes a second execution visible: if "put-on"
    // ran again, the ornament would return to the first character.
    Ask("/api/equipment/set", api::EquipmentSetSend{second, ornament, Ornament1});
    EXPECT_EQ(Post("/api/equipment/set", api::EquipmentSetSend{first, ornament, Ornament3}, "put-on").Body, reply);
    EXPECT_EQ(Piece(ornament).character_player_character_id, second);
}

TEST_F(ServerEquipment, LockedAndWornPiecesAreNeitherSoldNorUsedUp)
{
    Ask("/api/equipment/bookmark", api::EquipmentBookmarkSend{ornament, true});
    // The sale names one locked and one worn piece. Both must still be found afterwards, since a
    // sold one would read as a blank record with no wearer.
    Ask("/api/equipment/sell", api::EquipmentIds{{ornament, firstWeapon}});
    EXPECT_TRUE(Piece(ornament).is_bookmark);
    EXPECT_EQ(Piece(firstWeapon).character_player_character_id, first);
    // Synthesis names the skill to raise and not the piece, so the id is taken from the worn
    // weapon's first skill.
    std::string skill;
    for (const auto& piece : Home().equipments)
    {
        if (piece.id == firstWeapon && !piece.skills.empty())
            skill = piece.skills.front().id;
    }
    ASSERT_FALSE(skill.empty());
    EXPECT_EQ(Post("/api/equipment/synthesis", api::EquipmentSynthesisSend{skill, {ornament}}).Code(),
              server::code::NotAllowed);
    EXPECT_FALSE(Piece(ornament).id.empty());

    // With the lock off and nobody wearing it, the same ornament can be sold, so the lock was what
    // held it back.
    Ask("/api/equipment/bookmark", api::EquipmentBookmarkSend{ornament, false});
    Ask("/api/equipment/sell", api::EquipmentIds{{ornament}});
    EXPECT_TRUE(Piece(ornament).id.empty());
}

} // namespace server_equipment_test
