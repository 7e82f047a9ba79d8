/*
 * Applies an area hit in a fixed order: one sphere query, gathering the distinct targets, damage,
 * then carving. Both lists are complete before anything is hurt, so the effects of the damage
 * cannot change which objects are listed for carving. The caller gets both lists back.
 */
#include "sandbox/weapons/Blast.h"

#include "sandbox/GlobalTool.h"
#include "sandbox/HealthItem.h"

#include "voxel_objects/objects/DynamicVoxelObj.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

Blast::Result Blast::Apply() const
{
    Result result;
    const auto colliders = engine::Physics::OverlapSphere(center, radius, layerMask);
    result.hurt = HealthItem::Distinct(colliders);
    if (cut)
        for (const auto& collider : colliders)
        {
            if (!collider) continue;
            auto voxel = collider->gameObject()->GetComponentInParent<Shardwork::DynamicVoxelObj>();
            // An object with three colliders in the sphere is found three times but listed once.
            if (voxel && std::find(result.carved.begin(), result.carved.end(), voxel) == result.carved.end())
                result.carved.push_back(voxel);
        }
    for (const auto& health : result.hurt)
    {
        // An earlier hit in this loop may have removed a later target, so each reference is tested
        // again before use.
        if (!health) continue;
        // The factor is applied before the cut to whole points: 25 damage at a factor of 0.5 gives
        // 12.5, which truncates to 12.
        float amount = damage * (factor ? factor(health->transform()->position()) : 1.0f);
        if (truncate) amount = std::trunc(amount);
        health->Hurt(amount);
    }
    for (const auto& voxel : result.carved)
        if (voxel) voxel->AddDestruction(*cut);
    return result;
}

std::function<float(engine::Vector3)> Blast::HorizontalFalloff(engine::Vector3 pCenter, float pRadius)
{
    // Captured by value, so the returned function can outlive the arguments.
    return [=](engine::Vector3 pAt) { return GlobalTool::DamageRatio(pCenter, pAt, pRadius, true); };
}

std::function<float(engine::Vector3)> Blast::LinearFalloff(engine::Vector3 pCenter, float pFull,
                                                           float pRadius)
{
    return [=](engine::Vector3 pAt)
    {
        const float d = engine::Vector3::Distance(pCenter, pAt);
        // The share drops in a step at pFull. With pFull 4 and pRadius 10, a distance of 4 gives
        // 1, just beyond it about 0.6, 8 gives 0.2, and 10 or more gives 0.
        return d <= pFull ? 1.0f : 1.0f - std::min(d / pRadius, 1.0f);
    };
}
