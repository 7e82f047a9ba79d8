/*
 * Runs a thrown charge from launch to blast. Init resets the body, calls the virtual Launch and
 * starts the lifeTime timer. The first contact leads through OnCollisionEnter to Explode, which
 * puts damage and voxel cut into one Blast and then calls Recycle; the timer calls Recycle
 * directly, without a blast. Settle runs there, so a subclass can undo its flight changes before
 * the push.
 */
#include "sandbox/weapons/ThrowExplosive.h"

#include "sandbox/PoolMgr.h"
#include "sandbox/player/Player.h"
#include "sandbox/weapons/Blast.h"
#include "sandbox/weapons/ExplosionItem.h"

#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void ThrowExplosive::Awake()
{
    rigidbody = GetComponent<engine::Rigidbody>();
}

void ThrowExplosive::Init(float pRangeValue, float pDamageValue)
{
    inited = true;
    range = pRangeValue;
    damage = pDamageValue;
    // The lift is added without normalising, so a level look gives a length of about 1.12 and,
    // with force 20, a speed of about 22.4 from the base Launch.
    direction = Player::LookDir() + engine::Vector3(0.0f, 0.5f, 0.0f);
    if (rigidbody)
    {
        // VelocityChange adds to the present velocity, so anything left from an earlier flight has
        // to go first.
        rigidbody->SetVelocity(engine::Vector3::zero());
        rigidbody->SetAngularVelocity(engine::Vector3::zero());
    }
    Launch();
    Invoke(
        "Recycle", [this] { Recycle(); }, lifeTime);
}

void ThrowExplosive::Launch()
{
    if (rigidbody) rigidbody->AddForce(direction * force, engine::ForceMode::VelocityChange);
}

void ThrowExplosive::OnCollisionEnter(const engine::Collision& pCollision)
{
    if (!inited) return;
    // Without contact points, the charge's own position and an upward normal are used, so the cut
    // points straight down.
    const engine::Vector3 at =
        pCollision.contacts.empty() ? transform()->position() : pCollision.contacts[0].point;
    const engine::Vector3 normal =
        pCollision.contacts.empty() ? engine::Vector3::up() : pCollision.contacts[0].normal;
    Explode(at, normal);
}

void ThrowExplosive::Explode(engine::Vector3 pContact, engine::Vector3 pNormal)
{
    Blast blast;
    blast.center = transform()->position();
    blast.radius = range;
    blast.layerMask = layerMask_Damage;
    blast.damage = damage;
    blast.factor = Blast::HorizontalFalloff(blast.center, range);
    // The cut runs from the contact point against its normal, one destructionRadius long.
    blast.cut = Shardwork::DestructionData(destructionType, pContact, pContact - pNormal * destructionRadius,
                                           destructionRadius);
    blast.Apply();
    if (explosion)
    {
        auto effect =
            PoolMgr::Instance().Get(explosion, transform()->position(), engine::Quaternion::identity());
        if (auto item = effect->GetComponent<ExplosionItem>()) item->Init(false);
    }
    Recycle();
}

void ThrowExplosive::Recycle()
{
    if (!inited) return;
    inited = false;
    // Left pending, the timer would cut short the next flight of the reused object.
    CancelInvoke("Recycle");
    Settle();
    if (rigidbody)
    {
        rigidbody->SetVelocity(engine::Vector3::zero());
        rigidbody->SetAngularVelocity(engine::Vector3::zero());
    }
    PoolMgr::Instance().Push(gameObject());
}
