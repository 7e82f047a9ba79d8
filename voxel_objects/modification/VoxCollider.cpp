/*
 * Turns a physics contact into a carving request for the voxel object that was hit.
 * OnCollisionEnter looks for that object on the other collider or its parents, RequestFor decides
 * from the contact speed whether there is a request and how far it reaches, and AddDestruction may
 * still refuse it.
 */
#include "voxel_objects/modification/VoxCollider.h"

#include "voxel_objects/objects/DynamicVoxelObj.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"

namespace Shardwork
{
std::optional<DestructionData> VoxCollider::RequestFor(const engine::Collision& pCollision,
                                                       float pVoxelSize) const
{
    if (pCollision.contacts.empty()) return std::nullopt;
    const float speed = pCollision.relativeVelocity.magnitude();
    if (speed < minCollisionRelative) return std::nullopt;
    float range = destructionRadius;
    // With both options on, a radius of 10 at speed 20 becomes 20, and a voxel size of 0.5 then
    // makes it 40 voxels.
    if (useRelativeVelocity) range *= speed * 0.1f;
    if (useObjScale && pVoxelSize > 0.0f) range /= pVoxelSize;
    const engine::ContactPoint& contact = pCollision.contacts.front();
    // The normal points out of the other collider: the line runs from the contact into the object.
    return DestructionData(destructionType, contact.point, contact.point - contact.normal * range, range);
}

void VoxCollider::OnCollisionEnter(const engine::Collision& pCollision)
{
    if (!pCollision.collider) return;
    const engine::Ref<DynamicVoxelObj> target =
        pCollision.collider->gameObject()->GetComponentInParent<DynamicVoxelObj>();
    if (!target) return;
    if (const std::optional<DestructionData> request = RequestFor(pCollision, target->GetSingleVoxelSize()))
        target->AddDestruction(*request);
}
} // namespace Shardwork
