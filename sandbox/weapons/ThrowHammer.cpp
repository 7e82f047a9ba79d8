/*
 * Launches a hammer that outlasts its contacts: Init sets the motion and then lets Throw::Init
 * start the timer, while OnCollisionEnter hurts and carves without recycling, so one throw can hit
 * several times.
 */
#include "sandbox/weapons/ThrowHammer.h"

#include "sandbox/HealthItem.h"
#include "sandbox/player/Player.h"

#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void ThrowHammer::Init()
{
    // A level look with speed 30 gives 30 forward and 6 upward.
    direction = Player::LookDir() + engine::Vector3(0.0f, 0.2f, 0.0f);
    if (rigidbody)
    {
        // A pooled hammer may come back still moving.
        rigidbody->SetVelocity(engine::Vector3::zero());
        rigidbody->SetAngularVelocity(engine::Vector3::zero());
        rigidbody->AddForce(direction * speed, engine::ForceMode::VelocityChange);
        // As a VelocityChange the torque ignores mass and inertia, so the spin is 5 radians per
        // second about the right axis.
        rigidbody->AddTorque(transform()->right() * -5.0f, engine::ForceMode::VelocityChange);
    }
    Throw::Init();
}

void ThrowHammer::OnCollisionEnter(const engine::Collision& pCollision)
{
    if (!inited) return;
    if (pCollision.gameObject)
        if (auto health = pCollision.gameObject->GetComponent<HealthItem>()) health->Hurt(damage);
    contactRule().Apply(pCollision);
}
