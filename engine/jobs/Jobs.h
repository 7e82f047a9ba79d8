#pragma once

#include "engine/jobs/JobHandle.h"

#include <concepts>
#include <functional>

namespace engine::jobs
{

/// Queues pWork on the worker pool once pDependsOn has completed. Main thread only.
JobHandle ScheduleFunction(std::function<void()> pWork, JobHandle pDependsOn = {});

/// Queues pBody(index) for every index in [0, pCount), handed to workers in runs of pBatch indices
/// (usually 32 to 256), once pDependsOn has completed. Main thread only.
JobHandle ScheduleParallelForFunction(int pCount, int pBatch, std::function<void(int)> pBody,
                                      JobHandle pDependsOn = {});

/// Queues a job: a callable, or a record with an Execute() member. The job is copied; the copy runs.
template <typename TJob> JobHandle Schedule(TJob pJob, JobHandle pDependsOn = {})
{
    if constexpr (std::invocable<TJob&>)
        return ScheduleFunction(std::function<void()>(std::move(pJob)), pDependsOn);
    else
        return ScheduleFunction([job = std::move(pJob)]() mutable { job.Execute(); }, pDependsOn);
}

/// Queues a job over an index range: a callable taking the index, or a record with Execute(int).
template <typename TJob>
JobHandle ScheduleParallelFor(int pCount, int pBatch, TJob pJob, JobHandle pDependsOn = {})
{
    if constexpr (std::invocable<TJob&, int>)
        return ScheduleParallelForFunction(pCount, pBatch, std::function<void(int)>(std::move(pJob)),
                                           pDependsOn);
    else
        return ScheduleParallelForFunction(
            pCount, pBatch, [job = std::move(pJob)](int pIndex) mutable { job.Execute(pIndex); }, pDependsOn);
}

/// Same as Schedule with the arguments in the order job records read best: ScheduleAfter(dep, job).
template <typename TJob> JobHandle ScheduleAfter(JobHandle pDependsOn, TJob pJob)
{
    return Schedule(std::move(pJob), pDependsOn);
}

/// Hands every job scheduled so far to the workers. Scheduled jobs are handed over in batches: when many
/// are waiting, when a handle is polled or completed, after each step of the frame loop, and here.
void ScheduleBatchedJobs();

/// Number of worker threads of the pool.
int WorkerCount();

/// True while the calling thread is running a job.
bool IsInsideJob();

} // namespace engine::jobs
