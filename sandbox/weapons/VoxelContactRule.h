#pragma once
// When a hard contact carves a destructible voxel object, and how deep: the rule of bullets, the thrown
// hammer and the car.
#include "voxel_objects/DestructionData.h"

namespace engine
{
class Collision;
}

struct VoxelContactRule
{
    /// Slower contacts carve nothing.
    float minCollisionRelative = 1.0f;
    float destructionRadius = 10.0f;
    /// The range grows with the contact speed (speed x 0.1 x radius).
    bool useRelativeVelocity = false;
    /// The range is given in world units and divided by the object's voxel size.
    bool useObjScale = false;
    Shardwork::DestructionType destructionType = Shardwork::DestructionType::Sphere;

    /// The carving range of a contact at pSpeed on an object of pVoxelSize; 0 when too slow.
    float Range(float pSpeed, float pVoxelSize) const;
    /// Hands the contact's request to the voxel object on the other collider or its nearest ancestor;
    /// answers whether a request was made (the object may still refuse it).
    bool Apply(const engine::Collision& pCollision) const;
};
