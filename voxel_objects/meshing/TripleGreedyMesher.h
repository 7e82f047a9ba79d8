#pragma once
// One greedy job per axis, run in parallel over one shared copy of the grid, then a joining mesh job.
#include "voxel_objects/meshing/GreedyMesherJob.h"
#include "voxel_objects/meshing/MeshJob.h"
#include "voxel_objects/meshing/MesherBase.h"

#include "engine/jobs/JobHandle.h"

#include <array>

namespace Shardwork
{
class TripleGreedyMesher final : public MesherBase
{
public:
    TripleGreedyMesher(float pVoxelSize, const VoxelData& pData);
    ~TripleGreedyMesher() override { Dispose(); }

    void StartBuildMesh() override;
    std::shared_ptr<engine::Mesh> CreateMeshInstantly() override;
    bool IsGreedyJobFinished() const override;
    bool IsMeshJobFinished() const override { return meshJobHandle.IsCompleted(); }
    void DisposeAll() override;

    /// Per axis: x, y, z.
    std::array<engine::JobHandle, 3> handles;
    std::array<GreedyMesherJob, 3> greedyJobs;
    engine::JobHandle meshJobHandle;
    TripleMeshJob meshJob;
    std::array<MeshLists, 3> lists;
    std::array<engine::NativeArray<Voxel>, 3> masks;
    /// One copy of the cells, read by all three axis jobs.
    engine::NativeArray<Voxel> voxels;
    engine::NativeArray<engine::Color> palette;
    engine::NativeArray<engine::Vector3> boundValues;

protected:
    void PrepareMesher(const VoxelData& pData) override;
    std::shared_ptr<engine::Mesh> GetMeshFromJob() override;

private:
    void CompleteGreedyJobs();
    void Bind();
    std::shared_ptr<engine::Mesh> ApplyMeshData();
};
} // namespace Shardwork
