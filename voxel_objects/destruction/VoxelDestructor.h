#pragma once
// Shape jobs (sphere, axis-aligned cube, capsule around a segment) and their owner. Every cell of the grid
// is tested, active or not, in index order on one worker.
#include "voxel_objects/VoxelJob.h"
#include "voxel_objects/destruction/IDestructor.h"

#include "engine/core/Vector.h"
#include "engine/jobs/JobHandle.h"

namespace Shardwork
{
/// Centre of cell pIndex in voxel units, for a grid of pIndexLength.x * pIndexLength.y cells per layer.
inline engine::Vector3 CellCentre(int pIndex, engine::Vector2Int pIndexLength)
{
    const int layer = pIndexLength.x * pIndexLength.y;
    return {static_cast<float>(pIndex % pIndexLength.x),
            static_cast<float>((pIndex % layer) / pIndexLength.x), static_cast<float>(pIndex / layer)};
}

struct SphereDestructorJob
{
    engine::NativeList<int> outputIndex;
    engine::Vector3 targetPoint;
    float getRadiusSqr = 0.0f;
    engine::Vector2Int indexLength;

    void Execute(int pIndex);
};

struct CubeDestructorJob
{
    engine::NativeList<int> outputIndex;
    engine::Vector3 targetPoint;
    float cubeHalfExtend = 0.0f;
    engine::Vector2Int indexLength;

    void Execute(int pIndex);
};

struct LineDestructorJob
{
    engine::NativeList<int> outputIndex;
    engine::Vector3 startPoint;
    engine::Vector3 endPoint;
    float radiusSqr = 0.0f;
    engine::Vector2Int indexLength;

    void Execute(int pIndex);
};

class VoxelDestructor final : public VoxelJob, public IDestructor
{
public:
    explicit VoxelDestructor(engine::Vector3Int pSize);
    ~VoxelDestructor() override { Dispose(); }

    void Prepare(const DestructionData& pData) override;
    engine::NativeList<int>& GetData() override;
    bool isFinished() const override { return handle.IsCompleted(); }
    void DisposeAll() override;

    SphereDestructorJob sphereJob;
    CubeDestructorJob cubeJob;
    LineDestructorJob lineJob;
    engine::JobHandle handle;
    /// Cells of the grid the destructor was made for.
    int length = 0;
    engine::NativeList<int> outputIndex;
};
} // namespace Shardwork
