/*
 * Runs jobs on a TBB arena and tracks each one in a shared JobState that a JobHandle points to.
 * Scheduling wires a job to its dependency and drops a guard count; when the count reaches zero
 * the job becomes ready and joins a batch or goes straight to the pool. Run executes it, and
 * Finish marks it done, wakes waiters and releases its dependents, passing on any error. Batches
 * leave when full, after each step of the frame, or when someone polls or waits.
 */
#include "engine/jobs/Jobs.h"

#include "engine/scene/FrameLoop.h"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/partitioner.h>
#include <oneapi/tbb/task_arena.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace engine::jobs
{

namespace
{
// A job moves through these in order and does not go back; Run's exchange from Ready to Running
// decides who executes it.
enum Phase : int
{
    Waiting = 0,
    Ready = 1,
    Running = 2,
    Done = 3
};

// A depth instead of a flag, so a job run within another one on the same thread does not clear the
// mark when it returns.
thread_local int tJobDepth = 0;

// Jobs made ready on the main thread wait here and go to the pool together: one hand-over per batch instead of
// one per job keeps scheduling cheap (1,000 small jobs well under a millisecond).
constexpr std::size_t kBatchLimit = 64;

// Counts the work handed to the pool and not yet finished. Built after the arena, it is destroyed before it:
// the program's exit waits there for queued work, which would otherwise die with the pool holding its jobs.
class InFlight
{
public:
    ~InFlight()
    {
        std::unique_lock lock(mMutex);
        mIdle.wait(lock, [&] { return mCount == 0; });
    }
    void Add()
    {
        std::lock_guard lock(mMutex);
        ++mCount;
    }
    void Remove()
    {
        std::lock_guard lock(mMutex);
        // Notifying under the lock keeps the destructor from finishing, and taking the condition
        // variable with it, before this call is done with it.
        if (--mCount == 0) mIdle.notify_all();
    }

private:
    std::mutex mMutex;
    std::condition_variable mIdle;
    int mCount = 0;
};

struct Pool
{
    // hardware_concurrency may return 0, and an arena reserves one slot for outside threads by
    // default, so two is the least that leaves room for a worker.
    tbb::task_arena arena{static_cast<int>(std::max(2u, std::thread::hardware_concurrency()))};
    InFlight inFlight;
};

Pool& ThePool()
{
    static Pool pool;
    return pool;
}

tbb::task_arena& Arena() { return ThePool().arena; }

template <class F>
void Enqueue(F&& pWork)
{
    Pool& pool = ThePool();
    // Counted before the hand-over; otherwise a fast worker could call Remove before the matching
    // Add.
    pool.inFlight.Add();
    // Captures are const inside the lambda below. Behind a shared pointer the work can still be
    // moved out and destroyed at a chosen moment.
    auto work = std::make_shared<std::decay_t<F>>(std::forward<F>(pWork));
    pool.arena.enqueue(
        [&pool, work]
        {
            {
                // The work's captures die here, before the exit may go on.
                auto local = std::move(*work);
                local();
            }
            pool.inFlight.Remove();
        });
}
} // namespace

// The shared record of one job. The mutex covers the error, the list of dependents and the step to
// Done, which DependOn and Finish must see consistently.
struct JobState
{
    std::function<void()> work;
    // Unfinished dependencies plus one guard held while the job is being wired.
    std::atomic<int> pending{1};
    std::atomic<int> phase{Waiting};
    std::mutex mutex;
    std::condition_variable done;
    // Owning pointers keep a waiting job alive even when its caller has dropped the handle.
    std::vector<std::shared_ptr<JobState>> dependents;
    std::exception_ptr error;

    static void Run(const std::shared_ptr<JobState>& pState);
    static void MakeReady(const std::shared_ptr<JobState>& pState, bool pBatch);
    static void Finish(const std::shared_ptr<JobState>& pState);
    static void ReleaseOne(const std::shared_ptr<JobState>& pState, bool pBatch = false);
    static void Flush();
    static void DependOn(const std::shared_ptr<JobState>& pState, const std::shared_ptr<JobState>& pDep);
    static JobHandle Make(std::shared_ptr<JobState> pState) { return JobHandle(std::move(pState)); }
    static const std::shared_ptr<JobState>& Of(const JobHandle& pHandle) { return pHandle.mState; }
};

void JobState::Run(const std::shared_ptr<JobState>& pState)
{
    int expected = Ready;
    // A worker and Complete may both arrive with the same job; one wins the exchange and the other
    // leaves without running it.
    if (!pState->phase.compare_exchange_strong(expected, Running)) return;
    // A failed dependency leaves its error here; the dependent's own work is then skipped.
    bool skip;
    {
        std::lock_guard lock(pState->mutex);
        skip = pState->error != nullptr;
    }
    if (!skip && pState->work)
    {
        ++tJobDepth;
        try
        {
            pState->work();
        }
        catch (...)
        {
            std::lock_guard lock(pState->mutex);
            pState->error = std::current_exception();
        }
        --tJobDepth;
    }
    // Reached after success, failure and a skip alike, so waiters and dependents are not left
    // hanging.
    Finish(pState);
}

namespace
{
// This list has no lock. Scheduling fills it after RequireMainThread, while jobs released by
// Finish skip it and go directly to Enqueue; a new caller must keep that separation.
std::vector<std::shared_ptr<JobState>>& Pending()
{
    static std::vector<std::shared_ptr<JobState>> pending;
    return pending;
}
} // namespace

// Hands waiting batches to the pool after each step of the frame, so no job waits for a poll to start.
class BatchFlushSystem final : public ISystem
{
public:
    void FixedStep(float) override { JobState::Flush(); }
    void Update() override { JobState::Flush(); }
    void LateUpdate() override { JobState::Flush(); }
    void EndFrame() override { JobState::Flush(); }
};

namespace
{
// Asked again each time an empty batch receives its first job, so the system is put back if the
// frame loop no longer has it.
void EnsureFlushHooked()
{
    static BatchFlushSystem system;
    if (!FrameLoop::IsRegistered(&system)) FrameLoop::RegisterSystem(&system);
}
} // namespace

void JobState::MakeReady(const std::shared_ptr<JobState>& pState, bool pBatch)
{
    // Must precede every route below, because Run does nothing unless it finds the job Ready.
    pState->phase.store(Ready);
    // Combined handles carry no work, so they finish right here on the releasing thread without a
    // trip through the pool.
    if (!pState->work)
    {
        Run(pState);
        return;
    }
    if (pBatch)
    {
        auto& pending = Pending();
        if (pending.empty()) EnsureFlushHooked();
        pending.push_back(pState);
        if (pending.size() >= kBatchLimit) Flush();
        return;
    }
    Enqueue([pState] { Run(pState); });
}

void JobState::Flush()
{
    auto& pending = Pending();
    if (pending.empty()) return;
    if (pending.size() == 1)
    {
        Enqueue([state = std::move(pending.front())] { Run(state); });
        pending.clear();
        return;
    }
    auto batch = std::make_shared<std::vector<std::shared_ptr<JobState>>>();
    // The swap empties the waiting list and gives the queued task its own copy of the batch to
    // keep alive.
    batch->swap(pending);
    Enqueue(
        [batch]
        {
            tbb::parallel_for(std::size_t(0), batch->size(), [&](std::size_t pIndex) { Run((*batch)[pIndex]); });
        });
}

void JobState::Finish(const std::shared_ptr<JobState>& pState)
{
    std::vector<std::shared_ptr<JobState>> dependents;
    std::exception_ptr error;
    {
        std::lock_guard lock(pState->mutex);
        // Done is set and the dependents are taken under one lock, so a job being wired either
        // gets into the list in time or sees Done and does not wait.
        pState->phase.store(Done);
        // Frees whatever the job captured now, even if handles to it live on.
        pState->work = nullptr;
        dependents.swap(pState->dependents);
        error = pState->error;
    }
    pState->done.notify_all();
    for (auto& dependent : dependents)
    {
        // The error is stored before the release, since the dependent may start at once. If A
        // fails, B after A and C after B are both skipped and both report A's error.
        if (error)
        {
            std::lock_guard lock(dependent->mutex);
            if (!dependent->error) dependent->error = error;
        }
        ReleaseOne(dependent);
    }
}

// fetch_sub returns the old value, so 1 means this was the last hold. With two unfinished
// dependencies the count starts at 3 and goes 2, 1, 0 as the guard and both dependencies let go.
void JobState::ReleaseOne(const std::shared_ptr<JobState>& pState, bool pBatch)
{
    if (pState->pending.fetch_sub(1) == 1) MakeReady(pState, pBatch);
}

// Call this only while pState still has its guard; afterwards the job may already be running. An
// empty pDep adds nothing to wait for.
void JobState::DependOn(const std::shared_ptr<JobState>& pState, const std::shared_ptr<JobState>& pDep)
{
    if (!pDep) return;
    std::lock_guard lock(pDep->mutex);
    if (pDep->phase.load() == Done)
    {
        // A dependency that has already failed will not call Finish again, so its error is copied
        // here.
        if (pDep->error)
        {
            std::lock_guard own(pState->mutex);
            if (!pState->error) pState->error = pDep->error;
        }
        return;
    }
    pState->pending.fetch_add(1);
    pDep->dependents.push_back(pState);
}

namespace
{
void RequireMainThread(const char* pWhat)
{
    if (tJobDepth > 0) throw std::logic_error(std::string(pWhat) + " may not be called from inside a job");
}

JobHandle Launch(std::function<void()> pWork, const JobHandle& pDependsOn)
{
    auto state = std::make_shared<JobState>();
    state->work = std::move(pWork);
    JobState::DependOn(state, JobState::Of(pDependsOn));
    // Dropping the guard comes last: earlier, a dependency finishing meanwhile could start a job
    // that is only half wired.
    JobState::ReleaseOne(state, true);
    return JobState::Make(state);
}
} // namespace

JobHandle ScheduleFunction(std::function<void()> pWork, JobHandle pDependsOn)
{
    RequireMainThread("Schedule");
    if (!pWork) throw std::invalid_argument("Schedule: empty job");
    return Launch(std::move(pWork), pDependsOn);
}

JobHandle ScheduleParallelForFunction(int pCount, int pBatch, std::function<void(int)> pBody, JobHandle pDependsOn)
{
    RequireMainThread("ScheduleParallelFor");
    if (!pBody) throw std::invalid_argument("ScheduleParallelFor: empty job");
    if (pCount < 0) throw std::invalid_argument("ScheduleParallelFor: negative count");
    const int batch = std::max(1, pBatch);
    return Launch(
        [pCount, batch, body = std::move(pBody)]
        {
            // A range that fits one batch, including an empty one, runs as a plain loop without
            // TBB's splitting.
            if (pCount <= batch)
            {
                for (int i = 0; i < pCount; ++i) body(i);
                return;
            }
            // With simple_partitioner ranges are halved until none exceeds the batch: 10 items
            // with batch 4 become chunks of 2, 3, 2 and 3. An exception from the body comes back
            // out of parallel_for and is caught in Run.
            tbb::parallel_for(
                tbb::blocked_range<int>(0, pCount, static_cast<std::size_t>(batch)),
                [&body](const tbb::blocked_range<int>& pRange)
                {
                    for (int i = pRange.begin(); i != pRange.end(); ++i) body(i);
                },
                tbb::simple_partitioner());
        },
        pDependsOn);
}

void ScheduleBatchedJobs()
{
    RequireMainThread("ScheduleBatchedJobs");
    JobState::Flush();
}

int WorkerCount() { return Arena().max_concurrency(); }

bool IsInsideJob() { return tJobDepth > 0; }

} // namespace engine::jobs

namespace engine
{

// A failed or skipped job counts as completed too; its error shows only in Complete.
bool JobHandle::IsCompleted() const
{
    if (!mState || mState->phase.load() == jobs::Done) return true;
    // Whoever polls wants progress: batched jobs start now.
    if (!jobs::IsInsideJob()) jobs::JobState::Flush();
    return false;
}

void JobHandle::Complete()
{
    if (!mState) return;
    // A worker waiting for another job could hold the very thread that job needs.
    if (jobs::IsInsideJob()) throw std::logic_error("JobHandle::Complete may not be called from inside a job");
    // The job, or one it depends on, may still sit in the unsent batch, and the wait below would
    // then have nothing to wake it.
    jobs::JobState::Flush();
    if (mState->phase.load() == jobs::Ready)
    {
        // Not picked up yet: run it here instead of waiting for a worker.
        auto state = mState;
        // Running inside the arena lets a parallel job share its chunks with the pool's workers.
        // If a worker took the job first, Run returns at once and the wait below covers it.
        jobs::Arena().execute([&] { jobs::JobState::Run(state); });
    }
    {
        std::unique_lock lock(mState->mutex);
        mState->done.wait(lock, [&] { return mState->phase.load() == jobs::Done; });
    }
    // The error stays in the state, so completing the same job again throws it again.
    if (mState->error) std::rethrow_exception(mState->error);
}

// Builds a job without work that waits for every handle. With an empty list, or when all are done,
// dropping the guard completes it before this returns.
JobHandle JobHandle::CombineDependencies(const std::vector<JobHandle>& pHandles)
{
    auto state = std::make_shared<jobs::JobState>();
    for (const auto& handle : pHandles) jobs::JobState::DependOn(state, handle.mState);
    jobs::JobState::ReleaseOne(state, true);
    return JobHandle(state);
}

JobHandle JobHandle::CombineDependencies(const JobHandle& pA, const JobHandle& pB)
{
    return CombineDependencies(std::vector<JobHandle>{pA, pB});
}

} // namespace engine
