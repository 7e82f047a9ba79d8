#pragma once
// What a provider feeds: the voxel object on its own scene object.
#include "voxel_objects/VoxelData.h"

#include <memory>

namespace Shardwork
{
class IVoxelDataTarget
{
public:
    virtual ~IVoxelDataTarget() = default;
    /// Takes the grid (null reports a missing grid). A grid the object cannot take now is released with the
    /// pointer, so none is ever left without an owner.
    virtual void AssignVoxelData(std::unique_ptr<VoxelData> pData, bool pEditorMode) = 0;
    /// Drops the mesh, the collider's shape and the grid.
    virtual void Clear() = 0;
};
} // namespace Shardwork
