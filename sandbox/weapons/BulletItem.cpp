/*
 * Drives a pooled shot from Init to Recycle, with the inited flag marking the span in which it is
 * live. Init fixes the start point and velocity, Update ends the flight at full reach, and
 * FixedUpdate moves the shot up to an obstacle so that OnCollisionEnter is called for it. A
 * contact deals damage, then carves, then recycles. A shot taken from the pool again needs a new
 * Init before it does anything.
 */
#include "sandbox/weapons/BulletItem.h"

#include "sandbox/HealthItem.h"
#include "sandbox/PoolMgr.h"
#include "sandbox/player/Player.h"
#include "sandbox/weapons/Blast.h"
#include "sandbox/weapons/ExplosionItem.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <cmath>

void BulletItem::Awake()
{
    rigidbody = GetComponent<engine::Rigidbody>();
    m_sphere = GetComponent<engine::SphereCollider>();
}

void BulletItem::Init(float pDis, float pDamage)
{
    distance = pDis;
    damage = pDamage;
    // The object must already stand at the muzzle, since this position is the origin of the reach
    // check in Update.
    initPos = transform()->position();
    if (rigidbody) rigidbody->SetVelocity(Player::LookDir() * speed);
    inited = true;
}

void BulletItem::Update()
{
    if (inited && engine::Vector3::Distance(initPos, transform()->position()) > distance) Recycle(false);
}

void BulletItem::FixedUpdate()
{
    if (!inited || !rigidbody) return;
    const engine::Vector3 velocity = rigidbody->velocity();
    const float speedNow = velocity.magnitude();
    const float step = speedNow * engine::Time::fixedDeltaTime();
    if (step <= 0.0f) return;
    // A shot covers a metre or more per step, more than a wall of one voxel is thick: what the step would
    // pass through, it is set against, so the step's contact test meets it with the shot's full speed.
    const engine::Vector3 direction = velocity / speedNow;
    const float radius = m_sphere ? m_sphere->radius() : 0.0f;
    // The ray is longer than the step by the radius, because the front of the sphere gets there
    // before its centre.
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(transform()->position(), direction, step + radius,
                                     engine::Physics::kDefaultRaycastLayers, engine::QueryTriggerInteraction::Ignore))
    {
        // The ray may meet the shot's own collider, which must not stop it.
        if (!hit.collider || hit.collider->gameObject() == gameObject()) continue;
        // The centre stops half a radius short of the hit point, so the sphere overlaps the
        // surface: with radius 0.2 and a head-on hit it stops 0.1 away and reaches 0.1 in.
        transform()->SetPosition(hit.point - direction * (radius * 0.5f));
        break;
    }
}

float BulletItem::AreaRadius(BulletType pType)
{
    switch (pType)
    {
    case BulletType::Stinger:
        return 12.0f;
    case BulletType::Hand:
        return 10.0f;
    default:
        return 0.0f;
    }
}

float BulletItem::AreaFull(BulletType pType)
{
    return AreaRadius(pType) > 0.0f ? 5.0f : 0.0f;
}

VoxelContactRule BulletItem::contactRule() const
{
    return {minCollisionRelative, destructionRadius, useRelativeVelocity, useObjScale, destructionType};
}

void BulletItem::OnCollisionEnter(const engine::Collision& pCollision)
{
    // Recycle clears the flag, so a second contact reported in the same step does nothing.
    if (!inited) return;
    const float radius = AreaRadius(type);
    if (radius > 0.0f)
    {
        Blast blast;
        blast.center = transform()->position();
        blast.radius = radius;
        blast.layerMask = layerMask_Damage;
        blast.damage = damage;
        // A Stinger passes 5 and 12 here, a Hand 5 and 10.
        blast.factor = Blast::LinearFalloff(blast.center, AreaFull(type), radius);
        blast.truncate = true;
        blast.Apply();
    }
    else if (pCollision.gameObject)
    {
        // The fraction is dropped: 37.8 damage hurts by 37.
        if (auto health = pCollision.gameObject->GetComponent<HealthItem>()) health->Hurt(std::trunc(damage));
    }
    contactRule().Apply(pCollision);
    Recycle(true);
}

void BulletItem::Recycle(bool pCollide)
{
    if (rigidbody) rigidbody->SetVelocity(engine::Vector3::zero());
    inited = false;
    // Running out of reach passes false, so only a contact shows the impact effect.
    if (pCollide && particle)
    {
        auto effect =
            PoolMgr::Instance().Get(particle, transform()->position(), engine::Quaternion::identity());
        if (auto item = effect->GetComponent<ExplosionItem>()) item->Init(false);
    }
    PoolMgr::Instance().Push(gameObject());
}
