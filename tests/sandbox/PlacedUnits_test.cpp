// The units that do not fight: the voxel building, loaded anew when placed, and the vehicle, whose death
// puts the driver on foot before it blows up and breaks apart; both carried upright by the gravity gun.
#include "sandbox/BodyDestroyClone.h"
#include "sandbox/BodyDestroyPart.h"
#include "sandbox/GameMsg.h"
#include "sandbox/HealthItem.h"
#include "sandbox/PoolMgr.h"
#include "sandbox/SandboxBuilding.h"
#include "sandbox/SandboxMgr.h"
#include "sandbox/SandboxVehicle.h"
#include "sandbox/Vehicle.h"

#include "voxel_objects/VoxDataProvider.h"
#include "voxel_objects/VoxelSettings.h"
#include "voxel_objects/objects/VoxelObjBase.h"
#include "voxel_objects/objects/VoxelObjectHost.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::Vector3;

namespace
{
// SetUp registers templates under these keys and Car loads them by the same keys, so Car works
// only after SetUp has run.
constexpr const char* kPiece = "Test/VehiclePiece";
constexpr const char* kBlast = "Test/Blast";

// The tests here wire their units by hand instead of loading finished ones. Car returns a vehicle
// that is active but not initialised, so the caller still has to call Init.
class PlacedUnits : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Cleared before the manager exists, so that nothing it or a unit subscribes during the
        // test gets wiped.
        GameMsg::Clear();
        mgr = engine::GameObject::Create("SandboxMgr")->AddComponent<SandboxMgr>();
        // A loose piece of a broken vehicle. The clone's four component references are set here
        // because the template is built in code, with no stored scene data to fill them.
        engine::Templates::Register(kPiece,
                                    [](const engine::Ref<engine::GameObject>& pRoot)
                                    {
                                        auto clone = pRoot->AddComponent<BodyDestroyClone>();
                                        clone->filter = pRoot->AddComponent<engine::MeshFilter>();
                                        clone->renderer = pRoot->AddComponent<engine::MeshRenderer>();
                                        clone->collider = pRoot->AddComponent<engine::BoxCollider>();
                                        clone->rigidbody = pRoot->AddComponent<engine::Rigidbody>();
                                    });
        // The blast can stay empty: the test looks only at where it appears, through the explode
        // hook.
        engine::Templates::Register(kBlast, [](const engine::Ref<engine::GameObject>&) {});
    }
    void TearDown() override
    {
        GameMsg::Clear();
        // The hooks are static and outlive the fixture, while the test's lambdas capture local
        // variables by reference. Left in place, they would refer to dead locals when a later test
        // destroys a vehicle.
        SandboxVehicle::driverOut = nullptr;
        SandboxVehicle::explode = nullptr;
        Shardwork::VoxelObjectHost::Current() = {};
    }

    engine::Ref<SandboxVehicle> Car(Vector3 pAt)
    {
        auto go = engine::GameObject::Create("Car");
        // The object stays inactive until its components are added and its fields are set, so the
        // unit does not become active half wired.
        go->SetActive(false);
        go->transform()->SetPosition(pAt);
        // The body is not handed to the unit here, yet the second test reads car->rigidbody after
        // Init, so the unit is expected to find it on its own object.
        go->AddComponent<engine::Rigidbody>();
        auto unit = go->AddComponent<SandboxVehicle>();
        unit->type = SandboxType::Vehicle;
        unit->healthItem = go->AddComponent<HealthItem>();
        // 300 lies between one and two hits of 200: the first leaves 100 and the second kills.
        unit->health = 300;
        unit->vehicle = go->AddComponent<Vehicle>();
        unit->explosin = engine::Templates::Load(kBlast);
        for (const char* name : {"Body", "Cabin"})
        {
            auto piece = engine::GameObject::Create(name, go->transform());
            // The part sits on a "Break" child below the piece that is seen. The tests therefore
            // reach the visible piece through part->transform()->parent().
            auto hidden = engine::GameObject::Create("Break", piece->transform());
            hidden->AddComponent<engine::MeshFilter>();
            hidden->AddComponent<engine::MeshRenderer>();
            hidden->AddComponent<engine::BoxCollider>();
            auto part = hidden->AddComponent<BodyDestroyPart>();
            part->bodyClone = engine::Templates::Load(kPiece);
            unit->bodys.push_back(part);
        }
        go->SetActive(true);
        return unit;
    }

    // No test in this file steps the runner, so what they check has to happen inside the calls
    // themselves. Declared before mgr, it is also destroyed after it.
    engine::TestRunner runner{0.02f};
    engine::Ref<SandboxMgr> mgr;
};
} // namespace

// Destroyed while driven, the car puts its driver on foot first, then explodes where it stands and breaks
// apart; undriven, nobody gets out. Later hits are ignored.
TEST_F(PlacedUnits, AVehicleDestroyedWhileDrivenPutsTheDriverOutBeforeItExplodes)
{
    for (const bool driven : {true, false})
    {
        SCOPED_TRACE(driven ? "driven" : "parked");
        std::vector<std::string> road;
        // Set again in each round, because the lambda captures that round's own road. It calls
        // Leave itself, since the seat is expected to be empty after the death.
        SandboxVehicle::driverOut = [&](Vehicle& pVehicle)
        {
            road.push_back("out");
            pVehicle.Leave();
        };
        SandboxVehicle::explode = [&](const engine::Ref<engine::GameObject>& pBlast)
        {
            road.push_back("explode");
            EXPECT_EQ(pBlast->transform()->position(), Vector3(4, 0, 2));
        };
        auto car = Car({4, 0, 2});
        car->Init(false);
        EXPECT_TRUE(car->vehicle->inited);
        if (driven) car->vehicle->Enter();
        // The pieces must be visible beforehand, or finding them hidden after the death would
        // prove nothing.
        for (const auto& part : car->bodys)
            EXPECT_TRUE(part->transform()->parent()->gameObject()->activeSelf());

        car->healthItem->Hurt(200);
        EXPECT_FALSE(car->dead);
        // 100 health is left from 300, so this hit of 200 kills.
        car->healthItem->Hurt(200);
        EXPECT_TRUE(car->dead) << "at once: a vehicle has no per-frame step";
        const std::vector<std::string> expected =
            driven ? std::vector<std::string>{"out", "explode"} : std::vector<std::string>{"explode"};
        // Comparing the whole list checks the order as well as the calls: "out" has to come before
        // "explode", and a parked car must give "explode" alone.
        EXPECT_EQ(road, expected);
        EXPECT_FALSE(car->vehicle->driving);
        EXPECT_TRUE(car->explosion);
        EXPECT_FALSE(car->gameObject()->activeSelf()) << "back in the pool";
        for (const auto& part : car->bodys)
            EXPECT_FALSE(part->transform()->parent()->gameObject()->activeSelf());
        // The reference still reaches the dead unit, so this hit would add a second "explode" to
        // road if death could run twice.
        car->healthItem->Hurt(200);
        EXPECT_EQ(road.size(), driven ? 2u : 1u) << "dies once";
    }
    // Without the player's own hook the vehicle is simply left.
    SandboxVehicle::driverOut = nullptr;
    // Both lambdas captured the road of a finished round, so they must be gone before another
    // vehicle dies. With neither set, the death has to manage without hooks.
    SandboxVehicle::explode = nullptr;
    auto car = Car({0, 0, 0});
    car->Init(false);
    car->vehicle->Enter();
    car->healthItem->Hurt(1000);
    EXPECT_FALSE(car->vehicle->driving);
}

// The gravity gun carries buildings and vehicles without gravity and upright; set down, they fall and turn
// freely again. A building is loaded anew from its model when placed and takes no hits of its own.
TEST_F(PlacedUnits, BuildingsAndVehiclesAreCarriedUprightAndLoadedAnewWhenPlaced)
{
    auto go = engine::GameObject::Create("Building");
    go->SetActive(false);
    auto body = go->AddComponent<engine::Rigidbody>();
    // The mesh and its collider live on a child, while the body, the voxel object and the unit
    // share the root.
    auto mesh = engine::GameObject::Create("Voxel Mesh", go->transform());
    auto voxels = go->AddComponent<Shardwork::VoxelObjBase>();
    voxels->targetFilter = mesh->AddComponent<engine::MeshFilter>();
    voxels->targetCollider = mesh->AddComponent<engine::BoxCollider>();
    voxels->meshSettings = std::make_shared<Shardwork::MeshSettingsObj>();
    auto provider = go->AddComponent<Shardwork::VoxCubeDataProvider>();
    // A cube of side 3 gives 3 * 3 * 3 = 27 voxels, the count expected right after Init.
    provider->cubeSize = 3;
    auto building = go->AddComponent<SandboxBuilding>();
    building->type = SandboxType::Building;
    building->healthItem = go->AddComponent<HealthItem>();
    building->voxData = provider;
    go->SetActive(true);
    building->Init(false);
    EXPECT_EQ(voxels->ActiveVoxelCount(), 27);
    EXPECT_TRUE(building->inited);
    // If the hit reached the unit's own health, the value would drop from 100 to 50.
    building->healthItem->Hurt(50);
    EXPECT_FLOAT_EQ(building->healthItem->value, 100) << "hurt only through its voxel object";

    auto car = Car({0, 0, 0});
    car->Init(false);
    struct Case
    {
        const char* what;
        // Held as the base type, so the building and the vehicle go through the same Take and Put
        // calls.
        engine::Ref<SandboxItem> unit;
        engine::Ref<engine::Rigidbody> body;
    };
    // The car's body is copied into its case here, so Init has to come first. The building's case
    // uses the body added by hand above.
    for (const Case& c : {Case{"building", building, body}, Case{"vehicle", car, car->rigidbody}})
    {
        c.unit->Take();
        EXPECT_FALSE(c.body->useGravity()) << c.what;
        EXPECT_TRUE(c.body->freezeRotation()) << c.what;
        c.unit->Put();
        EXPECT_TRUE(c.body->useGravity()) << c.what;
        EXPECT_FALSE(c.body->freezeRotation()) << c.what;
    }
    EXPECT_EQ(building->state, SandboxState::None) << "a building's state never changes";
}
