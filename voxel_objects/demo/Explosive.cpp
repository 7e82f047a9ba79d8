/*
 * Waits out a delay counted from Start, then sends one carving request to each dynamic voxel
 * object whose colliders the blast sphere touches. Targets are gathered in full before the first
 * request goes out.
 */
#include "voxel_objects/demo/Explosive.h"

#include "voxel_objects/objects/DynamicVoxelObj.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <vector>

namespace Shardwork
{
void Explosive::Start()
{
    explosionTime = engine::Time::time();
}

void Explosive::Update()
{
    // A delay of 0 passes this test on the first update after Start.
    if (engine::Time::time() - explosionTime >= explosionDelay) Explode();
}

void Explosive::Explode()
{
    const engine::Vector3 at = transform()->position();
    // One request per object: an object has several colliders, and a second request would only be refused.
    std::vector<engine::Ref<DynamicVoxelObj>> targets;
    for (const engine::Ref<engine::Collider>& collider : engine::Physics::OverlapSphere(at, explosionRadius))
    {
        if (!collider) continue;
        const auto target = collider->gameObject()->GetComponentInParent<DynamicVoxelObj>();
        if (target && std::find(targets.begin(), targets.end(), target) == targets.end())
            targets.push_back(target);
    }
    // explosionRadius only chose the targets; the size of the carving comes from explosionForce.
    for (const auto& target : targets)
        if (destructionType == DestructionType::Sphere)
            target->AddDestruction_Sphere(at, explosionForce);
        else
            target->AddDestruction_Cube(at, explosionForce);
    engine::Object::Destroy(gameObject());
    // Disabling stops Update from setting off a second blast should the object outlast the Destroy
    // call.
    SetEnabled(false);
}
} // namespace Shardwork
