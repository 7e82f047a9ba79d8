/*
 * Checks AES-CBC with zero padding, Base64 and the text conversions against known results.
 * Encryption fills the last block with zero bytes and decryption leaves them in place, so callers
 * strip them in a separate step. Wrong key, IV or ciphertext sizes and malformed Base64 must throw
 * CryptoError.
 */
#include <gtest/gtest.h>

#include "engine/core/Crypto.h"

namespace crypto = engine::crypto;

namespace
{
// Turns each pair of hex digits into one byte; a single digit left over at the end is ignored.
crypto::Bytes Hex(std::string_view pHex)
{
    crypto::Bytes bytes;
    for (std::size_t i = 0; i + 1 < pHex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(pHex.substr(i, 2)), nullptr, 16)));
    return bytes;
}
} // namespace

TEST(Crypto, AesCbcKnownAnswer)
{
    // NIST SP 800-38A, CBC-AES128, four blocks.
    const crypto::Bytes key = Hex("2b7e151628aed2a6abf7158809cf4f3c");
    const crypto::Bytes iv = Hex("000102030405060708090a0b0c0d0e0f");
    const crypto::Bytes plain = Hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                                    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const crypto::Bytes cipher = Hex("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
                                     "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7");
    // The text fills whole blocks, so padding adds nothing and the result can equal the published
    // ciphertext exactly.
    EXPECT_EQ(crypto::EncryptAesCbcZeroPadding(key, iv, plain), cipher);
    EXPECT_EQ(crypto::DecryptAesCbcZeroPadding(key, iv, cipher), plain);
}

TEST(Crypto, ZeroPaddingLengths)
{
    const crypto::Bytes key(16, 7), iv(16, 9);
    // 16 bytes stay one block, and Base64 turns each started group of 3 bytes into 4 characters: 6
    // * 4 = 24.
    EXPECT_EQ(crypto::Base64Encode(crypto::EncryptAesCbcZeroPadding(key, iv, crypto::Utf8Bytes(std::string(16, 'a'))))
                  .size(),
              24u);
    // One byte more needs a second block: 17 becomes 32 bytes, and 11 groups of 3 give 44
    // characters.
    const crypto::Bytes cipher = crypto::EncryptAesCbcZeroPadding(key, iv, crypto::Utf8Bytes(std::string(17, 'a')));
    EXPECT_EQ(cipher.size(), 32u);
    EXPECT_EQ(crypto::Base64Encode(cipher).size(), 44u);
    const crypto::Bytes plain = crypto::DecryptAesCbcZeroPadding(key, iv, cipher);
    // The 15 zero bytes are still there after decryption. Zero padding records no length, so text
    // that itself ends in zero bytes could not be told from padding.
    EXPECT_EQ(plain.size(), 32u);
    EXPECT_EQ(crypto::Utf8Text(crypto::StripZeroPadding(plain)), std::string(17, 'a'));
    EXPECT_TRUE(crypto::EncryptAesCbcZeroPadding(key, iv, {}).empty());
}

TEST(Crypto, RefusedSizesThrow)
{
    const crypto::Bytes iv(16, 0);
    // The four calls try a 15-byte key, an 8-byte IV, a ciphertext that is no multiple of 16, and
    // a 24-byte key, which is valid for AES.
    EXPECT_THROW(crypto::EncryptAesCbcZeroPadding(crypto::Bytes(15, 0), iv, crypto::Bytes(3, 1)), crypto::CryptoError);
    EXPECT_THROW(crypto::EncryptAesCbcZeroPadding(crypto::Bytes(16, 0), crypto::Bytes(8, 0), crypto::Bytes(3, 1)),
                 crypto::CryptoError);
    EXPECT_THROW(crypto::DecryptAesCbcZeroPadding(crypto::Bytes(32, 0), iv, crypto::Bytes(20, 1)), crypto::CryptoError);
    EXPECT_NO_THROW(crypto::EncryptAesCbcZeroPadding(crypto::Bytes(24, 0), iv, crypto::Bytes(3, 1)));
}

TEST(Crypto, Base64)
{
    struct Case
    {
        std::string plain, encoded;
    };
    const Case cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"},
                          {"创造", "5Yib6YCg"}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(crypto::Base64Encode(crypto::Utf8Bytes(c.plain)), c.encoded);
        EXPECT_EQ(crypto::Utf8Text(crypto::Base64Decode(c.encoded)), c.plain);
    }
    crypto::Bytes all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<std::uint8_t>(i));
    // 256 bytes are 85 groups of 3 plus one, so this covers each byte value and the padded ending
    // as well.
    EXPECT_EQ(crypto::Base64Decode(crypto::Base64Encode(all)), all);
    EXPECT_EQ(crypto::Utf8Text(crypto::Base64Decode("Zm9v\r\nYmFy")), "foobar");
    // In order: incomplete padding, too much padding, a character outside the alphabet, padding at
    // the front, and data after the padding.
    for (const char* bad : {"Zg=", "Z===", "Zm9v!", "=Zm9", "Zg==Zg=="})
        EXPECT_THROW(crypto::Base64Decode(bad), crypto::CryptoError) << bad;
}

TEST(Crypto, TextEncodings)
{
    // A character outside ASCII becomes one "?", although it takes three bytes in UTF-8.
    EXPECT_EQ(crypto::AsciiText(crypto::AsciiBytes("a创b")), "a?b");
    // A leading UTF-8 byte order mark is dropped from the text.
    EXPECT_EQ(crypto::Utf8Text(crypto::Bytes{0xEF, 0xBB, 0xBF, 'x'}), "x");
}
