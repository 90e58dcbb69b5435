/*
 * Turns tagged text into lines of styled letters and draws them. The TextLayout constructor has
 * ReadLetters turn the tags into per-letter styles, then calls FindLineEnd for one line after
 * another. Lines hold index ranges into Letters, so the letters must not change afterwards.
 * Measures are unscaled and run down from the text's top; PaintPass applies scale and alignment
 * and turns them into the box's upward y. The break rules look only at two or three neighbouring
 * characters.
 */
#include "engine/ui/TextLayout.h"

#include "engine/platform/Strings.h"
#include "engine/platform/TextFormat.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextAnimation.h"

#include <algorithm>
#include <map>

namespace engine
{
namespace text_layout
{
using Letter = TextLayout::Letter;

constexpr std::u32string_view NeverFirst =
    U"、。，．・：；？！ー〜…）」』】〉》〕］｝％ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ,.!?:;)]%";
constexpr std::u32string_view NeverLast = U"（「『【〈《〔［｛([";
/// Signs that belong to the figure after them, as in "★4" or "×3".
constexpr std::u32string_view FigureSigns = U"★☆×＃#￥¥＄$";
// Advances are summed as floats, so a text measured at exactly the wrap width could otherwise
// break by rounding.
constexpr float WidthTolerance = 0.01f;

std::optional<Color> ParseColor(std::string_view text)
{
    static const std::map<std::string_view, std::string_view> Named = {
        {"black", "#000000"}, {"blue", "#0000ff"},   {"cyan", "#00ffff"},    {"gray", "#808080"},
        {"green", "#008000"}, {"grey", "#808080"},   {"lime", "#00ff00"},    {"orange", "#ffa500"},
        {"red", "#ff0000"},   {"purple", "#800080"}, {"magenta", "#ff00ff"}, {"white", "#ffffff"},
        {"aqua", "#00ffff"},  {"yellow", "#ffff00"}};
    if (const auto named = Named.find(text); named != Named.end())
        text = named->second;
    return text.starts_with('#') ? Color::Parse(text) : std::nullopt;
}

/// The tags that are open at some point of a text.
struct OpenTags
{
    std::vector<Color> Colors;
    std::vector<float> Sizes;
    int BoldDepth = 0;

    /// False for something that only looks like a tag, and is therefore shown as it stands.
    bool Apply(std::string_view tag)
    {
        if (tag == "b" || tag == "/b")
        {
            BoldDepth += tag == "b" ? 1 : -1;
            return true;
        }
        // A closing tag with nothing open is no tag: it stays in the text.
        if (tag == "/color" || tag == "/size")
            return tag == "/color" ? Close(Colors) : Close(Sizes);
        const std::string value = ReplaceAll(tag.substr(tag.find('=') + 1), "\"", "");
        if (tag.starts_with("color="))
            return Open(Colors, ParseColor(value));
        return tag.starts_with("size=") && Open(Sizes, ParseFloat(value));
    }

    template <class T>
    static bool Open(std::vector<T>& stack, std::optional<T> value)
    {
        if (value)
            stack.push_back(*value);
        return value.has_value();
    }

    template <class T>
    static bool Close(std::vector<T>& stack)
    {
        if (stack.empty())
            return false;
        stack.pop_back();
        return true;
    }
};

std::vector<Letter> ReadLetters(const TextSource& source)
{
    const std::string_view text = source.Value;
    std::vector<Letter> letters;
    OpenTags tags;
    for (size_t at = 0; at < text.size();)
    {
        const size_t tagEnd = source.RichText && text[at] == '<' ? text.find('>', at) : std::string_view::npos;
        // A refused tag costs only its opening bracket, shown as a letter. Reading goes on right
        // behind it, so a real tag inside the refused stretch still applies.
        if (tagEnd != std::string_view::npos && tags.Apply(text.substr(at + 1, tagEnd - at - 1)))
        {
            at = tagEnd + 1;
            continue;
        }
        Letter letter;
        letter.Character = utf8::Next(text, at);
        letter.Size = std::max(tags.Sizes.empty() ? source.FontSize : tags.Sizes.back(), 1.0f);
        letter.Bold = source.Bold || tags.BoldDepth > 0;
        if (!tags.Colors.empty())
            letter.TagColor = tags.Colors.back();
        if (letter.Character >= U' ')
            letter.Advance = Font::Advance(letter.Character, letter.Bold) * letter.Size;
        letters.push_back(letter);
    }
    return letters;
}

// Japanese has no spaces, so a line may break only between phrases, which are told apart by their script: a run
// of kanji or of katakana is one word, and the hiragana after it (its ending or particle) belong to it too.
enum class Script
{
    Other,
    Kanji,
    Katakana,
    Hiragana,
};

Script ScriptOf(char32_t c)
{
    if ((c >= U'\u4E00' && c <= U'\u9FFF') || (c >= U'\u3400' && c <= U'\u4DBF') || c == U'々' || c == U'〆')
        return Script::Kanji;
    if ((c >= U'\u30A1' && c <= U'\u30FA') || c == U'ー' || c == U'・' || (c >= U'\uFF66' && c <= U'\uFF9F'))
        return Script::Katakana;
    if (c >= U'\u3041' && c <= U'\u3096')
        return Script::Hiragana;
    return Script::Other;
}

bool IsWithinPhrase(char32_t before, char32_t after)
{
    const Script left = ScriptOf(before);
    const Script right = ScriptOf(after);
    if (left == Script::Other || right == Script::Other)
        return false;
    // In "ガチャを引く" only を and 引 may be parted: ャ to を adds a particle, while を to 引 goes from
    // hiragana to a new word.
    return left == right || right == Script::Hiragana;
}

bool IsDigit(char32_t c)
{
    return (c >= U'0' && c <= U'9') || (c >= U'０' && c <= U'９');
}

/// Breaks that no width excuses: before a closing mark, after an opening one, and inside a figure with its sign and
/// its counter or unit ("★4", "7日間", "24時間").
bool IsForbiddenBreak(char32_t before, char32_t after)
{
    const bool splitsFigure = (IsDigit(before) && ScriptOf(after) != Script::Other) ||
                              (IsDigit(after) && FigureSigns.find(before) != FigureSigns.npos);
    return splitsFigure || NeverFirst.find(after) != NeverFirst.npos || NeverLast.find(before) != NeverLast.npos;
}

bool MayBreakBetween(char32_t before, char32_t after)
{
    const auto isInWord = [](char32_t c) { return c > U' ' && c <= U'~'; };
    // A space may end a line but not start one, so "to go" breaks after the space.
    return !(isInWord(before) && isInWord(after)) && !IsWithinPhrase(before, after) && after != U' ' &&
           !IsForbiddenBreak(before, after);
}

/// A figure with its counter keeps the word that it counts ("11回ガチャ"), as the phrase of one noun.
bool SplitsCountedWord(const std::vector<Letter>& letters, size_t at)
{
    // Only a counter of a single kanji qualifies: in "24時間セール" the letter two before セ is 時, no
    // digit, so a break may fall there.
    return at >= 2 && IsDigit(letters[at - 2].Character) && ScriptOf(letters[at - 1].Character) == Script::Kanji &&
           ScriptOf(letters[at].Character) == Script::Katakana;
}

// Returns the index behind the line's last letter. Except on a line feed or at the end of the
// text, the result exceeds begin, so the constructor's loop gets on.
size_t FindLineEnd(const std::vector<Letter>& letters, size_t begin, float wrapWidth)
{
    float width = 0.0f;
    size_t lastBreak = begin;
    for (size_t i = begin; i < letters.size(); ++i)
    {
        if (letters[i].Character == U'\n')
            return i;
        // Checked before the width, so the overflowing letter may itself open the next line. With
        // advances of 10 and a wrap width of 35, "ab cd" overflows at c, index 3, which is also
        // the latest break.
        if (i > begin && MayBreakBetween(letters[i - 1].Character, letters[i].Character) &&
            !SplitsCountedWord(letters, i))
            lastBreak = i;
        width += letters[i].Advance;
        // Spaces may hang over the edge, and the first letter stays, however narrow the line.
        if (wrapWidth > 0.0f && width > wrapWidth + WidthTolerance && i > begin && letters[i].Character != U' ')
        {
            if (lastBreak > begin)
                return lastBreak;
            // A phrase wider than the line is cut where it must be, but still never before a closing mark or
            // inside a figure.
            size_t cut = i;
            while (cut > begin + 1 && IsForbiddenBreak(letters[cut - 1].Character, letters[cut].Character))
                --cut;
            return cut;
        }
    }
    return letters.size();
}

void PaintLetter(Painter& painter, const Letter& letter, Vec2 pen, const TextAnimation::LetterPose& pose,
                 const TextLook& look, bool isOutline)
{
    const float size = letter.Size * look.Scale;
    const AtlasGlyph& glyph = FindGlyph(letter.Character, size, letter.Bold, isOutline ? look.OutlineWidth : 0.0f);
    if (!glyph.Page)
        return;

    // Fill's colour enters with alpha 1 because its alpha is multiplied in below, for tagged
    // letters and outlines as well.
    Color top =
        isOutline ? look.OutlineColor : letter.TagColor.value_or(Color{look.Fill.r, look.Fill.g, look.Fill.b, 1.0f});
    // A coloured glyph gets a white tint, so tag, outline and foot colours leave it alone.
    if (glyph.IsColored)
        top = {1.0f, 1.0f, 1.0f, 1.0f};
    top.a *= look.Fill.a * pose.Alpha;
    const Color bottom = isOutline || glyph.IsColored ? top : top * look.FootTint;

    const Vec2 middle{letter.Advance * look.Scale / 2.0f, Font::BaseLineDrop * size};
    // The pose scales about middle: at pose.Scale 0 all corners meet there, and at 1 they land at
    // corner * size from the pen, moved by the pose's offset.
    const auto place = [&](Vec2 corner) { return pen + pose.Offset + middle + (corner * size - middle) * pose.Scale; };
    painter.Use(glyph.Page);
    painter.Quad({place(glyph.Bounds.Min), place(glyph.Bounds.Max)}, glyph.Uv, top, bottom);
}

void PaintCaret(Painter& painter, Vec2 pen, float size, const Color& color)
{
    // In parts of the font size: at size 100 the bar stands 4 to 11 right of the pen, from 15
    // below it to 90 above.
    const Box bar{{0.04f, -0.15f}, {0.11f, 0.9f}};
    painter.Use(nullptr);
    painter.Quad({pen + bar.Min * size, pen + bar.Max * size}, {}, color);
}

void PaintPass(const TextLayout& layout, Painter& painter, const Box& box, const TextLook& look, bool isOutline)
{
    const float height = layout.Size.y * look.Scale;
    // For a box of height 100 from y 0 and a text 40 high, Align.y 1 puts the top at 100, 0.5 at
    // 70 and 0 at 40.
    const float top = box.Min.y + (box.Size().y - height) * look.Align.y + height;
    const auto count = static_cast<int>(layout.Letters.size());
    for (const TextLayout::Line& line : layout.Lines)
    {
        Vec2 pen{box.Min.x + (box.Size().x - line.Width * look.Scale) * look.Align.x,
                 top - (line.Middle + Font::BaseLineDrop * line.FontSize) * look.Scale};
        for (size_t i = line.Begin; i < line.End; ++i)
        {
            const Letter& letter = layout.Letters[i];
            // Letters are numbered through the whole text, spaces included, so the animation runs
            // on from line to line.
            const auto pose =
                look.Animation ? look.Animation->PoseOf(static_cast<int>(i), count) : TextAnimation::LetterPose{};
            if (letter.Character > U' ')
                PaintLetter(painter, letter, pen, pose, look, isOutline);
            pen.x += letter.Advance * look.Scale;
        }
        // Drawn with the faces only, or it would appear twice on outlined text.
        if (look.ShowCaret && !isOutline && &line == &layout.Lines.back())
            PaintCaret(painter, pen, line.FontSize * look.Scale, look.Fill);
    }
}
} // namespace text_layout

TextLayout::TextLayout(const TextSource& source) : Letters(text_layout::ReadLetters(source))
{
    float top = 0.0f;
    for (size_t begin = 0;;)
    {
        Line line{begin, text_layout::FindLineEnd(Letters, begin, source.WrapWidth)};
        // An empty line still gets a height, so an empty text has one line for its caret and blank
        // lines keep their room.
        line.FontSize = line.Begin == line.End ? source.FontSize : 0.0f;
        for (size_t i = line.Begin; i < line.End; ++i)
        {
            line.Width += Letters[i].Advance;
            line.FontSize = std::max(line.FontSize, Letters[i].Size);
        }
        const float height = line.FontSize * Font::LineHeight;
        line.Middle = top + height / 2.0f;
        Size = {std::max(Size.x, line.Width), top + height};
        top += height * source.LineSpacing;
        Lines.push_back(line);
        if (line.End == Letters.size())
            return;
        // A line feed belongs to no line, while a wrapped line's next letter opens the following
        // one. A text ending in a line feed thus gets an empty last line.
        begin = Letters[line.End].Character == U'\n' ? line.End + 1 : line.End;
    }
}

std::string TextLayout::PlainText() const
{
    std::string text;
    for (const Letter& letter : Letters)
        utf8::Append(text, letter.Character);
    return text;
}

void TextLayout::Paint(Painter& painter, const Box& box, const TextLook& look) const
{
    // All outlines go first, so that none covers a neighbour's face.
    if (look.OutlineWidth > 0.0f)
        text_layout::PaintPass(*this, painter, box, look, true);
    text_layout::PaintPass(*this, painter, box, look, false);
}
} // namespace engine
