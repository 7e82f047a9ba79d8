/*
 * Turns text into Base64 cipher text and back. The overloads that take key and IV as text only
 * convert them to bytes and pass them to the span overloads, which encrypt and then encode, or
 * decode and then decrypt.
 */
#include "framework/serialization/CCrypt.h"

#include "engine/core/Crypto.h"

namespace TolvarEngine
{

namespace crypto = engine::crypto;

std::string CCrypt::GetCrypted(std::string_view str, std::string_view pKey, std::string_view pIv)
{
    return GetCrypted(str, crypto::AsciiBytes(pKey), crypto::AsciiBytes(pIv));
}

std::string CCrypt::GetCrypted(std::string_view str, std::span<const std::uint8_t> rijnKey,
                               std::span<const std::uint8_t> rijnIV)
{
    return crypto::Base64Encode(crypto::EncryptAesCbcZeroPadding(rijnKey, rijnIV, crypto::Utf8Bytes(str)));
}

std::string CCrypt::GetDecrypted(std::string_view data, std::string_view pKey, std::string_view pIv)
{
    return GetDecrypted(data, crypto::AsciiBytes(pKey), crypto::AsciiBytes(pIv));
}

std::string CCrypt::GetDecrypted(std::string_view data, std::span<const std::uint8_t> rijnKey,
                                 std::span<const std::uint8_t> rijnIV)
{
    const crypto::Bytes cipher = crypto::Base64Decode(data);
    const crypto::Bytes plain = crypto::DecryptAesCbcZeroPadding(rijnKey, rijnIV, cipher);
    std::string text = crypto::Utf8Text(plain);
    // Zero padding stores no length: a 5-byte text gets 11 zeros to fill its 16-byte block,
    // indistinguishable from NULs of its own.
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    return text;
}

} // namespace TolvarEngine
