// The car of the picker in "City", headless: placed beside the player it offers itself, the player gets in,
// drives it forward with the keys and through the car's camera, lets it roll to a stop and gets out.
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"
#include "host/Constant.h"
#include "host/DesktopHost.h"
#include "sandbox/GameInput.h"
#include "sandbox/PoolMgr.h"
#include "sandbox/SandboxMgr.h"
#include "sandbox/SandboxVehicle.h"
#include "sandbox/VehicleCar.h"
#include "sandbox/picker/SandboxSelect.h"
#include "sandbox/player/Player.h"
#include "sandbox/weapons/Weapons.h"
#include "scenes/SceneRegistry.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(SandboxCar, ThePlayerGetsInDrivesAndGetsOut)
{
    TestRunner runner{1.0f / 60.0f};
    auto host = std::make_shared<DesktopHost>(SDesktopHostSettings{true, "none", 1.0f});
    RegisterAllScenes();
    Constant::SetHost(host);
    InputSystem::Install();
    ScriptedInputSource& input = Input::UseSource<ScriptedInputSource>();
    ASSERT_TRUE(runner.LoadScene("City"));
    runner.RunFrames(30);
    ASSERT_TRUE(Player::Instance);
    ASSERT_TRUE(GameInput::Instance) << "the mode scene has the driving buttons";

    Ref<SandboxSelect> entry;
    for (const auto& item : SandboxMgr::Instance->selectItems)
        if (item && item->type == SandboxType::Vehicle) entry = item;
    ASSERT_TRUE(entry) << "the picker offers the car";
    ASSERT_TRUE(entry->objectTemplate);

    // Stood beside the player, as a stand would: its zone reaches the player.
    const Vector3 feet = Player::Position();
    Ref<GameObject> placed =
        PoolMgr::Instance().Get(entry->objectTemplate, feet + Vector3(2.6f, 0, 0), Quaternion::identity());
    ASSERT_TRUE(placed);
    placed->GetComponent<SandboxItem>()->Init(false);
    Ref<VehicleCar> car = placed->GetComponent<VehicleCar>();
    ASSERT_TRUE(car);
    runner.RunSeconds(1.0f);
    EXPECT_NEAR(car->transform()->position().y, 0.0f, 0.12f) << "settled on its wheels";
    EXPECT_LT(Vector3::Angle(car->transform()->up(), Vector3::up()), 3.0f);
    ASSERT_EQ(Player::Instance->currVehicle, Ref<Vehicle>(car))
        << "offered while the player stands in its zone";

    Player::Instance->InVehicle();
    EXPECT_TRUE(car->driving);
    EXPECT_FALSE(Player::Instance->gameObject()->activeInHierarchy());
    ASSERT_TRUE(Camera::main());
    EXPECT_EQ(Camera::main()->gameObject(), car->cameraHolder) << "the car's camera shows the drive";
    EXPECT_EQ(car->collider->tag(), "Player");

    const Vector3 start = car->transform()->position();
    input.KeyPress(input.nextFrame(), KeyCode::W, 180);
    runner.RunFrames(180);
    const float driven = (car->transform()->position() - start).magnitude();
    EXPECT_GT(driven, 7.0f) << "three seconds of throttle";
    EXPECT_GT(car->transform()->position().z - start.z, driven * 0.95f) << "straight ahead";
    EXPECT_GT(car->carSpeed, 18.0f);
    EXPECT_LT(car->carSpeed, 95.0f);
    // The camera follows from behind.
    EXPECT_LT(car->cameraHolder->transform()->position().z, car->transform()->position().z);

    // Let go, the car rolls to a stop.
    const bool stopped =
        runner.RunUntil([&] { return car->carRigidbody->velocity().magnitude() < 0.05f; }, 900);
    EXPECT_TRUE(stopped);

    Player::Instance->OutVehicle();
    runner.RunFrames(2);
    EXPECT_FALSE(car->driving);
    EXPECT_TRUE(Player::Instance->gameObject()->activeInHierarchy());
    EXPECT_EQ(car->collider->tag(), "Untagged");
    EXPECT_EQ(car->collider->layer(), SandboxLayer::VehicleObj);
    EXPECT_FALSE(car->cameraHolder->activeSelf());
    Constant::SetHost(nullptr);
}

// The car's camera shows the sky of the scene it stands in, also when a scene builder places it before the
// scene's own camera is enabled.
TEST(SandboxCar, TheCarsCameraTakesTheScenesSky)
{
    TestRunner runner{1.0f / 60.0f};
    RegisterAllScenes();
    const Color sky(0.3f, 0.2f, 0.35f, 1);
    Ref<GameObject> placed;
    runner.LoadScene(
        [&]
        {
            Ref<GameObject> view = GameObject::Create("Main Camera");
            view->SetTag("MainCamera");
            Ref<Camera> camera = view->AddComponent<Camera>();
            camera->clearFlags = CameraClearFlags::SolidColor;
            camera->backgroundColor = sky;
            placed = Templates::Instantiate("Sandbox/Vehicles/Car", Vector3(0, 0, 5), Quaternion::identity());
        });
    ASSERT_TRUE(placed);
    Ref<VehicleCar> car = placed->GetComponent<VehicleCar>();
    ASSERT_TRUE(car && car->cameraHolder);
    Ref<Camera> rig = car->cameraHolder->GetComponent<Camera>();
    ASSERT_TRUE(rig);
    EXPECT_EQ(rig->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(rig->backgroundColor, sky);
    EXPECT_FALSE(car->cameraHolder->activeSelf()) << "off until driven";
}
