/*
 * Fills placeholders such as "{0,5:N2}" in a text and parses numbers. FormatTextList walks the
 * text and hands each placeholder to Expand, which picks the argument, lets FormatNumber shape it
 * and pads the result. FormatNumber rounds to the most decimals that the picture allows, then cuts
 * spare zeros down to the fewest. The parsers share ParseWhole, and the formatter reads its own
 * indexes, widths and counts through ParseInt.
 */
#include "engine/platform/TextFormat.h"

#include "engine/platform/Strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace engine
{
namespace text_format
{

// Caps the count after a picture's letter and the number of padding spaces, so that neither can
// ask for a huge string.
constexpr int MaxWidth = 64;

// The common form of both kinds of picture: "N2" and "#,0.00" read the same, with one whole digit
// at least, exactly two decimals and grouping.
struct Picture
{
    int MinWholeDigits = 1;
    int MinDecimals = 0;
    int MaxDecimals = 0;
    bool Grouped = false;
};

// The text must not be empty, which FormatNumber makes sure of. A letter without a count means
// zero, so "N" shows no decimals.
Picture ReadPicture(std::string_view text)
{
    const int count = std::clamp(ParseInt(text.substr(1)).value_or(0), 0, MaxWidth);
    switch (text.front())
    {
    case 'D':
    case 'd': return {.MinWholeDigits = std::max(count, 1)};
    case 'F':
    case 'f': return {.MinDecimals = count, .MaxDecimals = count};
    case 'N':
    case 'n': return {.MinDecimals = count, .MaxDecimals = count, .Grouped = true};
    default: break;
    }
    // Without a point, `point` is the text's size and the decimals are empty; the clamping keeps
    // substr in range. "0.0#" asks for one decimal at least and two at most.
    const size_t point = std::min(text.find('.'), text.size());
    const std::string_view whole = text.substr(0, point);
    const std::string_view decimals = text.substr(std::min(point + 1, text.size()));
    return {.MinWholeDigits = static_cast<int>(std::ranges::count(whole, '0')),
            .MinDecimals = static_cast<int>(std::ranges::count(decimals, '0')),
            .MaxDecimals = static_cast<int>(decimals.size()),
            .Grouped = whole.find(',') != std::string_view::npos};
}

/// The number with exactly that many decimals.
std::string FixedPoint(const TextArgument& number, int decimals)
{
    // Whole numbers do not pass through a double, which would lose digits beyond 2^53. The point
    // is written even with no decimals, as FormatNumber looks for it.
    if (const int64_t* whole = std::get_if<int64_t>(&number.Value))
        return fmt::format("{}.{}", *whole, std::string(decimals, '0'));
    // std::round takes halves away from zero, so 2.5 without decimals gives 3, where formatting
    // alone would give 2. The # in the format keeps the point, as in "3.".
    const double scale = std::pow(10.0, decimals);
    // Adding zero turns a negative zero into a plain one.
    return fmt::format("{:#.{}f}", std::round(std::get<double>(number.Value) * scale) / scale + 0.0, decimals);
}

std::string Plain(const TextArgument& argument)
{
    if (const double* real = std::get_if<double>(&argument.Value))
        return fmt::format("{:.7g}", *real);
    if (const int64_t* whole = std::get_if<int64_t>(&argument.Value))
        return std::to_string(*whole);
    return std::get<std::string>(argument.Value);
}

/// Expands the inside of "{index,width:picture}".
std::optional<std::string> Expand(std::string_view placeholder, std::initializer_list<TextArgument> arguments)
{
    // The first colon ends the head, so a picture may hold commas itself: "0,6:#,0" is argument 0,
    // width 6 and picture "#,0".
    const size_t colon = std::min(placeholder.find(':'), placeholder.size());
    const std::string_view head = placeholder.substr(0, colon);
    const size_t comma = std::min(head.find(','), head.size());
    // An index that is no number becomes -1 and is refused like one out of range; FormatTextList
    // then leaves the placeholder as it stands.
    const int index = ParseInt(head.substr(0, comma)).value_or(-1);
    if (index < 0 || index >= static_cast<int>(arguments.size()))
        return std::nullopt;

    const std::string text =
        FormatNumber(arguments.begin()[index], placeholder.substr(std::min(colon + 1, placeholder.size())));
    // A positive width aligns right and a negative one left: 7 becomes "  7" at 3 and "7  " at -3.
    // Text longer than the width is not cut.
    const int width = ParseInt(head.substr(std::min(comma + 1, head.size()))).value_or(0);
    const int length = static_cast<int>(utf8::Length(text));
    const std::string padding(std::clamp(std::abs(width) - length, 0, MaxWidth), ' ');
    return width < 0 ? text + padding : padding + text;
}

// Apart from blanks around it, the whole text must be the number: "12x" gives nothing, nor does a
// value outside the type's range. The plus sign is skipped here because std::from_chars does not
// accept one.
template <class T>
std::optional<T> ParseWhole(std::string_view text)
{
    const std::string trimmed = Trim(text);
    const char* end = trimmed.data() + trimmed.size();
    T value{};
    const auto result = std::from_chars(trimmed.data() + (trimmed.starts_with('+') ? 1 : 0), end, value);
    return result.ec == std::errc() && result.ptr == end ? std::optional(value) : std::nullopt;
}

} // namespace text_format

std::string FormatNumber(const TextArgument& number, std::string_view pictureText)
{
    if (pictureText.empty() || std::holds_alternative<std::string>(number.Value))
        return text_format::Plain(number);

    const text_format::Picture picture = text_format::ReadPicture(pictureText);
    const std::string fixed = text_format::FixedPoint(number, picture.MaxDecimals);
    const size_t point = fixed.find('.');
    if (point == std::string::npos)
        return fixed; // Not finite.

    const size_t signLength = fixed.starts_with('-') ? 1 : 0;
    std::string whole = fixed.substr(signLength, point - signLength);
    // A lone zero is removed so that the picture decides whether it shows: 0.5 gives ".5" under
    // "#.0" and "0.5" under "0.0".
    if (whole == "0")
        whole.clear();
    whole.insert(0, std::max(0, picture.MinWholeDigits - static_cast<int>(whole.size())), '0');
    // Going from right to left keeps the remaining positions valid: 1234567 becomes "1234,567" and
    // then "1,234,567".
    for (int at = static_cast<int>(whole.size()) - 3; picture.Grouped && at > 0; at -= 3)
        whole.insert(at, ",");

    std::string decimals = fixed.substr(point + 1);
    // Under "0.##" the number 1.5 arrives as "1.50" and loses its last zero, while 2 loses both
    // decimals and then the point.
    while (static_cast<int>(decimals.size()) > picture.MinDecimals && decimals.back() == '0')
        decimals.pop_back();
    return fixed.substr(0, signLength) + whole + (decimals.empty() ? "" : "." + decimals);
}

std::string FormatTextList(std::string_view text, std::initializer_list<TextArgument> arguments)
{
    std::string result;
    while (!text.empty())
    {
        const size_t close = text.front() == '{' ? text.find('}') : std::string_view::npos;
        const bool isEscapedBrace = text.starts_with("{{") || text.starts_with("}}");
        std::optional<std::string> expanded;
        if (!isEscapedBrace && close != std::string_view::npos)
            expanded = text_format::Expand(text.substr(1, close - 1), arguments);

        result += expanded ? *expanded : text.substr(0, 1);
        // Every round removes at least one byte, so the loop ends. A doubled brace counts as two
        // bytes but prints one, which turns "{{0}}" into "{0}".
        text.remove_prefix(expanded ? close + 1 : isEscapedBrace ? 2 : 1);
    }
    return result;
}

std::optional<int> ParseInt(std::string_view text)
{
    return text_format::ParseWhole<int>(text);
}
std::optional<int64_t> ParseInt64(std::string_view text)
{
    return text_format::ParseWhole<int64_t>(text);
}
std::optional<float> ParseFloat(std::string_view text)
{
    return text_format::ParseWhole<float>(text);
}

} // namespace engine
