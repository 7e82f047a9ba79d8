/*
 * Wraps OpenSSL's AES-CBC with zero padding and converts between bytes and text. Encryption pads
 * its input and then shares RunCipher with decryption, which checks sizes and throws CryptoError
 * on failure. Decryption leaves the padding in place, so callers that want it gone call
 * StripZeroPadding afterwards. The Base64 and text helpers are independent of the cipher and keep
 * no state.
 */
#include "engine/core/Crypto.h"

#include <memory>
#include <openssl/evp.h>

namespace engine::crypto
{
namespace
{
constexpr std::size_t kBlock = 16;

// The key length in bytes alone selects the AES variant; other lengths throw.
const EVP_CIPHER* CipherForKey(std::size_t pKeySize)
{
    switch (pKeySize)
    {
    case 16:
        return EVP_aes_128_cbc();
    case 24:
        return EVP_aes_192_cbc();
    case 32:
        return EVP_aes_256_cbc();
    default:
        throw CryptoError("Specified key is not a valid size for this algorithm: " + std::to_string(pKeySize) +
                          " bytes");
    }
}

// Runs a whole message through one context in either direction. The input must already be whole
// blocks, which the encrypting caller ensures by padding.
Bytes RunCipher(bool pEncrypt, std::span<const std::uint8_t> pKey, std::span<const std::uint8_t> pIv,
                std::span<const std::uint8_t> pInput)
{
    const EVP_CIPHER* cipher = CipherForKey(pKey.size());
    if (pIv.size() != kBlock)
        throw CryptoError("Specified initialization vector (IV) does not match the block size for this algorithm");
    if (pInput.size() % kBlock != 0)
        throw CryptoError("The input data is not a complete block");
    // Owned by a smart pointer so that the throws below still free it.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                          &EVP_CIPHER_CTX_free);
    if (!context || EVP_CipherInit_ex(context.get(), cipher, nullptr, pKey.data(), pIv.data(), pEncrypt ? 1 : 0) != 1)
        throw CryptoError("The cipher could not be set up");
    // Padding is ours (zero bytes), so the library's own padding is off.
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    // One spare block, because OpenSSL may ask for more room than the input size; the surplus is
    // cut off at the end.
    Bytes output(pInput.size() + kBlock);
    int written = 0, final = 0;
    // Empty input skips the update, as its data pointer may be null; the result is then empty.
    if (!pInput.empty() && EVP_CipherUpdate(context.get(), output.data(), &written, pInput.data(),
                                            static_cast<int>(pInput.size())) != 1)
        throw CryptoError("The cipher failed");
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &final) != 1)
        throw CryptoError("The cipher failed at the last block");
    output.resize(static_cast<std::size_t>(written + final));
    return output;
}

int Base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}
} // namespace

Bytes EncryptAesCbcZeroPadding(std::span<const std::uint8_t> pKey, std::span<const std::uint8_t> pIv,
                               std::span<const std::uint8_t> pPlain)
{
    Bytes padded(pPlain.begin(), pPlain.end());
    // 20 bytes leave a remainder of 4, so 12 zeros are added to reach 32. A multiple of 16 is left
    // alone.
    if (padded.size() % kBlock != 0)
        padded.resize(padded.size() + kBlock - padded.size() % kBlock, 0);
    return RunCipher(true, pKey, pIv, padded);
}

Bytes DecryptAesCbcZeroPadding(std::span<const std::uint8_t> pKey, std::span<const std::uint8_t> pIv,
                               std::span<const std::uint8_t> pCipher)
{
    return RunCipher(false, pKey, pIv, pCipher);
}

// Also removes zeros that belonged to the data, so it suits content that cannot end in zero. Inner
// zeros stay: 1,0,2,0,0 becomes 1,0,2, and input of nothing but zeros becomes empty.
Bytes StripZeroPadding(std::span<const std::uint8_t> pBytes)
{
    std::size_t n = pBytes.size();
    while (n > 0 && pBytes[n - 1] == 0)
        --n;
    return Bytes(pBytes.begin(), pBytes.begin() + static_cast<std::ptrdiff_t>(n));
}

std::string Base64Encode(std::span<const std::uint8_t> pBytes)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Rounds up to whole groups of three: 4 bytes need 8 characters.
    text.reserve((pBytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= pBytes.size(); i += 3)
    {
        // Three bytes form 24 bits, read as four 6-bit indices: "Man" is 0x4D616E, giving 19, 22,
        // 5, 46 and so "TWFu".
        const std::uint32_t v = (pBytes[i] << 16) | (pBytes[i + 1] << 8) | pBytes[i + 2];
        text += kAlphabet[(v >> 18) & 63];
        text += kAlphabet[(v >> 12) & 63];
        text += kAlphabet[(v >> 6) & 63];
        text += kAlphabet[v & 63];
    }
    const std::size_t rest = pBytes.size() - i;
    if (rest > 0)
    {
        // The absent bytes count as zero bits and their characters become '=': "M" gives "TQ=="
        // and "Ma" gives "TWE=".
        const std::uint32_t v = (pBytes[i] << 16) | (rest == 2 ? pBytes[i + 1] << 8 : 0);
        text += kAlphabet[(v >> 18) & 63];
        text += kAlphabet[(v >> 12) & 63];
        text += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

std::optional<Bytes> TryBase64Decode(std::string_view pText)
{
    // White space goes first, so line breaks cannot disturb the grouping by four.
    std::string clean;
    clean.reserve(pText.size());
    for (const char c : pText)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            clean += c;
    if (clean.size() % 4 != 0)
        return std::nullopt;
    Bytes bytes;
    bytes.reserve(clean.size() / 4 * 3);
    for (std::size_t i = 0; i < clean.size(); i += 4)
    {
        const bool last = i + 4 == clean.size();
        int v[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k)
        {
            const char c = clean[i + static_cast<std::size_t>(k)];
            // Padding is accepted just in the last two places of the last group. Elsewhere '='
            // falls through to Base64Value, which rejects it.
            if (c == '=' && last && k >= 2)
            {
                v[k] = 0;
                ++padding;
                continue;
            }
            if (padding > 0) // data after '='
                return std::nullopt;
            v[k] = Base64Value(c);
            if (v[k] < 0)
                return std::nullopt;
        }
        const std::uint32_t word = (static_cast<std::uint32_t>(v[0]) << 18) | (static_cast<std::uint32_t>(v[1]) << 12) |
                                   (static_cast<std::uint32_t>(v[2]) << 6) | static_cast<std::uint32_t>(v[3]);
        bytes.push_back(static_cast<std::uint8_t>(word >> 16));
        // Each '=' stands for one byte less: "TQ==" yields the single byte 77.
        if (padding < 2)
            bytes.push_back(static_cast<std::uint8_t>(word >> 8));
        if (padding < 1)
            bytes.push_back(static_cast<std::uint8_t>(word));
    }
    return bytes;
}

Bytes Base64Decode(std::string_view pText)
{
    std::optional<Bytes> bytes = TryBase64Decode(pText);
    if (!bytes)
        throw CryptoError("The input is not a valid Base-64 string");
    return std::move(*bytes);
}

// Copies the bytes as they are; the text is not checked for valid UTF-8.
Bytes Utf8Bytes(std::string_view pText) { return Bytes(pText.begin(), pText.end()); }

std::string Utf8Text(std::span<const std::uint8_t> pBytes)
{
    std::size_t start = 0;
    if (pBytes.size() >= 3 && pBytes[0] == 0xEF && pBytes[1] == 0xBB && pBytes[2] == 0xBF)
        start = 3;
    return std::string(reinterpret_cast<const char*>(pBytes.data()) + start, pBytes.size() - start);
}

Bytes AsciiBytes(std::string_view pText)
{
    Bytes bytes;
    bytes.reserve(pText.size());
    for (std::size_t i = 0; i < pText.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(pText[i]);
        if (c < 0x80)
        {
            bytes.push_back(c);
            continue;
        }
        // One '?' per character: skip the continuation bytes of a multi-byte sequence.
        bytes.push_back('?');
        while (i + 1 < pText.size() && (static_cast<unsigned char>(pText[i + 1]) & 0xC0) == 0x80)
            ++i;
    }
    return bytes;
}

// Works per byte, unlike AsciiBytes: a two-byte UTF-8 character becomes two question marks here
// but one there.
std::string AsciiText(std::span<const std::uint8_t> pBytes)
{
    std::string text;
    text.reserve(pBytes.size());
    for (const std::uint8_t b : pBytes)
        text += b < 0x80 ? static_cast<char>(b) : '?';
    return text;
}
} // namespace engine::crypto
