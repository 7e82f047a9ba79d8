/*
 * Keeps zero-size grids away from the derived meshers: Prepare records the case in isEmpty and
 * starts nothing, and CompleteMeshBuilding then answers null instead of asking GetMeshFromJob for
 * a mesh.
 */
#include "voxel_objects/meshing/MesherBase.h"

#include "voxel_objects/VoxelData.h"

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

#include <stdexcept>

namespace Shardwork
{
void MesherBase::Prepare(const VoxelData& pData)
{
    if (pData.cellCount() == 0)
    {
        isEmpty = true;
        return;
    }
    isEmpty = false;
    PrepareMesher(pData);
}

std::shared_ptr<engine::Mesh> MesherBase::CompleteMeshBuilding()
{
    if (isEmpty) return nullptr;
    return GetMeshFromJob();
}

std::shared_ptr<engine::Mesh> MesherBase::GetMeshFromJob()
{
    engine::log::Error("Get Mesh method not implemented!");
    throw std::logic_error("Get Mesh method not implemented!");
}
} // namespace Shardwork
