#pragma once
// Fragmenter jobs: turn the selected active cells of a grid copy into fragment boxes (single, sphere) or a
// list of one-voxel positions. Boxes are recorded as two triples per fragment, the minimum corner and the
// maximum corner plus one, with the box's cells (x fastest, then y, then z) appended to outputFragments.
#include "voxel_objects/Voxel.h"

#include "engine/core/Vector.h"
#include "engine/jobs/NativeArray.h"
#include "engine/jobs/NativeList.h"

#include <cstdint>

namespace Shardwork
{
struct SingleFragmenterJob
{
    engine::NativeList<int> removedVoxels;
    engine::NativeArray<Voxel> voxels;
    engine::NativeList<Voxel> outputFragments;
    engine::NativeList<engine::Vector3Int> outputLengths;
    engine::Vector3Int indexLength;
    /// Where each selected cell sits in removedVoxels (-1: not selected); one slot per grid cell.
    engine::NativeArray<int> positions;

    void Execute();
};

struct SphereFragmenterJob
{
    engine::NativeList<int> removedVoxels;
    engine::NativeArray<Voxel> voxels;
    engine::NativeList<Voxel> outputFragments;
    engine::NativeList<engine::Vector3Int> outputLengths;
    std::uint32_t seed = 0;
    int sphereMin = 5;
    int sphereMax = 10;
    float fragmentCover = 0.5f;
    engine::Vector3Int indexLength;
    engine::NativeArray<int> positions;

    void Execute();
};

struct VoxelFragmenterJob
{
    engine::NativeList<int> removedVoxels;
    engine::NativeArray<Voxel> voxels;
    engine::NativeList<engine::Vector3Int> outputVoxels;
    std::uint32_t seed = 0;
    float cover = 0.5f;
    engine::Vector3Int indexLength;

    void Execute();
};

/// The fragment budget of a sphere run: how many fragments at most, for pCount selected active cells.
int SphereFragmentBudget(float pFragmentCover, int pCount, int pSphereMin, int pSphereMax);
/// How many one-voxel fragments a run picks of pCount cells; pCover is clamped to 0..1 (NaN counts as 1).
int VoxelFragmentCount(float pCover, int pCount);
} // namespace Shardwork
