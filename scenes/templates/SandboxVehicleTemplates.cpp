#include "scenes/templates/SandboxVehicleTemplates.h"

#include "sandbox/BodyDestroyPart.h"
#include "sandbox/HealthItem.h"
#include "sandbox/SandboxVehicle.h"
#include "sandbox/VehicleCar.h"
#include "sandbox/VehicleChecker.h"
#include "sandbox/weapons/Weapons.h"
#include "scenes/sandbox/SandboxShapes.h"
#include "scenes/sandbox/SandboxWeaponTemplates.h"
#include "scenes/templates/SandboxUnitTemplates.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/FreeLookCamera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <vector>

using namespace engine;

namespace
{
/// Rays and placement pass through the trigger zone.
constexpr int kIgnoreRaycast = 2;

/// A plain box of the car's look.
Ref<MeshRenderer> Box(const Ref<Transform>& pParent, const char* pName, Vector3 pAt, Vector3 pSize,
                      const std::shared_ptr<Material>& pMaterial, Vector3 pEuler = Vector3::zero())
{
    auto box = GameObject::Create(pName, pParent);
    box->SetLayer(SandboxLayer::VehicleObj);
    box->transform()->SetLocalPosition(pAt);
    box->transform()->SetLocalRotation(Quaternion::Euler(pEuler.x, pEuler.y, pEuler.z));
    box->transform()->SetLocalScale(pSize);
    box->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Cube());
    auto renderer = box->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(pMaterial);
    return renderer;
}

/// A body panel that breaks off when the car is wrecked: the visible box with the hidden part that flies
/// off in its place.
Ref<MeshRenderer> Panel(const Ref<Transform>& pParent, const char* pName, Vector3 pAt, Vector3 pSize,
                        const std::shared_ptr<Material>& pMaterial, std::vector<Ref<BodyDestroyPart>>& pParts)
{
    auto piece = GameObject::Create(pName, pParent);
    piece->SetLayer(SandboxLayer::VehicleObj);
    piece->transform()->SetLocalPosition(pAt);
    auto drawn = Box(piece->transform(), "Model", Vector3::zero(), pSize, pMaterial);
    auto hidden = GameObject::Create("Break", drawn->transform());
    hidden->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Cube());
    hidden->AddComponent<MeshRenderer>()->SetSharedMaterial(pMaterial);
    hidden->AddComponent<BoxCollider>()->SetSize(Vector3::one());
    auto part = hidden->AddComponent<BodyDestroyPart>();
    part->bodyClone = Templates::Load(SandboxUnitTemplates::C_BODY_PIECE);
    pParts.push_back(part);
    return drawn;
}

/// The visible wheel: an eight-sided tyre (four bands across the disc, each as wide as a side) round a hub,
/// turned by its collider's pose.
Ref<GameObject> WheelMesh(const Ref<Transform>& pParent, const char* pName, float pRadius,
                          const std::shared_ptr<Material>& pTyre, const std::shared_ptr<Material>& pHub)
{
    auto wheel = GameObject::Create(pName, pParent);
    wheel->SetLayer(SandboxLayer::VehicleObj);
    const float across = pRadius * 2.0f;
    const float side = across * 0.4142f; // tan 22.5 degrees
    for (const float turn : {0.0f, 45.0f, 90.0f, 135.0f})
        Box(wheel->transform(), "Tyre", Vector3::zero(), {0.28f, across, side}, pTyre, {turn, 0, 0});
    Box(wheel->transform(), "Hub", Vector3::zero(), {0.3f, pRadius * 0.8f, pRadius * 0.8f}, pHub);
    return wheel;
}

void BuildCar(const Ref<GameObject>& pRoot)
{
    pRoot->SetLayer(SandboxLayer::VehicleObj);
    const Ref<Transform> root = pRoot->transform();

    auto body = pRoot->AddComponent<Rigidbody>();
    body->SetMass(1000);
    body->SetAngularDrag(0.1f);
    auto health = pRoot->AddComponent<HealthItem>();
    auto unit = pRoot->AddComponent<SandboxVehicle>();
    unit->type = SandboxType::Vehicle;
    unit->atk = SandboxAtk::None;
    unit->healthItem = health;
    unit->health = 300;
    // The ramming damage at 50 m/s and over.
    unit->atkDamage = 60;
    unit->explosin = Templates::Load(SandboxWeaponTemplates::C_EXPLOSION);

    auto car = pRoot->AddComponent<VehicleCar>();
    car->type = VehicleType::Car;
    car->sandbox = unit;
    // 250 N m on each wheel: the tonne of car reaches its 90 km/h in about ten seconds.
    car->accelerationMultiplier = 5;
    // Rams carve by their speed: about a metre deep at 20 m/s, nothing at a walking pace.
    car->useRelativeVelocity = true;
    car->useObjScale = true;
    car->destructionRadius = 0.5f;
    car->minCollisionRelative = 4.0f;
    car->destructionType = Shardwork::DestructionType::Sphere;
    // Low and a little forward: the floor pan and the engine carry the weight.
    car->bodyMassCenter = Vector3(0, 0.6f, 0.15f);
    unit->vehicle = car;

    // The body collider, which takes the player's tag and layer while the car is driven.
    auto shell = GameObject::Create("Collider", root);
    shell->SetLayer(SandboxLayer::VehicleObj);
    auto hull = shell->AddComponent<BoxCollider>();
    hull->SetCenter({0, 0.98f, 0});
    hull->SetSize({1.8f, 0.75f, 4.1f});
    auto roof = shell->AddComponent<BoxCollider>();
    roof->SetCenter({0, 1.6f, -0.3f});
    roof->SetSize({1.5f, 0.5f, 2.0f});
    car->collider = shell;

    const auto paint = sandboxshapes::Flat(Color(0.78f, 0.16f, 0.12f, 1));
    const auto roofPaint = sandboxshapes::Flat(Color(0.86f, 0.85f, 0.8f, 1));
    const auto glass = sandboxshapes::Flat(Color(0.2f, 0.3f, 0.42f, 1));
    const auto trim = sandboxshapes::Flat(Color(0.22f, 0.22f, 0.24f, 1));
    const auto lamp = sandboxshapes::Flat(Color(1.0f, 0.95f, 0.7f, 1));
    const auto tail = sandboxshapes::Flat(Color(0.9f, 0.1f, 0.08f, 1));
    const auto tyre = sandboxshapes::Flat(Color(0.1f, 0.1f, 0.11f, 1));
    const auto hub = sandboxshapes::Flat(Color(0.7f, 0.7f, 0.72f, 1));

    std::vector<Ref<BodyDestroyPart>> parts;
    unit->meshRenderer = Panel(root, "Chassis", {0, 0.95f, 0}, {1.8f, 0.6f, 4.0f}, paint, parts);
    Panel(root, "Bonnet", {0, 1.28f, 1.35f}, {1.7f, 0.08f, 1.25f}, paint, parts);
    Panel(root, "Cabin", {0, 1.6f, -0.3f}, {1.5f, 0.5f, 2.0f}, roofPaint, parts);
    Panel(root, "BumperFront", {0, 0.75f, 2.06f}, {1.84f, 0.22f, 0.16f}, trim, parts);
    Panel(root, "BumperRear", {0, 0.75f, -2.06f}, {1.84f, 0.22f, 0.16f}, trim, parts);
    unit->bodys = parts;
    Box(root, "Windscreen", {0, 1.6f, 0.71f}, {1.38f, 0.4f, 0.04f}, glass);
    Box(root, "RearWindow", {0, 1.6f, -1.31f}, {1.38f, 0.38f, 0.04f}, glass);
    Box(root, "WindowLeft", {-0.76f, 1.6f, -0.3f}, {0.04f, 0.36f, 1.75f}, glass);
    Box(root, "WindowRight", {0.76f, 1.6f, -0.3f}, {0.04f, 0.36f, 1.75f}, glass);
    Box(root, "LampLeft", {-0.6f, 1.02f, 2.01f}, {0.34f, 0.16f, 0.04f}, lamp);
    Box(root, "LampRight", {0.6f, 1.02f, 2.01f}, {0.34f, 0.16f, 0.04f}, lamp);
    Box(root, "TailLeft", {-0.65f, 1.02f, -2.01f}, {0.3f, 0.14f, 0.04f}, tail);
    Box(root, "TailRight", {0.65f, 1.02f, -2.01f}, {0.3f, 0.14f, 0.04f}, tail);

    // Wheels: mounted at the top of their travel, so the body rides with its floor 0.6 above the road.
    const float radius = 0.36f;
    const struct
    {
        const char* name;
        const char* mesh;
        Vector3 at;
        Ref<WheelCollider> VehicleCar::*collider;
        Ref<GameObject> VehicleCar::*visible;
    } wheels[] = {
        {"WheelFL",
         "WheelMeshFL",
         {-0.82f, 0.62f, 1.3f},
         &VehicleCar::frontLeftCollider,
         &VehicleCar::frontLeftMesh},
        {"WheelFR",
         "WheelMeshFR",
         {0.82f, 0.62f, 1.3f},
         &VehicleCar::frontRightCollider,
         &VehicleCar::frontRightMesh},
        {"WheelRL",
         "WheelMeshRL",
         {-0.82f, 0.62f, -1.3f},
         &VehicleCar::rearLeftCollider,
         &VehicleCar::rearLeftMesh},
        {"WheelRR",
         "WheelMeshRR",
         {0.82f, 0.62f, -1.3f},
         &VehicleCar::rearRightCollider,
         &VehicleCar::rearRightMesh},
    };
    for (const auto& w : wheels)
    {
        auto holder = GameObject::Create(w.name, root);
        holder->SetLayer(SandboxLayer::VehicleObj);
        holder->transform()->SetLocalPosition(w.at);
        auto wheel = holder->AddComponent<WheelCollider>();
        wheel->radius = radius;
        wheel->suspensionDistance = 0.3f;
        wheel->suspensionSpring = {35000.0f, 4500.0f, 0.5f};
        wheel->forwardFriction = {0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
        wheel->sidewaysFriction = {0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
        (*car).*w.collider = wheel;
        auto visible = WheelMesh(root, w.mesh, radius, tyre, hub);
        visible->transform()->SetLocalPosition(w.at - Vector3(0, 0.2f, 0));
        (*car).*w.visible = visible;
    }

    // A steady idle heard in the cabin; it follows the car, not the listener.
    auto engine = pRoot->AddComponent<AudioSource>();
    engine->clip = Resources::Load<AudioClip>(SandboxVehicleTemplates::C_ENGINE_SOUND);
    engine->loop = true;
    engine->playOnAwake = false;
    engine->spatialBlend = 0.0f;
    engine->volume = 0.45f;
    car->engineSound = engine;

    // The zone in which the player is offered the car.
    auto zone = GameObject::Create("CheckHolder", root);
    zone->SetLayer(kIgnoreRaycast);
    auto trigger = zone->AddComponent<BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetCenter({0, 1.0f, 0});
    trigger->SetSize({4.6f, 2.4f, 6.2f});
    zone->AddComponent<VehicleChecker>()->vehicle = car;
    car->checkHolder = zone;

    // The follow camera, which becomes the main camera while the car is driven.
    auto rig = GameObject::Create("CameraHolder", root);
    rig->SetActive(false);
    rig->SetTag("MainCamera");
    auto camera = rig->AddComponent<Camera>();
    camera->SetFieldOfView(60);
    // The same sky as the scene's own camera (not yet enabled while a scene builder places the car).
    Ref<Camera> scene = Camera::main();
    if (!scene)
        if (const Ref<GameObject> main = GameObject::Find("Main Camera"))
            scene = main->GetComponent<Camera>();
    if (scene)
    {
        camera->clearFlags = scene->clearFlags;
        camera->backgroundColor = scene->backgroundColor;
    }
    auto look = rig->AddComponent<FreeLookCamera>();
    look->follow = root;
    look->distance = 7.5f;
    look->targetHeight = 1.3f;
    look->yAxis.value = 14.0f;
    look->yAxis.minValue = -5.0f;
    look->yAxis.maxValue = 55.0f;
    look->restTilt = 14.0f;
    look->recenterToTargetHeading.waitTime = 1.0f;
    look->recenterToTargetHeading.recenteringTime = 1.0f;
    look->yAxisRecentering.waitTime = 1.0f;
    look->yAxisRecentering.recenteringTime = 1.5f;
    car->cameraHolder = rig;
    car->cameraFreeLook = look;
}
} // namespace

void SandboxVehicleTemplates::Register()
{
    Templates::Register(C_CAR, BuildCar);
}
