/*
 * Gives the bomb its own push and its swelling; Launch starts the tween and Settle undoes it
 * before the pool gets the bomb.
 */
#include "sandbox/weapons/ThrowBomb.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void ThrowBomb::Launch()
{
    if (rigidbody) rigidbody->AddForce(direction * force, engine::ForceMode::Force);
    if (body)
    {
        // A tween still running would overwrite the scale reset on the next line.
        swelling.Cancel();
        body->transform()->SetLocalScale(engine::Vector3::one());
        swelling = engine::tween::Scale(body, engine::Vector3::one() * 3.0f, 1.0f);
    }
}

void ThrowBomb::Settle()
{
    swelling.Cancel();
    if (body) body->transform()->SetLocalScale(engine::Vector3::one());
}
