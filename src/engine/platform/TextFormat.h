#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine
{

/// One value for a display text: a number, a flag or a text.
struct TextArgument
{
    std::variant<int64_t, double, std::string> Value;

    template <class T>
    TextArgument(const T& value)
    {
        if constexpr (std::is_same_v<T, bool>)
            Value = std::string(value ? "True" : "False");
        else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
            Value = static_cast<int64_t>(value);
        else if constexpr (std::is_floating_point_v<T>)
            Value = static_cast<double>(value);
        else
            Value = std::string(value);
    }
};

/// Writes a number after a picture such as "#,0", "0.00", "0.#" or "0000" ("D4", "F2" and "N0" work too). Halves round
/// away from zero. An empty picture gives the shortest plain form.
std::string FormatNumber(const TextArgument& number, std::string_view picture);

std::string FormatTextList(std::string_view text, std::initializer_list<TextArgument> arguments);

/// Fills a display text, from code or from a table: FormatText("{0:#,0}/{1,3}", gold, limit). A placeholder that is
/// malformed or has no argument stays as it is.
template <class... Arguments>
std::string FormatText(std::string_view text, const Arguments&... arguments)
{
    return FormatTextList(text, {TextArgument(arguments)...});
}

// The whole text, blanks around it aside, must be the number.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

} // namespace engine
