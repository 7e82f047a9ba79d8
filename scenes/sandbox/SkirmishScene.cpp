/*
 * Lays out the field and hands the referee its squads as templates with places. No unit is placed
 * here: the referee's Start does that, after baking the nav mesh from the boxes built below.
 */
#include "scenes/sandbox/SkirmishScene.h"

#include "scenes/sandbox/SkirmishReferee.h"
#include "scenes/templates/SandboxUnitTemplates.h"

#include "sandbox/SandboxMgr.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"

#include <memory>

using namespace engine;

namespace
{
/// A static box the nav mesh is baked from.
void Block(const char* pName, Vector3 pCentre, Vector3 pSize, Color pColor, const char* pTag = nullptr)
{
    auto go = GameObject::Create(pName);
    if (pTag) go->SetTag(pTag);
    go->transform()->SetPosition(pCentre);
    go->transform()->SetLocalScale(pSize);
    // The collider's unit size is stretched by the scale above, so it matches the drawn cube.
    go->AddComponent<BoxCollider>()->SetSize(Vector3::one());
    go->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Cube());
    auto material = std::make_shared<Material>("Unlit/Color");
    material->color(pColor);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
}

std::vector<Vector3> Column(float pX, int pCount, float pSpacing)
{
    std::vector<Vector3> places;
    const float first = -0.5f * pSpacing * static_cast<float>(pCount - 1);
    for (int i = 0; i < pCount; ++i)
        places.push_back({pX, 0, first + pSpacing * static_cast<float>(i)});
    return places;
}
} // namespace

void BuildSkirmishScene()
{
    RenderSettings::ambientLight = Color(0.75f, 0.75f, 0.8f);
    auto cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 26, -30});
    // Tilted 40 degrees down from a height of 26, the view meets the ground about 31 units ahead,
    // near the middle of the field.
    cameraObject->transform()->SetRotation(Quaternion::Euler(40, 0, 0));
    auto camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.55f, 0.76f, 0.93f, 1);

    // Centred half its height below zero, so its top lies at y = 0, where Column puts the units.
    Block("Ground", {0, -0.5f, 0}, {48, 1, 36}, Color(0.42f, 0.6f, 0.3f, 1), "ground");
    // Cover in the middle of the field: the sides have to walk round it.
    const Color stone(0.6f, 0.58f, 0.55f, 1);
    // Covers z from -6 to 6 of a field reaching from -18 to 18, which leaves a way round at both
    // ends.
    Block("Wall", {0, 1, 0}, {1.2f, 2, 12}, stone);
    Block("CrateNorth", {-6, 0.75f, 10}, {1.5f, 1.5f, 1.5f}, Color(0.6f, 0.42f, 0.22f, 1));
    Block("CrateSouth", {6, 0.75f, -10}, {1.5f, 1.5f, 1.5f}, Color(0.6f, 0.42f, 0.22f, 1));

    // Made before the referee, whose Start enters the units through SandboxMgr::Instance.
    GameObject::Create("SandboxMgr")->AddComponent<SandboxMgr>();

    auto referee = GameObject::Create("Referee")->AddComponent<SkirmishReferee>();
    // The sign of x decides which way a unit faces, so the allies need a negative x and the foes a
    // positive one. Eight allies meet nine foes, the paper figures 3 units behind the enemies.
    referee->squads = {
        {Templates::Load(SandboxUnitTemplates::C_ALLY), Column(-18, 8, 2.5f)},
        {Templates::Load(SandboxUnitTemplates::C_ENEMY), Column(18, 5, 3.0f)},
        {Templates::Load(SandboxUnitTemplates::C_PAPER), Column(21, 4, 3.5f)},
    };
}
