#pragma once

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

/// Texts as they cross between the game and a kit, where a null pointer is an absent text.
namespace native_text
{

/// A copy on the C heap, for the receiver to free.
inline char* Give(const std::string& text)
{
    return ::strdup(text.c_str());
}

inline std::optional<std::string> Copy(const char* text)
{
    return text ? std::optional<std::string>(text) : std::nullopt;
}

/// Copies and frees a kit's result.
inline std::optional<std::string> Take(char* text)
{
    std::optional<std::string> copy = Copy(text);
    std::free(text);
    return copy;
}

inline const char* Lend(const std::optional<std::string>& text)
{
    return text ? text->c_str() : nullptr;
}

} // namespace native_text
