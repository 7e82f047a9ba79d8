// A headless run over a new world: a point travels out in a straight line and back while the world
// streams around it. Chunks are generated, saved, taken back and loaded again with what they held.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "GenerationTestKit.h"
#include "engine/core/Random.h"
#include "engine/scene/TestRunner.h"
#include "world/CChunk.h"

namespace
{

using Cells = std::map<int, EBlockType>;

Cells CellsOf(const CChunk& pChunk)
{
    Cells cells;
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            for (int z = 0; z < 10; ++z)
                if (pChunk.blocks(x, y, z).nonEmpty())
                    cells[CChunk::Index(x, y, z)] = pChunk.blocks(x, y, z).type;
    return cells;
}

std::uint64_t Generated()
{
    std::uint64_t total = 0;
    for (const auto& [biome, generator] : CConfigTerrain::chunkGenerators())
        total += generator->chunksGenerated;
    return total;
}

class StreamingRun : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { worldtest::SetUpWorldSuite(); }
    void SetUp() override { worldtest::SetUpWorldTest(); }
};

} // namespace

TEST_F(StreamingRun, OutAndBackOverANewWorld)
{
    constexpr int kFrames = 2400;
    constexpr float kSpeed = 0.25f; // blocks per frame: a column every 40 frames
    engine::TestRunner runner(1.0f / 60.0f, false);
    engine::Random::InitState(20261226); // a failure replays the same world
    gentest::GenWorld g({5, 45, 5}, 2);
    g.BuildLevel();
    g.recycler->OnDynamicWorldGenerated();

    std::unordered_map<CPosition3, Cells, CPosition3Comparer, CPosition3Comparer> taken; // as taken back
    using CornerSet = std::unordered_set<CPosition3, CPosition3Comparer, CPosition3Comparer>;
    CornerSet present;
    int revisited = 0, recycled = 0, extraCells = 0;
    std::size_t objectsAtTurn = 0, objectsMax = 0;
    std::uint64_t generatedBefore = Generated();

    runner.OnBeforeFrame(
        [&](int pFrame)
        {
            g.storage.CompleteWrites(); // the worker's writes of the last frame
            engine::Vector3 p = g.player->position();
            p.x += pFrame <= kFrames / 2 ? kSpeed : -kSpeed;
            g.player->SetPosition(p);
            for (const engine::Ref<CChunk>& chunk : g.recycler->chunksToRemove)
                if (chunk) taken[chunk->position] = CellsOf(*chunk);
            generatedBefore = Generated();
        });

    for (int frame = 1; frame <= kFrames; ++frame)
    {
        runner.Step();
        EXPECT_LE(Generated() - generatedBefore, 1u) << "frame " << frame << " made more than one chunk";

        CornerSet now;
        for (const auto& [key, chunk] : g.world->currentChunks)
        {
            now.insert(chunk->position);
            if (present.contains(chunk->position) || !chunk->processed) continue;
            auto before = taken.find(chunk->position);
            if (before == taken.end()) continue;
            ++revisited;
            const Cells after = CellsOf(*chunk);
            for (const auto& [index, type] : before->second)
            {
                auto cell = after.find(index);
                ASSERT_NE(cell, after.end()) << chunk->position.ToString() << " lost cell " << index;
                ASSERT_EQ(cell->second, type) << chunk->position.ToString() << " changed cell " << index;
            }
            // Empty cells may have filled meanwhile (a neighbour's tree or structure reaching in).
            for (const auto& [index, type] : after)
                if (!before->second.contains(index)) ++extraCells;
            taken.erase(before);
        }
        for (const CPosition3& corner : present)
            if (!now.contains(corner)) ++recycled;
        present = std::move(now);

        const std::size_t objects =
            g.world->currentChunks.size() + static_cast<std::size_t>(g.recycler->UnusedChunks());
        if (frame == kFrames / 2) objectsAtTurn = objectsMax;
        objectsMax = std::max(objectsMax, objects);
    }

    EXPECT_GT(recycled, 100);
    EXPECT_GT(revisited, 50) << "the way back should load what the way out saved";
    // The way back walks the same ground: the pool has what it needs.
    EXPECT_LE(objectsMax, objectsAtTurn + 10);
    EXPECT_TRUE(g.storage.files.size() > 200u);
    EXPECT_LT(extraCells, 1000) << "revisited chunks should come back as they left";
}
