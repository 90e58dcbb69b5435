/*
 * Turns byte strings into checksums, digests and identifiers with zlib, OpenSSL and the system's
 * random device. The functions share no state. Both SHA-256 forms fill 32 bytes and print two
 * digits for each byte.
 */
#include "engine/platform/Digest.h"

#include <array>
#include <random>

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/hmac.h>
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

std::string HmacSha256Hex(std::string_view key, std::string_view bytes)
{
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(bytes.data()),
         bytes.size(), digest.data(), &length);
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

bool SameSecret(std::string_view one, std::string_view other)
{
    // The sizes are compared first, because CRYPTO_memcmp reads the same number of bytes from both
    // sides.
    return one.size() == other.size() && CRYPTO_memcmp(one.data(), other.data(), one.size()) == 0;
}

std::string NewGuid()
{
    std::random_device entropy;
    const auto word = [&] { return entropy() & 0xFFFF; };
    // Shifting 16 random bits right by 4 leaves 12, so the first digit is always 4: 0xABCD becomes
    // 0x4ABC. The variant keeps 14 random bits below the bits 10, so its first digit is 8, 9, a or
    // b.
    const unsigned version = 0x4000 | word() >> 4;
    const unsigned variant = 0x8000 | word() >> 2;
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:04x}{:08x}", entropy(), word(), version, variant, word(),
                       entropy());
}

} // namespace engine
