#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace TolvarEngine
{

/// Texts enciphered with AES (128-bit block) in CBC mode with zero padding, carried as Base64. Key and
/// initialisation vector always come from the caller (key 16, 24 or 32 bytes, IV 16 bytes). Stateless; every
/// failure (bad Base64, refused key or IV size, cipher text of partial blocks) reaches the caller as
/// engine::crypto::CryptoError.
class CCrypt
{
public:
    /// Key and IV texts become bytes by ASCII, a character outside it becoming '?'.
    static std::string GetCrypted(std::string_view str, std::string_view pKey, std::string_view pIv);
    static std::string GetCrypted(std::string_view str, std::span<const std::uint8_t> rijnKey,
                                  std::span<const std::uint8_t> rijnIV);
    /// The UTF-8 text without its trailing NUL characters (the zero padding, and any the text ended in).
    static std::string GetDecrypted(std::string_view data, std::string_view pKey, std::string_view pIv);
    static std::string GetDecrypted(std::string_view data, std::span<const std::uint8_t> rijnKey,
                                    std::span<const std::uint8_t> rijnIV);
};

} // namespace TolvarEngine
