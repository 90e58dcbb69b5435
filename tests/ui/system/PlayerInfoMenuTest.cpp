#include "ui/system/player/PlayerInfoMenu.h"

#include <gtest/gtest.h>

// The name limit counts UTF-16 units, as the store's keyboards do, but never splits a character.
TEST(PlayerInfoMenuTest, NamesAreCutAtTenUnitsOnACharacterBoundary)
{
    const struct
    {
        const char* Typed;
        const char* Kept;
    } cases[] = {
        {"", ""},
        {"あいうえおかきくけこ", "あいうえおかきくけこ"},
        {"あいうえおかきくけこさし", "あいうえおかきくけこ"},
        {"abcdefghijk", "abcdefghij"},
        // Eight units, then a character of two: it would straddle the limit and is left out.
        {"あいうえおかきく😀", "あいうえおかきく😀"},
        {"あいうえおかきくけ😀", "あいうえおかきくけ"},
        {"😀😀😀😀😀😀", "😀😀😀😀😀"},
    };
    for (const auto& [typed, kept] : cases)
        EXPECT_EQ(PlayerInfoMenu::CutName(typed), kept) << typed;
}
