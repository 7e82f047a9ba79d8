// The JSON records: keys in declaration order, values that come back, and the old-save fixes.
#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "engine/core/Files.h"
#include "world/storage/CChunkFile.h"
#include "world/storage/CSerializedPlayer.h"
#include "world/storage/CSerializedPoi.h"
#include "world/storage/CSerializedWorld.h"
#include "world/storage/CStorage.h"
#include "world/storage/CWorldFixer.h"
#include "world/storage/SerializedNPCs.h"

namespace
{
// Lists the top-level keys in the order the parsed object yields them. That equals the order in
// the text because engine::Json keeps insertion order; a sorted map would put "bedPositions" first
// for a world record. The text must be valid JSON, since the parse result is dereferenced straight
// away.
std::vector<std::string> Keys(const std::string& pText)
{
    std::vector<std::string> keys;
    const std::optional<engine::Json> json = engine::ParseJson(pText);
    for (auto it = json->begin(); it != json->end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// Builds a record with something in most lists, so a round trip has values to lose. The paired
// lists go by index: column (0, 0) has one status, column (3, -2) has two, and door (1, 2, 3)
// takes the first entry of doors_v.
CSerializedWorld SampleWorld()
{
    CSerializedWorld world;
    world.Init();
    world.map2D = {{0, 0}, {3, -2}};
    world.map2D_statuses = {{{GeneratorStatus::Generated}}, {{GeneratorStatus::NotGenerated, GeneratorStatus::NeedsToGenerate}}};
    world.seed = 1234;
    world.doors_k = {{1, 2, 3}};
    world.doors_v = {true};
    // 0.1f has no exact binary form, so it shows whether floats are written in their short form.
    world.seconds = 0.1f;
    world.serializedChests.chests.push_back({{{EBlockType::Stones, 3}}, 1.5f, 2.0f, -3.25f});
    world.bedPositions = {{4, 5, 6}};
    // The empty fourth member must leave no key in the text; the round-trip test compares the
    // whole entry.
    world.plannedActions.push_back({12.5f, 3.0f, 2, {}});
    return world;
}

TEST(Records, KeysInDeclarationOrder)
{
    // Comparing whole vectors makes a missing, extra or swapped key fail alike, so a new field has
    // to be added here at its declared place.
    EXPECT_EQ(Keys(engine::ToJsonText(SampleWorld())),
              (std::vector<std::string>{"version", "chunk_version", "map2D", "map2D_chunkBitArray", "map2D_statuses",
                                        "gameMode", "texturePack", "seed", "chunkSize", "minWorldSize", "maxWorldSize",
                                        "mapSize", "generatorLimits", "doors_k", "doors_v", "seconds",
                                        "serializedChests", "bedPositions", "flagPositions", "isDay", "dayCount",
                                        "plannedActions"}));
    CSerializedPlayer player;
    player.Init();
    EXPECT_EQ(Keys(engine::ToJsonText(player)),
              (std::vector<std::string>{"x", "y", "z", "rx", "ry", "rz", "rw", "crx", "cry", "crz", "crw", "health",
                                        "food", "armor", "inventoryItemsKeys", "inventoryItemsValues",
                                        "bottomBarItems", "bottomBarItemSelected"}));
    SerializedNPCs npcs;
    // One default entry is needed because an empty list holds no object whose keys could be read.
    npcs.npcs.push_back({});
    const std::optional<engine::Json> json = engine::ParseJson(engine::ToJsonText(npcs));
    EXPECT_EQ(Keys(json->at("npcs").at(0).dump()),
              (std::vector<std::string>{"type", "health", "armor", "state", "x", "y", "z", "rx", "ry", "rz", "rw", "vx",
                                        "vy", "vz", "climb"}));
}

TEST(Records, NewWorldRecordValues)
{
    CSerializedWorld world;
    world.Init();
    const std::string text = engine::ToJsonText(world);
    // Pins what Init sets, and that empty lists are written as [] rather than left out.
    EXPECT_NE(text.find(R"("version":12,"chunk_version":3,"map2D":[],"map2D_chunkBitArray":[])"), std::string::npos);
    EXPECT_NE(text.find(R"("generatorLimits":{"min":5,"max":64})"), std::string::npos);
    EXPECT_NE(text.find(R"("serializedChests":{"chests":[]})"), std::string::npos);
    // Records are written compactly, on a single line.
    EXPECT_EQ(text.find('\n'), std::string::npos);
}

TEST(Records, SaveLoadSaveGivesTheSameText)
{
    vmtest::TempDir dir;
    const std::string path = (dir / "world").string();
    const CSerializedWorld world = SampleWorld();
    world.Save(path);
    // The first text has to be read before the next line saves over the same path.
    const std::string first = dir.Read("world");
    CSerializedWorld::Load(path)->Save(path);
    EXPECT_EQ(dir.Read("world"), first);
    // The trailing comma is part of the match: it rules out a longer form such as 0.10000000149.
    EXPECT_NE(first.find(R"("seconds":0.1,)"), std::string::npos);
    EXPECT_NE(first.find(R"("plannedActions":[{"ActionTimeTotalSeconds":12.5,"NextTimeSeconds":3.0,"Actiontype":2}])"),
              std::string::npos);

    CSerializedPlayer player;
    player.Init();
    player.position({1.25f, 2.0f, -3.5f});
    // Negative health has to come back unchanged rather than be clamped to zero.
    player.health = -2;
    player.inventoryItemsKeys = {EBlockType::Ground};
    player.inventoryItemsValues = {{true, false, 12}};
    player.bottomBarItems[6] = EBlockType::Stones;
    const std::string playerPath = (dir / "player").string();
    player.Save(playerPath);
    const std::string playerText = dir.Read("player");
    CSerializedPlayer::Load(playerPath)->Save(playerPath);
    EXPECT_EQ(dir.Read("player"), playerText);
}

TEST(Records, EmptyAndBrokenFiles)
{
    vmtest::TempDir dir;
    dir.Write("empty", "");
    dir.Write("broken", "{\"version\":");
    dir.Write("array", "[1,2]");
    // An empty file is the one case here that gives a null record; a caller must handle that apart
    // from the exception the other three cases raise.
    EXPECT_EQ(CSerializedWorld::Load((dir / "empty").string()), nullptr);
    EXPECT_THROW(CSerializedWorld::Load((dir / "broken").string()), CStorageError);
    // The array is valid JSON but not an object, so parsing alone does not make a file acceptable.
    EXPECT_THROW(CSerializedWorld::Load((dir / "array").string()), CStorageError);
    EXPECT_THROW(CSerializedWorld::Load((dir / "missing").string()), CStorageError);
}

TEST(Records, StructureBinaryForm)
{
    CSerializedPoi::CellTable cells{{{1, 0, 1}, SBlockInfo(EBlockType::Stones, EDirection::Front, EDirection::Front,
                                                            ERotation::R0, ERotation::R0, 3)},
                                     {{2, 3, 4}, SBlockInfo(EBlockType::Ground, EDirection::Back, EDirection::Up,
                                                            ERotation::R90, ERotation::R0, -1)}};
    const CSerializedPoi poi({cells}, {{10, 0, -20}});
    ASSERT_EQ(poi._k.size(), 3u);
    // Positions are stored with the structure's origin added: cell (2, 3, 4) at origin (10, 0,
    // -20) gives (12, 3, -16).
    EXPECT_EQ(poi._k[0], CPosition3(12, 3, -16));
    EXPECT_EQ(poi._k[1], CPosition3(12, 3, -16));
    std::vector<std::uint8_t> bytes = poi.Encode();
    // 63 bytes for 3 entries is 21 bytes each, so the slice below, which skips 42 bytes, is the
    // third entry.
    ASSERT_EQ(bytes.size(), 63u);
    // An entry starts with its position as three little-endian 32-bit integers, which is why -16
    // shows as F0 FF FF FF.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 42, bytes.end()),
              (std::vector<std::uint8_t>{12, 0, 0, 0, 3, 0, 0, 0, 0xF0, 0xFF, 0xFF, 0xFF, 2, 3, 0, 90, 0, 0, 0, 0xFF, 0xFF}));
    // With a 64th byte the length is no multiple of 21; decoding must ignore the leftover and
    // still give the same three entries.
    bytes.push_back(9);
    std::unique_ptr<CSerializedPoi> back = CSerializedPoi::FromBytes(bytes);
    EXPECT_EQ(back->_k, poi._k);
    EXPECT_EQ(back->_v, poi._v);
}

// Gives each test a folder of its own and a storage without a thread controller. The storage takes
// its path from dir, so dir must stay declared before it.
class OldSaves : public ::testing::Test
{
protected:
    vmtest::TempDir dir;
    CStorage storage{nullptr, dir.path().string()};

    // Writes a chunk file directly through CChunkFile, which lets a test choose the file name
    // freely, even one that is no chunk name. pProcessed becomes the flag that the status fix
    // reads back.
    void WriteChunk(const std::string& pName, bool pProcessed, std::vector<std::pair<CPosition3, EBlockType>> pCells = {})
    {
        CSerializedChunk chunk;
        chunk.p = pProcessed;
        for (const auto& [pos, type] : pCells)
            chunk.Add(pos, SBlockInfo(type, EDirection::Front, EDirection::Front, ERotation::R0, ERotation::R0, 1));
        engine::files::CreateFolder(dir / "Saves" / "old");
        CChunkFile::Write(chunk, (dir / "Saves" / "old" / pName).string(), true, CompressionMethod::None);
    }
};

TEST_F(OldSaves, GeneratorStatusFromChunkFilesAndBits)
{
    // Column (3, -2) with chunk size 10 has its files at x 30 and z -20. Height 0 is layer 0 and
    // height 20 is layer 2. A processed file gives Generated, an unprocessed one NeedsToGenerate,
    // and layer 1, which has no file, NotGenerated.
    WriteChunk("chunk_30,0,-20", true);
    WriteChunk("chunk_30,20,-20", false);
    WriteChunk("chunk_40,0,-20", true);   // another column
    WriteChunk("chunk_30,x,-20", true);   // not a chunk name: skipped, not fatal
    CSerializedWorld v5;
    v5.version = 5;
    v5.chunkSize = 0; // written by worlds that had none: 10
    v5.map2D = {{3, -2}};
    CWorldFixer fixer(storage, "old", true, CompressionMethod::None);
    EXPECT_EQ(fixer.FixGeneratorStatus(v5, 0), (std::vector<GeneratorStatus>{GeneratorStatus::Generated,
                                                                              GeneratorStatus::NotGenerated,
                                                                              GeneratorStatus::NeedsToGenerate}));
    CSerializedWorld v7;
    v7.version = 7;
    // Version 7 keeps one bit per layer, lowest first: 0b101 marks layers 0 and 2. A bit tells
    // generated from not generated, so this form yields no NeedsToGenerate.
    v7.map2D_chunkBitArray = {0b101};
    EXPECT_EQ(fixer.FixGeneratorStatus(v7, 0), (std::vector<GeneratorStatus>{GeneratorStatus::Generated,
                                                                              GeneratorStatus::NotGenerated,
                                                                              GeneratorStatus::Generated}));
    EXPECT_TRUE(fixer.FixGeneratorStatus(v7, 1).empty()); // past the bit list

    // The world reads old columns through the record's bound fix, with the 0 chunk size mended.
    CWorld::SWorldRecord record = fixer.ToWorldRecord(v5);
    EXPECT_EQ(record.chunkSize, 10);
    ASSERT_TRUE(record.fixGeneratorStatus);
    EXPECT_EQ(record.fixGeneratorStatus(0).size(), 3u);
}

TEST_F(OldSaves, BedsFromChunkFiles)
{
    WriteChunk("chunk_0,0,0", true, {{{1, 1, 1}, EBlockType::Bed}, {{2, 2, 2}, EBlockType::Stones}});
    WriteChunk("chunk_10,0,-10", true, {{{0, 5, 9}, EBlockType::Bed}});
    CWorldFixer fixer(storage, "old", true, CompressionMethod::None);
    // A bed's position is the chunk's corner plus the local cell: (10, 0, -10) + (0, 5, 9) = (10,
    // 5, -1). The stone is passed over, and the comparison also fixes the order of the beds.
    EXPECT_EQ(fixer.FixBeds(), (std::vector<CPosition3>{{1, 1, 1}, {10, 5, -1}}));
}
} // namespace
