#include "scenes/game/MainGameWeapons.h"

#include <utility>
#include <vector>

#include "blocks/CBlockTileMap.h"
#include "blocks/CSpriteCache.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "player/CHandItemController.h"
#include "player/CHandPicker.h"
#include "player/CWeaponController.h"

using namespace engine;

namespace
{

// The kinds in model-index order, each with the template of its held model.
constexpr const char* kKinds[] = {"Axe", "Bow", "Hammer", "Knife", "PickAxe", "Shovel", "Spear", "Sword"};
constexpr int kBow = 1;

// How a kind is held at rest: tilted away from the view (x), turned (y) and canted (z), in degrees.
struct SGrip
{
    float tilt, turn, cant;
};
SGrip GripOf(const std::string& pKind)
{
    if (pKind == "Bow") return {0.0f, -8.0f, -12.0f};
    if (pKind == "Knife" || pKind == "Spear") return {62.0f, 0.0f, 0.0f}; // the point forward
    if (pKind == "Shovel") return {38.0f, 0.0f, 8.0f};
    return {22.0f, 0.0f, 10.0f};
}

// A curve through (time, value) keys with flat tangents: every movement eases in and out.
AnimationCurveBinding Curve(AnimatedProperty pProperty, std::vector<std::pair<float, float>> pKeys)
{
    AnimationCurveBinding binding;
    binding.property = pProperty;
    for (const auto& [time, value] : pKeys) binding.curve.AddKey(time, value);
    return binding;
}

AnimatorState& State(AnimatorController& pController, const char* pName, float pLength, bool pLoop)
{
    AnimatorState& state = pController.AddState(pName, pLength);
    state.loop = pLoop;
    return state;
}

void Event(AnimatorState& pState, float pTime, const char* pFunction)
{
    pState.events.push_back({pTime, pFunction, "", 0, 0.0f});
}

// A box mesh mapped onto one atlas tile on every face.
std::shared_ptr<Mesh> BoxMesh(const std::string& pName, Vector3 pMin, Vector3 pMax, STile pTile)
{
    const float s = 1.0f / 16.0f;
    const float u = pTile.x * s, v = pTile.y * s;
    const Vector3 lo = pMin, hi = pMax;
    const Vector3 faces[6][4] = {{{lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}},
                                 {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}},
                                 {{lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z}},
                                 {{hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z}},
                                 {{hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}},
                                 {{lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, {lo.x, lo.y, lo.z}}};
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    for (const auto& face : faces)
    {
        const int first = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), std::begin(face), std::end(face));
        uvs.insert(uvs.end(), {Vector2(u, v), Vector2(u, v + s), Vector2(u + s, v + s), Vector2(u + s, v)});
        triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    auto mesh = std::make_shared<Mesh>(pName);
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(0, std::move(uvs));
    mesh->triangles(triangles);
    mesh->RecalculateNormals();
    return mesh;
}

Ref<MeshFilter> Part(const std::string& pName, const Ref<Transform>& pParent, std::shared_ptr<Mesh> pMesh,
                     const Ref<CSpriteCache>& pSprites)
{
    Ref<GameObject> object = GameObject::Create(pName, pParent);
    Ref<MeshFilter> filter = object->AddComponent<MeshFilter>();
    filter->SetSharedMesh(std::move(pMesh));
    Ref<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
    if (pSprites) renderer->SetSharedMaterial(pSprites->inHandMaterialNonTransparent);
    return filter;
}

// The arrow lying on the string, from the string forward past the grip; its head takes the bow's material.
Ref<GameObject> NockedArrow(const Ref<Transform>& pBow, const Ref<CSpriteCache>& pSprites, Ref<MeshFilter>& pHead)
{
    Ref<GameObject> arrow = GameObject::Create("NockedArrow", pBow);
    Part("Shaft", arrow->transform(),
         BoxMesh("NockedArrowShaft", {-0.012f, -0.012f, -0.03f}, {0.012f, 0.012f, 0.5f}, ModelTiles::kToolHandle),
         pSprites);
    pHead = Part("Head", arrow->transform(),
                 BoxMesh("NockedArrowHead", {-0.03f, -0.03f, 0.5f}, {0.03f, 0.03f, 0.6f}, ModelTiles::kToolHead),
                 pSprites);
    return arrow;
}

} // namespace

std::shared_ptr<AnimatorController> BuildWeaponAnimations(const std::string& pKind)
{
    auto controller = std::make_shared<AnimatorController>(pKind + "InHand");
    for (const char* trigger : {"Idle", "Run", "Swing", "Dig", "Attack", "StartShoot", "Shoot"})
        controller->AddParameter(trigger, AnimatorParameterType::Trigger);
    const SGrip g = GripOf(pKind);
    using P = AnimatedProperty;
    // Every state drives the whole pose, so no state leaves another's values behind.
    auto pose = [&g](AnimatorState& pState, std::vector<std::pair<float, float>> pTilt,
                     std::vector<std::pair<float, float>> pY, std::vector<std::pair<float, float>> pZ)
    {
        pState.curves.push_back(Curve(P::LocalEulerX, std::move(pTilt)));
        pState.curves.push_back(Curve(P::LocalEulerY, {{0.0f, g.turn}}));
        pState.curves.push_back(Curve(P::LocalEulerZ, {{0.0f, g.cant}}));
        pState.curves.push_back(Curve(P::LocalPositionY, std::move(pY)));
        pState.curves.push_back(Curve(P::LocalPositionZ, std::move(pZ)));
    };
    const float t = g.tilt;

    // Breathing at rest; a bob in step while walking.
    AnimatorState& idle = State(*controller, "Idle", 2.4f, true);
    pose(idle, {{0.0f, t}, {1.2f, t + 2.0f}, {2.4f, t}}, {{0.0f, 0.0f}, {1.2f, 0.012f}, {2.4f, 0.0f}}, {{0.0f, 0.0f}});
    AnimatorState& run = State(*controller, "Run", 0.5f, true);
    pose(run, {{0.0f, t}, {0.25f, t + 4.0f}, {0.5f, t}}, {{0.0f, 0.0f}, {0.125f, 0.035f}, {0.25f, 0.0f},
                                                          {0.375f, 0.035f}, {0.5f, 0.0f}},
         {{0.0f, 0.0f}});

    if (pKind == "Bow")
    {
        // Drawing pulls the bow back toward the eye; the release kicks it forward, and the next arrow is
        // laid on the string as it settles.
        AnimatorState& draw = State(*controller, "StartShoot", 0.2f, false);
        pose(draw, {{0.0f, t}, {0.2f, t - 4.0f}}, {{0.0f, 0.0f}, {0.2f, 0.03f}}, {{0.0f, 0.0f}, {0.2f, -0.12f}});
        AnimatorState& shoot = State(*controller, "Shoot", 0.35f, false);
        pose(shoot, {{0.0f, t - 4.0f}, {0.08f, t + 6.0f}, {0.35f, t}}, {{0.0f, 0.03f}, {0.35f, 0.0f}},
             {{0.0f, -0.12f}, {0.08f, 0.05f}, {0.35f, 0.0f}});
        Event(shoot, 0.04f, "Shoot");
        Event(shoot, 0.3f, "ResetBow");
        controller->AddAnyStateTransition("StartShoot").conditions.push_back({AnimatorConditionMode::If, "StartShoot"});
        controller->AddTransition("StartShoot", "Shoot").hasExitTime = true;
        controller->AddTransition("Shoot", "Idle").hasExitTime = true;
    }
    else
    {
        // A swing: lifted back, brought down through the target (the hit lands there), and back to rest;
        // the hand may strike again just before the end.
        AnimatorState& swing = State(*controller, "Swing", 0.45f, false);
        pose(swing, {{0.0f, t}, {0.12f, t - 28.0f}, {0.24f, t + 58.0f}, {0.45f, t}},
             {{0.0f, 0.0f}, {0.12f, 0.06f}, {0.24f, -0.08f}, {0.45f, 0.0f}},
             {{0.0f, 0.0f}, {0.24f, 0.12f}, {0.45f, 0.0f}});
        Event(swing, 0.24f, "Attack");
        Event(swing, 0.42f, "EnableDamage");
        // Digging: a push forward and down into the ground and a lift out of it.
        AnimatorState& dig = State(*controller, "Dig", 0.5f, false);
        pose(dig, {{0.0f, t}, {0.15f, t - 12.0f}, {0.3f, t + 30.0f}, {0.5f, t}},
             {{0.0f, 0.0f}, {0.3f, -0.12f}, {0.5f, 0.0f}}, {{0.0f, 0.0f}, {0.3f, 0.22f}, {0.5f, 0.0f}});
        Event(dig, 0.3f, "Attack");
        Event(dig, 0.47f, "EnableDamage");
        // A stab: drawn back a little, thrust straight ahead, pulled back.
        AnimatorState& stab = State(*controller, "Attack", 0.35f, false);
        pose(stab, {{0.0f, t}, {0.35f, t}}, {{0.0f, 0.0f}, {0.16f, 0.02f}, {0.35f, 0.0f}},
             {{0.0f, 0.0f}, {0.08f, -0.08f}, {0.16f, 0.38f}, {0.35f, 0.0f}});
        Event(stab, 0.16f, "Attack");
        Event(stab, 0.32f, "EnableDamage");
        for (const char* use : {"Swing", "Dig", "Attack"})
        {
            controller->AddAnyStateTransition(use).conditions.push_back({AnimatorConditionMode::If, use});
            controller->AddTransition(use, "Idle").hasExitTime = true;
        }
    }
    // Walking and standing change only between themselves: a use always plays to its end.
    controller->AddTransition("Idle", "Run").conditions.push_back({AnimatorConditionMode::If, "Run"});
    controller->AddTransition("Run", "Idle").conditions.push_back({AnimatorConditionMode::If, "Idle"});
    return controller;
}

void BuildHandWeapons(const Ref<CHandItemController>& pController, const Ref<CHandPicker>& pHand,
                      const Ref<CSpriteCache>& pSprites)
{
    // Low on the right, a little further out than a held block, as a hand holds a tool.
    Ref<GameObject> root = GameObject::Create("Weapons", pController->transform());
    root->transform()->SetLocalPosition({0.4f, -0.36f, 0.75f});
    root->transform()->SetLocalRotation(Quaternion::Euler(0.0f, -12.0f, 0.0f));
    root->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    for (int index = 0; index < 8; ++index)
    {
        const std::string kind = kKinds[index];
        Ref<GameObject> kindObject = GameObject::Create(kind, root->transform());
        kindObject->SetActive(false);
        Ref<CWeaponController> controller = kindObject->AddComponent<CWeaponController>();
        const std::shared_ptr<AnimatorController> animations = BuildWeaponAnimations(kind);
        // The bow is one model whose tiles follow the material; the other kinds have a model per material.
        const int models = index == kBow ? 1 : ModelTiles::kToolMaterials;
        for (int m = 0; m < models; ++m)
        {
            Ref<GameObject> model = Templates::Instantiate("Prefabs/" + kind, kindObject->transform());
            model->SetName(kind + std::to_string(m));
            model->SetActive(false);
            for (const Ref<MeshRenderer>& renderer : model->GetComponentsInChildren<MeshRenderer>(true))
                if (pSprites) renderer->SetSharedMaterial(pSprites->inHandMaterialNonTransparent);
            // Part 1 is the head, the blade or the bow's tips and grip.
            Ref<MeshFilter> head;
            if (Ref<Transform> part = model->transform()->Find(kind + "_1")) head = part->GetComponent<MeshFilter>();
            if (index == kBow)
            {
                Ref<CWeapon2> bow = model->AddComponent<CWeapon2>();
                bow->mesh = head;
                for (int material = 0; material < ModelTiles::kToolMaterials; ++material)
                {
                    bow->offsetUVs.push_back({static_cast<float>(material), 0.0f});
                    bow->offsetUV2.push_back({static_cast<float>(material), 0.0f});
                }
                pController->weaponArrow = NockedArrow(model->transform(), pSprites, bow->arrowMesh);
                bow->handPicker = pHand;
                bow->handItemController = pController;
            }
            else
            {
                Ref<CWeapon> weapon = model->AddComponent<CWeapon>();
                weapon->mesh = head;
                weapon->offsetUV = {static_cast<float>(m), 0.0f};
                weapon->handPicker = pHand;
            }
            Ref<Animator> animator = model->AddComponent<Animator>();
            animator->SetRuntimeAnimatorController(animations);
            controller->weapons.push_back(model);
        }
        // Every material shows the bow's one model.
        while (static_cast<int>(controller->weapons.size()) < ModelTiles::kToolMaterials)
            controller->weapons.push_back(controller->weapons.front());
        pController->weapons.push_back(kindObject);
        pController->weaponsControllers.push_back(controller);
    }
}
