#include "ui/collection/friend/FriendMenu.h"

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

} // namespace friend_menu_test
