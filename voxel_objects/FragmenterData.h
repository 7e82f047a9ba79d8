#pragma once
// Parameters of the sphere and single-voxel fragmenters.
#include "engine/core/Json.h"

namespace Shardwork
{
struct SphereFragmenterData
{
    /// Smallest fragment radius in cells.
    int minSphereRadius = 5;
    /// Radii stay below this (equal to the minimum when both are the same).
    int maxSphereRadius = 10;
    /// Share of the removed cells that fragments try to cover (fragment budget).
    float fragmentCover = 0.5f;
    VM_JSON_FIELDS(SphereFragmenterData, minSphereRadius, maxSphereRadius, fragmentCover)
};

struct VoxelFragmenterData
{
    /// Share of the removed cells that become one-voxel objects, 0..1.
    float cover = 0.5f;
    VM_JSON_FIELDS(VoxelFragmenterData, cover)
};
} // namespace Shardwork
