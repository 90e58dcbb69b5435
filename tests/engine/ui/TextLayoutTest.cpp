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

// A figure keeps its counter or unit ("7日", "24時間") and the sign before it ("★4") on its line, at any width.
TEST(TextLayoutTest, AFigureStaysWithItsCounterAndSign)
{
    const auto isDigit = [](char32_t c) { return (c >= U'0' && c <= U'9') || (c >= U'０' && c <= U'９'); };
    for (const std::string text : {"引き継ぎコードは一度だけ、発行から7日間使えます。",
                                   "パスワードを3回まちがえると、24時間入力できなくなります。",
                                   "11回ガチャは、最後の1回が★4確定です。", "最大４人で挑む",
                                   // A word too wide for its line is cut before its figure, not between it and its
                                   // counter.
                                   "EXP2倍キャンペーン"})
        for (float width = 120; width <= 600; width += 7)
        {
            const std::vector<std::u32string> lines = LinesOf(text, width);
            for (size_t i = 1; i < lines.size(); ++i)
            {
                const char32_t last = lines[i - 1].back(), first = lines[i].front();
                EXPECT_FALSE(isDigit(last) && !isDigit(first) && first > U'~')
                    << text << " at " << width << " parts a figure from its counter";
                EXPECT_FALSE(last == U'★' && isDigit(first))
                    << text << " at " << width << " parts a sign from its figure";
            }
        }
}

// A figure's counter stays with the word that it counts: "11回ガチャ" is one thing, wherever the line ends.
TEST(TextLayoutTest, ACountedWordStaysWhole)
{
    const std::string text = "星の灯りに導かれた仲間たちが登場！11回ガチャは最後の1回が★4確定。";
    for (float width = 200; width <= 900; width += 5)
    {
        const std::vector<std::u32string> lines = LinesOf(text, width);
        for (size_t i = 1; i < lines.size(); ++i)
            EXPECT_FALSE(lines[i - 1].ends_with(U"回") && lines[i].starts_with(U"ガチャ"))
                << "at " << width << " the 11-draw's name is parted";
    }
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
