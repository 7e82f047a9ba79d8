/*
 * Registers the sandbox's fighting units, which are blocky allies and enemies and a flat paper
 * figure, along with the loose body piece that soldiers break into. Fighter adds the root
 * components that all three units share, and Soldier builds on it with six boxes, an animator and
 * an event relay. Piece makes each box and loads the body piece template while doing so, so that
 * template must be registered before a soldier is built. The clips find the boxes by name, which
 * ties the names in Soldier to those in SoldierController.
 */
#include "scenes/templates/SandboxUnitTemplates.h"

#include "scenes/sandbox/SandboxShapes.h"

#include "sandbox/AnimationEvent.h"
#include "sandbox/BodyDestroyClone.h"
#include "sandbox/BodyDestroyPart.h"
#include "sandbox/HealthItem.h"
#include "sandbox/SandboxAllies.h"
#include "sandbox/SandboxEnemy.h"
#include "sandbox/SandboxPaper.h"
#include "sandbox/Sounds.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

using namespace engine;

namespace
{
// Cloth colours the torso and arms, skin the head, and boots the whole of both legs.
struct SLook
{
    Color cloth;
    Color skin;
    Color boots;
};

/// One visible box of a soldier, with the hidden part that breaks off in its place at death.
/// Answers the renderer of the visible box; a skinned one for models that pose their own mesh.
Ref<Renderer> Piece(const Ref<Transform>& pParent, const char* pName, Vector3 pAt, Vector3 pSize,
                    const std::shared_ptr<Material>& pMaterial, std::vector<Ref<BodyDestroyPart>>& pParts,
                    bool pSkinned = false)
{
    // The named outer object stays unscaled and carries the position and the animation, while the
    // "Model" child carries the size. A curve that sets the outer scale or rotation therefore
    // leaves the box's proportions as they were.
    auto piece = GameObject::Create(pName, pParent);
    piece->transform()->SetLocalPosition(pAt);
    auto model = GameObject::Create("Model", piece->transform());
    model->transform()->SetLocalScale(pSize);
    Ref<Renderer> drawn;
    if (pSkinned)
    {
        auto skinned = model->AddComponent<SkinnedMeshRenderer>();
        skinned->SetSharedMesh(Primitives::Cube());
        drawn = skinned;
    }
    else
    {
        model->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Cube());
        drawn = model->AddComponent<MeshRenderer>();
    }
    drawn->SetSharedMaterial(pMaterial);

    // As a child of the scaled model, the breaking part takes on its size: its cube and its
    // collider of size one both come out as large as the visible box.
    auto hidden = GameObject::Create("Break", model->transform());
    hidden->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Cube());
    hidden->AddComponent<MeshRenderer>()->SetSharedMaterial(pMaterial);
    hidden->AddComponent<BoxCollider>()->SetSize(Vector3::one());
    auto part = hidden->AddComponent<BodyDestroyPart>();
    // Looked up by name at build time, which is why C_BODY_PIECE has to be registered by then.
    part->bodyClone = Templates::Load(SandboxUnitTemplates::C_BODY_PIECE);
    pParts.push_back(part);
    return drawn;
}

// One full swing that starts and ends at 0, so it loops without a jump. With a length of 0.6 and
// 30 degrees it reaches 30 at 0.15 and -30 at 0.45; a false pPhase flips both signs.
AnimationCurve Swing(float pLength, float pDegrees, bool pPhase)
{
    const float s = pPhase ? pDegrees : -pDegrees;
    return AnimationCurve(
        {Keyframe(0, 0), Keyframe(pLength * 0.25f, s), Keyframe(pLength * 0.75f, -s), Keyframe(pLength, 0)});
}

/// Standing, walking with swinging limbs, and the blow of the right arm whose middle is the hit moment.
std::shared_ptr<AnimatorController> SoldierController()
{
    // Built once and then shared by allies and enemies alike, so a change to a state or transition
    // affects soldiers of both sides.
    static std::shared_ptr<AnimatorController> controller;
    if (controller) return controller;
    controller = std::make_shared<AnimatorController>("Soldier");
    controller->AddParameter("Move", AnimatorParameterType::Bool);
    controller->AddParameter("Attack", AnimatorParameterType::Trigger);

    AnimatorState& idle = controller->AddState("Idle", 2.0f);
    idle.loop = true;
    // The curve sets the scale outright, which works because it targets the unscaled outer
    // "Torso". At its peak of 1.02 the box of height 0.64 is drawn about 0.653 high.
    idle.curves.push_back({"Torso", AnimatedProperty::LocalScaleY,
                           AnimationCurve({Keyframe(0, 1), Keyframe(1, 1.02f), Keyframe(2, 1)})});

    AnimatorState& walk = controller->AddState("Walk", 0.6f);
    walk.loop = true;
    // Each arm swings in phase with the leg of the other side: LegL with ArmR, and LegR with ArmL.
    walk.curves.push_back({"LegL", AnimatedProperty::LocalEulerX, Swing(0.6f, 30, true)});
    walk.curves.push_back({"LegR", AnimatedProperty::LocalEulerX, Swing(0.6f, 30, false)});
    walk.curves.push_back({"ArmL", AnimatedProperty::LocalEulerX, Swing(0.6f, 25, false)});
    walk.curves.push_back({"ArmR", AnimatedProperty::LocalEulerX, Swing(0.6f, 25, true)});

    AnimatorState& attack = controller->AddState("Attack", 0.5f);
    attack.curves.push_back(
        {"ArmR", AnimatedProperty::LocalEulerX,
         AnimationCurve({Keyframe(0, 0), Keyframe(0.2f, -120), Keyframe(0.3f, -20), Keyframe(0.5f, 0)})});
    engine::AnimationEvent hit;
    // Halfway through the downward blow, which runs from -120 degrees at 0.2 to -20 at 0.3. Move
    // this time along with those keyframes, or the damage no longer matches the arm.
    hit.time = 0.25f;
    hit.functionName = "AnimationDamageEvent";
    attack.events.push_back(hit);

    controller->AddTransition("Idle", "Walk").conditions.push_back({AnimatorConditionMode::If, "Move"});
    controller->AddTransition("Walk", "Idle").conditions.push_back({AnimatorConditionMode::IfNot, "Move"});
    controller->AddAnyStateTransition("Attack").conditions.push_back({AnimatorConditionMode::If, "Attack"});
    // The way back has no condition, only an exit time of one full play of the clip, so the blow
    // is finished first. A unit that is still moving then passes through Idle before it walks
    // again.
    auto& back = controller->AddTransition("Attack", "Idle");
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    return controller;
}

/// What every fighting unit carries on its root: body, capsule, agent, attack sound and health.
template <class T> Ref<T> Fighter(const Ref<GameObject>& pRoot, SandboxType pType, float pSpeed)
{
    auto body = pRoot->AddComponent<Rigidbody>();
    body->SetMass(70);
    // Without this, collisions could tip the upright capsule over.
    body->SetFreezeRotation(true);
    auto capsule = pRoot->AddComponent<CapsuleCollider>();
    // Half of the height of 1.8, so the capsule spans y 0 to 1.8 and the root's origin lies at the
    // feet. The boxes in Soldier and the paper card are placed from the same origin.
    capsule->SetCenter({0, 0.9f, 0});
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.8f);
    auto agent = pRoot->AddComponent<NavMeshAgent>();
    agent->SetRadius(0.4f);
    agent->SetHeight(1.8f);
    agent->SetSpeed(pSpeed);
    agent->SetAngularSpeed(360);
    // Squads walk in loose files; medium care keeps crowds of a few hundred inside the frame.
    agent->SetObstacleAvoidanceType(ObstacleAvoidanceType::MedQualityObstacleAvoidance);
    auto audio = pRoot->AddComponent<AudioSource>();
    audio->playOnAwake = false;
    audio->spatialBlend = 1.0f;
    audio->maxDistance = 40.0f;
    // All fighters take their clip from entry 9, so the sound table needs at least ten entries and
    // reordering it changes this sound.
    audio->clip = Resources::Load<AudioClip>(Sounds::table[9].clip);
    auto health = pRoot->AddComponent<HealthItem>();
    auto unit = pRoot->AddComponent<T>();
    unit->type = pType;
    unit->healthItem = health;
    return unit;
}

/// A blocky soldier: legs, torso, arms and head, each breaking off at death; the clip's hit moment
/// reaches the unit through its event relay.
template <class T> void Soldier(const Ref<GameObject>& pRoot, SandboxType pType, const SLook& pLook)
{
    auto unit = Fighter<T>(pRoot, pType, 3.2f);
    unit->atk = SandboxAtk::Melee;
    unit->health = 100;
    unit->atkRange = 7;
    unit->atkDamage = 25;
    unit->atkTimer = 1.2f;

    const auto cloth = sandboxshapes::Flat(pLook.cloth), skin = sandboxshapes::Flat(pLook.skin), boots = sandboxshapes::Flat(pLook.boots);
    const Ref<Transform> root = pRoot->transform();
    std::vector<Ref<BodyDestroyPart>> parts;
    // The boxes stack without gaps: legs from y 0 to 0.9, torso from 0.9 to 1.54, head from 1.54
    // to 1.86. Changing one height means moving the boxes above it.
    Piece(root, "LegL", {-0.13f, 0.45f, 0}, {0.22f, 0.9f, 0.24f}, boots, parts);
    Piece(root, "LegR", {0.13f, 0.45f, 0}, {0.22f, 0.9f, 0.24f}, boots, parts);
    // The foes' torso is drawn by the skinned renderer their model poses.
    constexpr bool skinned = std::is_same_v<T, SandboxEnemy>;
    auto torso = Piece(root, "Torso", {0, 1.22f, 0}, {0.5f, 0.64f, 0.28f}, cloth, parts, skinned);
    Piece(root, "ArmL", {-0.34f, 1.2f, 0}, {0.16f, 0.62f, 0.18f}, cloth, parts);
    Piece(root, "ArmR", {0.34f, 1.2f, 0}, {0.16f, 0.62f, 0.18f}, cloth, parts);
    Piece(root, "Head", {0, 1.7f, 0}, {0.32f, 0.32f, 0.32f}, skin, parts);
    // The order follows the calls above: left leg, right leg, torso, left arm, right arm, head.
    unit->bodys = parts;

    auto animator = pRoot->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(SoldierController());
    auto relay = pRoot->AddComponent<::AnimationEvent>();
    // The name must equal the functionName of the hit mark in SoldierController. The controller is
    // shared, but the listener and relay belong to this one soldier, so a hit reaches only its own
    // unit.
    animator->AddEventListener("AnimationDamageEvent",
                               [relay](const engine::AnimationEvent&)
                               {
                                   if (relay) relay->AnimationDamageEvent();
                               });
    unit->animator = animator;
    unit->aniEvent = relay;
    // The same constant told Piece which renderer to create, so each cast matches the real type;
    // changing only one of the two places would make the cast undefined behaviour. The choice is
    // made at compile time because meshrenderer has a different type in SandboxEnemy than in the
    // other units.
    if constexpr (skinned)
        unit->meshrenderer = Ref<SkinnedMeshRenderer>(static_cast<SkinnedMeshRenderer*>(torso.Get()));
    else
        unit->meshrenderer = Ref<MeshRenderer>(static_cast<MeshRenderer*>(torso.Get()));
}
} // namespace

void SandboxUnitTemplates::Register()
{
    Templates::Register(C_BODY_PIECE,
                        [](const Ref<GameObject>& pRoot)
                        {
                            // The clone gets references to its own components, but no mesh,
                            // material or box size is set here, so the template alone has no
                            // visible shape.
                            auto clone = pRoot->AddComponent<BodyDestroyClone>();
                            clone->filter = pRoot->AddComponent<MeshFilter>();
                            clone->renderer = pRoot->AddComponent<MeshRenderer>();
                            clone->collider = pRoot->AddComponent<BoxCollider>();
                            clone->rigidbody = pRoot->AddComponent<Rigidbody>();
                            clone->rigidbody->SetMass(3);
                            clone->rigidbody->SetAngularDrag(0.5f);
                        });
    Templates::Register(C_ALLY,
                        [](const Ref<GameObject>& pRoot)
                        {
                            Soldier<SandboxAllies>(pRoot, SandboxType::Allies,
                                                   {Color(0.22f, 0.42f, 0.78f, 1),
                                                    Color(0.93f, 0.76f, 0.6f, 1),
                                                    Color(0.2f, 0.2f, 0.24f, 1)});
                        });
    Templates::Register(C_ENEMY,
                        [](const Ref<GameObject>& pRoot)
                        {
                            Soldier<SandboxEnemy>(pRoot, SandboxType::Enemy,
                                                  {Color(0.7f, 0.16f, 0.14f, 1),
                                                   Color(0.55f, 0.72f, 0.45f, 1),
                                                   Color(0.25f, 0.16f, 0.1f, 1)});
                        });
    Templates::Register(C_PAPER,
                        [](const Ref<GameObject>& pRoot)
                        {
                            // The paper unit shares the root components but is slower and weaker
                            // than a soldier. It gets no animator, event relay or breakable parts,
                            // and its animator, aniEvent, bodys and meshrenderer are not assigned
                            // here.
                            auto unit = Fighter<SandboxPaper>(pRoot, SandboxType::Paper, 2.6f);
                            unit->atk = SandboxAtk::Melee;
                            unit->health = 60;
                            unit->atkRange = 6;
                            unit->atkDamage = 15;
                            unit->atkTimer = 0.8f;
                            // A cut-out figure: a flat card standing on its edge.
                            auto card = GameObject::Create("Figure", pRoot->transform());
                            // Half of the card's height of 1.7, so its lower edge rests at the
                            // root's origin.
                            card->transform()->SetLocalPosition({0, 0.85f, 0});
                            card->transform()->SetLocalScale({0.8f, 1.7f, 1});
                            card->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Quad());
                            card->AddComponent<MeshRenderer>()->SetSharedMaterial(
                                sandboxshapes::Flat(Color(0.95f, 0.92f, 0.82f, 1)));
                        });
}
