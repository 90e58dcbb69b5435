/*
 * Makes Ed25519 keys, converts them to and from PEM text, and signs and checks bytes, all through
 * OpenSSL. PEM text passes through memory BIOs, and signatures travel as Base64 of one fixed
 * length. Failures show in the return value: no key, an empty string or false.
 */
#include "engine/platform/Signature.h"

#include <functional>
#include <vector>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace engine
{
namespace signature
{

// The length of every Ed25519 signature, and so of the Base64 text that encodes it, padding included.
constexpr size_t SignatureBytes = 64;
// Each started group of three bytes takes four letters: (64 + 2) / 3 is 22 groups, so 88 letters.
constexpr size_t SignatureLetters = (SignatureBytes + 2) / 3 * 4;

using Bio = std::unique_ptr<BIO, decltype(&BIO_free)>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

// The BIO reads from the given text without copying it, so the text must outlive the BIO.
Bio ReadingBio(std::string_view text)
{
    return {BIO_new_mem_buf(text.data(), static_cast<int>(text.size())), BIO_free};
}

// Runs one PEM writer against a memory BIO. The BIO owns the buffer, so the text is copied out
// before the BIO is freed. An empty result means that the writer failed or no BIO could be made.
std::string Written(const std::function<int(BIO*)>& write)
{
    const Bio bio(BIO_new(BIO_s_mem()), BIO_free);
    if (!bio || write(bio.get()) != 1)
        return {};
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(length));
}

bool IsEd25519(const EVP_PKEY* key)
{
    return key && EVP_PKEY_get_id(key) == EVP_PKEY_ED25519;
}

std::optional<std::vector<unsigned char>> DecodedSignature(std::string_view text)
{
    if (text.size() != SignatureLetters)
        return std::nullopt;
    // The 88 letters decode to 66 bytes, padding included, so the buffer must be two bytes larger
    // than the signature until the resize below.
    std::vector<unsigned char> bytes(SignatureLetters / 4 * 3);
    const int length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    // The block decoder counts the padding as bytes; a sound signature has exactly two of them.
    if (length != static_cast<int>(bytes.size()) || !text.ends_with("=="))
        return std::nullopt;
    bytes.resize(SignatureBytes);
    return bytes;
}

} // namespace signature

// Takes over the pointer. The key is freed when the last copy of this object goes, as copies share
// it.
SigningKey::SigningKey(evp_pkey_st* key) : _Key(key, EVP_PKEY_free) {}

std::optional<SigningKey> SigningKey::Generate()
{
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    if (!key)
        return std::nullopt;
    return SigningKey(key);
}

std::optional<SigningKey> SigningKey::FromPem(std::string_view pem)
{
    const signature::Bio bio = signature::ReadingBio(pem);
    EVP_PKEY* key = bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr;
    // The text may hold a sound key of another kind, which no SigningKey takes over, so it is
    // freed here. Freeing null does nothing, which covers text that held no key.
    if (!signature::IsEd25519(key))
    {
        EVP_PKEY_free(key);
        return std::nullopt;
    }
    return SigningKey(key);
}

std::string SigningKey::PrivatePem() const
{
    return signature::Written(
        [&](BIO* bio) { return PEM_write_bio_PrivateKey(bio, _Key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
}

std::string SigningKey::PublicPem() const
{
    return signature::Written([&](BIO* bio) { return PEM_write_bio_PUBKEY(bio, _Key.get()); });
}

std::string SigningKey::Sign(std::string_view bytes) const
{
    const signature::DigestContext context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::vector<unsigned char> signature(signature::SignatureBytes);
    size_t length = signature.size();
    // No digest is named because Ed25519 does its own hashing. It also takes the message in one
    // call, not in pieces.
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, _Key.get()) != 1 ||
        EVP_DigestSign(context.get(), signature.data(), &length, reinterpret_cast<const unsigned char*>(bytes.data()),
                       bytes.size()) != 1)
        return {};
    // EVP_EncodeBlock writes a zero byte after the letters, so the buffer has room for one more
    // than 88. The resize to the returned count drops it.
    std::string text(signature::SignatureLetters + 1, '\0');
    text.resize(static_cast<size_t>(
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), signature.data(), static_cast<int>(length))));
    return text;
}

bool IsSignedBy(std::string_view publicPem, std::string_view bytes, std::string_view signature)
{
    const auto decoded = signature::DecodedSignature(signature);
    const signature::Bio bio = signature::ReadingBio(publicPem);
    if (!decoded || !bio)
        return false;
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
    const signature::DigestContext context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // The order matters: the key and the context are checked for null before the calls that use
    // them.
    return signature::IsEd25519(key.get()) && context &&
           EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
           EVP_DigestVerify(context.get(), decoded->data(), decoded->size(),
                            reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) == 1;
}

} // namespace engine
