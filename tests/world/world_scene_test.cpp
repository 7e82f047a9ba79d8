// A headless game scene: a world of a few hundred chunks produced by a test generator one chunk a
// frame, then a player editing it block by block.
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/Physics.h"
#include "engine/scene/TestRunner.h"
#include "WorldTestKit.h"

namespace {

using T = EBlockType;
using worldtest::TestWorld;

class WorldScene : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { worldtest::SetUpWorldSuite(); }
};

float GroundHeightAt(float pX, float pZ)
{
    engine::RaycastHit hit;
    engine::Physics::SyncTransforms();
    if (!engine::Physics::Raycast({pX, 60.0f, pZ}, {0, -1, 0}, hit, 100.0f, LayerMasks::Chunk,
                                  engine::QueryTriggerInteraction::Ignore))
        return -1.0f;
    return hit.point.y;
}

TEST_F(WorldScene, AStreamedWorldIsBuiltAndEditedWithinTheFrameBudget)
{
    engine::TestRunner runner;
    worldtest::SetUpWorldTest();
    std::unique_ptr<TestWorld> w;
    engine::Ref<engine::Transform> player;
    runner.LoadScene([&] {
        w = std::make_unique<TestWorld>();
        player = engine::GameObject::Create("Player")->transform();
        player->SetPosition({75, 12, 75});
        w->world->playerTransform = player;
    });
    CWorld& world = *w->world;
    w->generator.height = 5;
    constexpr int kColumns = 15;
    for (int x = 0; x < kColumns; ++x)
        for (int z = 0; z < kColumns; ++z)
            for (int y : {0, 10})
                world.AddPositionToGenerateQueue({x * 10, y, z * 10}, ESource::WorldGenerator,
                                                 GeneratorStatus::NotGenerated, &w->generator, true);
    const std::size_t total = world.chunksToGenerateList.size();
    ASSERT_EQ(total, 450u);

    int frames = 0;
    while ((!world.chunksToGenerateList.empty() || !world.chunksToUpdate.empty()) && frames < 5000) {
        const std::size_t before = w->generator.calls.size();
        runner.Step();
        ++frames;
        ASSERT_LE(w->generator.calls.size(), before + 1) << "more than one chunk produced in frame " << frames;
    }
    ASSERT_EQ(w->generator.calls.size(), total);
    EXPECT_EQ(world.currentChunks.size(), total);
    EXPECT_FLOAT_EQ(GroundHeightAt(42.0f, 42.0f), 4.5f);
    runner.RunFrames(3);  // saves handed to the worker stand-in
    w->storage.CompleteWrites();

    // The player walks over, builds on the ground, then digs into it.
    player->SetPosition({45, 7, 45});
    ASSERT_NE(world.CreateBlock(T::Stones, {42, 5, 42}, SDirectionInfo::defaultDirection, ESource::PlayerOrNPC),
              nullptr);
    engine::Ref<CChunk> edited = world.GetChunkByWorldPosition({42, 5, 42});
    runner.Step();
    EXPECT_FALSE(edited->registeredToUpdate);
    EXPECT_FLOAT_EQ(GroundHeightAt(42.0f, 42.0f), 5.5f);
    EXPECT_EQ(edited->saveState, CChunk::SaveState::Saving);
    w->storage.CompleteWrites();
    EXPECT_EQ(edited->saveState, CChunk::SaveState::Saved);

    ASSERT_TRUE(world.RemoveBlock({42, 5, 42}, ESource::PlayerOrNPC));
    ASSERT_TRUE(world.RemoveBlock({42, 4, 42}, ESource::PlayerOrNPC));
    runner.Step();
    EXPECT_FLOAT_EQ(GroundHeightAt(42.0f, 42.0f), 3.5f);

    // A hole at a chunk corner rebuilds the three chunks whose faces it opens.
    ASSERT_TRUE(world.RemoveBlock({50, 4, 50}, ESource::PlayerOrNPC));
    EXPECT_EQ(world.chunksToUpdate.size(), 3u);
    runner.Step();  // 3 x 500 blocks: one chunk a frame
    EXPECT_EQ(world.chunksToUpdate.size(), 2u);
    runner.RunFrames(2);
    EXPECT_TRUE(world.chunksToUpdate.empty());
    EXPECT_FLOAT_EQ(GroundHeightAt(50.0f, 50.0f), 3.5f);
    w.reset();
}

}  // namespace
