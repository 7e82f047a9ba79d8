/*
 * Builds small worlds from boxes, bakes a navigation mesh over them and checks paths, point
 * queries and walking agents against distances worked out by hand. Colliders are baked in by
 * Build, while obstacles carve the mesh and can change it afterwards. Agents take a destination at
 * once but get their path and move only as the runner plays frames, so most checks on them follow
 * a run of some seconds. The mesh keeps the agent radius, 0.5, away from edges and walls, which is
 * why expected points lie half a unit inside the geometry. The fixture clears the mesh and physics
 * state between tests.
 */
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

using namespace engine;

namespace
{
Ref<GameObject> StaticBox(const std::string& pName, Vector3 pPosition, Vector3 pSize)
{
    auto go = GameObject::Create(pName);
    go->transform()->SetPosition(pPosition);
    go->AddComponent<BoxCollider>()->SetSize(pSize);
    return go;
}

// Adds up the straight pieces between corners. Counting from 1 makes a path with no corner or a
// single one come out as 0.
float Length(const NavMeshPath& pPath)
{
    float total = 0;
    for (std::size_t i = 1; i < pPath.corners().size(); ++i)
        total += Vector3::Distance(pPath.corners()[i - 1], pPath.corners()[i]);
    return total;
}

class NavTest : public ::testing::Test
{
protected:
    void SetUp() override { runner = std::make_unique<TestRunner>(); }
    // The mesh and the physics state are reached through static functions and are not owned by the
    // runner, so dropping the runner alone would leave them to the next test.
    void TearDown() override
    {
        NavMesh::Clear();
        runner.reset();
        Physics::Reset();
    }

    // A 20 x 20 floor whose top is at y = 0.
    void Floor() { StaticBox("floor", {0, -0.5f, 0}, {20, 1, 20}); }

    // The position is set before the component is added, because tests ask whether the agent is on
    // the mesh without running a frame first.
    Ref<NavMeshAgent> Agent(Vector3 pAt)
    {
        auto go = GameObject::Create("agent");
        go->transform()->SetPosition(pAt);
        return go->AddComponent<NavMeshAgent>();
    }

    std::unique_ptr<TestRunner> runner;
};

// A wall across the middle of the floor, open at both ends, stands as a baked collider or as a carving obstacle.
TEST_F(NavTest, PathGoesAroundAWallBakedOrCarved)
{
    for (const bool carved : {false, true})
    {
        SCOPED_TRACE(carved ? "carving obstacle" : "baked collider");
        // Both variants run inside one test, so the world is rebuilt by hand; otherwise the baked
        // wall would still stand in the second round.
        TearDown();
        SetUp();
        Floor();
        auto wall = GameObject::Create("wall");
        // The wall covers x from -1 to 1 and z from -7 to 7. The floor reaches to 10 either way,
        // which leaves a gap of 3 at each end.
        wall->transform()->SetPosition({0, 1, 0});
        if (carved)
            wall->AddComponent<NavMeshObstacle>()->SetSize({2, 2, 14});
        else
            wall->AddComponent<BoxCollider>()->SetSize({2, 2, 14});
        ASSERT_TRUE(NavMesh::Build());

        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, NavMesh::kAllAreas, path));
        EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
        ASSERT_GE(path.corners().size(), 3u);
        EXPECT_NEAR(path.corners().back().x, 6.0f, 0.1f);
        // Around an end of the wall, keeping about the agent radius off it.
        for (std::size_t i = 1; i + 1 < path.corners().size(); ++i)
        {
            const Vector3 c = path.corners()[i];
            // Distance from the corner to the wall's outline, seen from above; it is 0 on an axis
            // where the corner lies within the wall. A corner at (-1.5, 7.5) gives 0.5 on both
            // axes, about 0.71 in all.
            const float dx = std::max(std::abs(c.x) - 1.0f, 0.0f), dz = std::max(std::abs(c.z) - 7.0f, 0.0f);
            EXPECT_GT(std::sqrt(dx * dx + dz * dz), 0.3f) << i;
            EXPECT_GT(std::abs(c.z), 6.9f) << i;
        }
        // Twice the straight line from a start 6 away to a point 7.5 out on the side is about
        // 19.2. Less the slack of 1, the detour must exceed 18.2, far above the direct 12.
        EXPECT_GT(Length(path), 2 * std::sqrt(6.0f * 6.0f + 7.5f * 7.5f) - 1.0f);

        if (carved)
        {
            // Taking the obstacle away opens the straight way again.
            wall->GetComponent<NavMeshObstacle>()->SetEnabled(false);
            // Applies the change at once, as no frame runs between here and the next query.
            NavMesh::UpdateObstacles();
            ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, NavMesh::kAllAreas, path));
            EXPECT_EQ(path.corners().size(), 2u);
            EXPECT_NEAR(Length(path), 12.0f, 0.1f);
        }
    }
}

TEST_F(NavTest, TargetOnAnotherIslandGivesAPartialPathToTheNearestEdge)
{
    StaticBox("west", {-6, -0.5f, 0}, {8, 1, 8}); // x from -10 to -2
    StaticBox("east", {6, -0.5f, 0}, {8, 1, 8});  // x from 2 to 10
    ASSERT_TRUE(NavMesh::Build());

    NavMeshPath path;
    // A partial path still counts as success, so callers have to read the status to learn whether
    // the target is reached.
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
    ASSERT_FALSE(path.corners().empty());
    // The end is on the west island's east edge (eroded by the agent radius).
    EXPECT_NEAR(path.corners().back().x, -2.5f, 0.3f);

    // The path object is reused, so its earlier partial status must be replaced.
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {-3, 0, 3}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);

    // An agent sent across walks to that edge and stops there, its path partial.
    auto agent = Agent({-8, 0, 0});
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    runner->RunSeconds(5.0f);
    EXPECT_FALSE(agent->pathPending());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_NEAR(agent->transform()->position().x, -2.5f, 0.3f);
    // Measured to the end of the partial path. The destination itself is still more than 10 units
    // away.
    EXPECT_LT(agent->remainingDistance(), 0.1f);
}

TEST_F(NavTest, SamplePositionFindsTheNearestPointWithinReachAndMask)
{
    Floor();
    auto crate = GameObject::Create("crate");
    crate->transform()->SetPosition({5, 0.5f, 5});
    crate->AddComponent<NavMeshObstacle>()->SetSize({2, 1, 2});
    ASSERT_TRUE(NavMesh::Build());

    struct Case
    {
        const char* what;
        Vector3 source;
        float reach;
        int mask;
        bool hit;
        Vector3 expected;
    };
    // The crate spans z from 4 to 6 and the agent radius widens the hole to 6.5, so a source at z
    // = 5.9 finds its nearest point 0.6 away. Likewise x = 10.6 is brought back to 9.5, a distance
    // of 1.1 within the reach of 2.
    const Case cases[] = {
        {"just above the floor", {1, 0.5f, 2}, 1.0f, NavMesh::kAllAreas, true, {1, 0, 2}},
        {"above the floor, out of reach", {1, 3.0f, 2}, 1.0f, NavMesh::kAllAreas, false, {}},
        {"above the floor, within a long reach", {1, 3.0f, 2}, 3.5f, NavMesh::kAllAreas, true, {1, 0, 2}},
        {"past the floor's edge", {10.6f, 0, 0}, 2.0f, NavMesh::kAllAreas, true, {9.5f, 0, 0}},
        {"only walkable", {1, 0.2f, 2}, 1.0f, 1 << NavMesh::kWalkableArea, true, {1, 0, 2}},
        {"other areas only", {1, 0.2f, 2}, 1.0f, ~(1 << NavMesh::kWalkableArea), false, {}},
        {"inside the carved crate", {5, 0, 5.9f}, 2.0f, NavMesh::kAllAreas, true, {5, 0, 6.5f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        NavMeshHit hit;
        ASSERT_EQ(NavMesh::SamplePosition(c.source, hit, c.reach, c.mask), c.hit);
        // The flag in the result must agree with the return value, on a miss as well.
        EXPECT_EQ(hit.hit, c.hit);
        if (!c.hit) continue;
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.25f);
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.2f);
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.25f);
        // Height counts in this distance, which is why a point 3 above the floor is out of a reach
        // of 1 but within 3.5.
        EXPECT_NEAR(hit.distance, Vector3::Distance(hit.position, c.source), 1e-4f);
        EXPECT_EQ(hit.mask, 1 << NavMesh::kWalkableArea);
    }

    NavMesh::Clear();
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({1, 0, 2}, hit, 1.0f, NavMesh::kAllAreas));
}

TEST_F(NavTest, AgentWalksAtItsSpeedAndStopsAtItsStoppingDistance)
{
    Floor();
    ASSERT_TRUE(NavMesh::Build());
    auto agent = Agent({-8, 0, 0});
    EXPECT_TRUE(agent->isOnNavMesh());
    agent->SetSpeed(2.0f);
    // At this rate full speed is reached in 0.02 s, so the start hardly shortens the distance
    // walked.
    agent->SetAcceleration(100.0f);
    agent->SetStoppingDistance(1.5f);
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    // The path is not worked out within the call. Until it is, the remaining distance is infinite,
    // so code that tests for arrival does not take a fresh order for a finished one.
    EXPECT_TRUE(agent->pathPending());
    EXPECT_EQ(agent->remainingDistance(), std::numeric_limits<float>::infinity());

    runner->RunSeconds(2.0f);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    // The agent starts at x = -8, so adding 8 gives the distance covered of the 16 in all.
    const float walked = agent->transform()->position().x + 8.0f;
    EXPECT_GT(walked, 3.0f);
    EXPECT_LE(walked, 4.1f); // two seconds at two units per second
    EXPECT_NEAR(agent->remainingDistance(), 16.0f - walked, 0.2f);
    // It faces where it walks.
    EXPECT_GT(agent->transform()->TransformVector({0, 0, 1}).x, 0.9f);

    runner->RunSeconds(8.0f);
    // It halts 1.5 short of x = 8. The 14.5 units take about 7.25 s at speed 2, well within the 10
    // s run so far.
    EXPECT_NEAR(agent->transform()->position().x, 6.5f, 0.3f);
    EXPECT_LE(agent->remainingDistance(), 1.5f);
    EXPECT_LT(agent->velocity().magnitude(), 0.05f);

    // Stopped keeps the path but does not move.
    ASSERT_TRUE(agent->SetDestination({-8, 0, 0}));
    agent->SetIsStopped(true);
    // The new path is found while the agent is stopped; only the movement is held back.
    runner->RunSeconds(1.0f);
    EXPECT_NEAR(agent->transform()->position().x, 6.5f, 0.3f);
    EXPECT_TRUE(agent->hasPath());
    agent->SetIsStopped(false);
    runner->RunSeconds(1.0f);
    EXPECT_LT(agent->transform()->position().x, 5.5f);
}

TEST_F(NavTest, WarpAndOnMeshTest)
{
    Floor();
    // Made before any mesh exists and far off the floor, so it has nothing to stand on even after
    // the build.
    auto faraway = Agent({50, 0, 50});
    ASSERT_TRUE(NavMesh::Build());
    auto agent = Agent({0, 0, 0});
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(faraway->isOnNavMesh());
    EXPECT_FALSE(faraway->SetDestination({0, 0, 0}));

    ASSERT_TRUE(agent->SetDestination({8, 0, 8}));
    EXPECT_TRUE(agent->Warp({-5, 0.3f, 4}));
    // A warp drops the current path, and the ten frames run below show that the old destination
    // does not pull the agent away again.
    EXPECT_FALSE(agent->hasPath());
    EXPECT_NEAR(agent->transform()->position().x, -5.0f, 0.01f);
    // The target was given 0.3 above the floor; the agent is set down on the mesh.
    EXPECT_NEAR(agent->transform()->position().y, 0.0f, 0.2f);
    EXPECT_NEAR(agent->transform()->position().z, 4.0f, 0.01f);
    runner->RunFrames(10);
    EXPECT_NEAR(agent->transform()->position().x, -5.0f, 0.01f);

    // A warp to a place with no mesh nearby fails and leaves the agent where it was, still on the
    // mesh.
    EXPECT_FALSE(agent->Warp({40, 0, 0}));
    EXPECT_TRUE(agent->isOnNavMesh());
    // The faraway agent is brought onto the mesh by a warp.
    EXPECT_TRUE(faraway->Warp({3, 0, 3}));
    EXPECT_TRUE(faraway->isOnNavMesh());

    // Agents survive a rebuild of the mesh and keep walking to their destination.
    ASSERT_TRUE(faraway->SetDestination({3, 0, -6}));
    // Rebuilt right after the order is given and before any frame, so the destination has to
    // survive the change of mesh.
    ASSERT_TRUE(NavMesh::Build());
    EXPECT_TRUE(faraway->isOnNavMesh());
    runner->RunSeconds(6.0f);
    EXPECT_NEAR(faraway->transform()->position().z, -6.0f, 0.2f);
}

TEST_F(NavTest, ObstaclePlacedAcrossTheWayMakesWalkingAgentsGoAround)
{
    Floor();
    ASSERT_TRUE(NavMesh::Build());
    auto agent = Agent({-8, 0, 0});
    agent->SetSpeed(4.0f);
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    // At speed 4 this is 2 units at most, so the agent is under way but still well short of the
    // wall.
    runner->RunSeconds(0.5f);

    auto wall = GameObject::Create("wall");
    wall->transform()->SetPosition({0, 1, -3});
    // The wall closes the floor from its edge at z = -10 up to 4, so the only way past is on the
    // positive z side. The frame loop has to take up the new obstacle, as nothing here asks for an
    // update.
    wall->AddComponent<NavMeshObstacle>()->SetSize({1, 2, 14}); // z from -10 to 4
    // Holds the smallest z seen while the agent is level with the wall. If it never got there the
    // value would stay huge and pass, so the check on the final position is needed too.
    float closest = 1e9f;
    for (int frame = 0; frame < 60 * 8; ++frame)
    {
        runner->RunFrames(1);
        const Vector3 p = agent->transform()->position();
        if (std::abs(p.x) < 0.5f) closest = std::min(closest, p.z);
    }
    EXPECT_GT(closest, 4.2f); // passed by the open end, not through the wall
    EXPECT_NEAR(agent->transform()->position().x, 8.0f, 0.2f);
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
}

} // namespace

// Two agents swap ends of the floor head-on: with avoidance of any quality they pass each other at a
// distance; without it only separation keeps them from walking through each other. All of them arrive.
TEST_F(NavTest, AgentsOfEveryAvoidanceQualityPassEachOtherAndArrive)
{
    Floor();
    ASSERT_TRUE(NavMesh::Build());
    const ObstacleAvoidanceType types[] = {
        ObstacleAvoidanceType::NoObstacleAvoidance, ObstacleAvoidanceType::LowQualityObstacleAvoidance,
        ObstacleAvoidanceType::MedQualityObstacleAvoidance, ObstacleAvoidanceType::GoodQualityObstacleAvoidance,
        ObstacleAvoidanceType::HighQualityObstacleAvoidance};
    for (const ObstacleAvoidanceType type : types)
    {
        SCOPED_TRACE(static_cast<int>(type));
        auto west = Agent({-8, 0, 0});
        // The slight offset in z keeps the two from meeting exactly on one line.
        auto east = Agent({8, 0, 0.05f});
        float closest = 100.0f;
        // The list copies the references, not the agents, so the settings reach the two agents
        // used below.
        for (auto& agent : {west, east})
        {
            agent->SetObstacleAvoidanceType(type);
            EXPECT_EQ(agent->obstacleAvoidanceType(), type);
        }
        ASSERT_TRUE(west->SetDestination({8, 0, 0}));
        ASSERT_TRUE(east->SetDestination({-8, 0, 0}));
        for (int frame = 0; frame < 600; ++frame)
        {
            runner->Step();
            // Taken after each step, because the closest moment lies somewhere in the middle of
            // the run and not at its end.
            closest = std::min(closest, Vector3::Distance(west->transform()->position(), east->transform()->position()));
        }
        EXPECT_NEAR(west->transform()->position().x, 8, 0.3f);
        EXPECT_NEAR(east->transform()->position().x, -8, 0.3f);
        // Without avoidance no distance is demanded; that round only has to show that both arrive.
        if (type != ObstacleAvoidanceType::NoObstacleAvoidance)
        {
            EXPECT_GT(closest, 0.9f) << "two radii of 0.5 apart, near enough";
        }
        // Removed at once, so that the next quality starts with just its own two agents on the
        // floor.
        Object::DestroyImmediate(west->gameObject());
        Object::DestroyImmediate(east->gameObject());
    }
}
