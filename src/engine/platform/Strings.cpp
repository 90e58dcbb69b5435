/*
 * Helpers for text as bytes, with a UTF-8 layer that works by characters. In that layer Next reads
 * one character and Append writes one; Decode and Encode loop over them, while Length and
 * Substring work on a fully decoded copy. NearestName ranks candidates by an edit distance counted
 * in bytes. No function keeps state between calls.
 */
#include "engine/platform/Strings.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

namespace engine
{
namespace utf8
{

// The offset passes the lead byte at once, but the trailing bytes only when they have all been
// accepted. After a malformed sequence, reading therefore resumes at the very next byte, which may
// begin a good character.
char32_t Next(std::string_view text, size_t& offset)
{
    constexpr char32_t Replacement = 0xFFFD;
    const auto lead = static_cast<unsigned char>(text[offset++]);
    if (lead < 0x80)
        return lead;

    const size_t trailing = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    // Bytes 0x80 to 0xBF only continue a character, 0xC0 and 0xC1 could only begin an overlong
    // form, and leads above 0xF4 would exceed U+10FFFF. The last test keeps a cut-off character
    // from being read past the end.
    if (lead < 0xC2 || lead > 0xF4 || offset + trailing > text.size())
        return Replacement;
    // The mask keeps the lead's own bits, 0x0F for two trailing bytes. E2 82 AC gives 0x2, then
    // 0x82, then 0x20AC.
    char32_t character = lead & (0x3F >> trailing);
    for (const char byte : text.substr(offset, trailing))
    {
        if ((byte & 0xC0) != 0x80)
            return Replacement;
        character = character << 6 | (byte & 0x3F);
    }
    offset += trailing;
    return character;
}

void Append(std::string& text, char32_t character)
{
    constexpr unsigned char LeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
    int trailing = character < 0x80 ? 0 : character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
    // The lead takes the highest bits and each trailing byte the next six: U+00E9 becomes 0xC0 |
    // 0x03 and 0x80 | 0x29, that is C3 A9.
    text += static_cast<char>(LeadMarks[trailing] | character >> (6 * trailing));
    while (trailing-- > 0)
        text += static_cast<char>(0x80 | (character >> (6 * trailing) & 0x3F));
}

std::u32string Decode(std::string_view text)
{
    std::u32string characters;
    for (size_t offset = 0; offset < text.size();)
        characters += Next(text, offset);
    return characters;
}

std::string Encode(std::u32string_view characters)
{
    std::string text;
    for (const char32_t character : characters)
        Append(text, character);
    return text;
}

size_t Length(std::string_view text)
{
    return Decode(text).size();
}

std::string Substring(std::string_view text, size_t first, size_t count)
{
    const std::u32string characters = Decode(text);
    // The test comes first because substr throws when the start lies beyond the end.
    return first < characters.size() ? Encode(characters.substr(first, count)) : std::string();
}

} // namespace utf8

std::vector<std::string> Split(std::string_view text, char separator)
{
    // Starting with one piece makes the result one longer than the number of separators: an empty
    // text gives one empty piece, and "a,,b" split at commas gives three.
    std::vector<std::string> pieces(1);
    for (const char byte : text)
    {
        if (byte == separator)
            pieces.emplace_back();
        else
            pieces.back() += byte;
    }
    return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator)
{
    return fmt::format("{}", fmt::join(pieces, separator));
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string result;
    // The search goes on behind each match, so inserted text is not searched again and replacing
    // "a" with "aa" ends. An empty `from` would match without ever advancing, so it changes
    // nothing.
    for (size_t at = text.find(from); !from.empty() && at != std::string_view::npos; at = text.find(from))
    {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

bool Contains(std::string_view text, std::string_view piece)
{
    return text.find(piece) != std::string_view::npos;
}

std::string Trim(std::string_view text)
{
    constexpr std::string_view Blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(Blanks) - first + 1));
}

std::string ToLower(std::string_view text)
{
    std::string result(text);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    for (char& byte : result)
        byte = static_cast<char>(std::tolower(static_cast<unsigned char>(byte)));
    return result;
}

std::string ToUpper(std::string_view text)
{
    std::string result(text);
    for (char& byte : result)
        byte = static_cast<char>(std::toupper(static_cast<unsigned char>(byte)));
    return result;
}

std::string EscapeUrl(std::string_view text)
{
    std::string result;
    for (const char byte : text)
    {
        // Works byte by byte, so a character of several bytes becomes several escapes: C3 A9 turns
        // into "%C3%A9".
        if (std::isalnum(static_cast<unsigned char>(byte)) || Contains("-._~", std::string_view(&byte, 1)))
            result += byte;
        else
            result += fmt::format("%{:02X}", static_cast<unsigned char>(byte));
    }
    return result;
}

namespace
{

/// Edits between two names, a swap of neighbours counting as one.
size_t EditsBetween(std::string_view a, std::string_view b)
{
    // Three rows of the distance table suffice: `previous` is the row above and `before` the one
    // above that, which only the swap case needs. Entry j of a row is the distance to the first j
    // bytes of `b`.
    std::vector<size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        previous[j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
    {
        current[0] = i;
        for (size_t j = 1; j <= b.size(); ++j)
        {
            const size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            // The last two bytes are crossed, as in "ab" and "ba", so the distance is that of the
            // texts before them plus one.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                current[j] = std::min(current[j], before[j - 2] + 1);
        }
        // After both swaps `previous` holds the finished row, which is why the result is read from
        // it, and `current` holds a stale row to overwrite.
        before.swap(previous);
        previous.swap(current);
    }
    return previous[b.size()];
}

} // namespace

std::string NearestName(std::string_view name, const std::vector<std::string_view>& known)
{
    // Ten bytes allow three edits, and two bytes still allow one. `bestEdits` starts one above the
    // limit, so a candidate at the limit is taken and one beyond it is not.
    const size_t most = std::max<size_t>(1, name.size() / 3);
    std::string_view best;
    size_t bestEdits = most + 1;
    for (const std::string_view candidate : known)
    {
        const size_t edits = EditsBetween(name, candidate);
        // Of two as near, the one first in order, so that the suggestion does not follow the order of `known`.
        if (edits < bestEdits || (edits == bestEdits && !best.empty() && candidate < best))
        {
            best = candidate;
            bestEdits = edits;
        }
    }
    return std::string(best);
}

} // namespace engine
