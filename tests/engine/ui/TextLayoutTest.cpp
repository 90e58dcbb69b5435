#include "engine/ui/TextLayout.h"

namespace text_layout_test
{
using engine::TextLayout;

std::vector<std::u32string> LinesOf(const std::string& text, float width)
{
    const TextLayout layout({.Value = text, .FontSize = 40, .WrapWidth = width});
    std::vector<std::u32string> lines;
    for (const TextLayout::Line& line : layout.Lines)
    {
        lines.emplace_back();
        for (size_t i = line.Begin; i < line.End; ++i)
            lines.back() += layout.Letters[i].Character;
    }
    return lines;
}

TEST(TextLayoutTest, JapaneseWrapsAnywhereButBeforeAFullStop)
{
    EXPECT_EQ(LinesOf("あいうえおか", 170), (std::vector<std::u32string>{U"あいうえ", U"おか"}));
    EXPECT_NE(LinesOf("あいうえ。おか", 170).at(1).front(), U'。');
}

// Each glyph is 40 wide here, so a width of 250 holds six of them.
TEST(TextLayoutTest, JapaneseBreaksBetweenPhrasesOnly)
{
    const struct
    {
        std::string Text;
        std::vector<std::u32string> Lines;
    } cases[] = {
        {"私がスマッシュで打ち返す", {U"私が", U"スマッシュで", U"打ち返す"}},
        {"五つの世界をめぐる", {U"五つの", U"世界をめぐる"}},
        {"仲間の力だね。すごい", {U"仲間の", U"力だね。", U"すごい"}},
        {"あいうえおか。", {U"あいうえお", U"か。"}},
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(LinesOf(text, 250), lines) << text;
}

TEST(TextLayoutTest, AWordStaysWhole)
{
    EXPECT_EQ(LinesOf("あいう Quest", 200).at(1), U"Quest");
}

TEST(TextLayoutTest, TagsStyleTheirLettersAndAreNotShown)
{
    const TextLayout layout({.Value = "あ<color=red><size=80>い</size></color>う", .FontSize = 40});
    ASSERT_EQ(layout.PlainText(), "あいう");
    EXPECT_TRUE(layout.Letters[1].TagColor);
    EXPECT_FLOAT_EQ(layout.Letters[1].Size, 80);
    EXPECT_FALSE(layout.Letters[2].TagColor);
    EXPECT_FLOAT_EQ(layout.Letters[2].Size, 40);
}

TEST(TextLayoutTest, WhatIsNoTagIsShownAsWritten)
{
    EXPECT_EQ(TextLayout({.Value = "(>_<) <size", .FontSize = 40}).PlainText(), "(>_<) <size");
    EXPECT_EQ(TextLayout({.Value = "<b>名前</b>", .FontSize = 40, .RichText = false}).PlainText(), "<b>名前</b>");
}
} // namespace text_layout_test
