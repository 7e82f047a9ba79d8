#pragma once
// Turns the selected cells of a carving request into fragments.
#include "voxel_objects/FragmenterData.h"
#include "voxel_objects/VoxelData.h"

#include "engine/core/Vector.h"

#include <memory>
#include <span>
#include <variant>
#include <vector>

namespace Shardwork
{
/// The parameters a request brings for its fragmenter, or none.
using FragmentSettings = std::variant<std::monostate, SphereFragmenterData, VoxelFragmenterData>;

class IFragmenter
{
public:
    virtual ~IFragmenter() = default;
    /// Copies the grid's cells and the selection, then schedules the job; the grid may change right after.
    virtual void StartFragmenting(const VoxelData& pData, std::span<const int> pIndices,
                                  const FragmentSettings& pFragmentData) = 0;
    virtual bool IsFinished() const = 0;
    /// Completes the job: the fragment grids (each with its own copy of pData's palette) and, in pPositions,
    /// their minimum corners in cell coordinates; for one-voxel fragments no grids and the cells' positions.
    virtual std::vector<std::unique_ptr<VoxelData>>
    CreateFragments(const VoxelData& pData, std::vector<engine::Vector3>& pPositions) = 0;
    virtual bool UseVoxelFragments() const = 0;
};
} // namespace Shardwork
