/*
 * Keeps a thrown object live from Init, which starts the five-second timer, to Recycle, which
 * clears inited and hands the object back.
 */
#include "sandbox/weapons/Throw.h"

#include "sandbox/PoolMgr.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

void Throw::Awake()
{
    rigidbody = GetComponent<engine::Rigidbody>();
}

void Throw::Init()
{
    inited = true;
    Invoke(
        "Recycle", [this] { Recycle(); }, 5.0f);
}

void Throw::Recycle()
{
    // An object already returned is not pushed a second time.
    if (!inited) return;
    inited = false;
    PoolMgr::Instance().Push(gameObject());
}

VoxelContactRule Throw::contactRule() const
{
    return {minCollisionRelative, destructionRadius, useRelativeVelocity, useObjScale, destructionType};
}
