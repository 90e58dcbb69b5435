#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine
{

uint32_t Crc32(std::string_view bytes);
/// 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

/// A random GUID in its 36-character form, from the system's entropy: a seeded run does not repeat it.
std::string NewGuid();

} // namespace engine
