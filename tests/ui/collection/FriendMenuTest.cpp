#include "ui/collection/friend/FriendMenu.h"

#include "engine/assets/PackedContent.h"
#include "support/GameTest.h"
#include "support/engine/EngineTest.h"
#include "ui/character/cards/PlayerStatus.h"
#include "ui/framework/widgets/PressWidgets.h"
#include "userdata/UserDataPlayer.h"

#include <gtest/gtest.h>

namespace friend_menu_test
{

// Only a plain decimal player id is sent; anything else is refused before it reaches the server.
TEST(FriendMenuTest, SearchTakesOnlyADecimalPlayerId)
{
    EXPECT_EQ(FriendMenu::ParseSearchId("1001"), 1001);
    EXPECT_EQ(FriendMenu::ParseSearchId("9223372036854775807"), INT64_MAX);
    for (const char* text : {"", "12a", "-5", "+5", " 5", "1.5", "9223372036854775808", "１２"})
        EXPECT_EQ(FriendMenu::ParseSearchId(text), std::nullopt) << text;
}

using FriendCardTest = support::GameTest;

// A player's card in the friend lists: held, it reports the press with its player, and its end once let go.
TEST_F(FriendCardTest, AHeldCardReportsThePressAndItsEnd)
{
    engine::MountPackedContent(engine::PackedContentFolder(), {});
    const Ref<engine::Node> root =
        engine::Instantiate(engine::Assets::Load<engine::Template>("hud/prefab/friend_menu_root.prefab"));
    const Ref<PlayerStatus> card = root->GetComponentInChildren<PlayerStatus>(true);
    ASSERT_TRUE(card);
    ASSERT_TRUE(card->ButtonExtension);
    // The card alone, away from the menu that would fill it.
    card->GetNode()->SetParent(nullptr);
    card->GetNode()->SetActive(true);
    const Shared<UserDataPlayer> friendPlayer = New<UserDataPlayer>();
    friendPlayer->id = "77";
    card->SetPlayer(friendPlayer, nullptr);
    std::vector<std::string> pressed;
    int ended = 0;
    card->SetButtonCallback({}, {}, [&](const std::string& id) { pressed.push_back(id); }, [&] { ++ended; });

    // A tap let go at once is no press.
    card->ButtonExtension->OnPointerDown({});
    support::RunFrames(2);
    card->ButtonExtension->OnPointerUp({});
    support::RunFrames(40);
    EXPECT_TRUE(pressed.empty());
    EXPECT_EQ(ended, 0);

    card->ButtonExtension->OnPointerDown({});
    ASSERT_TRUE(Await([&] { return !pressed.empty(); }));
    EXPECT_EQ(pressed, std::vector<std::string>{"77"});
    EXPECT_EQ(ended, 0);
    card->ButtonExtension->OnPointerUp({});
    EXPECT_EQ(ended, 1);
}

} // namespace friend_menu_test
