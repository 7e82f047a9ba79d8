#pragma once

#include <memory>
#include <vector>

namespace engine
{

namespace jobs
{
struct JobState;
}

/// Completion handle of a scheduled job; a default handle stands for work that is already done.
class JobHandle
{
public:
    JobHandle() = default;

    /// True once the job (and everything it depended on) has finished running; never blocks.
    bool IsCompleted() const;

    /// Waits on the main thread until the job has run; rethrows the first error the job raised.
    void Complete();

    /// A handle that completes when every given handle has completed.
    static JobHandle CombineDependencies(const std::vector<JobHandle>& pHandles);
    static JobHandle CombineDependencies(const JobHandle& pA, const JobHandle& pB);

    /// Identity test: both handles name the same scheduled job.
    bool operator==(const JobHandle& pOther) const { return mState == pOther.mState; }

private:
    friend struct jobs::JobState;
    explicit JobHandle(std::shared_ptr<jobs::JobState> pState) : mState(std::move(pState)) {}

    std::shared_ptr<jobs::JobState> mState;
};

} // namespace engine
