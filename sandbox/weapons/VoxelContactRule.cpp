/*
 * Turns a collision into at most one destruction request: Apply finds the voxel object, asks Range
 * for the size and gives up when that is 0.
 */
#include "sandbox/weapons/VoxelContactRule.h"

#include "voxel_objects/objects/DynamicVoxelObj.h"

#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"

float VoxelContactRule::Range(float pSpeed, float pVoxelSize) const
{
    if (pSpeed < minCollisionRelative) return 0.0f;
    // With radius 10, speed 20 gives 20 and speed 5 gives 5; speed 10 gives the plain radius.
    float range = useRelativeVelocity ? pSpeed * 0.1f * destructionRadius : destructionRadius;
    // A voxel size of 0.5 doubles the range; a size of 0 or less skips the division.
    if (useObjScale && pVoxelSize > 0.0f) range /= pVoxelSize;
    return range;
}

bool VoxelContactRule::Apply(const engine::Collision& pCollision) const
{
    if (!pCollision.gameObject || pCollision.contacts.empty()) return false;
    auto voxel = pCollision.gameObject->GetComponentInParent<Shardwork::DynamicVoxelObj>();
    if (!voxel) return false;
    const float range = Range(pCollision.relativeVelocity.magnitude(), voxel->GetSingleVoxelSize());
    if (range <= 0.0f) return false;
    // Further contact points are ignored, so a collision with many of them still carves once.
    const engine::ContactPoint& first = pCollision.contacts.front();
    voxel->AddDestruction(
        Shardwork::DestructionData(destructionType, first.point, first.point - first.normal * range, range));
    return true;
}
