#pragma once
// Carves the voxel object it runs into: the faster the contact, the larger the hole when the range grows
// with the relative speed.
#include "voxel_objects/DestructionData.h"

#include "engine/scene/Behaviour.h"

#include <optional>

namespace engine
{
class Collision;
}

namespace Shardwork
{
class VoxCollider : public engine::Behaviour
{
public:
    /// Slowest relative speed that carves, in units per second.
    float minCollisionRelative = 1.0f;
    /// Range of the hole in voxels (or world units with useObjScale).
    float destructionRadius = 10.0f;
    /// Scale the range by a tenth of the relative speed.
    bool useRelativeVelocity = false;
    /// destructionRadius is in world units: divide it by the target's voxel size.
    bool useObjScale = false;
    DestructionType destructionType = DestructionType::Sphere;

    void OnCollisionEnter(const engine::Collision& pCollision) override;

    /// The request a contact makes, or none when the contact is too slow or has no point.
    std::optional<DestructionData> RequestFor(const engine::Collision& pCollision, float pVoxelSize) const;
};
} // namespace Shardwork
