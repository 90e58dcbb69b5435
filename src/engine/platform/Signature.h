#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct evp_pkey_st;

namespace engine
{

/// An Ed25519 private key: whoever holds it signs, and whoever holds its public half can only check.
class SigningKey
{
public:
    /// A new key from the system's entropy.
    static std::optional<SigningKey> Generate();
    /// The key that a PEM text holds, or nothing when the text holds no Ed25519 private key.
    static std::optional<SigningKey> FromPem(std::string_view pem);

    std::string PrivatePem() const;
    std::string PublicPem() const;
    /// The signature over the bytes, in Base64.
    std::string Sign(std::string_view bytes) const;

private:
    explicit SigningKey(evp_pkey_st* key);

    std::shared_ptr<evp_pkey_st> _Key;
};

/// Whether the Base64 signature is that of the public key's holder over the bytes. A text that holds no Ed25519 public
/// key accepts no signature.
bool IsSignedBy(std::string_view publicPem, std::string_view bytes, std::string_view signature);

} // namespace engine
