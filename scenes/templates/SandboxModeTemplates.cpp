/*
 * Builds the two bosses and the two portals of the sandbox modes in code and registers them by
 * name. An SBoss record describes a boss, and BuildBoss turns it into a BurstBoss with voxel
 * parts, two laser eyes, a trigger sphere and a looping clip. The clip swings the eyes' pivot and
 * raises timed events, which go to an AnimationEvent relay that the boss holds a reference to. The
 * portals share one builder and differ only in colour.
 */
#include "scenes/templates/SandboxModeTemplates.h"

#include "scenes/sandbox/SandboxShapes.h"
#include "scenes/templates/VoxelObjectTemplates.h"

#include "sandbox/ActiveChecked.h"
#include "sandbox/AnimationEvent.h"
#include "sandbox/modes/BurstBoss.h"
#include "sandbox/modes/PortalItem.h"
#include "sandbox/weapons/WeaponLaseEye.h"
#include "voxel_objects/VoxDataProvider.h"
#include "voxel_objects/modification/Mod_DestroyParticleEffect.h"
#include "voxel_objects/modification/Mod_DestructionForce.h"
#include "voxel_objects/objects/DynamicVoxelObj.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace Shardwork;

namespace
{
const std::shared_ptr<Material>& VoxelMaterial()
{
    static const auto material = []
    {
        auto m = std::make_shared<Material>("Voxel/Lit");
        m->name = "BossVoxelMaterial";
        return m;
    }();
    return material;
}

// Scales the shared cube mesh, so pSize is the full edge length under an unscaled parent. It adds
// no collider, and an empty parent leaves the object at the top level of the scene.
Ref<GameObject> Cube(const Ref<Transform>& pParent, const char* pName, Vector3 pAt, Vector3 pSize,
                     const std::shared_ptr<Material>& pMaterial)
{
    Ref<GameObject> go = GameObject::Create(pName, pParent);
    go->transform()->SetLocalPosition(pAt);
    go->transform()->SetLocalScale(pSize);
    go->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Cube());
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(pMaterial);
    return go;
}

// The model number is the part's index within the boss's voxel file, and core chooses which pair
// of lists in BurstBoss receives the part.
struct SPart
{
    const char* name;
    int model;
    Vector3 at;
    bool core;
};

// Filled by position in kGolem and kSentinel, so a new or moved field means changing both
// initialisers. The times must keep 0 < attackFrom < attackTo < clip, or the keyframes in
// AttackClip fall out of order.
struct SBoss
{
    const char* modelPath;
    std::vector<SPart> parts;
    /// Where the laser eyes sit, and how far apart.
    Vector3 eyes;
    float eyeSpacing;
    /// Radius of the reach in which the eyes fire.
    float reach;
    /// The attack clip: its length and the start and end of its attack phase.
    float clip, attackFrom, attackTo;
};

/// One breakable part: its model of the boss's file, carved in chunks, ending once half of it is gone.
/// An ended part goes inactive, which its check reports to the boss.
void Part(const Ref<BurstBoss>& pBoss, const char* pModelPath, const SPart& pPart)
{
    Ref<GameObject> go = GameObject::Create(pPart.name, pBoss->transform());
    go->transform()->SetLocalPosition(pPart.at);
    Ref<DynamicVoxelObj> obj = go->AddComponent<DynamicVoxelObj>();
    obj->objectScale = obj->dynamicScale = VoxelObjectTemplates::kVoxelSize;
    obj->pivotPlacement = {0.5f, 0.0f, 0.5f};
    Ref<GameObject> mesh = GameObject::Create("Voxel Mesh", go->transform());
    obj->targetFilter = mesh->AddComponent<MeshFilter>();
    mesh->AddComponent<MeshRenderer>()->SetSharedMaterial(VoxelMaterial());
    obj->targetCollider = mesh->AddComponent<MeshCollider>();
    // The settings objects are made anew for each part, so tuning one part at run time leaves the
    // others alone.
    auto meshSettings = std::make_shared<MeshSettingsObj>();
    meshSettings->emptyAction = EmptyAction::Deactive;
    obj->meshSettings = meshSettings;
    auto carve = std::make_shared<DynSettings>();
    carve->destructionMode = DestructionMode::SphereBasedFragments;
    carve->fragmentTemplate = VoxelObjectTemplates::kFragment;
    carve->defaultSphereSettings.minSphereRadius = 1;
    carve->defaultSphereSettings.maxSphereRadius = 3;
    carve->defaultSphereSettings.fragmentCover = 0.5f;
    obj->dynamicSettings = carve;
    auto iso = std::make_shared<IsoSettings>();
    iso->isolationMode = IsolationMode::None;
    obj->isoSettings = iso;
    obj->destroyScore = true;
    obj->activeCount = true;
    go->AddComponent<Mod_DestructionForce>()->destructionForce = 7.0f;
    auto dust = go->AddComponent<Mod_DestroyParticleEffect>();
    dust->particleEffect = VoxelObjectTemplates::kDust;
    dust->setParticleColor = true;
    auto provider = go->AddComponent<VoxFileDataProvider>();
    provider->modelPath = pModelPath;
    provider->modelIndex = pPart.model;
    // The body and its check are appended to matching lists in the same call, so index i in one
    // belongs to index i in the other. Both bosses end up with one core entry and six others.
    Ref<ActiveChecked> check = go->AddComponent<ActiveChecked>();
    (pPart.core ? pBoss->centerBodys : pBoss->otherBodys).push_back(obj);
    (pPart.core ? pBoss->centerCheckes : pBoss->otherCheckes).push_back(check);
}

/// A laser eye: the beam, the glow where it burns, and its rate and damage.
Ref<WeaponLaseEye> Eye(const Ref<Transform>& pParent, const char* pName, Vector3 pAt)
{
    Ref<GameObject> go = GameObject::Create(pName, pParent);
    go->transform()->SetLocalPosition(pAt);
    Ref<WeaponLaseEye> eye = go->AddComponent<WeaponLaseEye>();
    eye->id = Weapons::Lase;
    eye->type = WeaponType::Weapon;
    eye->atk = WeaponAtk::Shoot;
    eye->atkRange = 140.0f;
    eye->atkDamage = 6.0f;
    eye->atkTimer = 0.4f;
    Ref<LineRenderer> line = go->AddComponent<LineRenderer>();
    line->SetWidth(0.18f, 0.08f);
    line->startColor = Color(1.0f, 0.25f, 0.2f, 1);
    line->SetPositionCount(2);
    eye->line = line;
    // The glow is built without a parent, switched off and only then hung below the eye, so it
    // stays unseen until it is activated.
    Ref<GameObject> burn = Cube(Ref<Transform>(), "LaserBurn", Vector3::zero(), {0.5f, 0.5f, 0.5f},
                                sandboxshapes::Flat(Color(1.0f, 0.55f, 0.2f, 1)));
    burn->SetActive(false);
    burn->transform()->SetParent(go->transform(), true);
    eye->hitObj = burn->transform();
    return eye;
}

/// The attack clip: the eyes' pivot sweeps to and fro; its events mark the attack phase's start and end.
std::shared_ptr<AnimatorController> AttackClip(const SBoss& pBoss)
{
    auto controller = std::make_shared<AnimatorController>(std::string("Boss_") + pBoss.modelPath);
    AnimatorState& sweep = controller->AddState("Sweep", pBoss.clip);
    sweep.loop = true;
    // The path "Eyes" must match the pivot's name in BuildBoss. For the golem the angle is 0 at 0,
    // -12 at 1.5, 12 at 3, -12 at 4.5 and 0 at 6; the equal ends let the loop restart without a
    // jump.
    sweep.curves.push_back({"Eyes", AnimatedProperty::LocalEulerY,
                            AnimationCurve({Keyframe(0, 0), Keyframe(pBoss.attackFrom, -12),
                                            Keyframe((pBoss.attackFrom + pBoss.attackTo) * 0.5f, 12),
                                            Keyframe(pBoss.attackTo, -12), Keyframe(pBoss.clip, 0)})});
    // Both marks call the same function and the relay is given no argument, so only their order
    // tells start from end: 1.5 then 4.5 for the golem, 1 then 3.5 for the sentinel.
    for (float at : {pBoss.attackFrom, pBoss.attackTo})
    {
        engine::AnimationEvent mark;
        mark.time = at;
        mark.functionName = "AnimationAttackEvent";
        sweep.events.push_back(mark);
    }
    return controller;
}

// The BurstBoss comes first because Part hangs objects below it and appends to its lists. Each
// build makes its own animator controller, while the voxel material is shared.
void BuildBoss(const Ref<GameObject>& pRoot, const SBoss& pBoss)
{
    Ref<BurstBoss> boss = pRoot->AddComponent<BurstBoss>();
    for (const SPart& part : pBoss.parts)
        Part(boss, pBoss.modelPath, part);

    Ref<GameObject> eyes = GameObject::Create("Eyes", pRoot->transform());
    eyes->transform()->SetLocalPosition(pBoss.eyes);
    // Half the spacing goes to each side of the pivot: 1.2 puts the golem's eyes at x -0.6 and
    // 0.6, and 3.0 puts the sentinel's at -1.5 and 1.5.
    boss->weapons = {Eye(eyes->transform(), "EyeL", {-pBoss.eyeSpacing * 0.5f, 0, 0}),
                     Eye(eyes->transform(), "EyeR", {pBoss.eyeSpacing * 0.5f, 0, 0})};

    Ref<SphereCollider> reach = pRoot->AddComponent<SphereCollider>();
    reach->SetRadius(pBoss.reach);
    reach->SetIsTrigger(true);

    // The leading :: picks the relay component. engine::AnimationEvent is the mark within a clip,
    // and with the using directive above the bare name would be ambiguous.
    Ref<::AnimationEvent> relay = pRoot->AddComponent<::AnimationEvent>();
    boss->animationEvent = relay;
    Ref<Animator> animator = pRoot->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(AttackClip(pBoss));
    // The name must equal the functionName set in AttackClip, or the marks never reach the relay.
    // The lambda holds its own reference and tests it before each call.
    animator->AddEventListener("AnimationAttackEvent",
                               [relay](const engine::AnimationEvent&)
                               {
                                   if (relay) relay->AnimationAttackEvent();
                               });
}

// The bosses face -z, where the arena's player comes from. Models of tools/voxels (0.5 m voxels): the
// core first, then the parts in the order of the file.
const SBoss kGolem{"Voxels/Bosses/Golem",
                   {{"Core", 0, {0, 10.0f, -2.0f}, true},
                    {"Torso", 1, {0, 7.0f, 0}, false},
                    {"Head", 2, {0, 16.0f, 0}, false},
                    {"ArmL", 3, {-6.8f, 5.0f, 0}, false},
                    {"ArmR", 4, {6.8f, 5.0f, 0}, false},
                    {"LegL", 5, {-2.2f, 0, 0}, false},
                    {"LegR", 6, {2.2f, 0, 0}, false}},
                   {0, 18.2f, -2.7f},
                   1.2f,
                   45.0f,
                   6.0f,
                   1.5f,
                   4.5f};

// As with the golem, the attack phase fills half of the clip: 2.5 of 5 here, 3 of 6 there.
const SBoss kSentinel{"Voxels/Bosses/Sentinel",
                      {{"Core", 0, {0, 8.4f, -4.6f}, true},
                       {"Hull", 1, {0, 8.0f, 0}, false},
                       {"Turret", 2, {0, 13.0f, 0}, false},
                       {"LegFL", 3, {-5.0f, 0, -5.0f}, false},
                       {"LegFR", 4, {5.0f, 0, -5.0f}, false},
                       {"LegBL", 5, {-5.0f, 0, 5.0f}, false},
                       {"LegBR", 6, {5.0f, 0, 5.0f}, false}},
                      {0, 15.6f, -3.4f},
                      3.0f,
                      50.0f,
                      5.0f,
                      1.0f,
                      3.5f};

/// A portal: a standing frame in its colour round a glowing pane, and the trigger that takes the player.
void BuildPortal(const Ref<GameObject>& pRoot, Color pColour)
{
    const auto frame = sandboxshapes::Flat(pColour);
    const Ref<Transform> root = pRoot->transform();
    Cube(root, "Left", {-0.9f, 1.3f, 0}, {0.2f, 2.6f, 0.2f}, frame);
    Cube(root, "Right", {0.9f, 1.3f, 0}, {0.2f, 2.6f, 0.2f}, frame);
    Cube(root, "Top", {0, 2.6f, 0}, {2.0f, 0.2f, 0.2f}, frame);
    Cube(root, "Sill", {0, 0.05f, 0}, {2.0f, 0.1f, 0.4f}, frame);
    // The pane exactly fills the opening: x -0.8 to 0.8 between the posts, and y 0.1 to 2.5 from
    // the top of the sill to the underside of the top bar. It takes the frame's colour at an alpha
    // of 0.45.
    Cube(root, "Pane", {0, 1.3f, 0}, {1.6f, 2.4f, 0.04f},
         sandboxshapes::Flat(Color(pColour.r, pColour.g, pColour.b, 0.45f)));
    Ref<SphereCollider> trigger = pRoot->AddComponent<SphereCollider>();
    // The sphere reaches from y 0.1 to 2.3 and 1.1 to each side, so it also sticks out in front of
    // and behind the thin pane.
    trigger->SetCenter({0, 1.2f, 0});
    trigger->SetRadius(1.1f);
    trigger->SetIsTrigger(true);
    pRoot->AddComponent<PortalItem>();
}
} // namespace

void SandboxModeTemplates::Register()
{
    Templates::Register(C_BOSS_GOLEM, [](const Ref<GameObject>& pRoot) { BuildBoss(pRoot, kGolem); });
    Templates::Register(C_BOSS_SENTINEL, [](const Ref<GameObject>& pRoot) { BuildBoss(pRoot, kSentinel); });
    Templates::Register(C_PORTAL_BLUE,
                        [](const Ref<GameObject>& pRoot) { BuildPortal(pRoot, Color(0.2f, 0.55f, 1.0f, 1)); });
    Templates::Register(C_PORTAL_ORANGE,
                        [](const Ref<GameObject>& pRoot) { BuildPortal(pRoot, Color(1.0f, 0.55f, 0.15f, 1)); });
}
