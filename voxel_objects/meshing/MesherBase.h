#pragma once
// Shared part of the greedy meshers: the zero-size case and the mask length.
#include "voxel_objects/VoxelJob.h"
#include "voxel_objects/meshing/IVoxMesher.h"

#include "engine/core/Vector.h"

#include <algorithm>
#include <memory>

namespace Shardwork
{
class MesherBase : public VoxelJob, public IVoxMesher
{
public:
    /// The last prepared grid had zero size: no job ran, and the mesh is null.
    bool isEmpty = false;

    void Prepare(const VoxelData& pData) override;
    std::shared_ptr<engine::Mesh> CompleteMeshBuilding() override;
    void Dispose() override { VoxelJob::Dispose(); }

    /// Cells of one plane mask: (largest axis)^2.
    static int GetMaskLength(engine::Vector3Int pSize)
    {
        const int edge = std::max({pSize.x, pSize.y, pSize.z, 0});
        return edge * edge;
    }

protected:
    virtual void PrepareMesher(const VoxelData& pData) = 0;
    /// The base has no mesh to give: logs and raises std::logic_error.
    virtual std::shared_ptr<engine::Mesh> GetMeshFromJob();
};
} // namespace Shardwork
