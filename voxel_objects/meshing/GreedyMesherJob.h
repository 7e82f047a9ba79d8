#pragma once
// The greedy job: scans every plane between cell layers along its axes, collects the visible faces of the
// plane in a mask and merges them into the largest rectangles of equal colour and direction, one quad each.
#include "voxel_objects/Voxel.h"

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/jobs/NativeArray.h"
#include "engine/jobs/NativeList.h"

namespace Shardwork
{
struct GreedyMesherJob
{
    /// Vertices emitted so far in this run.
    int vertIndex = 0;
    engine::NativeArray<Voxel> inputVoxels;
    engine::NativeArray<engine::Color> inputPalette;
    engine::Vector3Int inputSize;
    /// Edge of one voxel; every vertex position is scaled by it.
    float inputTargetSize = 1.0f;
    engine::NativeList<engine::Vector3> vertices;
    engine::NativeList<int> triangles;
    engine::NativeList<engine::Vector3> normals;
    engine::NativeList<engine::Color> colors;
    /// Face mask of one plane, (largest axis)^2 cells.
    engine::NativeArray<Voxel> mask;
    /// Axes handled: startD up to, not including, endD (0 x, 1 y, 2 z).
    int startD = 0;
    int endD = 3;

    void Execute();
};
} // namespace Shardwork
