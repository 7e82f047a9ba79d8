// Column requests, chunk content by biome, loading instead of generating, and the height limits of
// a loaded world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GenerationTestKit.h"
#include "engine/core/Random.h"
#include "world/CChunk.h"
#include "world/generation/CFieldChunkGenerator.h"
#include "world/CConfigDebug.h"

namespace
{

// Runs each test in a freshly set up world with trees and structures switched off, so that block
// checks see terrain and not something placed at random on top of it.
class Generation : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { worldtest::SetUpWorldSuite(); }
    void SetUp() override
    {
        worldtest::SetUpWorldTest();
        // Set after the common set-up, so these two switches stand whatever that set-up does to
        // the configuration.
        CConfigDebug::Get().noGenerateTrees = true;
        CConfigDebug::Get().noGeneratePOI = true;
    }

    // Keeps the queue's own order, so comparing the result also checks which chunk is requested
    // first.
    std::vector<CPosition3> QueuedCorners(const CWorld& pWorld)
    {
        std::vector<CPosition3> corners;
        for (const auto& entry : pWorld.chunksToGenerateList)
            corners.push_back(entry.position);
        return corners;
    }
};

} // namespace

// With no neighbour recorded, the column's height comes from the terrain alone.
TEST_F(Generation, ColumnWithoutKnownNeighboursReachesItsHighestBlock)
{
    gentest::GenWorld g;
    CChunkGenerator& field = g.generator(EBiomeType::Field);
    // The last argument is the chunk column: block column (100, 200) divided by the chunk width of
    // 10.
    const int top = field.GetMaxGeneratorHeight(100, 200, {10, 20});
    field.GenerateVerticalChunks(100, 200, ESource::ChunkRecycler);

    std::vector<CPosition3> expected;
    // Integer division rounds down to the chunk's lowest block. A top of 37 would give 30, so the
    // queue would hold 30, 20, 10 and 0, highest first.
    for (int y = top / 10 * 10; y >= 0; y -= 10)
        expected.push_back({100, y, 200});
    EXPECT_EQ(QueuedCorners(*g.world), expected);
    // The request names the recycler as its source, but the queued entries carry the world
    // generator instead.
    for (const auto& entry : g.world->chunksToGenerateList)
        EXPECT_EQ(entry.source, ESource::WorldGenerator);
    ASSERT_TRUE(g.world->allChunks2D.contains(CPosition2(10, 20)));
    // The column is registered as soon as it is requested, yet holds no status while its chunks
    // are only queued.
    EXPECT_TRUE((g.world->allChunks2D[CPosition2(10, 20)].empty()));

    // A second request queues nothing new.
    field.GenerateVerticalChunks(100, 200, ESource::ChunkRecycler);
    EXPECT_EQ(QueuedCorners(*g.world), expected);
}

TEST_F(Generation, ColumnNextToAStoredColumnReachesOneAboveIt)
{
    gentest::GenWorld g;
    // Five statuses stand for chunks at y 0 to 40. The new column must reach one higher, to 50,
    // which makes six chunks although the terrain may end lower.
    g.world->allChunks2D[{11, 20}] = std::vector<GeneratorStatus>(5, GeneratorStatus::Generated);
    g.generator(EBiomeType::Field).GenerateVerticalChunks(100, 200, ESource::ChunkRecycler);
    const std::vector<CPosition3> corners = QueuedCorners(*g.world);
    ASSERT_FALSE(corners.empty());
    EXPECT_EQ(corners.front(), CPosition3(100, 50, 200));
    EXPECT_EQ(corners.size(), 6u);

    // Made now, the chunks above the terrain come out empty and leave no status behind.
    gentest::GenWorld now;
    // A fixed seed keeps the terrain the same on each run, which the height check below depends
    // on.
    now.world->SetSeed(0);
    now.world->allChunks2D[{1, 0}] = std::vector<GeneratorStatus>(5, GeneratorStatus::Generated);
    CChunkGenerator& field = now.generator(EBiomeType::Field);
    // Precondition for the rest: if the terrain reached 40, the chunk there would not be empty and
    // the expectations below would not apply.
    ASSERT_LT(field.GetMaxGeneratorHeight(0, 0, {0, 0}), 40);
    // This source makes the chunks during the call instead of queueing them, so they can be
    // checked at once.
    field.GenerateVerticalChunks(0, 0, ESource::InitWorldGenerator);
    EXPECT_FALSE(now.world->GetChunkByChunkPosition({0, 50, 0}));
    EXPECT_FALSE(now.world->GetChunkByChunkPosition({0, 40, 0}));
    EXPECT_TRUE(now.world->GetChunkByChunkPosition({0, 30, 0}));
    // Only y 0, 10, 20 and 30 keep a status. Leaving entries for the empty chunks at 40 and 50
    // would make this column look taller to its neighbours.
    EXPECT_EQ((now.world->allChunks2D[CPosition2(0, 0)].size()), 4u);
}

// Walks each of the 100 columns from the bottom up: the dark base, rock with ores, fill, then the
// surface block. A single running y joins the stages, so each begins where the one before stopped.
TEST_F(Generation, ColumnsAreBuiltOfTheirBiomesBlocks)
{
    struct Case
    {
        EBiomeType biome;
        // The buried type is expected on the top layer of each chunk below the surface, at y 9, 19
        // and 29. It differs from the fill only in tundra, where snowy ground appears there.
        EBlockType stone, fill, surface, buried;
    };
    for (Case c :
         {Case{EBiomeType::Field, EBlockType::Stones, EBlockType::Ground, EBlockType::Grass,
               EBlockType::Ground},
          {EBiomeType::Desert, EBlockType::SandStones, EBlockType::Sand, EBlockType::Sand, EBlockType::Sand},
          {EBiomeType::Tundra, EBlockType::Stones, EBlockType::Ground, EBlockType::SnowGround,
           EBlockType::SnowGround}})
    {
        SCOPED_TRACE(static_cast<int>(c.biome));
        gentest::GenWorld g;
        g.world->SetSeed(0);
        // Structures land at random places and cover the ground they stand on.
        CConfigDebug::Get().noGeneratePOI = true;
        CChunkGenerator& generator = g.generator(c.biome);
        // Four chunks cover y 0 to 39, and the height assertions below make sure that the surface
        // lies within the last of them.
        for (int y : {0, 10, 20, 30})
            generator.CreateChunkContent({0, y, 0}, ESource::InitWorldGenerator,
                                         GeneratorStatus::NotGenerated);
        for (int x = 0; x < 10; ++x)
            for (int z = 0; z < 10; ++z)
            {
                const int h = generator.GetHeight(x, z);
                ASSERT_GE(h, 30);
                ASSERT_LT(h, 40);
                EXPECT_EQ(g.TypeAt({x, 0, z}), EBlockType::DarkMaterial);
                int y = 1;
                for (; y < 10; ++y)
                {
                    const EBlockType t = g.TypeAt({x, y, z});
                    // Ores count as rock because they can stand in for the biome's stone.
                    const bool rock = t == c.stone || t == EBlockType::Coal || t == EBlockType::Diamond ||
                                      t == EBlockType::Ruby || t == EBlockType::Gold || t == EBlockType::Iron;
                    if (!rock) break;
                }
                // The rock must reach at least up to this height; where exactly it ends may differ
                // from column to column.
                EXPECT_GE(y, CConfigTerrain::C_RARES_MIN_HEIGHT) << x << "," << z;
                // Tundra snow piles reach into neighbouring columns before their terrain is laid.
                const auto is = [&](const CPosition3& pPos, EBlockType pType)
                {
                    const EBlockType t = g.TypeAt(pPos);
                    return t == pType || (c.biome == EBiomeType::Tundra && t == EBlockType::Snow);
                };
                for (; y < h; ++y)
                    EXPECT_TRUE(is({x, y, z}, y % 10 == 9 ? c.buried : c.fill)) << x << "," << y << "," << z;
                EXPECT_TRUE(is({x, h, z}, c.surface)) << x << "," << z;
            }
        for (int y : {0, 10, 20, 30})
        {
            engine::Ref<CChunk> chunk = g.world->GetChunkByChunkPosition({0, y, 0});
            ASSERT_TRUE(chunk);
            EXPECT_TRUE(chunk->processed);
            EXPECT_EQ(chunk->biomeType, c.biome);
            EXPECT_EQ(g.world->GetChunkGeneratorStatus({0, y, 0}), GeneratorStatus::Generated);
        }
    }
}

TEST_F(Generation, DecorationsOnlyOnTheSurfaceOfTheirChunk)
{
    // Every draw 0.05: no creature, a plant wins on each surface column.
    engine::ScriptedRandomSource source;
    engine::ScopedRandomSource scope(source);
    gentest::GenWorld g;
    g.world->SetSeed(0);
    // Far more values than two chunks should need, so the script does not run dry partway through.
    for (int i = 0; i < 100000; ++i)
        source.PushValue(0.05f);
    CChunkGenerator& field = g.generator(EBiomeType::Field);
    // The lower chunk first: a decoration it put on its top layer would block the upper chunk's terrain.
    field.CreateChunkContent({0, 20, 0}, ESource::InitWorldGenerator, GeneratorStatus::NotGenerated);
    field.CreateChunkContent({0, 30, 0}, ESource::InitWorldGenerator, GeneratorStatus::NotGenerated);
    for (int x = 0; x < 10; ++x)
        for (int z = 0; z < 10; ++z)
        {
            const int h = field.GetHeight(x, z);
            // This is the lower chunk's top layer. It must be ground, not a plant, because the
            // terrain goes on in the chunk above.
            EXPECT_EQ(g.TypeAt({x, 29, z}), EBlockType::Ground);
            // Where the surface is at 30, the upper chunk's first layer is already grass;
            // elsewhere it is still fill.
            EXPECT_EQ(g.TypeAt({x, 30, z}), h == 30 ? EBlockType::Grass : EBlockType::Ground);
            EXPECT_EQ(g.TypeAt({x, h + 1, z}), EBlockType::WheatStage4) << x << "," << z;
        }
}

// The later steps reuse the chunk made earlier, so they must run in this order.
TEST_F(Generation, StatusesDecideBetweenLoadingAndGenerating)
{
    gentest::GenWorld g;
    CChunkGenerator& field = g.generator(EBiomeType::Field);

    // Generated but without a file: nothing is made.
    EXPECT_FALSE(field.CreateChunkContent({0, 0, 0}, ESource::InitDiskLoader, GeneratorStatus::Generated));
    EXPECT_FALSE(g.world->GetChunkByChunkPosition({0, 0, 0}));

    // A new chunk of the saved-world start-up is queued for saving by itself.
    EXPECT_TRUE(field.CreateChunkContent({10, 0, 0}, ESource::InitDiskLoader, GeneratorStatus::NotGenerated));
    engine::Ref<CChunk> made = g.world->GetChunkByChunkPosition({10, 0, 0});
    ASSERT_TRUE(made);
    EXPECT_EQ(made->saveState, CChunk::SaveState::WantsToSave);

    // A stored chunk is loaded, not generated.
    g.world->SaveChunksFromQueue(false);
    g.storage.CompleteWrites();
    // Counted before removal. The check after loading compares the number of blocks, not their
    // types or places.
    const auto before = made->GetAllBlocksAsDictionary().size();
    g.world->RemoveChunk(made);
    EXPECT_TRUE(field.CreateChunkContent({10, 0, 0}, ESource::DiskLoader, GeneratorStatus::Generated));
    engine::Ref<CChunk> loaded = g.world->GetChunkByChunkPosition({10, 0, 0});
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetAllBlocksAsDictionary().size(), before);

    // A damaged file goes back to the queue a few times, then is left alone.
    g.storage.damaged.insert(worldtest::MemoryStorage::FileName({20, 0, 0}));
    // Two attempts more than the failure limit, so the calls after giving up are covered too, and
    // each must still report failure.
    for (int i = 0; i < CChunkGenerator::C_MAX_LOAD_FAILURES + 2; ++i)
        EXPECT_FALSE(field.CreateChunkContent({20, 0, 0}, ESource::DiskLoader, GeneratorStatus::Generated));
    const auto queued =
        std::count_if(g.world->chunksToGenerateList.begin(), g.world->chunksToGenerateList.end(),
                      [](const auto& e) { return e.position == CPosition3(20, 0, 0); });
    // Repeated failures must leave a single entry for this chunk, not one for each attempt.
    EXPECT_EQ(queued, 1);
}

// Checks that limits stored in a world record replace the ones the generators would otherwise use.
TEST_F(Generation, ALoadedWorldsHeightLimitsReachTheGenerators)
{
    gentest::GenWorld g;
    CWorld::SWorldRecord record;
    record.generatorLimits = {10, 20};
    record.seed = 7;
    // The size limits are copied from the running world, so the record brings in only new height
    // limits and a new seed.
    record.minWorldSize = g.world->MinWorldSizeChunks;
    record.maxWorldSize = g.world->MaxWorldSizeChunks;
    g.world->Load("limits", record);
    EXPECT_EQ(g.world->Seed(), 7);
    for (EBiomeType biome : {EBiomeType::Field, EBiomeType::Desert, EBiomeType::Tundra})
    {
        CChunkGenerator& generator = g.generator(biome);
        // Brings the generator in line with the loaded limits before any height is sampled.
        generator.SyncLimits();
        // Both start outside the allowed range, so the first sample replaces them.
        int low = 1000, high = -1;
        // Steps of 13 and 17 do not line up with the chunk width of 10, so the 154 by 118 samples
        // fall on varying places inside the chunks.
        for (int x = 0; x < 2000; x += 13)
            for (int z = 0; z < 2000; z += 17)
            {
                low = std::min(low, generator.GetHeight(x, z));
                high = std::max(high, generator.GetHeight(x, z));
            }
        EXPECT_GE(low, 10);
        EXPECT_LE(high, 20);
        // Flat terrain at one allowed height would satisfy both limits, so some variation is
        // required as well.
        EXPECT_GT(high, low);
    }
}
