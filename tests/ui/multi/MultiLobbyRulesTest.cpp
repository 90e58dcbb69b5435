/*
 * Pins down the pure static helpers behind the multiplayer lobby with literal inputs and outputs,
 * so no scene or server is involved. The slot, choice and label tables describe one deal of four
 * party slots and have to change together. The remaining cases cover the shared quest key and the
 * escaping of invitation text.
 */
#include "ui/multi/MultiMenuAssistant.h"
#include "ui/multi/MultiQuestMenu.h"
#include "ui/multi/SuddenMultiQuestMenu.h"

#include <gtest/gtest.h>

using Slots = std::vector<int64_t>;

TEST(MultiLobbySlots, EachRoomSizeHandsOutTheFourSlotsAndTheChoiceThatFillsThem)
{
    const Slots p = {11, 22, 33, 44, 55};
    // Choice tells which of a player's picks fills the slot. With two players, slots 0 and 1 take
    // pick 0 of 11 and 22, and slots 2 and 3 take their pick 1. With three, only the first player
    // fills two slots, so slot 2 alone has index 1. Five players exceed the party and get an empty
    // list.
    const struct
    {
        size_t Players;
        Slots Expected;
        std::array<int, 4> Choice;
    } cases[] = {
        {0, {-1, -1, -1, -1}, {0, 0, 1, 0}}, {1, {11, -1, 11, -1}, {0, 0, 1, 0}}, {2, {11, 22, 11, 22}, {0, 0, 1, 1}},
        {3, {11, 22, 11, 33}, {0, 0, 1, 0}}, {4, {11, 22, 33, 44}, {0, 0, 0, 0}}, {5, {}, {0, 0, 0, 0}},
    };
    for (const auto& room : cases)
    {
        EXPECT_EQ(MultiMenuAssistant::SlotsOf(Slots(p.begin(), p.begin() + room.Players)), room.Expected)
            << room.Players << " players";
        for (int slot = 0; slot < 4; ++slot)
            EXPECT_EQ(MultiMenuAssistant::ChoiceIndexOf(slot, static_cast<int>(room.Players)), room.Choice[slot])
                << room.Players << " players, slot " << slot;
    }
}

TEST(MultiLobbyChoice, ATapRotatesAChosenCharacterOrReplacesTheOldestChoice)
{
    EXPECT_EQ(MultiMenuAssistant::ChangedChoice({1, 3}, 3, 2), (std::vector<int>{3, 1}));
    // The limit of 2 is already reached, so the front entry 1 drops out and 2 joins at the back.
    EXPECT_EQ(MultiMenuAssistant::ChangedChoice({1, 3}, 2, 2), (std::vector<int>{3, 2}));
    EXPECT_EQ(MultiMenuAssistant::ChangedChoice({1}, 2, 1), (std::vector<int>{2}));
    EXPECT_EQ(MultiMenuAssistant::ChangedChoice({}, 2, 1), (std::vector<int>{2}));
}

TEST(MultiLobbyKey, EveryDeviceOfTheSessionDerivesTheSameQuestKey)
{
    // The first id forms the high 32 bits: 1 * 4294967296 + 2.
    EXPECT_EQ(MultiMenuAssistant::UniqueKeyOf(1, 2), "4294967298");
    EXPECT_EQ(MultiMenuAssistant::UniqueKeyOf(0, 42), "42");
    // The largest key needs all 64 bits, so a signed conversion would print -1 here.
    EXPECT_EQ(MultiMenuAssistant::UniqueKeyOf(0xffffffff, 0xffffffff), "18446744073709551615");
}

TEST(MultiLobbyInvitation, TheInvitationTextIsPercentEncodedAfterTheShareAddress)
{
    EXPECT_EQ(MultiQuestMenu::InvitationUrl("https://chat.invalid/share?text=", "http://127.0.0.1:80", "04207"),
              "https://chat.invalid/share?text=http%3A%2F%2F127.0.0.1%3A80%2Fline%3Fmqrno%3D04207");
    // Whatever the server's address holds cannot break out of the query or add a command.
    EXPECT_EQ(MultiQuestMenu::InvitationUrl("s?t=", "a b&c;$(x)", "1"),
              "s?t=a%20b%26c%3B%24%28x%29%2Fline%3Fmqrno%3D1");
}

TEST(SuddenMultiLabels, EachRoomSizeLabelsThePartySlotsAsTheAssistantDealsThem)
{
    // Labels are player indices, with -1 for a slot nobody fills.
    EXPECT_EQ(SuddenMultiQuestMenu::SlotLabelIndices(1), (std::vector<int>{0, -1, 0, -1}));
    EXPECT_EQ(SuddenMultiQuestMenu::SlotLabelIndices(2), (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(SuddenMultiQuestMenu::SlotLabelIndices(3), (std::vector<int>{0, 1, 0, 2}));
    EXPECT_EQ(SuddenMultiQuestMenu::SlotLabelIndices(4), (std::vector<int>{0, 1, 2, 3}));
}

TEST(SuddenMultiInvitation, TheRoomNumberKeepsEveryDigitInFullWidthAndTheTextCannotLeaveItsParameter)
{
    // The number stays a string, since an integer would lose the leading zero.
    EXPECT_EQ(SuddenMultiQuestMenu::FullWidthDigits("04207"), "０４２０７");
    const std::string text = SuddenMultiQuestMenu::InvitationText("https://store.invalid/a?b=1&c", "00917");
    EXPECT_NE(text.find("部屋番号は「００９１７」"), std::string::npos);
    const std::string address = SuddenMultiQuestMenu::InvitationAddress("https://chat.invalid/share?text=", text);
    EXPECT_TRUE(address.starts_with("https://chat.invalid/share?text=%E3%81%84"));
    // Line breaks reach the chat as breaks; the store's query and any other reserved character stay escaped.
    EXPECT_NE(address.find("%0D%0A"), std::string::npos);
    EXPECT_NE(address.find("https%3A%2F%2Fstore.invalid%2Fa%3Fb%3D1%26c"), std::string::npos);
    // The search starts after the first '=', which skips the share address's own '?' and '='.
    EXPECT_EQ(address.find_first_of("&?= \r\n", address.find('=') + 1), std::string::npos);
}
