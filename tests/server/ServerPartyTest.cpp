/*
 * Sends party edits to a live server and checks what it has stored afterwards. One test stores a
 * valid swap, keeps the stored slots as a reference and compares them after each refused edit,
 * then switches to the second party once that is full. The other sends two different edits under
 * one transaction id and expects the first to stand.
 */
#include "net/api/records/EditRecords.h"
#include "server/ServerProcess.h"
#include "server/core/Refusal.h"

// The party edits, held to the rules of the game's own party editor.
class ServerParty : public ServerProcess
{
protected:
    std::vector<PacketObjectDataParty> Stored() { return Ask<api::PartyListReply>("/api/party/list").parties; }

    // Positions follow the order of the ids from 1: Party(2, {a, b}) puts a at 1 and b at 2 of
    // party 2. Size and duplicates are not checked, so it builds the wrong parties too.
    static std::vector<PacketObjectDataParty> Party(int number, const std::vector<std::string>& ids)
    {
        std::vector<PacketObjectDataParty> slots;
        for (int position = 1; const std::string& id : ids)
            slots.push_back({id, number, position++});
        return slots;
    }

    std::vector<std::string> Ids()
    {
        std::vector<std::string> ids;
        for (const auto& character : Home().characters)
            ids.push_back(character.id);
        return ids;
    }
};

TEST_F(ServerParty, ASwapIsStoredAndAnIncompleteOrForeignPartyIsRefused)
{
    const std::vector<std::string> ids = Ids();
    // ids[4] is read below, so fewer than five would run past the end.
    ASSERT_GE(ids.size(), 5u);
    const std::vector<std::string> swapped = {ids[1], ids[0], ids[2], ids[3]};
    Ask("/api/party/set", api::PartySetSend{1, Party(1, swapped)});
    EXPECT_EQ(Stored().at(0).character_player_character_id, ids[1]);
    const auto kept = Stored();

    const std::string foreign = "someone-elses-c1";
    std::vector<PacketObjectDataParty> twoParties = Party(1, swapped);
    for (const auto& slot : Party(2, {ids[4], ids[1], ids[2]}))
        twoParties.push_back(slot);
    const struct
    {
        const char* What;
        api::PartySetSend Send;
        // A row without a code of its own expects this one.
        const char* Code = server::code::NotAllowed;
    } refused[] = {
        {"a party of three in use", {1, Party(1, {ids[0], ids[1], ids[2]})}},
        {"a second party of three", {1, twoParties}},
        {"an empty first party", {2, Party(2, swapped)}},
        {"one member twice", {1, Party(1, {ids[0], ids[0], ids[2], ids[3]})}},
        {"another player's character", {1, Party(1, {ids[0], ids[1], ids[2], foreign})}, server::code::NotFound},
        {"a seventh party", {7, Party(7, swapped)}},
    };
    for (const auto& [what, send, code] : refused)
    {
        EXPECT_EQ(Post("/api/party/set", send).Code(), code) << what;
        // The whole list is compared, so a half-applied edit shows too, such as a first party
        // stored before the second is refused.
        EXPECT_EQ(server::ToText(Stored()), server::ToText(kept)) << what;
    }

    // Only a full party can be switched to.
    EXPECT_EQ(Post("/api/party/set_number", api::PartyNumberSend{2}).Code(), server::code::NotAllowed);
    FillParty(2);
    Ask("/api/party/set_number", api::PartyNumberSend{2});
    EXPECT_EQ(Home().player->party_number, 2);
}

TEST_F(ServerParty, ARepeatedTransactionGetsItsFirstAnswerAndChangesNothingMore)
{
    const std::vector<std::string> ids = Ids();
    const api::PartySetSend first{1, Party(1, {ids[1], ids[0], ids[2], ids[3]})};
    const Answer answer = Post("/api/party/set", first, "party-edit-1");
    ASSERT_EQ(answer.Status, 200) << answer.Body;
    // A resend under the same id is not applied again, whatever it carries.
    const api::PartySetSend second{1, Party(1, {ids[4], ids[0], ids[2], ids[3]})};
    const Answer again = Post("/api/party/set", second, "party-edit-1");
    EXPECT_EQ(again.Status, 200);
    EXPECT_EQ(again.Body, answer.Body);
    // ids[1] comes from the first edit; the second would have put ids[4] here.
    EXPECT_EQ(Stored().at(0).character_player_character_id, ids[1]);
}
