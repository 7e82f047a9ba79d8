/*
 * Turns each spawned fragment into a pending velocity change and applies it in a later physics
 * step. OnFragmentSpawned computes the push and queues it in cachedFragments; FixedUpdate works
 * the queue off, leaving kinematic bodies in it until they are released.
 */
#include "voxel_objects/modification/Mod_DestructionForce.h"

#include "voxel_objects/objects/DynamicVoxelObj.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Shardwork
{
void Mod_DestructionForce::Start()
{
    cachedFragments.clear();
    const engine::Ref<DynamicVoxelObj> target = dyn_targetObj();
    if (!target)
    {
        engine::log::Warning("No dynamicVoxelobject found!", name());
        return;
    }
    // A handle, not this: the voxel object may outlive the component.
    const engine::Ref<Mod_DestructionForce> self(this);
    target->onFragmentSpawned.push_back(
        [self](const engine::Ref<engine::GameObject>& pFragment)
        {
            if (self) self->OnFragmentSpawned(pFragment);
        });
}

void Mod_DestructionForce::OnFragmentSpawned(const engine::Ref<engine::GameObject>& pFragment)
{
    const engine::Ref<DynamicVoxelObj> target = dyn_targetObj();
    if (!pFragment || !target) return;
    const engine::Ref<engine::Rigidbody> body = pFragment->GetComponent<engine::Rigidbody>();
    if (!body) return;
    // Computed at spawn, so the push belongs to this hit even if the target's destruction point
    // changes before it is applied. With a hit at (1,0,0), a fragment at (3,0,0) and force 10, the
    // push is (10,0,0).
    engine::Vector3 direction = pFragment->transform()->position() - target->lastDestructionPoint;
    if (inverseDirection) direction = -direction;
    // A fragment practically on the hit point has no usable direction and gets a zero push.
    direction = direction.magnitude() > 0.00001f ? direction.normalized() : engine::Vector3::zero();
    cachedFragments.emplace_back(body, direction * destructionForce);
}

void Mod_DestructionForce::FixedUpdate()
{
    // Runs backwards so that erasing an entry does not shift those still to be visited.
    for (std::size_t i = cachedFragments.size(); i-- > 0;)
    {
        // These names refer into the vector element, so they must not be used after the erase.
        const auto& [body, push] = cachedFragments[i];
        // A fragment back in the pool before it was released must not carry this push into its next use.
        if (!body || !body->isActiveAndEnabled())
        {
            cachedFragments.erase(cachedFragments.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (body->isKinematic()) continue;
        body->AddForce(push, engine::ForceMode::VelocityChange);
        cachedFragments.erase(cachedFragments.begin() + static_cast<std::ptrdiff_t>(i));
    }
}
} // namespace Shardwork
