#pragma once
// What a voxel object needs of a mesher: prepare from a grid, poll, and take the mesh.
#include <memory>

namespace engine
{
class Mesh;
}

namespace Shardwork
{
class VoxelData;

class IVoxMesher
{
public:
    virtual ~IVoxMesher() = default;
    /// Copies the grid and schedules the greedy job(s).
    virtual void Prepare(const VoxelData& pData) = 0;
    /// Completes the greedy job(s) and schedules the mesh job.
    virtual void StartBuildMesh() = 0;
    /// The mesh of the last run; null for a zero-size grid.
    virtual std::shared_ptr<engine::Mesh> CompleteMeshBuilding() = 0;
    /// Completes the greedy job(s) and builds the mesh on the calling thread.
    virtual std::shared_ptr<engine::Mesh> CreateMeshInstantly() = 0;
    virtual bool IsGreedyJobFinished() const = 0;
    virtual bool IsMeshJobFinished() const = 0;
    virtual void Dispose() = 0;
};
} // namespace Shardwork
