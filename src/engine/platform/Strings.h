#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// Text by characters. A malformed byte counts as one character and decodes to U+FFFD.
namespace utf8
{

/// Decodes the character at the byte offset, which must lie inside the text, and moves the offset past it.
char32_t Next(std::string_view text, size_t& offset);
void Append(std::string& text, char32_t character);
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view characters);
size_t Length(std::string_view text);
/// At most `count` characters from character `first` on.
std::string Substring(std::string_view text, size_t first, size_t count = std::string::npos);

} // namespace utf8

/// Keeps empty pieces.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
bool Contains(std::string_view text, std::string_view piece);

// These three know ASCII only.
std::string Trim(std::string_view text);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

/// Percent-encodes all but the unreserved characters.
std::string EscapeUrl(std::string_view text);

/// The name among `known` that is nearest to a misspelt one, or "" where none is near: at most a third of its length
/// in edits away (one at least), a swap of neighbours counting as one edit. The content's own look-ups suggest by the
/// same measure.
std::string NearestName(std::string_view name, const std::vector<std::string_view>& known);

} // namespace engine
