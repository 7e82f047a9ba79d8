// The small parts units and buildings are made of: animation event relays, checks that tell when a part
// goes, heads that turn to the player, and the navigation obstacle that follows a carved building.
#include "sandbox/ActiveChecked.h"
#include "sandbox/AnimationEvent.h"
#include "sandbox/DynamicObstacle.h"
#include "sandbox/HealthItem.h"
#include "sandbox/LookAtPlayer.h"
#include "sandbox/SandboxMgr.h"

#include "voxel_objects/objects/DynamicVoxelObj.h"

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Builds bare game objects for each small component, drives them by direct calls or by running
// frames, and checks recorded callbacks, headings and obstacle bounds. The carving test is the
// longest chain: a voxel object builds its mesh, the obstacle takes the mesh's bounds, and path
// queries show what was carved. The navigation mesh and the physics world are reached through
// static calls and outlive a test, so they are emptied after each one.
class UnitParts : public ::testing::Test
{
protected:
    void TearDown() override
    {
        engine::NavMesh::Clear();
        engine::Physics::Reset();
    }
    engine::TestRunner runner;
};
} // namespace

TEST_F(UnitParts, AnimationEventsReachTheirListenersOnly)
{
    auto relay = engine::GameObject::Create("Model")->AddComponent<AnimationEvent>();
    // Nobody listens yet: the clips' events are harmless.
    relay->AnimationDamageEvent();
    relay->AnimationAttackEvent();
    // Both listeners write to one list, so the order across the two events is checked and a
    // crossed connection would show as the wrong word.
    std::vector<std::string> heard;
    relay->damageEvent = [&] { heard.push_back("damage"); };
    relay->attackEvent = [&] { heard.push_back("attack"); };
    relay->AnimationAttackEvent();
    relay->AnimationDamageEvent();
    relay->AnimationAttackEvent();
    // Exactly three entries also shows that the two calls made before anybody listened were not
    // kept and delivered later.
    EXPECT_EQ(heard, (std::vector<std::string>{"attack", "damage", "attack"}));
}

TEST_F(UnitParts, ActiveCheckTellsWhenItsPartComesAndGoes)
{
    auto body = engine::GameObject::Create("Boss");
    auto part = engine::GameObject::Create("Arm", body->transform());
    auto check = part->AddComponent<ActiveChecked>();
    std::vector<std::string> heard;
    check->enabledEvent = [&] { heard.push_back("on"); };
    check->disabledEvent = [&] { heard.push_back("off"); };

    // The parent is switched, not the part itself, so the check has to react to its object's state
    // within the hierarchy.
    body->SetActive(false); // the whole boss pooled
    body->SetActive(true);
    // Switching only the component, while its object stays active, counts the same as the object
    // going and coming.
    check->SetEnabled(false);
    check->SetEnabled(true);
    engine::Object::Destroy(part); // the part broken off
    // The frame lets the destruction take effect before the list is compared.
    runner.RunFrames(1);
    // The first pair comes from the parent, the second from the component, and the last "off" from
    // the destruction.
    EXPECT_EQ(heard, (std::vector<std::string>{"off", "on", "off", "on", "off"}));
}

TEST_F(UnitParts, LookAtPlayerTurnsAboutTheVerticalAxisOnly)
{
    auto mgr = engine::GameObject::Create("SandboxMgr")->AddComponent<SandboxMgr>();
    auto player = engine::GameObject::Create("Player");
    mgr->playerHealth = player->AddComponent<HealthItem>();
    auto head = engine::GameObject::Create("Head");
    // The head sits at height 5, so most cases put the player above or below it and would tilt it
    // if height counted.
    head->transform()->SetPosition({0, 5, 0});
    head->AddComponent<LookAtPlayer>();

    struct Case
    {
        const char* name;
        engine::Vector3 player;
        engine::Vector3 forward;
    };
    // The cases share one head and run in order: the last one expects the heading left by the
    // diagonal. There the offset from the head is (4, 0, 4), of length 5.657, which gives 0.7071
    // on x and z. For the first, (10, -25, 0) loses its height and becomes (1, 0, 0).
    const Case cases[] = {
        {"to the east, far below", {10, -20, 0}, {1, 0, 0}},
        {"behind, above", {0, 40, -3}, {0, 0, -1}},
        {"diagonal", {4, 5, 4}, {0.70710678f, 0, 0.70710678f}},
        {"straight above keeps the last heading", {0, 30, 0}, {0.70710678f, 0, 0.70710678f}},
    };
    for (const Case& c : cases)
    {
        player->transform()->SetPosition(c.player);
        // One frame per case is enough because the full turn is expected at once, not eased in.
        runner.RunFrames(1);
        const engine::Vector3 forward = head->transform()->forward();
        // The length of the difference covers all three components, so a tilt fails as well as a
        // wrong heading.
        EXPECT_NEAR((forward - c.forward).magnitude(), 0.0f, 1e-4f) << c.name;
        EXPECT_NEAR(head->transform()->position().y, 5.0f, 1e-6f) << c.name;
    }
    // Without a player nothing turns.
    mgr->playerHealth = {};
    head->transform()->SetRotation(engine::Quaternion::identity());
    runner.RunFrames(1);
    EXPECT_NEAR((head->transform()->forward() - engine::Vector3(0, 0, 1)).magnitude(), 0.0f, 1e-6f);
}

TEST_F(UnitParts, UnitsWalkAroundWhatIsLeftOfACarvedBuilding)
{
    // A floor and a wall of voxels across it, 2 wide, 2 tall and 14 long; only its obstacle carves the
    // navigation mesh.
    auto floor = engine::GameObject::Create("Floor");
    // The box is 1 thick and centred at -0.5, which puts its top at y = 0, where the path's ends
    // lie.
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 20});

    auto wall = engine::GameObject::Create("Wall");
    wall->transform()->SetPosition({0, 1, 0});
    auto mesh = engine::GameObject::Create("Voxel Mesh", wall->transform());
    auto obj = wall->AddComponent<Shardwork::DynamicVoxelObj>();
    obj->targetFilter = mesh->AddComponent<engine::MeshFilter>();
    obj->meshSettings = std::make_shared<Shardwork::MeshSettingsObj>();
    obj->isoSettings = std::make_shared<Shardwork::IsoSettings>();
    obj->isoSettings->isolationMode = Shardwork::IsolationMode::None;
    obj->dynamicSettings = std::make_shared<Shardwork::DynSettings>();
    obj->dynamicSettings->destructionMode = Shardwork::DestructionMode::Remove;
    auto navObstacle = mesh->AddComponent<engine::NavMeshObstacle>();
    auto dynamicObstacle = mesh->AddComponent<DynamicObstacle>();
    // The test never calls ResetObstacle here, so the sizes compared below must come from the
    // components' own work after each mesh build.
    obj->dynamicObstacle = dynamicObstacle;
    std::vector<Shardwork::Voxel> cells(2 * 2 * 14, Shardwork::Voxel(0, 1));
    obj->AssignVoxelData(
        std::make_unique<Shardwork::VoxelData>(cells, std::vector<engine::Color>{engine::Color::white()},
                                               engine::Vector3Int(2, 2, 14)),
        false);
    // A requested rebuild counts as unsettled too: between the request and its start nothing is
    // active, yet the bounds would still be those of the old mesh.
    const auto settled = [&]
    {
        return obj->cMesh && !obj->meshRegenerationActive && !obj->meshRegenerationRequested &&
               !obj->destructionActive;
    };
    ASSERT_TRUE(runner.RunUntil(settled, 100000));
    // Kept as a copy, since the cut below replaces these bounds and the two are compared.
    const engine::Bounds whole = obj->cMesh->bounds();
    EXPECT_EQ(navObstacle->size(), whole.size());
    EXPECT_EQ(navObstacle->center(), whole.center);
    ASSERT_TRUE(engine::NavMesh::Build());

    engine::NavMeshPath path;
    // The ends face each other across the wall at z = 3, inside the half that is knocked down
    // later.
    const engine::Vector3 from(-6, 0, 3), to(6, 0, 3);
    ASSERT_TRUE(engine::NavMesh::CalculatePath(from, to, engine::NavMesh::kAllAreas, path));
    // A straight path has two corners, its start and its end; a third means a detour.
    EXPECT_GE(path.corners().size(), 3u) << "around the whole wall";

    // The half of the wall at z > 0 is knocked down; the obstacle shrinks to the half that stands.
    ASSERT_TRUE(obj->AddDestruction_Cube(mesh->transform()->TransformPoint({0.5f, 0.5f, 11.0f}), 4.0f));
    // Being settled does not tell whether the cut took place, so the wait also asks for the count:
    // 28 of the 56 voxels, seven of the fourteen layers.
    ASSERT_TRUE(runner.RunUntil(
        [&] { return settled() && obj->cMesh != nullptr && obj->ActiveVoxelCount() == 2 * 2 * 7; }, 100000));
    const engine::Bounds half = obj->cMesh->bounds();
    // Half the length is a ratio of 0.5; the limit of 0.6 leaves some room.
    EXPECT_LT(half.size().z, whole.size().z * 0.6f);
    EXPECT_EQ(navObstacle->size(), half.size());
    EXPECT_EQ(navObstacle->center(), half.center);
    // The mesh is not built again: updating the obstacles alone must open the freed ground.
    engine::NavMesh::UpdateObstacles();
    ASSERT_TRUE(engine::NavMesh::CalculatePath(from, to, engine::NavMesh::kAllAreas, path));
    EXPECT_EQ(path.corners().size(), 2u) << "straight past the stump";
}

TEST_F(UnitParts, AnObstacleWithoutItsPartsLeavesThingsAsTheyAre)
{
    for (const bool withObstacle : {false, true})
    {
        auto object = engine::GameObject::Create("Voxel Mesh");
        engine::Ref<engine::NavMeshObstacle> navObstacle;
        if (withObstacle) navObstacle = object->AddComponent<engine::NavMeshObstacle>();
        // With the obstacle but no mesh holder, or with neither.
        auto dynamicObstacle = object->AddComponent<DynamicObstacle>();
        // In the pass without an obstacle there is nothing to compare; the call only has to
        // return.
        dynamicObstacle->ResetObstacle();
        if (navObstacle)
        {
            // This is the size a new obstacle starts with, so equality means it was not touched.
            EXPECT_EQ(navObstacle->size(), engine::Vector3(1, 1, 1));
        }
        // A holder without a mesh yet.
        auto holder = object->AddComponent<engine::MeshFilter>();
        dynamicObstacle->filter = holder;
        dynamicObstacle->ResetObstacle();
        if (navObstacle)
        {
            EXPECT_EQ(navObstacle->size(), engine::Vector3(1, 1, 1));
        }
        // Removed at once, as no frame runs between the two passes.
        engine::Object::DestroyImmediate(object);
    }
}
