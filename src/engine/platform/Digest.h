#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine
{

uint32_t Crc32(std::string_view bytes);
/// 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);
/// The keyed SHA-256 of the bytes, as 64 lower-case hexadecimal digits.
std::string HmacSha256Hex(std::string_view key, std::string_view bytes);
/// Compares in a time that does not tell how much of the two agrees.
bool SameSecret(std::string_view one, std::string_view other);

/// A random GUID in its 36-character form, from the system's entropy: a seeded run does not repeat it.
std::string NewGuid();

} // namespace engine
