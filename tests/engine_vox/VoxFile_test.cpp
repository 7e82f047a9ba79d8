/*
 * Checks the reader and writer of VOX files against byte arrays assembled by hand. The helpers
 * build chunks from the inside out: contents first, then SIZE, XYZI or RGBA chunks around them,
 * then the magic, version and MAIN chunk that make a file. The helpers check nothing, so a test
 * can pass in sizes, counts and orders that do not fit together and expect Read to refuse them
 * with a reason.
 */
#include "engine/vox/VoxFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::vox;

namespace
{
using Bytes = std::vector<std::uint8_t>;

void U32(Bytes& pOut, std::uint32_t pValue)
{
    // The lowest byte goes first, whatever the byte order of the machine: 150 becomes 96 00 00 00
    // in hex.
    for (int shift = 0; shift < 32; shift += 8)
        pOut.push_back(static_cast<std::uint8_t>(pValue >> shift));
}

void Chunk(Bytes& pOut, const char* pId, const Bytes& pContent, const Bytes& pChildren = {})
{
    // Takes exactly four characters of the id and leaves out the terminating zero. Both byte
    // counts come before the data and leave out the 12 bytes of the chunk's own header.
    pOut.insert(pOut.end(), pId, pId + 4);
    U32(pOut, static_cast<std::uint32_t>(pContent.size()));
    U32(pOut, static_cast<std::uint32_t>(pChildren.size()));
    pOut.insert(pOut.end(), pContent.begin(), pContent.end());
    pOut.insert(pOut.end(), pChildren.begin(), pChildren.end());
}

Bytes SizeChunk(std::uint32_t pX, std::uint32_t pY, std::uint32_t pZ)
{
    Bytes content;
    U32(content, pX);
    U32(content, pY);
    U32(content, pZ);
    Bytes out;
    Chunk(out, "SIZE", content);
    return out;
}

Bytes XyziChunk(std::uint32_t pClaimed, const Bytes& pVoxels)
{
    Bytes content;
    // The claimed count is separate from the bytes given, so that a test can announce more voxels
    // than there are.
    U32(content, pClaimed);
    content.insert(content.end(), pVoxels.begin(), pVoxels.end());
    Bytes out;
    Chunk(out, "XYZI", content);
    return out;
}

Bytes File(const Bytes& pChildren)
{
    Bytes out = {'V', 'O', 'X', ' '};
    U32(out, 150);
    // MAIN has no content of its own; the other chunks are its children.
    Chunk(out, "MAIN", {}, pChildren);
    return out;
}

Bytes Concat(std::initializer_list<Bytes> pParts)
{
    Bytes out;
    for (const Bytes& part : pParts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}
} // namespace

TEST(VoxFile, ReadsSizeAndVoxelsWithZUpTurnedIntoYUp)
{
    // File axes: x 2, y 3, z 4 (z up); one voxel at file (1, 2, 3) with colour 7.
    const Bytes bytes = File(Concat({SizeChunk(2, 3, 4), XyziChunk(1, {1, 2, 3, 7})}));
    const ReadResult read = Read(bytes);
    ASSERT_TRUE(read) << read.error;
    ASSERT_EQ(read.file->models.size(), 1u);
    const VoxModel& model = read.file->models[0];
    // Only y and z change places and no axis is mirrored: the size (2, 3, 4) becomes (2, 4, 3),
    // and the voxel (1, 2, 3) becomes (1, 3, 2).
    EXPECT_EQ(model.size, Vector3Int(2, 4, 3));
    ASSERT_EQ(model.voxels.size(), 1u);
    EXPECT_EQ(model.voxels[0], (VoxVoxel{1, 3, 2, 7}));
    EXPECT_FALSE(read.file->hasPalette);
    EXPECT_EQ(read.file->ColorOf(model.voxels[0]), DefaultPalette()[7]);
}

TEST(VoxFile, DefaultPaletteIsTheColourCubeThenFourRamps)
{
    const auto& p = DefaultPalette();
    // Entry 0 is fully transparent. The cube has six levels per channel, 0x33 apart, with blue
    // falling fastest, so green first drops at entry 7. Six cubed without black gives 215 colours,
    // and four ramps of ten, red, green, blue and grey, fill entries 216 to 255.
    EXPECT_EQ(p[0], Color32(0, 0, 0, 0));
    EXPECT_EQ(p[1], Color32(255, 255, 255, 255));
    EXPECT_EQ(p[2], Color32(255, 255, 0xCC, 255));
    EXPECT_EQ(p[7], Color32(255, 0xCC, 255, 255));
    EXPECT_EQ(p[215], Color32(0, 0, 0x33, 255));
    EXPECT_EQ(p[216], Color32(0xEE, 0, 0, 255));
    EXPECT_EQ(p[226], Color32(0, 0xEE, 0, 255));
    EXPECT_EQ(p[236], Color32(0, 0, 0xEE, 255));
    EXPECT_EQ(p[246], Color32(0xEE, 0xEE, 0xEE, 255));
    EXPECT_EQ(p[255], Color32(0x11, 0x11, 0x11, 255));
}

TEST(VoxFile, RgbaChunkEntryIsColourIndexPlusOne)
{
    Bytes rgba;
    for (int i = 0; i < 256; ++i)
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(i), 10, 20, 128});
    Bytes chunk;
    Chunk(chunk, "RGBA", rgba);
    const ReadResult read = Read(File(Concat({SizeChunk(1, 1, 1), XyziChunk(1, {0, 0, 0, 5}), chunk})));
    ASSERT_TRUE(read) << read.error;
    EXPECT_TRUE(read.file->hasPalette);
    // The red channel of each entry holds its position in the chunk. Colour index 5 is therefore
    // found at position 4, and its red is 4.
    EXPECT_EQ(read.file->ColorOf(read.file->models[0].voxels[0]), Color32(4, 10, 20, 128));
}

TEST(VoxFile, WrittenFilesReadBackUnchanged)
{
    VoxFile file = MakeFile();
    VoxModel house;
    house.size = Vector3Int(16, 40, 3);
    house.voxels = {{0, 0, 0, 1}, {15, 39, 2, 200}, {7, 20, 1, 9}};
    VoxModel lamp;
    // 256 is the largest size the reader takes, and y = 255 the largest coordinate that fits into
    // one byte.
    lamp.size = Vector3Int(1, 256, 1);
    lamp.voxels = {{0, 255, 0, 3}};
    file.models = {house, lamp};
    file.palette[9] = Color32(1, 2, 3, 4);
    file.hasPalette = true;

    const ReadResult read = Read(Write(file));
    ASSERT_TRUE(read) << read.error;
    ASSERT_EQ(read.file->models.size(), 2u);
    for (std::size_t m = 0; m < 2; ++m)
    {
        EXPECT_EQ(read.file->models[m].size, file.models[m].size);
        EXPECT_EQ(read.file->models[m].voxels, file.models[m].voxels);
    }
    EXPECT_EQ(read.file->palette, file.palette);
    // Comparing the bytes as well covers whatever the field comparisons above leave out.
    EXPECT_EQ(Write(*read.file), Write(file));
}

TEST(VoxFile, ChunksThatCarryNoGridAreSkipped)
{
    Bytes transform;
    // The unknown chunk has a SIZE among its children. The reader must step over content and
    // children together, or it would pick up the size of 9 or stumble over a SIZE with no voxels
    // after it.
    Chunk(transform, "nTRN", {1, 2, 3, 4, 5, 6}, SizeChunk(9, 9, 9));
    const ReadResult read = Read(File(Concat({transform, SizeChunk(1, 1, 1), XyziChunk(1, {0, 0, 0, 1})})));
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.file->models.size(), 1u);
    EXPECT_EQ(read.file->models[0].size, Vector3Int(1, 1, 1));
}

TEST(VoxFile, DamagedFilesAreRefusedWithAReason)
{
    const Bytes good = File(Concat({SizeChunk(1, 1, 1), XyziChunk(1, {0, 0, 0, 1})}));
    Bytes badMagic = good;
    badMagic[0] = 'P';
    Bytes mainTooLong = good;
    // Offset 16 is 8 bytes of magic and version plus the id and the content count of MAIN. The
    // true value is 44, for a SIZE chunk of 24 bytes and an XYZI chunk of 20, and 255 reaches past
    // the end.
    mainTooLong[16] = 0xFF; // children byte count of MAIN
    // Takes away the last two bytes of the only voxel.
    Bytes cut(good.begin(), good.end() - 2);
    Bytes shortRgba;
    Chunk(shortRgba, "RGBA", Bytes(100, 1));

    // Each entry is meant to be wrong in one way only, so that it tests its own check. The claimed
    // count 0x40000000 is chosen because four bytes per voxel make exactly 2 to the power of 32,
    // which wraps to 0 in 32-bit arithmetic and would then seem to fit. The SIZE cases show that
    // each one needs an XYZI after it before another SIZE or the end. The short palette has 100
    // bytes where 256 colours take 1024.
    const struct
    {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"bad magic", badMagic},
        {"header only", Bytes(good.begin(), good.begin() + 8)},
        {"MAIN past the end", mainTooLong},
        {"last chunk cut short", cut},
        {"voxel count past its chunk",
         File(Concat({SizeChunk(1, 1, 1), XyziChunk(0x40000000u, {0, 0, 0, 1})}))},
        {"zero size", File(Concat({SizeChunk(0, 1, 1), XyziChunk(0, {})}))},
        {"size past 256", File(Concat({SizeChunk(1, 257, 1), XyziChunk(0, {})}))},
        {"negative size", File(Concat({SizeChunk(1, 1, 0xFFFFFFFFu), XyziChunk(0, {})}))},
        {"XYZI without SIZE", File(XyziChunk(1, {0, 0, 0, 1}))},
        {"SIZE without XYZI", File(Concat({SizeChunk(1, 1, 1), SizeChunk(1, 1, 1), XyziChunk(0, {})}))},
        {"trailing SIZE", File(Concat({SizeChunk(1, 1, 1), XyziChunk(0, {}), SizeChunk(1, 1, 1)}))},
        {"no model", File({})},
        {"short palette", File(Concat({SizeChunk(1, 1, 1), XyziChunk(0, {}), shortRgba}))},
    };
    for (const auto& c : cases)
    {
        const ReadResult read = Read(c.bytes);
        EXPECT_FALSE(read) << c.name;
        // A refusal without a message counts as a failure too.
        EXPECT_FALSE(read.error.empty()) << c.name;
    }
}

TEST(VoxFile, VoxelsOutsideTheSizeAreKeptForTheGridBuilderToJudge)
{
    // x = 5 lies outside a size of 2, yet the file is accepted and the coordinate is passed on
    // unclamped. Code that uses the voxels as grid indices has to check them against the size
    // itself.
    const ReadResult read = Read(File(Concat({SizeChunk(2, 2, 2), XyziChunk(1, {5, 0, 0, 1})})));
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.file->models[0].voxels[0].x, 5);
}
