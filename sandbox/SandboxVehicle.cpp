/*
 * Wraps a drivable vehicle as a unit. Init arms the health and joins the message bus through
 * SandboxItem, Take and Put switch the body between carried and free, and death runs in one go
 * inside the health's callback, ending in Recycle.
 */
#include "sandbox/SandboxVehicle.h"

#include "sandbox/BodyDestroyPart.h"
#include "sandbox/HealthItem.h"
#include "sandbox/PoolMgr.h"
#include "sandbox/Vehicle.h"

#include "engine/core/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void SandboxVehicle::Awake()
{
    renderer = meshRenderer;
    rigidbody = GetComponent<engine::Rigidbody>();
}

void SandboxVehicle::Init(bool pFight)
{
    for (const auto& part : bodys)
        if (part) part->BodyInit();
    if (rigidbody) rigidbody->SetUseGravity(true);
    if (healthItem)
    {
        healthItem->inited = true;
        healthItem->value = static_cast<float>(health);
        healthItem->hurtAction = nullptr;
        // Straight to the ending: the vehicle has no per-frame step.
        healthItem->deathAction = [this] { StateDeath(); };
    }
    if (vehicle) vehicle->Init();
    SandboxItem::Init(pFight);
}

void SandboxVehicle::Take()
{
    if (vehicle) vehicle->Take();
    if (!rigidbody) return;
    rigidbody->SetUseGravity(false);
    // Keeps the vehicle from tumbling while it is carried; Put lifts all constraints again.
    rigidbody->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
}

void SandboxVehicle::Put()
{
    if (vehicle) vehicle->Put();
    if (!rigidbody) return;
    rigidbody->SetUseGravity(true);
    rigidbody->SetConstraints(engine::RigidbodyConstraints::None);
}

void SandboxVehicle::StateDeath()
{
    // A second death call in the same life does nothing; Init clears dead for the next one.
    if (dead) return;
    dead = true;
    // The driver has to be out before Recycle gives the object back to the pool.
    if (vehicle && vehicle->driving)
    {
        if (driverOut)
            driverOut(*vehicle);
        else
            vehicle->Leave();
    }
    explosion = PoolMgr::Instance().Get(explosin, transform()->position(), engine::Quaternion::identity());
    if (explosion && explode) explode(explosion);
    for (const auto& part : bodys)
        if (part) part->BodyDestroy();
    Recycle();
}
