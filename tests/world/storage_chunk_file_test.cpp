// Chunk files in every version: golden bytes of the binary form, the parse rules by size, the block
// stream's failures and the refusal of cells that do not fit a chunk.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <thread>
#include <vector>

#include "blocks/EBlockType.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"
#include "world/storage/CChunkFile.h"
#include "world/storage/CLz4BlockStream.h"

namespace
{
using Bytes = std::vector<std::uint8_t>;

// Gives the four orientation fields four different values, so two fields swapped in a file show
// up. In the binary form they appear as 03, 04, 5A 00 (90) and 3B 01 (315).
SBlockInfo Cell(EBlockType pType, std::int16_t pHealth = 5)
{
    return SBlockInfo(pType, EDirection::Back, EDirection::Left, ERotation::R90, ERotation::R315, pHealth);
}

// Fills all 10 x 10 x 10 positions, so the content is 1000 cells of 15 bytes and one trailer byte:
// 15,001 bytes. The block is the same in every cell, which leaves LZ4 plenty to shorten.
CSerializedChunk FullChunk()
{
    CSerializedChunk chunk;
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            for (int z = 0; z < 10; ++z)
                chunk.Add({x, y, z}, SBlockInfo(EBlockType::Stones, EDirection::Front, EDirection::Front,
                                                ERotation::R0, ERotation::R0, 20));
    chunk.p = true;
    return chunk;
}

// A chunk without cells still has content, because the trailer byte that carries p is written
// after zero cells.
TEST(ChunkFile, EmptyProcessedChunkIsOneByteAndThreeInTheStream)
{
    CSerializedChunk empty;
    empty.p = true;
    EXPECT_EQ(CChunkFile::Encode(empty, true, CompressionMethod::None), Bytes({0x01}));
    // The stream puts a flag byte and a length before the payload: 00 for a payload stored as it
    // is, 01 for its length, then the trailer 01 itself.
    EXPECT_EQ(CChunkFile::Encode(empty, true, CompressionMethod::ZL4), Bytes({0x00, 0x01, 0x01}));
}

TEST(ChunkFile, OneCellGoldenBytesAndNegativeHealth)
{
    CSerializedChunk chunk;
    chunk.Add({1, 2, 3}, Cell(EBlockType::Ground, -1));
    // Read in order: x, y and z as two bytes each (1, 2, 3), type 02, directions 03 and 04,
    // rotations 5A 00 = 90 and 3B 01 = 315, health FF FF = -1, and the trailer 00 because p was
    // not set. That is 15 bytes for the cell and one for the chunk.
    const Bytes expected{0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x02, 0x03, 0x04, 0x5A, 0x00, 0x3B, 0x01, 0xFF, 0xFF, 0x00};
    const Bytes content = CChunkFile::Encode(chunk, true, CompressionMethod::None);
    ASSERT_EQ(content, expected);
    std::unique_ptr<CSerializedChunk> back = CChunkFile::LoadFromBytes(content);
    ASSERT_EQ(back->Count(), 1);
    EXPECT_EQ(back->k[0], CPosition3(1, 2, 3));
    // Health has to come back signed: the bytes FF FF must read as -1 and not as 65535.
    EXPECT_EQ(back->v[0], Cell(EBlockType::Ground, -1));
    EXPECT_FALSE(back->p);
}

TEST(ChunkFile, EveryCellsFieldsLieLittleEndianInItsFifteenBytes)
{
    // Neighbouring cells with every field at its widest, so no cell's bytes spill into the next one's.
    CSerializedChunk chunk;
    // The lowest health, -32768, is 0x8000 and lies in the file as 00 80, so a swapped byte order
    // or a lost sign bit would show here.
    chunk.Add({9, 0, 9}, SBlockInfo(EBlockType::Water01, EDirection::None, EDirection::Left, ERotation::R315,
                                    ERotation::R270, std::numeric_limits<std::int16_t>::min()));
    chunk.Add({0, 9, 1}, SBlockInfo(EBlockType::Stones, EDirection::Back, EDirection::None, ERotation::R0,
                                    ERotation::R315, std::numeric_limits<std::int16_t>::max()));
    chunk.Add({5, 5, 5}, Cell(EBlockType::Ground, -1));
    chunk.p = true;
    Bytes expected;
    // Low byte first: 315 is 0x013B, so 3B is pushed and then 01.
    const auto put16 = [&expected](int pValue) {
        expected.push_back(static_cast<std::uint8_t>(pValue & 0xFF));
        expected.push_back(static_cast<std::uint8_t>((pValue >> 8) & 0xFF));
    };
    for (std::size_t i = 0; i < chunk.k.size(); ++i)
    {
        const SBlockInfo& info = chunk.v[i];
        put16(chunk.k[i].x);
        put16(chunk.k[i].y);
        put16(chunk.k[i].z);
        expected.push_back(static_cast<std::uint8_t>(info.t));
        expected.push_back(static_cast<std::uint8_t>(info.f));
        expected.push_back(static_cast<std::uint8_t>(info.y));
        put16(static_cast<int>(info.x));
        put16(static_cast<int>(info.z));
        // The cast to an unsigned 16-bit value keeps the bit pattern of a negative health: -1
        // becomes 65535 and is laid out as FF FF.
        put16(static_cast<std::uint16_t>(info.h));
    }
    expected.push_back(0x01);
    std::vector<std::uint8_t> content;
    // EncodeContent fills the caller's buffer with the bare content, without the stream's framing,
    // so it can be compared with the hand-laid bytes directly.
    CChunkFile::EncodeContent(chunk, content);
    EXPECT_EQ(content, expected);
}

// Follows one full chunk through encoding, the framing bytes, the general stream writer and
// loading, then cuts the file to see that the loss is noticed.
TEST(ChunkFile, FullChunkIsOneCompressedSegment)
{
    const CSerializedChunk chunk = FullChunk();
    const Bytes file = CChunkFile::Encode(chunk, true, CompressionMethod::ZL4);
    // Stops the test here if the file is too short, since the next lines index its first three
    // bytes.
    ASSERT_GT(file.size(), 5u);
    EXPECT_EQ(file[0], 0x01);
    // The length is written seven bits at a time, lowest first, with the high bit set while more
    // bytes follow. 15,001 = 117 * 128 + 25, so the first byte is 25 + 128 = 0x99 and the second
    // is 117 = 0x75.
    EXPECT_EQ(file[1], 0x99);
    EXPECT_EQ(file[2], 0x75); // 15,001
    EXPECT_LT(file.size(), 15001u);
    std::vector<std::uint8_t> content;
    CChunkFile::EncodeContent(chunk, content);
    EXPECT_EQ(file, CLz4BlockStream::Compress(content)); // the same framing as the general stream writer
    std::unique_ptr<CSerializedChunk> back = CChunkFile::FromFileBytes(file, true, CompressionMethod::ZL4);
    EXPECT_EQ(back->k, chunk.k);
    EXPECT_EQ(back->v, chunk.v);
    EXPECT_TRUE(back->p);
    Bytes damaged = file;
    // With the last byte gone the payload is shorter than the length its header announces, and the
    // load must throw instead of returning part of a chunk.
    damaged.resize(damaged.size() - 1);
    EXPECT_THROW(CChunkFile::FromFileBytes(damaged, true, CompressionMethod::ZL4), CStorageError);
}

// The number of cells is the size divided by 15. The byte after them counts as the trailer when it
// is the single byte left over; with no byte or with two left, p stays false.
TEST(ChunkFile, ParseBySize)
{
    struct Case
    {
        std::size_t size;
        int records;
        bool processed;
    };
    CSerializedChunk one;
    one.Add({1, 2, 3}, Cell(EBlockType::Stones));
    Bytes base = CChunkFile::Encode(one, true, CompressionMethod::None); // 16 bytes, trailer 0
    // The trailer is turned into 1 and another 1 is added behind it. The false expected for 17
    // bytes therefore comes from the size alone, not from a zero byte at the trailer's place.
    base.back() = 1;
    base.push_back(1);                                                   // 17 bytes
    for (const Case& c : {Case{16, 1, true}, Case{15, 1, false}, Case{1, 0, true}, Case{17, 1, false}})
    {
        // The longer cases are prefixes of the same 17 bytes: 16 keeps cell and trailer, 15 keeps
        // the cell alone.
        Bytes bytes = c.size == 1 ? Bytes{1} : Bytes(base.begin(), base.begin() + static_cast<long>(c.size));
        std::unique_ptr<CSerializedChunk> record = CChunkFile::LoadFromBytes(bytes);
        EXPECT_EQ(record->Count(), c.records) << c.size;
        EXPECT_EQ(record->p, c.processed) << c.size;
    }
}

// Each case is a whole stream given to Decompress. It either yields the listed content or throws
// with exactly the listed message.
TEST(ChunkFile, StreamFailuresAndFlags)
{
    const Bytes plain{0x41, 0x42, 0x43};
    struct Case
    {
        Bytes stream;
        const char* error; // nullptr: reads as `content`
        Bytes content;
    };
    // Sixty-four equal bytes shrink under LZ4, so the writer picks the compressed form. The
    // assertion below matters because the two variants change nothing but the flag byte of this
    // stream.
    Bytes lz4 = CLz4BlockStream::Compress(Bytes(64, 7));
    ASSERT_EQ(lz4[0], 0x01);
    Bytes lz4Flag3 = lz4;
    lz4Flag3[0] = 0x03;
    // 5 is the compressed bit 1 plus the bit 4. The payload is still a good LZ4 block, so the
    // refusal must come from the flag.
    Bytes lz4Flag5 = lz4;
    lz4Flag5[0] = 0x05;
    // In a plain segment the flag is followed by one length, in a compressed one by the unpacked
    // length and then the packed one. So 01 03 05 41 announces five packed bytes and has one. In
    // the fourth row the second segment's length 83 has its high bit set, which calls for another
    // byte that is not there.
    const Case cases[] = {
        {{0x00, 0x03, 0x41, 0x42, 0x43}, nullptr, plain},
        {{0x02, 0x03, 0x41, 0x42, 0x43}, nullptr, plain},          // high-compression flag, plain payload
        {lz4Flag3, nullptr, Bytes(64, 7)},                         // high-compression LZ4 block
        {{0x00, 0x03, 0x41, 0x42, 0x43, 0x00, 0x83}, "end of stream", {}}, // cut inside the second varint
        {{0x00, 0x03, 0x41}, "end of stream", {}},                  // cut payload
        {{0x01, 0x03, 0x05, 0x41}, "end of stream", {}},            // compressed longer than data
        {lz4Flag5, "Chunks with multiple passes are not supported.", {}},
    };
    for (const Case& c : cases)
    {
        if (c.error)
        {
            // The message is part of what is checked, so the exception is caught by hand;
            // EXPECT_THROW would look at its type alone.
            try
            {
                CChunkFile::Decompress(c.stream, CompressionMethod::ZL4);
                ADD_FAILURE() << "no failure for " << c.error;
            }
            catch (const CStorageError& e)
            {
                // Both sides are C strings, and STREQ compares their characters where EXPECT_EQ
                // would compare pointers.
                EXPECT_STREQ(e.what(), c.error);
            }
        }
        else
            EXPECT_EQ(CChunkFile::Decompress(c.stream, CompressionMethod::ZL4), c.content);
    }
}

TEST(ChunkFile, GzipIsRefusedBothWays)
{
    CSerializedChunk chunk;
    // Even a chunk without cells is refused, so the method is turned down whatever the content is.
    EXPECT_THROW(CChunkFile::Encode(chunk, true, CompressionMethod::Gzip), CStorageError);
    try
    {
        // Version 2 is the one that maps to Gzip. The single byte 01 is a valid empty chunk in the
        // plain binary form, so the method must be what stops the load.
        CChunkFile::FromFileBytes(Bytes{0x01}, true, CConfigGame::GetCompressionMethod(2));
        FAIL();
    }
    catch (const CStorageError& e)
    {
        EXPECT_STREQ(e.what(), "Gzip saves are not supported");
    }
}

// Five cells go in and two come back, (0,0,0) and the last (9,9,9). The rest are dropped one at a
// time with a warning, and the chunk as a whole still loads.
TEST(ChunkFile, CellsOutsideTheChunkOrOfNoTypeAreSkipped)
{
    engine::log::ScopedCapture capture;
    CSerializedChunk chunk;
    chunk.Add({0, 0, 0}, Cell(EBlockType::Stones));
    chunk.Add({10, 0, 0}, Cell(EBlockType::Stones));
    // It shares its position with the valid cell added last, so it has to be dropped for its type,
    // and dropping it must not take the other one along.
    chunk.Add({9, 9, 9}, Cell(static_cast<EBlockType>(13))); // a byte that names no type
    // 65535 is the largest value two bytes hold. It fits the file's field and must still fail the
    // range 0 to 9.
    chunk.Add({0, 65535, 0}, Cell(EBlockType::Stones));
    chunk.Add({9, 9, 9}, Cell(EBlockType::Ground));
    // Both the binary and the JSON form have to apply the same rule.
    for (const bool binnary : {true, false})
    {
        const Bytes file = CChunkFile::Encode(chunk, binnary, CompressionMethod::ZL4);
        std::unique_ptr<CSerializedChunk> back = CChunkFile::FromFileBytes(file, binnary, CompressionMethod::ZL4);
        // Asserted, because index 1 is read next. That index also shows that the kept cells close
        // up and stay in order: the cell added fifth becomes the second.
        ASSERT_EQ(back->Count(), 2) << binnary;
        EXPECT_EQ(back->k[1], CPosition3(9, 9, 9));
        EXPECT_EQ(back->v[1].t, EBlockType::Ground);
    }
    EXPECT_TRUE(capture.Contains(engine::log::Level::Warning, "neplatnych bloku"));
}

TEST(ChunkFile, JsonVersionKeepsKeysAndRoundTrips)
{
    CSerializedChunk chunk;
    chunk.Add({1, 2, 3}, Cell(EBlockType::Ground, 7));
    chunk.p = true;
    const Bytes file = CChunkFile::Encode(chunk, false, CompressionMethod::None);
    // The text is compared whole, so key order, missing spaces and enums written as numbers are
    // all fixed: Ground is 2, Back 3, Left 4.
    EXPECT_EQ(std::string(file.begin(), file.end()),
              R"({"k":[{"x":1,"y":2,"z":3}],"v":[{"t":2,"f":3,"y":4,"x":90,"z":315,"h":7}],"p":true})");
    // A chunk without cells writes empty arrays, not null or absent keys.
    CSerializedChunk none;
    const Bytes emptyFile = CChunkFile::Encode(none, false, CompressionMethod::None);
    EXPECT_EQ(std::string(emptyFile.begin(), emptyFile.end()), R"({"k":[],"v":[],"p":false})");
    std::unique_ptr<CSerializedChunk> back = CChunkFile::FromFileBytes(file, false, CompressionMethod::None);
    EXPECT_EQ(back->k, chunk.k);
    EXPECT_EQ(back->v, chunk.v);
    EXPECT_TRUE(back->p);
}

TEST(ChunkFile, StreamThatUnpacksBeyondOneChunkIsRefused)
{
    // One byte over the limit, all zeros, packs into a small stream. The refusal therefore has to
    // come from the unpacked size, since the stream itself is short.
    Bytes big(CChunkFile::MAX_CONTENT_BYTES + 1, 0);
    EXPECT_THROW(CChunkFile::Decompress(CLz4BlockStream::Compress(big), CompressionMethod::ZL4), CStorageError);
}

// Every cell at its widest in a file: the highest type, the last direction, the widest rotation and the
// most negative health.
CSerializedChunk WidestCells()
{
    // The loop runs upwards and keeps the last byte that names a type, so the highest defined type
    // wins without being spelled out here. A type added later is picked up by itself.
    int type = 1;
    for (int b = 1; b < 256; ++b)
        if (IsDefined(static_cast<EBlockType>(b))) type = b;
    CSerializedChunk chunk;
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            for (int z = 0; z < 10; ++z)
                chunk.Add({x, y, z}, SBlockInfo(static_cast<EBlockType>(type), EDirection::None, EDirection::None,
                                                ERotation::R315, ERotation::R315,
                                                std::numeric_limits<std::int16_t>::min()));
    chunk.p = true;
    return chunk;
}

// Versions 0, 1 and 3 stand for JSON, plain binary and the LZ4 stream. Version 2 is left out
// because its method is refused.
TEST(ChunkFile, FullChunkOfTheWidestCellsLoadsInEveryVersion)
{
    vmtest::TempDir dir;
    const CSerializedChunk chunk = WidestCells();
    for (const int version : {0, 1, 3})
    {
        const bool binnary = CConfigGame::SupportBinnarySave(version);
        const CompressionMethod method = CConfigGame::GetCompressionMethod(version);
        const std::string file = (dir / ("v" + std::to_string(version))).string();
        CChunkFile::Write(chunk, file, binnary, method);
        std::unique_ptr<CSerializedChunk> back = CChunkFile::Load(file, binnary, method);
        ASSERT_NE(back, nullptr) << version;
        EXPECT_EQ(back->k, chunk.k) << version;
        EXPECT_EQ(back->v, chunk.v) << version;
        // The limit has room above the largest valid file, and a file past it is refused unread.
        const std::uintmax_t limit = CChunkFile::MaxFileBytes(binnary, method);
        // The limit must leave a quarter of spare room. For the plain binary form that is 15,001 *
        // 5 / 4 = 18,751 bytes in whole numbers.
        EXPECT_GE(limit, CChunkFile::Encode(chunk, binnary, method).size() * 5 / 4) << version;
        // Exactly one byte past the limit of this form. The file is written again in each round,
        // because every version has a limit of its own.
        dir.Write("big", std::string(limit + 1, ' '));
        EXPECT_THROW(CChunkFile::Load((dir / "big").string(), binnary, method), CStorageError) << version;
    }
    // The JSON form of such a chunk is larger than 64 KiB.
    EXPECT_GT(CChunkFile::Encode(chunk, false, CompressionMethod::None).size(), 64u * 1024u);
}

// Separates a file with nothing in it, which is damage, from a chunk with no cells, which is
// valid. In version 1 the difference is a single byte: no bytes throw, the trailer 01 loads.
TEST(ChunkFile, FilesWithoutContentAreDamaged)
{
    struct Case
    {
        int version;
        Bytes file;
        bool loads;
    };
    const std::string emptyJson = R"({"k":[],"v":[],"p":false})";
    const Case cases[] = {
        {0, {}, false},
        {1, {}, false},
        {3, {}, false},
        {3, {0x00, 0x00}, false},       // a stream segment of no bytes
        {3, {0x01, 0x00, 0x00}, false}, // a compressed segment of no bytes
        {0, Bytes(emptyJson.begin(), emptyJson.end()), true},
        {1, {0x01}, true},              // an empty processed chunk: the trailer alone
        {3, {0x00, 0x01, 0x01}, true},
    };
    for (const Case& c : cases)
    {
        const bool binnary = CConfigGame::SupportBinnarySave(c.version);
        const CompressionMethod method = CConfigGame::GetCompressionMethod(c.version);
        if (c.loads)
        {
            // A valid empty file gives a record with Count() 0, not a null pointer, so callers can
            // tell it from a chunk that has no file.
            std::unique_ptr<CSerializedChunk> record = CChunkFile::FromFileBytes(c.file, binnary, method);
            ASSERT_NE(record, nullptr) << c.version;
            EXPECT_EQ(record->Count(), 0) << c.version;
        }
        else
            EXPECT_THROW(CChunkFile::FromFileBytes(c.file, binnary, method), CStorageError)
                << c.version << " " << c.file.size();
    }
}
// Packs and unpacks cells with the byte shuffles or field by field while it lives.
struct ShufflesAllowed
{
    // The setting is static and so shared by the whole process. Keep the object in a named
    // variable: an unnamed one would be destroyed, and the setting put back, at the end of its own
    // statement.
    explicit ShufflesAllowed(bool pAllowed) { CChunkFile::SetByteShufflesAllowed(pAllowed); }
    // Runs on an early return from a failed ASSERT too, so later tests start with the shuffles
    // allowed again.
    ~ShufflesAllowed() { CChunkFile::SetByteShufflesAllowed(true); }
    // A copy would switch the setting back when it dies, while the first object still counts on
    // it.
    ShufflesAllowed(const ShufflesAllowed&) = delete;
    ShufflesAllowed& operator=(const ShufflesAllowed&) = delete;
};

// The content written field by field, as the format lays it out: the yardstick of the encode.
Bytes ByteWiseContent(const CSerializedChunk& pChunk)
{
    Bytes out;
    // Higher bits are cut off, as the format has two bytes for them: 70,000 is 0x11170 and becomes
    // 70 11.
    const auto put16 = [&out](std::uint32_t pValue) {
        out.push_back(static_cast<std::uint8_t>(pValue & 0xFF));
        out.push_back(static_cast<std::uint8_t>((pValue >> 8) & 0xFF));
    };
    // Goes by the shorter of the two vectors, so a position without a cell is left out and never
    // read past the end.
    for (std::size_t i = 0; i < std::min(pChunk.k.size(), pChunk.v.size()); ++i)
    {
        const SBlockInfo& info = pChunk.v[i];
        put16(static_cast<std::uint32_t>(pChunk.k[i].x));
        put16(static_cast<std::uint32_t>(pChunk.k[i].y));
        put16(static_cast<std::uint32_t>(pChunk.k[i].z));
        out.push_back(static_cast<std::uint8_t>(info.t));
        out.push_back(static_cast<std::uint8_t>(info.f));
        out.push_back(static_cast<std::uint8_t>(info.y));
        put16(static_cast<std::uint32_t>(info.x));
        put16(static_cast<std::uint32_t>(info.z));
        put16(static_cast<std::uint16_t>(info.h));
    }
    out.push_back(pChunk.p ? 1 : 0);
    return out;
}

// A chunk of pCells cells whose every field takes any value of its type (positions and rotations past 16 bits,
// bytes that name no type or direction), or only values a game chunk holds.
CSerializedChunk RandomChunk(std::mt19937& pRandom, int pCells, bool pAnyValue)
{
    // The draws depend on the library's distributions and on the order in which constructor
    // arguments are evaluated. The same seed may thus give other chunks with another compiler, so
    // compare a chunk with what was made from it, not with fixed bytes.
    std::uniform_int_distribution<std::int32_t> any(std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max());
    std::uniform_int_distribution<int> cell(0, 9);
    std::uniform_int_distribution<int> type(1, 40);
    std::uniform_int_distribution<int> direction(0, 10);
    const ERotation rotations[] = {ERotation::R0, ERotation::R90, ERotation::R180, ERotation::R270, ERotation::R315};
    CSerializedChunk chunk;
    for (int i = 0; i < pCells; ++i)
    {
        if (pAnyValue)
            chunk.Add({any(pRandom), any(pRandom), any(pRandom)},
                      SBlockInfo(static_cast<EBlockType>(any(pRandom) & 0xFF), static_cast<EDirection>(any(pRandom) & 0xFF),
                                 static_cast<EDirection>(any(pRandom) & 0xFF), static_cast<ERotation>(any(pRandom)),
                                 static_cast<ERotation>(any(pRandom)), static_cast<std::int16_t>(any(pRandom))));
        else
            chunk.Add({cell(pRandom), cell(pRandom), cell(pRandom)},
                      SBlockInfo(static_cast<EBlockType>(type(pRandom)), static_cast<EDirection>(direction(pRandom)),
                                 static_cast<EDirection>(direction(pRandom)), rotations[cell(pRandom) % 5],
                                 rotations[cell(pRandom) % 5], static_cast<std::int16_t>(cell(pRandom) * 7 - 20)));
    }
    // Even counts are marked processed and odd ones are not, so both trailer values occur among
    // the cases.
    chunk.p = (pCells % 2) == 0;
    return chunk;
}

TEST(ChunkFile, VariedChunksEncodeAsTheirFieldsLaidOutOneByOne)
{
    struct Case
    {
        int cells;
        bool anyValue;
    };
    // Around the groups the encode works in, a surface chunk's count and a full chunk.
    const Case cases[] = {{0, false}, {1, true},   {2, true},    {3, false},   {4, true},    {5, true},
                          {7, false}, {8, true},   {9, true},    {33, true},   {590, false}, {590, true},
                          {999, true}, {1000, false}, {1000, true}};
    for (const bool shuffles : {true, false})
    {
        const ShufflesAllowed form(shuffles);
        // Seeded anew for each form, so the shuffles and the field-by-field code are given the
        // same sequence of chunks.
        std::mt19937 random(16);
        for (const Case& c : cases)
        {
            const CSerializedChunk chunk = RandomChunk(random, c.cells, c.anyValue);
            const Bytes expected = ByteWiseContent(chunk);
            Bytes content{0xEE, 0xEE}; // a reused buffer of another length
            CChunkFile::EncodeContent(chunk, content);
            EXPECT_EQ(content, expected) << c.cells << " " << shuffles;
            EXPECT_EQ(CChunkFile::Encode(chunk, true, CompressionMethod::None), expected) << c.cells << " " << shuffles;
            EXPECT_EQ(CChunkFile::Encode(chunk, true, CompressionMethod::ZL4), CLz4BlockStream::Compress(expected))
                << c.cells << " " << shuffles;
        }
        // More positions than cells: the cells there are are written.
        CSerializedChunk uneven = RandomChunk(random, 6, true);
        // Seven positions against six cells: the result must be 6 * 15 + 1 = 91 bytes.
        uneven.k.push_back({1, 2, 3});
        EXPECT_EQ(CChunkFile::Encode(uneven, true, CompressionMethod::None), ByteWiseContent(uneven)) << shuffles;
    }
}

// Content of pCells cells, pBadShare of them outside the chunk or of a byte that names no stored type; the other
// bytes take any value.
Bytes RandomContent(std::mt19937& pRandom, int pCells, double pBadShare)
{
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> cell(0, 9);
    std::bernoulli_distribution bad(pBadShare);
    std::vector<int> stored;
    // Gathers the bytes that name a type, so a cell meant to be good is never dropped for its
    // type.
    for (int b = 1; b < 256; ++b)
        if (IsDefined(static_cast<EBlockType>(b))) stored.push_back(b);
    std::uniform_int_distribution<std::size_t> storedType(0, stored.size() - 1);
    // 10 is the first value outside. 256 and 2560 have a low byte of zero and would pass a check
    // that looked at one byte only; 32768 and 65535 turn negative if they are read as signed.
    const std::uint16_t outside[] = {10, 11, 255, 256, 2560, 32768, 65535};
    Bytes out;
    for (int i = 0; i < pCells; ++i)
    {
        std::uint16_t position[3] = {static_cast<std::uint16_t>(cell(pRandom)), static_cast<std::uint16_t>(cell(pRandom)),
                                     static_cast<std::uint16_t>(cell(pRandom))};
        int type = stored[storedType(pRandom)];
        if (bad(pRandom))
        {
            // Remainders 0 to 2 spoil one coordinate and 3 spoils the type, so a bad cell has
            // exactly one fault and about three in four are faults of position.
            const int what = byte(pRandom) % 4;
            if (what < 3)
                position[what] = outside[static_cast<std::size_t>(byte(pRandom)) % std::size(outside)];
            else
                type = byte(pRandom) % 2 == 0 ? 0 : 13; // None, or a byte that names no type
        }
        for (const std::uint16_t p : position)
        {
            out.push_back(static_cast<std::uint8_t>(p & 0xFF));
            out.push_back(static_cast<std::uint8_t>(p >> 8));
        }
        out.push_back(static_cast<std::uint8_t>(type));
        // The two directions, two rotations and the health take 1 + 1 + 2 + 2 + 2 = 8 bytes and
        // complete the 15.
        for (int b = 0; b < 8; ++b)
            out.push_back(static_cast<std::uint8_t>(byte(pRandom)));
    }
    return out;
}

// Each content is parsed directly and, where it fits, through the LZ4 stream, with and without the
// shuffles. All results must equal a plain cell-by-cell reading.
TEST(ChunkFile, VariedContentParsesAsItsCellsReadOneByOne)
{
    struct Case
    {
        int cells;
        double badShare;
        int tail; // 1: the trailer; others: loose bytes after the cells
    };
    const Case cases[] = {{0, 0, 1},      {1, 0, 0},      {1, 1, 1},      {2, 0, 0},     {3, 0, 1},
                          {4, 0, 0},      {5, 0.5, 1},    {8, 0, 0},      {9, 0.3, 7},   {33, 0.1, 1},
                          {590, 0, 1},    {590, 0.01, 1}, {590, 0.2, 0},  {1000, 0, 0},  {1000, 0, 1},
                          {1000, 0.5, 1}, {1000, 1, 14},  {777, 0.05, 2}};
    for (const bool shuffles : {true, false})
    {
        const ShufflesAllowed form(shuffles);
        std::mt19937 random(1600);
        for (const Case& c : cases)
        {
            Bytes content = RandomContent(random, c.cells, c.badShare);
            // The first loose byte is 1 in every tail. With a tail of 7 it must still not count as
            // the trailer, so p is expected only when the tail is one byte long.
            for (int b = 0; b < c.tail; ++b)
                content.push_back(b == 0 ? 1 : 0xAB);
            // The reference: each cell's fields read on their own, the invalid ones left out.
            std::vector<CPosition3> keys;
            std::vector<SBlockInfo> values;
            std::size_t dropped = 0;
            std::string first;
            for (int i = 0; i < c.cells; ++i)
            {
                const std::uint8_t* o = content.data() + static_cast<std::size_t>(i) * 15;
                // The shift binds tighter than the or: 3B 01 gives 0x3B | 0x100 = 315.
                const auto get16 = [o](int pAt) { return static_cast<std::uint16_t>(o[pAt] | o[pAt + 1] << 8); };
                const CPosition3 local(get16(0), get16(2), get16(4));
                const SBlockInfo info(static_cast<EBlockType>(o[6]), static_cast<EDirection>(o[7]),
                                      static_cast<EDirection>(o[8]), static_cast<ERotation>(get16(9)),
                                      static_cast<ERotation>(get16(11)), static_cast<std::int16_t>(get16(13)));
                if (CChunkFile::IsValidCell(local, info))
                {
                    keys.push_back(local);
                    values.push_back(info);
                }
                else if (dropped++ == 0)
                    first = local.ToString() + " " + ToString(info);
            }
            // Created inside the loop, so the warnings counted below belong to this case alone.
            engine::log::ScopedCapture capture;
            std::vector<std::unique_ptr<CSerializedChunk>> parsed;
            parsed.push_back(CChunkFile::LoadFromBytes(content));
            // Decompress refuses content past the limit, so a case that long is parsed directly
            // and not through the stream.
            if (!content.empty() && content.size() <= static_cast<std::size_t>(CChunkFile::MAX_CONTENT_BYTES))
                parsed.push_back(CChunkFile::FromFileBytes(CLz4BlockStream::Compress(content), true, CompressionMethod::ZL4));
            for (const std::unique_ptr<CSerializedChunk>& record : parsed)
            {
                EXPECT_EQ(record->k, keys) << c.cells << " " << c.badShare << " " << shuffles;
                EXPECT_EQ(record->v, values) << c.cells << " " << c.badShare << " " << shuffles;
                EXPECT_EQ(record->p, c.tail == 1) << c.cells;
            }
            // One warning per parse, however many cells were dropped: two parses of a content with
            // 100 bad cells give two lines.
            EXPECT_EQ(capture.Count(engine::log::Level::Warning), dropped > 0 ? parsed.size() : 0u) << c.cells;
            const std::string warning =
                "chunk: " + std::to_string(dropped) + " neplatnych bloku se preskakuje, prvni: " + first;
            EXPECT_TRUE(dropped == 0 || capture.Contains(engine::log::Level::Warning, warning)) << warning;
        }
    }
}

// The results of one thread are stored first and serve as the yardstick. Loads are compared with
// parsed and not with chunks, because cells without a valid type are missing after a load.
TEST(ChunkFile, ChunksEncodedAndParsedOnSeveralThreadsAtOnceMatchOneThreadsResult)
{
    engine::log::ScopedCapture capture; // some random cells are of no type and are dropped with a warning
    std::mt19937 random(4);
    std::vector<CSerializedChunk> chunks;
    std::vector<Bytes> files;
    std::vector<std::unique_ptr<CSerializedChunk>> parsed;
    for (const int cells : {590, 1000, 3, 250})
    {
        chunks.push_back(RandomChunk(random, cells, false));
        files.push_back(CChunkFile::Encode(chunks.back(), true, CompressionMethod::ZL4));
        parsed.push_back(CChunkFile::FromFileBytes(files.back(), true, CompressionMethod::ZL4));
    }
    // Each thread counts in its own slot, so no lock is needed, and the slots are read after the
    // joins.
    std::vector<int> faults(chunks.size(), 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < chunks.size(); ++t)
        threads.emplace_back([&, t] {
            // Each thread goes through every chunk, starting at its own, so different chunks are in flight at once.
            for (int round = 0; round < 20; ++round)
                for (std::size_t n = 0; n < chunks.size(); ++n)
                {
                    // With four chunks, thread 2 takes them in the order 2, 3, 0, 1.
                    const std::size_t c = (t + n) % chunks.size();
                    if (CChunkFile::Encode(chunks[c], true, CompressionMethod::ZL4) != files[c]) ++faults[t];
                    const std::unique_ptr<CSerializedChunk> back =
                        CChunkFile::FromFileBytes(files[c], true, CompressionMethod::ZL4);
                    if (back->k != parsed[c]->k || back->v != parsed[c]->v) ++faults[t];
                }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (std::size_t t = 0; t < faults.size(); ++t)
        EXPECT_EQ(faults[t], 0) << t;
}

} // namespace
