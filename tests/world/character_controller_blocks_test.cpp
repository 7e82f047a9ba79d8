// The engine's capsule mover walking real block worlds: the chunk colliders the world builds (and
// reduces), stair, slope and spike blocks, ceilings, a moving platform and a chunk seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "WorldTestKit.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/TestRunner.h"

namespace
{

using T = EBlockType;
using engine::CollisionFlags;
using engine::Vector3;
using worldtest::TestWorld;

constexpr float kStep = 0.02f;
constexpr float kRadius = 0.35f;
constexpr float kHeight = 1.8f;
// The gap kept between the capsule and a surface. It is part of the resting height: 0.9 + 0.08 =
// 0.98, so a walker on the floor at 0.5 has its centre at 1.48.
constexpr float kSkin = 0.08f;
// Where the capsule's centre rests above a surface.
constexpr float kRest = kHeight * 0.5f + kSkin;

/// A player-sized capsule driven as a first-person walker drives it: a level speed, a downward push
/// while grounded, gravity while airborne.
struct SWalker
{
    engine::Ref<engine::CharacterController> controller;
    // Vertical speed carried from step to step: replaced on the ground, accumulated in the air.
    float fallSpeed = 0.0f;

    // Advances the walker and then the physics world by one kStep. The grounded state it reads is
    // the one left by the previous Move, so pJump only takes effect when the last step ended on
    // the ground; the y of pSpeed is ignored.
    void Step(Vector3 pSpeed, float pJump = 0.0f)
    {
        // On the ground the speed is set, not added to: -10 pushes down 0.2 per step, which keeps
        // contact on stairs and slopes. In the air each step adds -9.81 * 2 * 0.02 = -0.3924.
        if (controller->isGrounded())
            fallSpeed = pJump > 0.0f ? pJump : -10.0f;
        else
            fallSpeed += -9.81f * 2.0f * kStep;
        controller->Move(Vector3(pSpeed.x, fallSpeed, pSpeed.z) * kStep);
        // The physics step comes after the move, so a body shifted through its transform before
        // Step is met by the controller at its old place.
        engine::Physics::Simulate(kStep);
    }
    Vector3 position() const { return controller->transform()->position(); }
};

class ControllerOnBlocks : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { worldtest::SetUpWorldSuite(); }
    void SetUp() override
    {
        runner = std::make_unique<engine::TestRunner>(kStep);
        runner->LoadScene([] {}, "Blocks");
        worldtest::SetUpWorldTest();
    }

    /// A floor of stone (cells y = 0, top at 0.5) over the chunks at the corners.
    static void Floor(TestWorld& pWorld, std::initializer_list<CPosition3> pCorners)
    {
        // A hundred cells are one full 10 by 10 layer of a chunk.
        for (const CPosition3& corner : pCorners)
            pWorld.Fill(pWorld.Chunk(corner), T::Stones, 100);
    }
    /// Builds the meshes and colliders, then lets the world reduce them as the game does.
    static void Build(TestWorld& pWorld)
    {
        pWorld.world->UpdateChunksInQueue();
        for (int i = 0; i < 4; ++i)
            pWorld.world->Update();
    }
    // Places the capsule so that its feet are at pFeet, skin gap included, and lets it settle for
    // ten steps without level speed. From a standing start in the air these steps fall only about
    // 0.43, so a caller that spawns higher must step on until it lands.
    static SWalker Spawn(Vector3 pFeet, float pSlopeLimit = 45.0f, float pStepOffset = 0.55f)
    {
        auto object = engine::GameObject::Create("Player");
        object->transform()->SetPosition(pFeet + Vector3(0, kRest, 0));
        auto controller = object->AddComponent<engine::CharacterController>();
        controller->SetRadius(kRadius);
        controller->SetHeight(kHeight);
        controller->skinWidth = kSkin;
        controller->slopeLimit = pSlopeLimit;
        controller->stepOffset = pStepOffset;
        SWalker walker{controller};
        for (int i = 0; i < 10; ++i)
            walker.Step({}); // settle
        return walker;
    }

    // Held by the fixture, so it outlives the worlds and walkers that a test body keeps on its
    // stack.
    std::unique_ptr<engine::TestRunner> runner;
};

// One walk: the blocks on the floor, the walker's limits and speed, and where it has to end up.
// The floor itself is laid by the test and is not listed.
struct SWalkCase
{
    const char* name;
    std::vector<std::pair<CPosition3, T>> blocks;
    float slopeLimit;
    Vector3 start; // feet
    Vector3 speed;
    // At 3 units per second a step covers 0.06, so 80 steps from z = 1.5 reach 6.3 when nothing is
    // in the way.
    int steps;
    // Expected feet at the end: z reached at least (or at most, when blocked) and height.
    bool passes;
    // A lower bound when passes is true, an upper bound otherwise. For a block at z = 4 the near
    // face is at 3.5, so a capsule of radius 0.35 stops at 3.15.
    float limitZ;
    float feetY;
    // Whether a side contact must appear in the walk at all; false demands that no step reports
    // one.
    bool sideContact;
};

TEST_F(ControllerOnBlocks, WalksStairsSlopesAndWallsOfBlocks)
{
    const Vector3 forward(0, 0, 3.0f);
    // Blocks are centred on whole numbers, so one at y = 1 fills 0.5 to 1.5: a rise of 1.0, above
    // the step offset of 0.55. The two slope cases differ only in the limit, 45 against 40.
    // Ceilings at y = 2 and y = 3 have their undersides at 1.5 and 2.5, leaving 1.0 and 2.0 above
    // the floor for a capsule 1.8 tall.
    const std::vector<SWalkCase> cases = {
        {"a stair climbs onto a block",
         {{{5, 1, 4}, T::StairStone}, {{5, 1, 5}, T::Stones}, {{5, 1, 6}, T::Stones}},
         45,
         {5, 0.5f, 1.5f},
         forward,
         80,
         true,
         5.0f,
         1.5f,
         false},
        {"two stairs climb two blocks",
         {{{5, 1, 3}, T::StairStone},
          {{5, 1, 4}, T::Stones},
          {{5, 2, 4}, T::StairStone},
          {{5, 1, 5}, T::Stones},
          {{5, 2, 5}, T::Stones},
          {{5, 1, 6}, T::Stones},
          {{5, 2, 6}, T::Stones}},
         45,
         {5, 0.5f, 0.5f},
         forward,
         100,
         true,
         5.0f,
         2.5f,
         false},
        {"a full block is a wall, not a step",
         {{{5, 1, 4}, T::Stones}, {{5, 2, 4}, T::Stones}},
         45,
         {5, 0.5f, 1.5f},
         forward,
         60,
         false,
         3.5f - kRadius,
         0.5f,
         true},
        {"a lone block is no step either",
         {{{5, 1, 4}, T::Stones}},
         45,
         {5, 0.5f, 1.5f},
         forward,
         60,
         false,
         3.5f - kRadius,
         0.5f,
         true},
        {"a slope at the limit is walked up",
         {{{5, 1, 4}, T::ObliqueStone}, {{5, 1, 5}, T::Stones}, {{5, 1, 6}, T::Stones}},
         45,
         {5, 0.5f, 1.5f},
         forward,
         80,
         true,
         5.0f,
         1.5f,
         false},
        {"a slope past the limit is not",
         {{{5, 1, 4}, T::ObliqueStone}, {{5, 1, 5}, T::Stones}, {{5, 1, 6}, T::Stones}},
         40,
         {5, 0.5f, 1.5f},
         forward,
         80,
         false,
         4.5f,
         0.5f,
         true},
        {"spikes stop with their box alone",
         {{{5, 1, 4}, T::WoodSpikes}, {{5, 2, 4}, T::Stones}},
         45,
         {5, 0.5f, 1.5f},
         forward,
         60,
         false,
         3.5f - kRadius,
         0.5f,
         true},
        {"a ceiling one block up is too low",
         {{{4, 2, 4}, T::Stones}, {{5, 2, 4}, T::Stones}, {{6, 2, 4}, T::Stones}},
         45,
         {5, 0.5f, 1.5f},
         forward,
         60,
         false,
         3.5f - kRadius,
         0.5f,
         true},
        {"a ceiling two blocks up is passed under",
         {{{4, 3, 4}, T::Stones}, {{5, 3, 4}, T::Stones}, {{6, 3, 4}, T::Stones}},
         45,
         {5, 0.5f, 1.5f},
         forward,
         60,
         true,
         5.0f,
         0.5f,
         false},
    };
    for (const SWalkCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestWorld w;
        Floor(w, {{0, 0, 0}});
        for (const auto& [at, type] : c.blocks)
            ASSERT_NE(w.Place(type, at), nullptr);
        Build(w);
        SWalker walker = Spawn(c.start, c.slopeLimit);
        // A walk that begins in the air would test a fall instead, so the case ends here if the
        // capsule has not settled.
        ASSERT_TRUE(walker.controller->isGrounded());
        bool side = false;
        for (int i = 0; i < c.steps; ++i)
        {
            walker.Step(c.speed);
            // The flags describe the latest Move only, so contacts are gathered over the whole
            // walk.
            side = side || engine::HasFlag(walker.controller->collisionFlags(), CollisionFlags::Sides);
        }
        // Subtracting the resting height, not just half the capsule, makes the feet equal the
        // height of the surface stood on.
        const Vector3 feet = walker.position() - Vector3(0, kRest, 0);
        if (c.passes)
            EXPECT_GE(feet.z, c.limitZ);
        else
            EXPECT_LE(feet.z, c.limitZ + 0.01f);
        EXPECT_NEAR(feet.y, c.feetY, 0.03f);
        EXPECT_NEAR(feet.x, c.start.x, 0.01f) << "walking straight stays straight";
        EXPECT_TRUE(walker.controller->isGrounded());
        EXPECT_EQ(side, c.sideContact);
        // The walker does not belong to the TestWorld, so it is removed by hand before the next
        // case puts its own in the scene.
        engine::Object::DestroyImmediate(walker.controller->gameObject());
    }
}

// The resting head is at 0.5 + 0.08 + 1.8 = 2.38, only 0.12 below the ceiling, while a free jump
// at speed 8 would rise about 1.6. The ceiling therefore has to be what ends the rise.
TEST_F(ControllerOnBlocks, AJumpStopsAtTheCeilingAndLandsAgain)
{
    TestWorld w;
    Floor(w, {{0, 0, 0}});
    for (int x = 3; x <= 7; ++x)
        for (int z = 3; z <= 7; ++z)
            w.Place(T::Stones, {x, 3, z}); // underside at 2.5
    Build(w);
    SWalker walker = Spawn({5, 0.5f, 5});
    bool above = false;
    float top = 0.0f;
    // Spawn has left the capsule grounded, which this one jumping step depends on. The ceiling
    // does not clear fallSpeed, so the capsule keeps pushing up for about 20 steps until gravity
    // has used up the 8.
    walker.Step({}, 8.0f);
    for (int i = 0; i < 100; ++i)
    {
        walker.Step({});
        above = above || engine::HasFlag(walker.controller->collisionFlags(), CollisionFlags::Above);
        top = std::max(top, walker.position().y + kHeight * 0.5f);
    }
    EXPECT_TRUE(above);
    EXPECT_LE(top, 2.5f) << "the head never enters the ceiling";
    EXPECT_TRUE(walker.controller->isGrounded());
    EXPECT_NEAR(walker.position().y, 0.5f + kRest, 0.02f);
}

TEST_F(ControllerOnBlocks, SpikesAreStoodOn)
{
    TestWorld w;
    Floor(w, {{0, 0, 0}});
    w.Place(T::IronSpikes, {5, 1, 5});
    Build(w);
    SWalker walker = Spawn({5, 3.0f, 5});
    // From feet at 3.0 the top of the box at 1.5 is reached after about 20 falling steps, counting
    // the ten in Spawn; the rest show that the capsule stays there.
    for (int i = 0; i < 100; ++i)
        walker.Step({});
    EXPECT_TRUE(walker.controller->isGrounded());
    EXPECT_NEAR(walker.position().y, 1.5f + kRest, 0.02f) << "on the spike block's box";
}

TEST_F(ControllerOnBlocks, ARisingPlatformLiftsAndASinkingOneIsFollowed)
{
    TestWorld w;
    Floor(w, {{0, 0, 0}});
    Build(w);
    auto platform = engine::GameObject::Create("Platform");
    platform->transform()->SetPosition({5, 0.75f, 5}); // top at 1.0
    platform->AddComponent<engine::BoxCollider>()->SetSize({3, 0.5f, 3});
    // Kinematic, so gravity and the walker's push do not move the platform; its transform alone
    // does.
    platform->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    SWalker walker = Spawn({5, 1.0f, 5});
    ASSERT_NEAR(walker.position().y, 1.0f + kRest, 0.02f);
    struct Phase
    {
        const char* name;
        float speed; // platform's vertical speed
        int steps;
    };
    // The phases run on one platform and one walker, so their order matters: the top rises from
    // 1.0 to 3.0, rests, and sinks back to 1.0, still above the floor at 0.5.
    for (const Phase& phase :
         {Phase{"rising", 1.0f, 100}, Phase{"still", 0.0f, 50}, Phase{"sinking", -1.0f, 100}})
    {
        SCOPED_TRACE(phase.name);
        for (int i = 0; i < phase.steps; ++i)
        {
            platform->transform()->SetPosition(platform->transform()->position() +
                                               Vector3(0, phase.speed * kStep, 0));
            walker.Step({});
            const float platformTop = platform->transform()->position().y + 0.25f;
            // Measured without the skin gap, so at rest the feet are 0.08 above the platform. The
            // check after the loop uses kRest and includes the gap.
            const float feet = walker.position().y - kHeight * 0.5f;
            // A platform moved by its transform is where it was until the next physics step: a rising one
            // is one step's rise ahead of what the controller sees.
            EXPECT_GE(feet, platformTop - phase.speed * kStep - 0.005f)
                << "never inside the platform, step " << i;
            EXPECT_LE(feet, platformTop + 0.25f) << "never left far behind, step " << i;
        }
        const float platformTop = platform->transform()->position().y + 0.25f;
        EXPECT_NEAR(walker.position().y, platformTop + kRest, 0.05f);
        EXPECT_TRUE(walker.controller->isGrounded());
    }
}

// The chunk border lies at 9.5, halfway between cells 9 and 10, so the first two cases stand on
// the edges of separate colliders and the third gives the same measurement away from any border.
TEST_F(ControllerOnBlocks, StandingStillOnAChunkSeamNeitherSinksNorJitters)
{
    struct Case
    {
        const char* name;
        Vector3 feet;
    };
    for (const Case& c :
         {Case{"between two chunks", {9.5f, 0.5f, 5.0f}}, Case{"where four chunks meet", {9.5f, 0.5f, 9.5f}},
          Case{"inside one chunk", {5.0f, 0.5f, 5.0f}}})
    {
        SCOPED_TRACE(c.name);
        TestWorld w;
        Floor(w, {{0, 0, 0}, {10, 0, 0}, {0, 0, 10}, {10, 0, 10}});
        Build(w);
        SWalker walker = Spawn(c.feet);
        // Taken after Spawn has settled the capsule, so the landing is not counted as movement.
        const Vector3 start = walker.position();
        float low = start.y, high = start.y, drift = 0.0f;
        int airborne = 0;
        // Ten thousand steps are 200 seconds of standing. The downward push acts in each of them,
        // so even a tiny sink per step would add up past the limit of 1e-4.
        for (int i = 0; i < 10000; ++i)
        {
            walker.Step({});
            const Vector3 p = walker.position();
            low = std::min(low, p.y);
            high = std::max(high, p.y);
            drift = std::max(drift, Vector3(p.x - start.x, 0, p.z - start.z).magnitude());
            if (!walker.controller->isGrounded()) ++airborne;
        }
        EXPECT_NEAR(start.y, 0.5f + kRest, 0.01f);
        EXPECT_LT(high - low, 1e-4f) << "height changed by " << high - low;
        EXPECT_LT(drift, 1e-4f);
        EXPECT_EQ(airborne, 0);
    }
}

} // namespace
