/*
 * Pins down the byte layout of the binary serializer and the cipher text of the encryption helper,
 * so that data already written stays readable. Lists are a 4-byte little-endian count followed by
 * their elements, while single objects are written without a count. Encryption pads with zeros to
 * whole 16-byte blocks and returns base64 text. Fixed expected bytes are used beside round trips,
 * because a round trip alone would still pass if writer and reader changed in the same way.
 */
#include "framework/serialization/CBinarySerializer.h"
#include "framework/serialization/CCrypt.h"

#include "engine/core/Crypto.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace TolvarEngine;
using Bytes = CBinarySerializer::Bytes;

namespace
{
// A record of an int and a vector, as a game would stream one.
struct SMarker : CBinarySerializer::IBinaryStreamable
{
    // A marker takes 16 bytes in the stream, 4 for the id and 12 for the position.
    std::int32_t id = 0;
    CBinarySerializer::SVector3 position;

    void Serialize(CBinarySerializer::BinaryWriter& pWriter) const override
    {
        // Nothing in the stream names the fields, so Deserialize has to read them in exactly this
        // order.
        pWriter.Write(id);
        position.Serialize(pWriter);
    }
    void Deserialize(CBinarySerializer::BinaryReader& pReader) override
    {
        id = pReader.ReadInt32();
        // The vector is read through its static function, as it cannot be filled by the generic
        // reading path that calls Deserialize.
        position = CBinarySerializer::SVector3::GetFromStream(pReader);
    }
};

Bytes Hex(std::initializer_list<int> pBytes)
{
    // Takes ints so that byte values can be written without casts; each is narrowed to 8 bits.
    Bytes out;
    for (int b : pBytes)
        out.push_back(static_cast<std::uint8_t>(b));
    return out;
}
} // namespace

TEST(BinarySerializer, IntListsHaveTheExactLittleEndianLayout)
{
    struct Case
    {
        std::vector<std::int32_t> list;
        Bytes bytes;
    };
    // An empty list still writes its count, four zero bytes. The value 0x12345678 comes out lowest
    // byte first as 78 56 34 12, and -1 as four FF bytes.
    const Case cases[] = {
        {{}, Hex({0, 0, 0, 0})},
        {{1, 2}, Hex({2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0})},
        {{-1, 0x12345678}, Hex({2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12})},
    };
    for (const Case& c : cases)
    {
        // Exactly the written bytes: no spare zeros of the buffer's capacity.
        EXPECT_EQ(CBinarySerializer::WriteToStream(c.list), c.bytes);
        EXPECT_EQ(CBinarySerializer::ReadListFromStream(c.bytes), c.list);
    }
}

TEST(BinarySerializer, ReaderIgnoresBytesAfterTheCountedValues)
{
    Bytes bytes = CBinarySerializer::WriteToStream(std::vector<std::int32_t>{7});
    // The list takes 8 bytes, a count of 1 and the value 7. The count alone decides where reading
    // stops, so the five added bytes are not touched.
    bytes.insert(bytes.end(), {0, 0, 0, 0, 9});
    EXPECT_EQ(CBinarySerializer::ReadListFromStream(bytes), std::vector<std::int32_t>{7});
}

TEST(BinarySerializer, CountsTheInputCannotHoldAreRefusedBeforeAnyAllocation)
{
    // The count has to be checked against the bytes left before memory is reserved: 0x7FFFFFFF
    // ints would need about 8 GB, and a std::bad_alloc from that would fail these checks, which
    // accept only EndOfStreamError.
    const Bytes cases[] = {
        Hex({}),                                   // no count at all
        Hex({1, 0}),                               // half a count
        Hex({2, 0, 0, 0, 1, 0, 0, 0}),             // two promised, one there
        Hex({0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0}), // two billion promised
        Hex({0xFF, 0xFF, 0xFF, 0xFF}),             // negative
    };
    for (const Bytes& bytes : cases)
    {
        EXPECT_THROW(CBinarySerializer::ReadListFromStream(bytes), CBinarySerializer::EndOfStreamError);
        // The same inputs are tried with 16-byte records, since element size changes how many the
        // remaining bytes can hold.
        EXPECT_THROW(CBinarySerializer::ReadListFromStream<SMarker>(bytes),
                     CBinarySerializer::EndOfStreamError);
    }
}

TEST(BinarySerializer, VectorIsThreeSingles)
{
    const Bytes bytes = CBinarySerializer::WriteClassToStream(CBinarySerializer::SVector3(1, 2, 3));
    // IEEE singles, lowest byte first: 1.0 is 0x3F800000 and so becomes 00 00 80 3F. Twelve bytes
    // in all, with no count in front.
    EXPECT_EQ(bytes, Hex({0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x40, 0x40}));

    CBinarySerializer::BinaryReader reader(bytes);
    const auto read = CBinarySerializer::SVector3::GetFromStream(reader);
    EXPECT_EQ(read.Vector3(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(reader.Remaining(), 0u);
    // The generic readers cannot make a vector read itself.
    EXPECT_THROW(CBinarySerializer::ReadClassFromStream<CBinarySerializer::SVector3>(bytes),
                 std::logic_error);
}

TEST(BinarySerializer, RecordListsRoundTripAndAbsentInputGivesAnAbsentList)
{
    std::vector<SMarker> markers(2);
    markers[0].id = 5;
    // These values are exact in binary floating point, so the vector read back can be compared for
    // equality.
    markers[0].position = CBinarySerializer::SVector3(0.5f, -1, 8);
    markers[1].id = -3;

    const Bytes bytes = CBinarySerializer::WriteToStream(markers);
    // A 4-byte count and two records of 16 bytes make 36.
    ASSERT_EQ(bytes.size(), 4u + 2u * 16u);
    const auto back = CBinarySerializer::ReadListFromStream<SMarker>(bytes);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[0].id, 5);
    EXPECT_EQ((*back)[0].position.Vector3(), engine::Vector3(0.5f, -1, 8));
    EXPECT_EQ((*back)[1].id, -3);

    // Absent input is kept apart from an empty list: it gives no list at all, whereas a count of
    // zero gives a list without elements.
    EXPECT_FALSE(CBinarySerializer::ReadListFromStream<SMarker>(std::nullopt).has_value());

    const SMarker one =
        CBinarySerializer::ReadClassFromStream<SMarker>(CBinarySerializer::WriteClassToStream(markers[0]));
    EXPECT_EQ(one.id, 5);

    // A record cut short fails instead of reading past the end.
    Bytes cut = bytes;
    // With 35 bytes the first record is whole and the second lacks its last byte, so the failure
    // comes after a successful read.
    cut.resize(cut.size() - 1);
    EXPECT_THROW(CBinarySerializer::ReadListFromStream<SMarker>(cut), CBinarySerializer::EndOfStreamError);
}

TEST(Crypt, MatchesThePublishedCbcVector)
{
    // The first block of the AES-128 CBC example of the standard's mode recommendation.
    const Bytes key =
        Hex({0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6, 0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c});
    const Bytes iv = Hex({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    const Bytes plain =
        Hex({0x6b, 0xc1, 0xbe, 0xe2, 0x2e, 0x40, 0x9f, 0x96, 0xe9, 0x3d, 0x7e, 0x11, 0x73, 0x93, 0x17, 0x2a});
    // Built from iterators, so the raw bytes go in unchanged whatever their values.
    const std::string text(plain.begin(), plain.end());
    // Sixteen bytes of plain text give 24 base64 characters, which is one block: text that already
    // fills a block gets no padding block.
    EXPECT_EQ(CCrypt::GetCrypted(text, key, iv), "dkmrrIEZskbO6Y6bEukZfQ==");
}

TEST(Crypt, TextKeysAndZeroPaddingGiveTheKnownCipherText)
{
    // 23 UTF-8 bytes padded with zeros to 32, enciphered with ASCII key and IV texts.
    const std::string text = "Zdravím světe, 你好";
    const std::string cipher = CCrypt::GetCrypted(text, "Klic-pro-testy16", "Vektor-16-bajtu!");
    // A fixed expected text also catches a change in how the text, key or IV is turned into bytes,
    // which decrypting with the same code would hide.
    EXPECT_EQ(cipher, "ROVgsopwY2j+PlPzoUyKtsb4QP7kFI5VurXrpmPcUY4=");
    EXPECT_EQ(CCrypt::GetDecrypted(cipher, "Klic-pro-testy16", "Vektor-16-bajtu!"), text);
}

TEST(Crypt, CipherLengthFollowsWholeBlocks)
{
    struct Case
    {
        std::string text;
        std::size_t base64Length;
    };
    // The length is n rounded up to a multiple of 16, then 4 characters for every 3 bytes begun:
    // 17 bytes become 32 and then 44 characters. Empty text has no blocks, so its cipher text is
    // empty too.
    const Case cases[] = {
        {"", 0},
        {"a", 24},
        {std::string(16, 'x'), 24},
        {std::string(17, 'x'), 44},
        {std::string(32, 'x'), 44},
        {std::string(33, 'x'), 64},
    };
    for (const Case& c : cases)
    {
        const std::string cipher = CCrypt::GetCrypted(c.text, "0123456789abcdef", "fedcba9876543210");
        EXPECT_EQ(cipher.size(), c.base64Length) << c.text.size() << " bytes";
        EXPECT_EQ(CCrypt::GetDecrypted(cipher, "0123456789abcdef", "fedcba9876543210"), c.text);
    }
}

TEST(Crypt, TrailingNulsAreLostAndNonAsciiKeyCharactersBecomeQuestionMarks)
{
    // The explicit length keeps the two NULs, where a plain literal would end at the first one.
    // After decryption they look the same as zero padding and are removed with it.
    const std::string withNuls("abc\0\0", 5);
    EXPECT_EQ(CCrypt::GetDecrypted(CCrypt::GetCrypted(withNuls, "0123456789abcdef", "0123456789abcdef"),
                                   "0123456789abcdef", "0123456789abcdef"),
              "abc");
    // Replacement is per character, not per UTF-8 byte: the 16 two-byte letters become 16 question
    // marks and so make a valid 16-byte key.
    EXPECT_EQ(CCrypt::GetCrypted("tajné", "íííííííííííííííí", "0123456789abcdef"),
              CCrypt::GetCrypted("tajné", "????????????????", "0123456789abcdef"));
    // A 24- and a 32-byte key are taken as given.
    EXPECT_NO_THROW(CCrypt::GetCrypted("x", std::string(24, 'k'), "0123456789abcdef"));
    EXPECT_NO_THROW(CCrypt::GetCrypted("x", std::string(32, 'k'), "0123456789abcdef"));
}

TEST(Crypt, FailuresReachTheCaller)
{
    using engine::crypto::CryptoError;
    // Valid cipher text, so that in the last check only the key can be the cause of the error.
    const std::string good = CCrypt::GetCrypted("hello", "0123456789abcdef", "0123456789abcdef");
    EXPECT_THROW(CCrypt::GetCrypted("x", "short", "0123456789abcdef"), CryptoError);
    EXPECT_THROW(CCrypt::GetCrypted("x", "0123456789abcdef", "short"), CryptoError);
    // The space and the exclamation mark are outside the base64 alphabet, so this fails before any
    // deciphering.
    EXPECT_THROW(CCrypt::GetDecrypted("not base64!", "0123456789abcdef", "0123456789abcdef"), CryptoError);
    // Ten bytes: not a whole block.
    EXPECT_THROW(CCrypt::GetDecrypted("AAAAAAAAAAAAAA==", "0123456789abcdef", "0123456789abcdef"),
                 CryptoError);
    // This key has 17 characters, so it is refused for its length.
    EXPECT_THROW(CCrypt::GetDecrypted(good, "0123456789abcdeX0", "0123456789abcdef"), CryptoError);
}
