/*
 * Fills the player's box through a debug request and compares the home reply before and after, to
 * see that the copies are all there and that the equipment limit grew with them.
 */
#include "net/api/records/DebugRecords.h"
#include "server/ServerProcess.h"
#include "server/core/Refusal.h"

#include <set>

using ServerBox = ServerProcess;

TEST_F(ServerBox, ALargeBoxHoldsEveryCopyAndRaisesTheEquipmentLimit)
{
    const api::HomeReply before = Home();
    Ask("/api/debug/large_box", api::DebugLargeBox{1000, 3000});
    const api::HomeReply after = Home();
    EXPECT_EQ(after.characters.size(), before.characters.size() + 1000);
    EXPECT_EQ(after.equipments.size(), before.equipments.size() + 3000);
    EXPECT_GE(after.player->max_equipment, static_cast<int>(after.equipments.size()));
    // Copies are characters of their own, each with its own id.
    std::set<std::string> ids;
    for (const auto& character : after.characters)
        ids.insert(character.id);
    EXPECT_EQ(ids.size(), after.characters.size());
    // The party is untouched.
    EXPECT_EQ(after.parties.size(), before.parties.size());

    // Each pair has one number out of range and a harmless 0 beside it. The printed count, -1 or
    // 0, tells which one failed.
    for (const api::DebugLargeBox& tooMany : {api::DebugLargeBox{-1, 0}, api::DebugLargeBox{0, 100000}})
        EXPECT_EQ(Post("/api/debug/large_box", tooMany).Code(), server::code::NotAllowed) << tooMany.characters;
    // The refused requests added nothing.
    EXPECT_EQ(Home().characters.size(), after.characters.size());
}
