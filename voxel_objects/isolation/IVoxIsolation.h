#pragma once
// Connected-component labelling of a grid's active cells, one label per cell.
#include "voxel_objects/VoxelData.h"

#include <cstdint>
#include <span>

namespace Shardwork
{
/// Cell labels: 0 empty, 1 connected to the origin face, 2 and above one value per loose component.
using IsolationLabel = std::uint32_t;

class IVoxIsolation
{
public:
    virtual ~IVoxIsolation() = default;
    /// Copies the grid's cells and schedules the labelling.
    virtual void Begin(const VoxelData& pData) = 0;
    virtual bool IsFinished() const = 0;
    /// Completes the job; the labels stay valid until the next Begin.
    virtual std::span<const IsolationLabel> GetResults() = 0;
};
} // namespace Shardwork
