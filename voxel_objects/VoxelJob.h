#pragma once
// Base of every owner of voxel jobs: made once per grid, reused for every request, disposed exactly once.

#include "engine/jobs/JobHandle.h"

namespace Shardwork
{
class VoxelJob
{
public:
    VoxelJob() = default;
    VoxelJob(const VoxelJob&) = delete;
    VoxelJob& operator=(const VoxelJob&) = delete;
    /// Concrete owners call Dispose from their own destructors: DisposeAll cannot reach them from here.
    virtual ~VoxelJob() = default;

    /// Runs DisposeAll once; later calls do nothing.
    virtual void Dispose()
    {
        if (dataDisposed) return;
        DisposeAll();
        dataDisposed = true;
    }
    /// Completes the running jobs, then releases the owner's buffers.
    virtual void DisposeAll() {}

    bool dataDisposed = false;

protected:
    /// Waits for a job that is being disposed of; its error, if any, was already the caller's to see.
    static void CompleteQuietly(engine::JobHandle& pHandle)
    {
        try
        {
            pHandle.Complete();
        }
        catch (...)
        {
        }
    }
};
} // namespace Shardwork
