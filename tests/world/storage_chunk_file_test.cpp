// Chunk files in every version: golden bytes of the binary form, the parse rules by size, the block
// stream's failures and the refusal of cells that do not fit a chunk.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "support/TempDir.h"
#include "world/storage/CChunkFile.h"
#include "world/storage/CLz4BlockStream.h"

namespace
{
using Bytes = std::vector<std::uint8_t>;

SBlockInfo Cell(EBlockType pType, std::int16_t pHealth = 5)
{
    return SBlockInfo(pType, EDirection::Back, EDirection::Left, ERotation::R90, ERotation::R315, pHealth);
}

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

TEST(ChunkFile, EmptyProcessedChunkIsOneByteAndThreeInTheStream)
{
    CSerializedChunk empty;
    empty.p = true;
    EXPECT_EQ(CChunkFile::Encode(empty, true, CompressionMethod::None), Bytes({0x01}));
    EXPECT_EQ(CChunkFile::Encode(empty, true, CompressionMethod::ZL4), Bytes({0x00, 0x01, 0x01}));
}

TEST(ChunkFile, OneCellGoldenBytesAndNegativeHealth)
{
    CSerializedChunk chunk;
    chunk.Add({1, 2, 3}, Cell(EBlockType::Ground, -1));
    const Bytes expected{0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x02, 0x03, 0x04, 0x5A, 0x00, 0x3B, 0x01, 0xFF, 0xFF, 0x00};
    const Bytes content = CChunkFile::Encode(chunk, true, CompressionMethod::None);
    ASSERT_EQ(content, expected);
    std::unique_ptr<CSerializedChunk> back = CChunkFile::LoadFromBytes(content);
    ASSERT_EQ(back->Count(), 1);
    EXPECT_EQ(back->k[0], CPosition3(1, 2, 3));
    EXPECT_EQ(back->v[0], Cell(EBlockType::Ground, -1));
    EXPECT_FALSE(back->p);
}

TEST(ChunkFile, EveryCellsFieldsLieLittleEndianInItsFifteenBytes)
{
    // Neighbouring cells with every field at its widest, so no cell's bytes spill into the next one's.
    CSerializedChunk chunk;
    chunk.Add({9, 0, 9}, SBlockInfo(EBlockType::Water01, EDirection::None, EDirection::Left, ERotation::R315,
                                    ERotation::R270, std::numeric_limits<std::int16_t>::min()));
    chunk.Add({0, 9, 1}, SBlockInfo(EBlockType::Stones, EDirection::Back, EDirection::None, ERotation::R0,
                                    ERotation::R315, std::numeric_limits<std::int16_t>::max()));
    chunk.Add({5, 5, 5}, Cell(EBlockType::Ground, -1));
    chunk.p = true;
    Bytes expected;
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
        put16(static_cast<std::uint16_t>(info.h));
    }
    expected.push_back(0x01);
    std::vector<std::uint8_t> content;
    CChunkFile::EncodeContent(chunk, content);
    EXPECT_EQ(content, expected);
}

TEST(ChunkFile, FullChunkIsOneCompressedSegment)
{
    const CSerializedChunk chunk = FullChunk();
    const Bytes file = CChunkFile::Encode(chunk, true, CompressionMethod::ZL4);
    ASSERT_GT(file.size(), 5u);
    EXPECT_EQ(file[0], 0x01);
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
    damaged.resize(damaged.size() - 1);
    EXPECT_THROW(CChunkFile::FromFileBytes(damaged, true, CompressionMethod::ZL4), CStorageError);
}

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
    base.back() = 1;
    base.push_back(1);                                                   // 17 bytes
    for (const Case& c : {Case{16, 1, true}, Case{15, 1, false}, Case{1, 0, true}, Case{17, 1, false}})
    {
        Bytes bytes = c.size == 1 ? Bytes{1} : Bytes(base.begin(), base.begin() + static_cast<long>(c.size));
        std::unique_ptr<CSerializedChunk> record = CChunkFile::LoadFromBytes(bytes);
        EXPECT_EQ(record->Count(), c.records) << c.size;
        EXPECT_EQ(record->p, c.processed) << c.size;
    }
}

TEST(ChunkFile, StreamFailuresAndFlags)
{
    const Bytes plain{0x41, 0x42, 0x43};
    struct Case
    {
        Bytes stream;
        const char* error; // nullptr: reads as `content`
        Bytes content;
    };
    Bytes lz4 = CLz4BlockStream::Compress(Bytes(64, 7));
    ASSERT_EQ(lz4[0], 0x01);
    Bytes lz4Flag3 = lz4;
    lz4Flag3[0] = 0x03;
    Bytes lz4Flag5 = lz4;
    lz4Flag5[0] = 0x05;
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
            try
            {
                CChunkFile::Decompress(c.stream, CompressionMethod::ZL4);
                ADD_FAILURE() << "no failure for " << c.error;
            }
            catch (const CStorageError& e)
            {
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
    EXPECT_THROW(CChunkFile::Encode(chunk, true, CompressionMethod::Gzip), CStorageError);
    try
    {
        CChunkFile::FromFileBytes(Bytes{0x01}, true, CConfigGame::GetCompressionMethod(2));
        FAIL();
    }
    catch (const CStorageError& e)
    {
        EXPECT_STREQ(e.what(), "Gzip saves are not supported");
    }
}

TEST(ChunkFile, CellsOutsideTheChunkOrOfNoTypeAreSkipped)
{
    engine::log::ScopedCapture capture;
    CSerializedChunk chunk;
    chunk.Add({0, 0, 0}, Cell(EBlockType::Stones));
    chunk.Add({10, 0, 0}, Cell(EBlockType::Stones));
    chunk.Add({9, 9, 9}, Cell(static_cast<EBlockType>(13))); // a byte that names no type
    chunk.Add({0, 65535, 0}, Cell(EBlockType::Stones));
    chunk.Add({9, 9, 9}, Cell(EBlockType::Ground));
    for (const bool binnary : {true, false})
    {
        const Bytes file = CChunkFile::Encode(chunk, binnary, CompressionMethod::ZL4);
        std::unique_ptr<CSerializedChunk> back = CChunkFile::FromFileBytes(file, binnary, CompressionMethod::ZL4);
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
    EXPECT_EQ(std::string(file.begin(), file.end()),
              R"({"k":[{"x":1,"y":2,"z":3}],"v":[{"t":2,"f":3,"y":4,"x":90,"z":315,"h":7}],"p":true})");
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
    Bytes big(CChunkFile::MAX_CONTENT_BYTES + 1, 0);
    EXPECT_THROW(CChunkFile::Decompress(CLz4BlockStream::Compress(big), CompressionMethod::ZL4), CStorageError);
}

// Every cell at its widest in a file: the highest type, the last direction, the widest rotation and the
// most negative health.
CSerializedChunk WidestCells()
{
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
        EXPECT_GE(limit, CChunkFile::Encode(chunk, binnary, method).size() * 5 / 4) << version;
        dir.Write("big", std::string(limit + 1, ' '));
        EXPECT_THROW(CChunkFile::Load((dir / "big").string(), binnary, method), CStorageError) << version;
    }
    // The JSON form of such a chunk is larger than 64 KiB.
    EXPECT_GT(CChunkFile::Encode(chunk, false, CompressionMethod::None).size(), 64u * 1024u);
}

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
            std::unique_ptr<CSerializedChunk> record = CChunkFile::FromFileBytes(c.file, binnary, method);
            ASSERT_NE(record, nullptr) << c.version;
            EXPECT_EQ(record->Count(), 0) << c.version;
        }
        else
            EXPECT_THROW(CChunkFile::FromFileBytes(c.file, binnary, method), CStorageError)
                << c.version << " " << c.file.size();
    }
}
} // namespace
