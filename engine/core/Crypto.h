#pragma once
// The block cipher (AES, CBC mode, zero padding), Base64 and text encodings.
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::crypto
{
using Bytes = std::vector<std::uint8_t>;

/// A key or initialisation vector of a refused size, cipher text that is not whole blocks, or bad Base64.
class CryptoError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// AES in CBC mode; key 16, 24 or 32 bytes, IV 16 bytes. The last block is filled with zero bytes; input of
/// whole blocks gets no extra block (empty input gives empty output). Throws CryptoError.
Bytes EncryptAesCbcZeroPadding(std::span<const std::uint8_t> pKey, std::span<const std::uint8_t> pIv,
                               std::span<const std::uint8_t> pPlain);
/// The inverse; the zero padding stays in the result (zero padding cannot tell it from data). Throws CryptoError.
Bytes DecryptAesCbcZeroPadding(std::span<const std::uint8_t> pKey, std::span<const std::uint8_t> pIv,
                               std::span<const std::uint8_t> pCipher);
/// The bytes without trailing zero bytes.
Bytes StripZeroPadding(std::span<const std::uint8_t> pBytes);

/// Standard Base64 with '=' padding and no line breaks.
std::string Base64Encode(std::span<const std::uint8_t> pBytes);
/// Decodes standard Base64 (white space ignored); throws CryptoError when malformed.
Bytes Base64Decode(std::string_view pText);
/// Decodes standard Base64; nullopt when malformed.
std::optional<Bytes> TryBase64Decode(std::string_view pText);

/// The UTF-8 bytes of a text (no byte-order mark).
Bytes Utf8Bytes(std::string_view pText);
/// A text from UTF-8 bytes; a leading byte-order mark is dropped.
std::string Utf8Text(std::span<const std::uint8_t> pBytes);
/// ASCII bytes of a UTF-8 text: every character above U+007F becomes '?'.
Bytes AsciiBytes(std::string_view pText);
/// A text from ASCII bytes: bytes above 0x7F become '?'.
std::string AsciiText(std::span<const std::uint8_t> pBytes);
} // namespace engine::crypto
