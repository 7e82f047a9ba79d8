/*
 * Checks the block stream that packs chunk bytes into segments, each with a flag byte, a length
 * and a payload that is either plain or LZ4. Compress and Decompress are tested against each other
 * and against bytes written by hand, which pin the format. Damaged streams must end in a
 * CLz4StreamError rather than in wrong data.
 */
#include "world/CConfigGame.h"
#include "world/storage/CLz4BlockStream.h"

#include <gtest/gtest.h>

#include <string>

using Bytes = std::vector<uint8_t>;

TEST(CLz4BlockStream, OneByteIsStoredPlain)
{
    // Flag 0 for plain, length 1, then the byte itself.
    EXPECT_EQ(CLz4BlockStream::Compress(Bytes{0x01}), (Bytes{0x00, 0x01, 0x01}));
    EXPECT_EQ(CLz4BlockStream::Decompress(Bytes{0x00, 0x01, 0x01}), Bytes{0x01});
    EXPECT_TRUE(CLz4BlockStream::Decompress(Bytes{}).empty());
}

TEST(CLz4BlockStream, FullChunkIsOneCompressedSegment)
{
    Bytes content(15001, 0x07);
    Bytes stream = CLz4BlockStream::Compress(content);
    ASSERT_GT(stream.size(), 4u);
    EXPECT_EQ(stream[0], 0x01);
    // The length is stored seven bits at a time, lowest first, with the top bit set while more
    // follow. 15001 = 117 * 128 + 25, so 25 becomes 0x99 and 117 is 0x75.
    EXPECT_EQ(stream[1], 0x99); // 15001 = 0x3A99 -> 99 75
    EXPECT_EQ(stream[2], 0x75);
    EXPECT_LT(stream.size(), 500u);
    EXPECT_EQ(CLz4BlockStream::Decompress(stream), content);
}

TEST(CLz4BlockStream, RoundTripAcrossSeveralBlocks)
{
    Bytes data(70000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>((i * 7919) >> 3);
    // 70000 bytes in blocks of 16384 need five segments, the last one shorter than the others.
    Bytes stream = CLz4BlockStream::Compress(data, 16384);
    EXPECT_EQ(CLz4BlockStream::Decompress(stream), data);
}

TEST(CLz4BlockStream, FlagVariantsAndFailures)
{
    // Flags 2: high-compression bit without the LZ4 bit, payload is plain.
    EXPECT_EQ(CLz4BlockStream::Decompress(Bytes{0x02, 0x02, 0xAA, 0xBB}), (Bytes{0xAA, 0xBB}));
    // Flags 3 is decoded as an LZ4 block.
    Bytes packed = CLz4BlockStream::Compress(Bytes(200, 0x05));
    ASSERT_EQ(packed[0], 0x01);
    packed[0] = 0x03;
    EXPECT_EQ(CLz4BlockStream::Decompress(packed), Bytes(200, 0x05));
    // Empty segments are skipped.
    EXPECT_EQ(CLz4BlockStream::Decompress(Bytes{0x00, 0x00, 0x00, 0x01, 0x09}), Bytes{0x09});

    struct Case { Bytes stream; std::string message; };
    Bytes multiPass = packed;
    multiPass[0] = 0x05;
    const Case failures[] = {
        {{0x00}, "end of stream"},                   // cut inside the length varint
        {{0x00, 0x80}, "end of stream"},             // cut inside a varint
        {{0x00, 0x03, 0x01}, "end of stream"},       // payload cut short
        {{0x01, 0x02, 0x05, 0, 0, 0, 0, 0}, "end of stream"}, // compressed longer than data
        {multiPass, "Chunks with multiple passes are not supported."},
    };
    for (const Case& c : failures)
    {
        try
        {
            CLz4BlockStream::Decompress(c.stream);
            ADD_FAILURE() << "expected " << c.message;
        }
        catch (const CLz4StreamError& e)
        {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // A damaged length cannot claim more than a block.
    Bytes huge{0x00, 0xFF, 0xFF, 0xFF, 0x0F};
    EXPECT_THROW(CLz4BlockStream::Decompress(huge), CLz4StreamError);
    Bytes damaged = CLz4BlockStream::Compress(Bytes(300, 0x05));
    // Bytes 0 to 3 are the flag, two bytes for the length 300 and one for the packed length, so
    // the block starts at 4.
    damaged[4] = 0xFF; // first token of the block: a literal run far past the payload
    EXPECT_THROW(CLz4BlockStream::Decompress(damaged), CLz4StreamError);
}

TEST(CConfigGame, VersionsPickTheFileForm)
{
    // Binary form and compression come in separately: version 1 is already binary but still
    // uncompressed.
    EXPECT_FALSE(CConfigGame::SupportBinnarySave(0));
    EXPECT_TRUE(CConfigGame::SupportBinnarySave(1));
    EXPECT_EQ(CConfigGame::GetCompressionMethod(0), CompressionMethod::None);
    EXPECT_EQ(CConfigGame::GetCompressionMethod(1), CompressionMethod::None);
    EXPECT_EQ(CConfigGame::GetCompressionMethod(2), CompressionMethod::Gzip);
    EXPECT_EQ(CConfigGame::GetCompressionMethod(3), CompressionMethod::ZL4);
}
