#include "engine/platform/Digest.h"

#include <array>
#include <random>

#include <fmt/format.h>
#include <openssl/sha.h>
#include <zlib.h>

namespace engine
{

uint32_t Crc32(std::string_view bytes)
{
    return static_cast<uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

std::string Sha256Hex(std::string_view bytes)
{
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::string NewGuid()
{
    std::random_device entropy;
    const auto word = [&] { return entropy() & 0xFFFF; };
    const unsigned version = 0x4000 | word() >> 4;
    const unsigned variant = 0x8000 | word() >> 2;
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:04x}{:08x}", entropy(), word(), version, variant, word(),
                       entropy());
}

} // namespace engine
