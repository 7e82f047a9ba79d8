#pragma once
// Selects the indices of every cell inside a request's shape.
#include "voxel_objects/DestructionData.h"

#include "engine/jobs/NativeList.h"

namespace Shardwork
{
class IDestructor
{
public:
    virtual ~IDestructor() = default;
    /// Schedules the shape job over every cell; points and range in voxel units.
    virtual void Prepare(const DestructionData& pData) = 0;
    /// Completes the job; the list stays valid until the next Prepare.
    virtual engine::NativeList<int>& GetData() = 0;
    virtual bool isFinished() const = 0;
};
} // namespace Shardwork
