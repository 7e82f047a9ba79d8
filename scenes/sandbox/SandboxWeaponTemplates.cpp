/*
 * Fills in the templates the weapons release: each is registered under a name with a builder that
 * fits out an empty root object. The bullets share BuildBullet and differ only in a BulletLook;
 * the two effects share BuildEffect; the throws and the TNT block are put together in place.
 * Builders refer to one another through Templates::Load: the bullets take the impact effect, while
 * the bomb, the charge and the TNT take the explosion. A change to either effect therefore shows
 * in everything that loads it.
 */
#include "scenes/sandbox/SandboxWeaponTemplates.h"

#include "scenes/sandbox/SandboxShapes.h"

#include "sandbox/SandboxVehicle.h"
#include "sandbox/Sounds.h"
#include "sandbox/weapons/Block_TNT.h"
#include "sandbox/weapons/BulletItem.h"
#include "sandbox/weapons/ExplosionItem.h"
#include "sandbox/weapons/ThrowBomb.h"
#include "sandbox/weapons/ThrowExplosive.h"
#include "sandbox/weapons/ThrowHammer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"

using namespace engine;
using Shardwork::DestructionType;

namespace
{
/// A coloured box drawn at pOffset of size pSize under pParent.
Ref<GameObject> Shape(const Ref<GameObject>& pParent, const char* pName, Vector3 pOffset, Vector3 pSize,
                      Color pColour)
{
    return sandboxshapes::ColouredBox(pParent->transform(), pName, pOffset, pSize, pColour);
}

// Bullets pass false for gravity, so it does not bend their flight, while the thrown things pass
// true and fall.
Ref<Rigidbody> Body(const Ref<GameObject>& pRoot, float pMass, bool pGravity)
{
    Ref<Rigidbody> body = pRoot->AddComponent<Rigidbody>();
    body->SetMass(pMass);
    body->SetUseGravity(pGravity);
    return body;
}

// The values in which the bullets differ. Register fills it by position in braces, so a moved
// field needs the same move in the four calls there: two swapped floats would still compile.
struct BulletLook
{
    BulletType type;
    float speed;
    /// World units, divided by the struck object's voxel size.
    float carveRadius;
    // Diameter of the collider and width of the tracer, which is four times as long along the
    // local z axis.
    float size;
    Color colour;
    bool visible;
};

void BuildBullet(const Ref<GameObject>& pRoot, const BulletLook& pLook)
{
    // Half the size, so the sphere is as wide as the tracer: a size of 0.08 gives a radius of
    // 0.04.
    pRoot->AddComponent<SphereCollider>()->SetRadius(pLook.size * 0.5f);
    Body(pRoot, 0.05f, false);
    // Without a tracer the bullet keeps its collider, its body and its impact effect; it is only
    // not drawn.
    if (pLook.visible)
        Shape(pRoot, "Tracer", {0, 0, 0}, {pLook.size, pLook.size, pLook.size * 4}, pLook.colour);
    Ref<BulletItem> bullet = pRoot->AddComponent<BulletItem>();
    bullet->type = pLook.type;
    bullet->speed = pLook.speed;
    bullet->destructionRadius = pLook.carveRadius;
    // Goes with carveRadius being in world units: 0.6 against voxels of 0.1 comes to 6 voxels.
    bullet->useObjScale = true;
    bullet->destructionType = DestructionType::Sphere;
    bullet->particle = Templates::Load(SandboxWeaponTemplates::C_IMPACT);
}

// One burst of pCount particles that fly out from a small sphere. Speed and size vary between half
// the given value and the full value, and pSize also sets the radius of the sphere they start
// from.
void BuildEffect(const Ref<GameObject>& pRoot, float pDuration, int pCount, float pSpeed, float pSize,
                 Color pColour, bool pSound)
{
    Ref<ParticleSystem> particles = pRoot->AddComponent<ParticleSystem>();
    particles->main.duration = 0.5f;
    particles->main.loop = false;
    // The longest life is half the effect's duration, so the particles are gone before it ends: up
    // to 1.5 s of the explosion's 3 s, and 0.5 s of the impact's 1 s. A duration under 0.8 s would
    // put the upper bound below the lower one.
    particles->main.startLifetime = MinMaxValue(0.4f, pDuration * 0.5f);
    particles->main.startSpeed = MinMaxValue(pSpeed * 0.5f, pSpeed);
    particles->main.startSize = MinMaxValue(pSize * 0.5f, pSize);
    particles->main.startColor = pColour;
    particles->main.gravityModifier = 0.3f;
    particles->main.simulationSpace = ParticleSystemSimulationSpace::World;
    // No steady stream: the whole count leaves at time 0 through the burst below.
    particles->emission.rateOverTime = 0.0f;
    particles->emission.bursts = {{0.0f, pCount}};
    particles->shape.shapeType = ParticleSystemShapeType::Sphere;
    particles->shape.radius = pSize;
    Ref<ExplosionItem> effect = pRoot->AddComponent<ExplosionItem>();
    effect->duration = pDuration;
    if (pSound)
    {
        Ref<AudioSource> source = pRoot->AddComponent<AudioSource>();
        source->clip = Resources::Load<AudioClip>("Sounds/9爆炸");
        // The source must not start by itself; it is handed to the ExplosionItem below.
        source->playOnAwake = false;
        source->spatialBlend = 1.0f;
        effect->audioSource = source;
    }
}
} // namespace

void SandboxWeaponTemplates::Register()
{
    // A vehicle's wreck blows up as the weapons' explosions do.
    SandboxVehicle::explode = [](const Ref<GameObject>& pEffect)
    {
        // An object without an ExplosionItem is passed over silently.
        if (auto effect = pEffect->GetComponent<ExplosionItem>()) effect->Init(false);
    };
    // Effects first: the bullets and blasts hold on to them.
    Templates::Register(C_IMPACT, [](const Ref<GameObject>& pRoot)
                        { BuildEffect(pRoot, 1.0f, 12, 3.0f, 0.12f, Color(0.75f, 0.7f, 0.6f, 1), false); });
    // Three times the impact's duration and speed, with 80 particles instead of 12, and with
    // sound.
    Templates::Register(C_EXPLOSION, [](const Ref<GameObject>& pRoot)
                        { BuildEffect(pRoot, 3.0f, 80, 9.0f, 0.5f, Color(1.0f, 0.55f, 0.15f, 1), true); });

    Templates::Register(
        C_BULLET_NORMAL,
        [](const Ref<GameObject>& pRoot) {
            BuildBullet(pRoot, {BulletType::Normal, 90, 0.6f, 0.08f, Color(1, 0.9f, 0.4f, 1), true});
        });
    Templates::Register(
        C_BULLET_STINGER,
        [](const Ref<GameObject>& pRoot) {
            // Half the normal bullet's speed, but the widest carve of the four.
            BuildBullet(pRoot, {BulletType::Stinger, 45, 2.5f, 0.2f, Color(0.4f, 0.45f, 0.35f, 1), true});
        });
    Templates::Register(
        C_BULLET_HAND,
        [](const Ref<GameObject>& pRoot) {
            BuildBullet(pRoot, {BulletType::Hand, 70, 1.5f, 0.12f, Color(0.3f, 0.9f, 1.0f, 1), true});
        });
    Templates::Register(
        C_BULLET_INVISIBLE,
        [](const Ref<GameObject>& pRoot) {
            // The colour goes unread because nothing is drawn. The size still counts: 0.3 gives a
            // collider radius of 0.15, the largest of the four.
            BuildBullet(pRoot, {BulletType::Invisible, 40, 1.0f, 0.3f, Color::white(), false});
        });

    Templates::Register(
        C_THROW_HAMMER,
        [](const Ref<GameObject>& pRoot)
        {
            // One box covers both parts: it reaches from -0.4 to 0.4 in height, which is the foot
            // of the handle (-0.1 - 0.3) and the top of the head (0.3 + 0.1). Move it along with
            // the shapes.
            pRoot->AddComponent<BoxCollider>()->SetSize({0.3f, 0.8f, 0.3f});
            Body(pRoot, 2.0f, true);
            Shape(pRoot, "Handle", {0, -0.1f, 0}, {0.08f, 0.6f, 0.08f}, Color(0.55f, 0.35f, 0.2f, 1));
            Shape(pRoot, "Head", {0, 0.3f, 0}, {0.3f, 0.2f, 0.2f}, Color(0.5f, 0.5f, 0.55f, 1));
            Ref<ThrowHammer> hammer = pRoot->AddComponent<ThrowHammer>();
            hammer->id = Throws::Hammer;
            hammer->useRelativeVelocity = true;
            hammer->useObjScale = true;
            hammer->destructionRadius = 0.4f;
            hammer->minCollisionRelative = 4.0f;
        });
    Templates::Register(
        C_THROW_BOMB,
        [](const Ref<GameObject>& pRoot)
        {
            pRoot->AddComponent<SphereCollider>()->SetRadius(0.25f);
            // The mass enters the throwing speed worked out below: at 2 instead of 1 the same push
            // would give only 6 m/s.
            Body(pRoot, 1.0f, true);
            Ref<ThrowBomb> bomb = pRoot->AddComponent<ThrowBomb>();
            bomb->body = Shape(pRoot, "Body", {0, 0, 0}, {0.4f, 0.4f, 0.4f}, Color(0.15f, 0.15f, 0.18f, 1));
            // A push over one physics step: 600 N for 0.02 s starts it at 12 m/s.
            bomb->force = 600.0f;
            bomb->destructionRadius = 8.0f;
            bomb->explosion = Templates::Load(C_EXPLOSION);
        });
    Templates::Register(
        C_THROW_EXPLOSIVE,
        [](const Ref<GameObject>& pRoot)
        {
            pRoot->AddComponent<BoxCollider>()->SetSize({0.3f, 0.2f, 0.4f});
            Body(pRoot, 1.0f, true);
            Shape(pRoot, "Charge", {0, 0, 0}, {0.3f, 0.2f, 0.4f}, Color(0.8f, 0.2f, 0.15f, 1));
            Ref<ThrowExplosive> charge = pRoot->AddComponent<ThrowExplosive>();
            charge->force = 14.0f;
            charge->destructionRadius = 10.0f;
            charge->explosion = Templates::Load(C_EXPLOSION);
        });
    Templates::Register(
        C_BLOCK_TNT,
        [](const Ref<GameObject>& pRoot)
        {
            // This builder adds no Rigidbody, unlike those of the bullets and the throws.
            pRoot->AddComponent<BoxCollider>()->SetSize({0.6f, 0.6f, 0.6f});
            Shape(pRoot, "Crate", {0, 0, 0}, {0.6f, 0.6f, 0.6f}, Color(0.85f, 0.15f, 0.1f, 1));
            // Slightly wider than the crate, so the band stands out 0.01 on each side and its
            // faces do not flicker against the crate's.
            Shape(pRoot, "Band", {0, 0, 0}, {0.62f, 0.15f, 0.62f}, Color(0.95f, 0.92f, 0.85f, 1));
            Ref<Block_TNT> tnt = pRoot->AddComponent<Block_TNT>();
            tnt->destructionRadius = 12.0f;
            tnt->explosion = Templates::Load(C_EXPLOSION);
        });
}
