#include "scenes/demo/VoxelDemoScene.h"

#include "scenes/demo/VoxelDemoReport.h"
#include "scenes/demo/VoxelDemoShow.h"
#include "scenes/menu/UiKit.h"
#include "scenes/templates/VoxelObjectTemplates.h"

#include "sandbox/SandboxMgr.h"
#include "voxel_objects/VoxelManager.h"
#include "voxel_objects/demo/ClickToDestroy.h"
#include "voxel_objects/demo/Explosive.h"
#include "voxel_objects/modification/VoxCollider.h"
#include "voxel_objects/objects/DynamicVoxelObj.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <memory>

using namespace engine;

namespace
{
std::shared_ptr<Material> Plain(const char* pName, Color pColour)
{
    auto material = std::make_shared<Material>("Standard");
    material->name = pName;
    material->color(pColour);
    return material;
}

void AddBox(const Ref<GameObject>& pObject, const std::shared_ptr<Material>& pMaterial)
{
    pObject->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Cube());
    pObject->AddComponent<MeshRenderer>()->SetSharedMaterial(pMaterial);
    pObject->AddComponent<BoxCollider>();
}
} // namespace

void BuildVoxelDemo()
{
    RenderSettings::ambientLight = Color(0.55f, 0.57f, 0.62f);

    // Square on to the house's front, at the height of its upper floor: the middle of the view is its wall.
    Ref<GameObject> cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition(Vector3(0, 4.5f, -22));
    cameraObject->transform()->LookAt(Vector3(0, 4.5f, 0));
    Ref<Camera> camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.62f, 0.75f, 0.88f, 1);
    Ref<Shardwork::ClickToDestroy> clicks = cameraObject->AddComponent<Shardwork::ClickToDestroy>();
    clicks->cam = camera;
    clicks->destructionRadius = 3.0f;
    clicks->SetEnabled(false);

    Ref<GameObject> sunObject = GameObject::Create("Directional Light");
    sunObject->transform()->SetRotation(Quaternion::Euler(50.0f, -30.0f, 0.0f));
    Ref<Light> sun = sunObject->AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->color = Color(1.0f, 0.96f, 0.9f);

    Ref<GameObject> ground = GameObject::Create("Ground");
    ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
    ground->transform()->SetLocalScale(Vector3(80, 1, 80));
    AddBox(ground, Plain("Grass", Color(0.36f, 0.55f, 0.3f)));

    // The voxel objects' model cache and the sandbox's hooks (pool, score, toasts).
    GameObject::Create("VoxelManager")->AddComponent<Shardwork::VoxelManager>();
    GameObject::Create("SandboxMgr")->AddComponent<SandboxMgr>();

    // The house stands on its base at the origin: 10 m wide (x), 8 m deep (z), 11 m to the roof's ridge.
    Ref<GameObject> house =
        Templates::Instantiate("Voxels/Building/House", Vector3(0, 0, 0), Quaternion::identity());
    house->SetName("House");
    const Ref<Shardwork::DynamicVoxelObj> houseObj = house->GetComponent<Shardwork::DynamicVoxelObj>();

    // At the chimney where it stands clear of the roof (its cells x 14..15, z 10..11; the roof's last
    // tiles beside it reach y 18): the blast takes its cells y 18..19, and its top two rows come down.
    Ref<GameObject> charge = GameObject::Create("Charge");
    charge->transform()->SetPosition(Vector3(2.5f, 9.5f, 1.5f));
    Ref<Shardwork::Explosive> explosive = charge->AddComponent<Shardwork::Explosive>();
    explosive->explosionDelay = 1.0f;
    explosive->explosionRadius = 2.0f;
    explosive->explosionForce = 1.0f;
    explosive->destructionType = Shardwork::DestructionType::Cube;
    charge->SetActive(false);

    // Dropped from 15 m above the ridge, it meets the roof at about 15 m/s and cuts a line of some
    // 5 voxels' radius into it; what it breaks through it falls on.
    Ref<GameObject> block = GameObject::Create("Steel Block");
    block->transform()->SetPosition(Vector3(-2.0f, 26.0f, -1.0f));
    block->transform()->SetLocalScale(Vector3(1.2f, 1.2f, 1.2f));
    AddBox(block, Plain("Steel", Color(0.22f, 0.22f, 0.24f)));
    Ref<Rigidbody> blockBody = block->AddComponent<Rigidbody>();
    blockBody->SetMass(400.0f);
    Ref<Shardwork::VoxCollider> wrecker = block->AddComponent<Shardwork::VoxCollider>();
    wrecker->destructionType = Shardwork::DestructionType::Line;
    wrecker->destructionRadius = 3.5f;
    wrecker->useRelativeVelocity = true;
    wrecker->minCollisionRelative = 4.0f;
    block->SetActive(false);

    // The destruction score in the top left corner, as the sandbox's play view shows it.
    Ref<Canvas> canvas = uikit::MakeCanvas("DemoCanvas", 0);
    Ref<Text> score = uikit::AddLabel(
        uikit::Box("Score", canvas->transform(), Vector2(0, 1), Vector2(140, -50), Vector2(240, 60)), "0", 40,
        uikit::kGold, TextAnchor::MiddleLeft);

    Ref<GameObject> director = GameObject::Create("Demonstration");
    Ref<VoxelDemoReport> report = director->AddComponent<VoxelDemoReport>();
    report->target = houseObj;
    report->scoreLabel = score;
    Ref<VoxelDemoShow> show = director->AddComponent<VoxelDemoShow>();
    show->house = houseObj;
    show->charge = charge;
    show->block = blockBody;
    show->clicks = clicks;
}
