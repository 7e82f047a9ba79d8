#pragma once
// An area hit: every unit with a collider in the sphere takes damage once, scaled by its own factor, and
// every voxel object with a collider in it gets one carving request, however many colliders each has there.
#include "voxel_objects/DestructionData.h"

#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class HealthItem;
namespace Shardwork
{
class DynamicVoxelObj;
}

struct Blast
{
    engine::Vector3 center;
    float radius = 0.0f;
    std::int32_t layerMask = -1;
    float damage = 0.0f;
    /// Share of the damage for a unit whose health sits at that position; full when empty.
    std::function<float(engine::Vector3)> factor;
    /// Whole points only.
    bool truncate = false;
    /// The request every voxel object in reach gets; none carves nothing.
    std::optional<Shardwork::DestructionData> cut;

    struct Result
    {
        std::vector<engine::Ref<HealthItem>> hurt;
        std::vector<engine::Ref<Shardwork::DynamicVoxelObj>> carved;
    };
    Result Apply() const;

    /// Bombs and TNT: full within half the radius, falling to none at it, height ignored.
    static std::function<float(engine::Vector3)> HorizontalFalloff(engine::Vector3 pCenter, float pRadius);
    /// Rockets: full within pFull, then 1 - d / pRadius.
    static std::function<float(engine::Vector3)> LinearFalloff(engine::Vector3 pCenter, float pFull,
                                                               float pRadius);
};
