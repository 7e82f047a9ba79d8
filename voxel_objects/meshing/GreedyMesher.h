#pragma once
// One greedy job over all three axes, then one mesh job.
#include "voxel_objects/meshing/GreedyMesherJob.h"
#include "voxel_objects/meshing/MeshJob.h"
#include "voxel_objects/meshing/MesherBase.h"

#include "engine/jobs/JobHandle.h"

namespace Shardwork
{
class GreedyMesher final : public MesherBase
{
public:
    /// Buffers sized for pData's cell count and mask; pVoxelSize is the edge of one voxel in mesh space.
    GreedyMesher(float pVoxelSize, const VoxelData& pData);
    ~GreedyMesher() override { Dispose(); }

    void StartBuildMesh() override;
    std::shared_ptr<engine::Mesh> CreateMeshInstantly() override;
    bool IsGreedyJobFinished() const override { return greedyJobHandle.IsCompleted(); }
    bool IsMeshJobFinished() const override { return meshJobHandle.IsCompleted(); }
    void DisposeAll() override;

    engine::JobHandle greedyJobHandle;
    GreedyMesherJob greedyJob;
    engine::JobHandle meshJobHandle;
    MeshJob meshJob;
    engine::NativeList<engine::Vector3> vertices;
    engine::NativeList<int> triangles;
    engine::NativeList<engine::Color> colors;
    engine::NativeList<engine::Vector3> normals;
    engine::NativeArray<Voxel> mask;
    engine::NativeArray<Voxel> inputVoxels;
    /// This mesher's copy of the grid's palette, so disposing the grid can never pull it from a running job.
    engine::NativeArray<engine::Color> inputPalette;
    engine::NativeArray<engine::Vector3> boundValues;

protected:
    void PrepareMesher(const VoxelData& pData) override;
    std::shared_ptr<engine::Mesh> GetMeshFromJob() override;

private:
    std::shared_ptr<engine::Mesh> ApplyMeshData();
};
} // namespace Shardwork
