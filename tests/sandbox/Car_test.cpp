// The car on its wheel colliders, driven by the held buttons: throttle ramp and speed limits, deceleration
// with no pedal, steering back to straight, handbrake drift and recovery, rams, and what entering, leaving
// and the gravity gun switch. The speedometer wheel is scripted so the limits can be met exactly.
#include "SandboxKit.h"
#include "VoxelRoot.h"
#include "voxel_objects/VoxelTestGrids.h"

#include "sandbox/DataMgr.h"
#include "sandbox/GameInput.h"
#include "sandbox/GameMsg.h"
#include "sandbox/HealthItem.h"
#include "sandbox/Msg.h"
#include "sandbox/SandboxItem.h"
#include "sandbox/VehicleCar.h"
#include "sandbox/VehicleChecker.h"
#include "sandbox/weapons/Weapons.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "voxel_objects/VoxelSettings.h"
#include "voxel_objects/objects/DynamicVoxelObj.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/InputSystem.h"
#include "engine/render/FreeLookCamera.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using engine::Ref;
using engine::Vector3;

namespace
{
constexpr float kRadius = 0.35f;

/// The car with its speedometer wheel turning at the rate the test sets.
class ScriptedCar : public VehicleCar
{
public:
    float scriptedRpm = 0.0f;
    void SetSpeed(float pKmh)
    {
        scriptedRpm = pKmh * 1000.0f / (2.0f * std::numbers::pi_v<float> * kRadius * 60.0f);
    }

protected:
    float SpeedometerRpm() const override { return scriptedRpm; }
};

struct Offers
{
    std::vector<Ref<Vehicle>> heard;
    void Offer(Ref<Vehicle> pVehicle) { heard.push_back(std::move(pVehicle)); }
};

class Car : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterVoxelRootTemplate();
        GameMsg::Clear();
        engine::Layers::SetLayerName(SandboxLayer::Player, "Player");
        engine::Layers::SetLayerName(SandboxLayer::VehicleObj, "VehicleObj");
        DataMgr::Sound(true);
        GameMsg::Register<Ref<Vehicle>>(Msg::UPDATE_GETVEHICLE,
                                        MsgCallback<Ref<Vehicle>>::Bind(&offers, &Offers::Offer));
        input = engine::GameObject::Create("GameInput")->AddComponent<GameInput>();
        input->useKeyboard = false;
        car = Build(Vector3(0, 5, 0));
    }
    void TearDown() override { GameMsg::Clear(); }

    /// A floating car: no gravity and no ground, so the body keeps whatever velocity the test gives it.
    Ref<ScriptedCar> Build(Vector3 pAt)
    {
        auto root = engine::GameObject::Create("Car");
        root->SetActive(false);
        root->transform()->SetPosition(pAt);
        auto body = root->AddComponent<engine::Rigidbody>();
        body->SetMass(1000);
        body->SetUseGravity(false);
        auto unit = root->AddComponent<SandboxItem>();
        unit->atkDamage = 50;
        auto c = root->AddComponent<ScriptedCar>();
        c->sandbox = unit;
        c->bodyMassCenter = Vector3(0, -0.2f, 0);
        c->collider = engine::GameObject::Create("Body", root->transform());
        c->collider->AddComponent<engine::BoxCollider>()->SetSize({1.8f, 1.0f, 4.0f});
        c->checkHolder = engine::GameObject::Create("Checker", root->transform());
        auto zone = c->checkHolder->AddComponent<engine::BoxCollider>();
        zone->SetIsTrigger(true);
        zone->SetSize({5, 2, 6});
        c->checkHolder->AddComponent<VehicleChecker>()->vehicle = c;
        c->cameraHolder = engine::GameObject::Create("CameraRig", root->transform());
        c->cameraFreeLook = c->cameraHolder->AddComponent<engine::FreeLookCamera>();
        c->cameraFreeLook->follow = root->transform();
        c->engineSound = root->AddComponent<engine::AudioSource>();
        c->engineSound->loop = true;
        c->engineSound->clip = engine::AudioClip::Create("Engine", 4410, 1, 44100);
        const struct
        {
            Ref<engine::WheelCollider> VehicleCar::*wheel;
            Ref<engine::GameObject> VehicleCar::*mesh;
            Vector3 at;
        } wheels[] = {{&VehicleCar::frontLeftCollider, &VehicleCar::frontLeftMesh, {-0.8f, -0.3f, 1.3f}},
                      {&VehicleCar::frontRightCollider, &VehicleCar::frontRightMesh, {0.8f, -0.3f, 1.3f}},
                      {&VehicleCar::rearLeftCollider, &VehicleCar::rearLeftMesh, {-0.8f, -0.3f, -1.3f}},
                      {&VehicleCar::rearRightCollider, &VehicleCar::rearRightMesh, {0.8f, -0.3f, -1.3f}}};
        for (const auto& w : wheels)
        {
            auto holder = engine::GameObject::Create("Wheel", root->transform());
            holder->transform()->SetLocalPosition(w.at);
            auto wheel = holder->AddComponent<engine::WheelCollider>();
            wheel->radius = kRadius;
            wheel->sidewaysFriction = {0.3f, 1.0f, 0.6f, 0.75f, 1.0f};
            (*c).*w.wheel = wheel;
            (*c).*w.mesh = engine::GameObject::Create("WheelMesh", root->transform());
        }
        root->SetActive(true);
        c->Init();
        return c;
    }

    std::vector<Ref<engine::WheelCollider>> Wheels() const
    {
        return {car->frontLeftCollider, car->frontRightCollider, car->rearLeftCollider,
                car->rearRightCollider};
    }
    void ExpectMotor(float pTorque, const char* pWhen)
    {
        for (const auto& wheel : Wheels())
            EXPECT_NEAR(wheel->motorTorque, pTorque, 1e-3f) << pWhen;
    }

    engine::TestRunner runner{1.0f / 60.0f};
    Offers offers;
    Ref<GameInput> input;
    Ref<ScriptedCar> car;
};
} // namespace

// From rest the throttle rises by three per second: full drive torque (100 on every wheel) a third of a
// second after pressing, and the same ramp backwards for reverse, which releases the brakes.
TEST_F(Car, TheThrottleRampsToFullTorqueInAThirdOfASecond)
{
    car->Enter();
    for (const auto& wheel : Wheels())
        wheel->brakeTorque = 200;
    GameInput::Accelerate(true);
    runner.RunFrames(1);
    ExpectMotor(5.0f, "one frame: throttle 0.05");
    for (const auto& wheel : Wheels())
        EXPECT_EQ(wheel->brakeTorque, 0.0f);
    runner.RunFrames(9);
    ExpectMotor(50.0f, "ten frames");
    runner.RunFrames(10);
    ExpectMotor(100.0f, "a third of a second");
    runner.RunFrames(30);
    EXPECT_FLOAT_EQ(car->throttleAxis, 1.0f);
    ExpectMotor(100.0f, "held on");

    // Reverse from full forward throttle drives down through 0 to -1 in two thirds of a second.
    GameInput::Accelerate(false);
    GameInput::Brake(true);
    runner.RunFrames(20);
    EXPECT_NEAR(car->throttleAxis, 0.0f, 1e-4f);
    runner.RunFrames(20);
    EXPECT_FLOAT_EQ(car->throttleAxis, -1.0f);
    ExpectMotor(-100.0f, "full reverse");
}

// The limits compare whole km/h rounded to the nearest, halves to even: 89.5 is 90 and cuts the drive,
// 88.5 is 88 and does not; backwards the same at 45.
TEST_F(Car, DriveTorqueStopsAtTheRoundedSpeedLimits)
{
    const struct
    {
        bool forward;
        float kmh;
        bool drives;
    } cases[] = {{true, 0.0f, true},    {true, 89.4f, true},    {true, 88.5f, true},    {true, 89.5f, false},
                 {true, 90.5f, false},  {true, 120.0f, false},  {true, -60.0f, true},   {false, -44.4f, true},
                 {false, -44.5f, true}, {false, -44.6f, false}, {false, -45.5f, false}, {false, 44.4f, true},
                 {false, 50.0f, false}};
    car->Enter();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.forward ? "forward at " : "reverse at ") << c.kmh << " km/h");
        car->SetSpeed(c.kmh);
        car->throttleAxis = 0.0f;
        GameInput::Accelerate(c.forward);
        GameInput::Brake(!c.forward);
        runner.RunFrames(30);
        EXPECT_NEAR(car->carSpeed, c.kmh, 0.01f);
        const float expected = c.drives ? (c.forward ? 100.0f : -100.0f) : 0.0f;
        ExpectMotor(expected, c.drives ? "drives" : "no torque over the limit");
    }
}

// With no pedal held the body slows by 1 / 1.05 every tenth of a second, whatever the frame rate, and is
// stopped dead once below 0.25; the throttle falls by ten per second of game time, so it is 0 at the first
// call at any frame rate.
TEST_F(Car, ReleasingThePedalsSlowsTheCarByItsPeriodAndStopsIt)
{
    for (const float frame : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f})
    {
        SCOPED_TRACE(testing::Message() << "frame time " << frame);
        runner.SetFrameTime(frame);
        car->Init();
        car->Enter();
        GameInput::Accelerate(true);
        runner.RunSeconds(0.5f);
        ASSERT_FLOAT_EQ(car->throttleAxis, 1.0f);
        car->carRigidbody->SetVelocity(Vector3(0, 0, 10));
        GameInput::Accelerate(false);
        // The first call comes in the frame after the release.
        runner.RunFrames(2);
        EXPECT_TRUE(car->deceleratingCar);
        EXPECT_EQ(car->throttleAxis, 0.0f) << "the first call takes the whole throttle";
        EXPECT_NEAR(car->carRigidbody->velocity().z, 10.0f / 1.05f, 0.01f);
        // Ten more calls in the next second.
        runner.RunSeconds(1.0f);
        EXPECT_NEAR(car->carRigidbody->velocity().z, 10.0f / std::pow(1.05f, 11.0f), 0.02f);
        // 10 / 1.05^76 is the first value under 0.25: stopped by the 76th call, 7.5 s after the release.
        runner.RunSeconds(6.3f);
        EXPECT_GT(car->carRigidbody->velocity().z, 0.25f);
        runner.RunSeconds(0.3f);
        EXPECT_EQ(car->carRigidbody->velocity(), Vector3::zero());
        EXPECT_FALSE(car->IsInvoking("DecelerateCar"));
        // A pedal starts the cycle afresh.
        GameInput::Brake(true);
        runner.RunFrames(1);
        EXPECT_FALSE(car->deceleratingCar);
        GameInput::Brake(false);
        runner.RunFrames(1);
        EXPECT_TRUE(car->IsInvoking("DecelerateCar"));
        car->Leave();
    }
}

// The handbrake starts the drift at the base grip (factor 0.2), loosens it by the frame time to five times
// the base extremum in 0.8 s; released, the grip comes back to exactly the base, and pressing again cancels
// the pending recovery.
TEST_F(Car, TheHandbrakeLoosensTheGripAndItRecoversToTheBase)
{
    const float base = 0.3f;
    car->Enter();
    GameInput::Handbrake(true);
    runner.RunFrames(1);
    EXPECT_FLOAT_EQ(car->driftingAxis, 0.2f);
    EXPECT_TRUE(car->isTractionLocked);
    for (const auto& wheel : Wheels())
        EXPECT_NEAR(wheel->sidewaysFriction.extremumSlip, base, 1e-5f);
    runner.RunFrames(24);
    EXPECT_NEAR(car->driftingAxis, 0.6f, 1e-4f);
    for (const auto& wheel : Wheels())
        EXPECT_NEAR(wheel->sidewaysFriction.extremumSlip, base * 3, 1e-4f);
    runner.RunFrames(24);
    EXPECT_NEAR(car->driftingAxis, 1.0f, 1e-4f) << "0.8 s of handbrake";
    runner.RunFrames(10);
    EXPECT_FLOAT_EQ(car->driftingAxis, 1.0f);
    const float loosest = car->frontLeftCollider->sidewaysFriction.extremumSlip;
    EXPECT_GT(loosest, base * 4.8f);
    EXPECT_LE(loosest, base * 5.0f);
    for (const auto& wheel : Wheels())
    {
        EXPECT_FLOAT_EQ(wheel->sidewaysFriction.extremumSlip, loosest);
        EXPECT_FLOAT_EQ(wheel->sidewaysFriction.extremumValue, 1.0f) << "only the extremum position moves";
    }

    // Released: recovering, with its own delayed calls pending.
    GameInput::Handbrake(false);
    runner.RunFrames(3);
    EXPECT_FALSE(car->isTractionLocked);
    EXPECT_TRUE(car->IsInvoking("RecoverTraction"));
    const float recovering = car->driftingAxis;
    EXPECT_LT(recovering, 1.0f);
    // Pressed again, the pending calls go and the drift grows on from where it was.
    GameInput::Handbrake(true);
    runner.RunFrames(1);
    EXPECT_FALSE(car->IsInvoking("RecoverTraction"));
    EXPECT_NEAR(car->driftingAxis, recovering + 1.0f / 60.0f, 1e-4f);

    GameInput::Handbrake(false);
    const bool recovered =
        runner.RunUntil([&] { return car->frontLeftCollider->sidewaysFriction.extremumSlip == base; }, 120);
    ASSERT_TRUE(recovered) << "the base grip is back within two seconds";
    runner.RunFrames(30);
    EXPECT_EQ(car->driftingAxis, 0.0f);
    for (const auto& wheel : Wheels())
        EXPECT_EQ(wheel->sidewaysFriction.extremumSlip, base);
    EXPECT_FALSE(car->IsInvoking("RecoverTraction"));
}

// A car taken from the pool starts on the template's grip, even if it went there mid-drift.
TEST_F(Car, ACarBackFromThePoolHasItsTemplateGrip)
{
    car->Enter();
    GameInput::Handbrake(true);
    runner.RunSeconds(0.5f);
    ASSERT_GT(car->frontLeftCollider->sidewaysFriction.extremumSlip, 0.6f);
    car->Leave();
    GameInput::Handbrake(false);
    car->Init();
    for (const auto& wheel : Wheels())
        EXPECT_EQ(wheel->sidewaysFriction.extremumSlip, 0.3f);
    EXPECT_EQ(car->FLWextremumSlip, 0.3f);
    EXPECT_EQ(car->driftingAxis, 0.0f);
}

// The front wheels follow the steering axis to 35 degrees; let go, they come back within a degree of
// straight rather than stay turned by the lag behind the axis.
TEST_F(Car, SteeringTurnsTheFrontWheelsAndLettingGoStraightensThem)
{
    car->Enter();
    GameInput::TurnLeft(true);
    runner.RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(car->steeringAxis, -1.0f);
    EXPECT_NEAR(car->frontLeftCollider->steerAngle, -35.0f, 0.1f);
    EXPECT_NEAR(car->frontRightCollider->steerAngle, -35.0f, 0.1f);
    EXPECT_EQ(car->rearLeftCollider->steerAngle, 0.0f);
    GameInput::TurnLeft(false);
    GameInput::TurnRight(true);
    runner.RunSeconds(0.5f);
    EXPECT_NEAR(car->frontLeftCollider->steerAngle, 35.0f, 0.1f);
    GameInput::TurnRight(false);
    runner.RunSeconds(1.0f);
    EXPECT_EQ(car->steeringAxis, 0.0f);
    EXPECT_LT(std::fabs(car->frontLeftCollider->steerAngle), 1.0f);
    EXPECT_LT(std::fabs(car->frontRightCollider->steerAngle), 1.0f);
}

// A ram hurts the unit it hits by min(v / 50, 1) x the unit's attack damage (50 here); not while the
// gravity gun holds the car, and not before it is placed.
TEST_F(Car, RamsHurtByTheRelativeSpeed)
{
    auto target = engine::GameObject::Create("Ally");
    auto health = target->AddComponent<HealthItem>();
    const struct
    {
        float speed;
        float damage;
    } cases[] = {{10, 10}, {25, 25}, {50, 50}, {80, 50}, {0.5f, 0.5f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "ram at " << c.speed);
        health->Init(100, {}, {});
        engine::Collision hit;
        hit.gameObject = target;
        hit.relativeVelocity = Vector3(0, 0, -c.speed);
        car->OnCollisionEnter(hit);
        EXPECT_NEAR(health->value, 100.0f - c.damage, 1e-4f);
    }

    engine::Collision hit;
    hit.gameObject = target;
    hit.relativeVelocity = Vector3(30, 0, 0);
    health->Init(100, {}, {});
    car->Take();
    car->OnCollisionEnter(hit);
    EXPECT_EQ(health->value, 100.0f) << "held by the gravity gun";
    car->Put();
    car->inited = false;
    car->OnCollisionEnter(hit);
    EXPECT_EQ(health->value, 100.0f) << "not placed";
}

// Rams carve a voxel building by the car's own rule: the range grows with the speed and is counted in the
// building's voxels, slow touches carve nothing, and a car on the gravity gun still carves.
TEST_F(Car, RamsCarveVoxelBuildingsByTheirSpeed)
{
    auto go = engine::GameObject::Create("Building");
    go->transform()->SetPosition({0, 0, 10});
    const auto mesh = engine::GameObject::Create("Voxel Mesh", go->transform());
    auto building = go->AddComponent<Shardwork::DynamicVoxelObj>();
    building->scaleType = Shardwork::ScaleType::Voxel;
    building->objectScale = 0.5f;
    building->targetFilter = mesh->AddComponent<engine::MeshFilter>();
    building->targetCollider = mesh->AddComponent<engine::MeshCollider>();
    building->meshSettings = std::make_shared<Shardwork::MeshSettingsObj>();
    building->isoSettings = std::make_shared<Shardwork::IsoSettings>();
    building->dynamicSettings = std::make_shared<Shardwork::DynSettings>();
    auto wall = engine::GameObject::Create("Wall", go->transform());
    wall->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
    building->AssignVoxelData(voxeltest::Solid({4, 4, 4}), false);
    std::vector<Shardwork::DestructionData> requests;
    building->onVoxelDestruction.push_back(
        [&](Shardwork::DynamicVoxelObj&, Shardwork::VoxDestructionEventArgs& pArgs)
        {
            requests.push_back(pArgs.DestructionDate);
            pArgs.BlockDestruction = true; // recorded only, no jobs
        });
    runner.RunUntil([&] { return building->isValidObject && !building->meshRegenerationActive; }, 100000);

    car->useRelativeVelocity = true;
    car->useObjScale = true;
    car->destructionRadius = 0.5f;
    car->minCollisionRelative = 4.0f;
    const auto ram = [&](float pSpeed)
    {
        engine::Collision hit;
        hit.gameObject = wall;
        hit.transform = wall->transform();
        hit.relativeVelocity = Vector3(0, 0, pSpeed);
        engine::ContactPoint point;
        point.point = Vector3(0, 1, 9);
        point.normal = Vector3(0, 0, -1);
        hit.contacts.push_back(point);
        car->OnCollisionEnter(hit);
    };
    ram(20);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FLOAT_EQ(requests[0].range, 20 * 0.1f * 0.5f / 0.5f);
    EXPECT_NEAR(requests[0].start.z, 9.0f, 1e-4f);
    EXPECT_NEAR(requests[0].end.z, 11.0f, 1e-3f) << "into the building";
    ram(3);
    EXPECT_EQ(requests.size(), 1u) << "slower than the car's least carving speed";
    car->Take();
    ram(10);
    EXPECT_EQ(requests.size(), 2u) << "carried, it still carves";
}

// Driven into a standing unit, the body's contact itself does the damage: 10 m/s takes 10 of 100.
TEST_F(Car, ARealRamAtTenMetresASecondTakesTen)
{
    auto target = engine::GameObject::Create("Enemy");
    target->transform()->SetPosition(Vector3(0, 5, 8));
    target->AddComponent<engine::BoxCollider>()->SetSize({1, 2, 1});
    auto health = target->AddComponent<HealthItem>();
    health->Init(100, {}, {});
    car->carRigidbody->SetVelocity(Vector3(0, 0, 10));
    runner.RunSeconds(1.0f);
    EXPECT_NEAR(health->value, 90.0f, 0.5f);
}

// Entering makes the body collider the player's (tag and layer), turns the camera on behind the car, the
// trigger zone off and the engine sound on when sound is on; leaving restores all of it.
TEST_F(Car, EnteringAndLeavingSwapTheBodysTagAndLayer)
{
    for (const bool sound : {true, false})
    {
        SCOPED_TRACE(sound ? "sound on" : "sound off");
        DataMgr::Sound(sound);
        car->Init();
        EXPECT_EQ(car->collider->tag(), "Untagged");
        EXPECT_EQ(car->collider->layer(), SandboxLayer::VehicleObj);
        EXPECT_TRUE(car->checkHolder->activeSelf());
        EXPECT_FALSE(car->cameraHolder->activeSelf());
        EXPECT_FALSE(car->engineSound->enabled());

        car->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
        car->Enter();
        EXPECT_TRUE(car->driving);
        EXPECT_NEAR(car->cameraFreeLook->xAxis.value, 90.0f, 1e-3f) << "the camera starts behind the car";
        EXPECT_EQ(car->collider->tag(), "Player");
        EXPECT_EQ(car->collider->layer(), SandboxLayer::Player);
        EXPECT_FALSE(car->checkHolder->activeSelf());
        EXPECT_TRUE(car->cameraHolder->activeSelf());
        EXPECT_EQ(car->engineSound->enabled(), sound);
        EXPECT_EQ(car->engineSound->isPlaying(), sound);

        car->Leave();
        EXPECT_FALSE(car->driving);
        EXPECT_EQ(car->collider->tag(), "Untagged");
        EXPECT_EQ(car->collider->layer(), SandboxLayer::VehicleObj);
        EXPECT_TRUE(car->checkHolder->activeSelf());
        EXPECT_FALSE(car->cameraHolder->activeSelf());
        EXPECT_FALSE(car->engineSound->enabled());
    }
}

// The gravity gun withdraws the offer and switches wheels, trigger zone and driving off until it sets
// the car down.
TEST_F(Car, TakingTheCarWithdrawsTheOfferAndStopsItsWheels)
{
    offers.heard.clear();
    car->Take();
    ASSERT_EQ(offers.heard.size(), 1u);
    EXPECT_FALSE(offers.heard.back());
    EXPECT_TRUE(car->taking);
    EXPECT_FALSE(car->enabled());
    EXPECT_FALSE(car->checkHolder->activeSelf());
    for (const auto& wheel : Wheels())
        EXPECT_FALSE(wheel->enabled());
    car->Put();
    EXPECT_FALSE(car->taking);
    EXPECT_TRUE(car->enabled());
    EXPECT_TRUE(car->checkHolder->activeSelf());
    for (const auto& wheel : Wheels())
        EXPECT_TRUE(wheel->enabled());
}

// The zone offers its car to the player walking in and withdraws it when the player walks out; other
// colliders, and a driven car whose body wears the player's tag, change nothing.
TEST_F(Car, TheTriggerZoneOffersTheCarToThePlayerOnFoot)
{
    auto checker = car->checkHolder->GetComponent<VehicleChecker>();
    auto walker = engine::GameObject::Create("Player");
    walker->SetTag("Player");
    auto feet = walker->AddComponent<engine::BoxCollider>();
    auto crate = engine::GameObject::Create("Crate")->AddComponent<engine::BoxCollider>();
    auto other = Build(Vector3(20, 5, 0));
    other->Enter();
    offers.heard.clear();

    checker->OnTriggerEnter(*crate);
    checker->OnTriggerEnter(*other->collider->GetComponent<engine::BoxCollider>());
    EXPECT_TRUE(offers.heard.empty());
    checker->OnTriggerEnter(*feet);
    ASSERT_EQ(offers.heard.size(), 1u);
    EXPECT_EQ(offers.heard.back(), Ref<Vehicle>(car));
    checker->OnTriggerExit(*other->collider->GetComponent<engine::BoxCollider>());
    EXPECT_EQ(offers.heard.size(), 1u);
    checker->OnTriggerExit(*feet);
    ASSERT_EQ(offers.heard.size(), 2u);
    EXPECT_FALSE(offers.heard.back());
}

// The player walking into the zone gets in through the offer and out again; a car the gravity gun holds has
// withdrawn its offer, so the enter button only says the vehicle cannot be entered.
TEST_F(Car, ThePlayerGetsInThroughTheOfferUnlessTheCarIsHeld)
{
    sandboxkit::Field field;
    field.Build({3, 5, 0});
    field.player->Init();
    sandboxkit::Heard heard;
    heard.Listen();
    auto feet = field.player->gameObject()->AddComponent<engine::BoxCollider>();
    auto checker = car->checkHolder->GetComponent<VehicleChecker>();

    checker->OnTriggerEnter(*feet);
    ASSERT_EQ(field.player->currVehicle, Ref<Vehicle>(car));
    field.player->InVehicle();
    EXPECT_TRUE(car->driving);
    EXPECT_EQ(car->collider->tag(), "Player");
    EXPECT_FALSE(field.player->gameObject()->activeSelf());
    field.player->OutVehicle();
    EXPECT_FALSE(car->driving);
    EXPECT_EQ(car->collider->tag(), "Untagged");
    EXPECT_TRUE(field.player->gameObject()->activeSelf());
    EXPECT_TRUE(heard.toasts.empty());

    checker->OnTriggerEnter(*feet);
    car->Take();
    EXPECT_FALSE(field.player->currVehicle);
    field.player->InVehicle();
    EXPECT_FALSE(car->driving);
    EXPECT_EQ(heard.toasts, (std::vector<std::string>{"载具异常，无法进入"}));
}

// The wheel meshes take their colliders' world poses each frame.
TEST_F(Car, TheWheelMeshesFollowTheirColliders)
{
    runner.RunFrames(2);
    Vector3 at;
    engine::Quaternion turn;
    car->rearRightCollider->GetWorldPose(at, turn);
    EXPECT_NEAR((car->rearRightMesh->transform()->position() - at).magnitude(), 0.0f, 1e-4f);
}

// On the desktop the keys stand in for the driving buttons; phones have only the buttons. Without a
// GameInput the buttons read as released.
TEST_F(Car, TheKeysHoldTheDrivingButtons)
{
    engine::InputSystem::Install();
    auto& keys = engine::Input::UseSource<engine::ScriptedInputSource>();
    input->useKeyboard = true;
    runner.RunFrames(1);
    const int at = keys.nextFrame();
    keys.KeyDown(at, engine::KeyCode::W);
    keys.KeyDown(at, engine::KeyCode::A);
    keys.KeyDown(at, engine::KeyCode::Space);
    keys.KeyUp(at + 2, engine::KeyCode::A);
    runner.RunFrames(2);
    EXPECT_TRUE(GameInput::Accelerate());
    EXPECT_TRUE(GameInput::TurnLeft());
    EXPECT_TRUE(GameInput::Handbrake());
    EXPECT_FALSE(GameInput::Brake());
    // A button of the view held with no key is not undone by the keys.
    GameInput::TurnRight(true);
    runner.RunFrames(1);
    EXPECT_FALSE(GameInput::TurnLeft());
    EXPECT_TRUE(GameInput::TurnRight());

    engine::GameObject::DestroyImmediate(input->gameObject());
    EXPECT_FALSE(GameInput::Accelerate());
    GameInput::Accelerate(true);
    EXPECT_FALSE(GameInput::Accelerate());
    EXPECT_EQ(GameInput::VehicleAxisX(), 400.0f);
    EXPECT_EQ(GameInput::VehicleAxisY(), 15.0f);
}
