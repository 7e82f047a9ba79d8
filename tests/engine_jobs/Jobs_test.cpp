/*
 * Checks that scheduled work runs in the right order, reports its errors and shares its data with
 * the thread that scheduled it. Jobs carry copies of native containers, which refer to common
 * storage, so a test reads the results through its own copy once Complete has returned. Handles
 * link jobs into chains, and an error travels along such a chain to whoever completes it. The
 * later tests leave Complete out and rely on polling or on the frame loop to get the work started.
 * Locals captured by reference must outlive the job, so those tests wait before they return.
 */
#include "engine/jobs/Jobs.h"
#include "engine/jobs/NativeArray.h"
#include "engine/jobs/NativeList.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

using namespace engine;

namespace
{
// Execute writes only the slot of its own index, so batches can run side by side without a lock.
struct FillJob
{
    NativeArray<int> output;
    void Execute(int pIndex) { output[pIndex] = pIndex * pIndex; }
};

// The sum goes into a one-element array because the job is handed over by value; a plain member
// would be out of the caller's reach.
struct SumJob
{
    NativeArray<int> input;
    NativeArray<long> result;
    void Execute()
    {
        long sum = 0;
        for (int v : input) sum += v;
        result[0] = sum;
    }
};
} // namespace

TEST(Jobs, ParallelForFillsEveryIndexForAnyBatch)
{
    struct Case
    {
        int count;
        int batch;
    };
    // Covers no items, fewer items than a batch, a batch size of zero and counts that do not
    // divide evenly. The largest square, 10006 * 10006 = 100120036, still fits an int.
    for (const Case c : {Case{0, 16}, Case{1, 16}, Case{1000, 1}, Case{1000, 64}, Case{10007, 0}, Case{37, 100}})
    {
        NativeArray<int> values(c.count);
        jobs::ScheduleParallelFor(c.count, c.batch, FillJob{values}).Complete();
        for (int i = 0; i < c.count; ++i) ASSERT_EQ(values[i], i * i) << c.count << "/" << c.batch << " at " << i;
        values.Dispose();
    }
}

TEST(Jobs, DependencyRunsFirstJobBeforeSecond)
{
    constexpr int count = 5000;
    NativeArray<int> values(count);
    NativeArray<long> sum(1);
    // The fill is slowed so that a missing dependency would let the sum see zeros.
    auto fill = jobs::ScheduleParallelFor(count, 64,
                                          [values](int i) mutable
                                          {
                                              if (i == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                              values[i] = 2;
                                          });
    auto total = jobs::Schedule(SumJob{values, sum}, fill);
    total.Complete();
    // Only the second job was completed, yet the fill it depends on must be done as well.
    EXPECT_TRUE(fill.IsCompleted());
    EXPECT_EQ(sum[0], 2L * count);
}

TEST(Jobs, CompleteWaitsForRunningJob)
{
    // The job spins until this is set, so the check that it is unfinished cannot lose a race
    // against a fast worker.
    std::atomic<bool> release{false};
    std::atomic<bool> finished{false};
    auto handle = jobs::Schedule(
        [&]
        {
            while (!release.load()) std::this_thread::yield();
            // Keeps the job busy after the release, so that a Complete that returned too early
            // would find finished still false.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            finished.store(true);
        });
    EXPECT_FALSE(handle.IsCompleted());
    release.store(true);
    handle.Complete();
    EXPECT_TRUE(finished.load());
    EXPECT_TRUE(handle.IsCompleted());
}

TEST(Jobs, CombinedDependenciesWaitForAll)
{
    std::atomic<int> done{0};
    std::vector<JobHandle> parts;
    for (int i = 0; i < 8; ++i)
        parts.push_back(jobs::Schedule(
            [&, i]
            {
                // The parts end at different times, the last after about 7 ms, so waiting for just
                // one of them would show a count below 8.
                std::this_thread::sleep_for(std::chrono::milliseconds(i));
                done.fetch_add(1);
            }));
    int seen = -1;
    jobs::Schedule([&] { seen = done.load(); }, JobHandle::CombineDependencies(parts)).Complete();
    EXPECT_EQ(seen, 8);
}

TEST(Jobs, ErrorOfJobSurfacesOnCompleteAndSkipsDependents)
{
    bool dependentRan = false;
    auto failing = jobs::Schedule([] { throw std::runtime_error("bad voxel"); });
    auto dependent = jobs::Schedule([&] { dependentRan = true; }, failing);
    EXPECT_THROW(failing.Complete(), std::runtime_error);
    // The dependent job is skipped, but its handle still passes on the error of the job it waited
    // for.
    EXPECT_THROW(dependent.Complete(), std::runtime_error);
    EXPECT_FALSE(dependentRan);
}

TEST(Jobs, SchedulingOrWaitingFromInsideJobIsRefused)
{
    // The inner call throws inside the job, so the refusal shows up only when the outer job is
    // completed.
    auto outer = jobs::Schedule([] { jobs::Schedule([] {}); });
    EXPECT_THROW(outer.Complete(), std::logic_error);
    auto first = jobs::Schedule([] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); });
    auto waiting = jobs::Schedule([first]() mutable { first.Complete(); });
    EXPECT_THROW(waiting.Complete(), std::logic_error);
    // The refused wait leaves the first job intact, and it can still be completed from outside.
    first.Complete();
}

TEST(Jobs, DefaultHandleIsComplete)
{
    JobHandle none;
    EXPECT_TRUE(none.IsCompleted());
    none.Complete();
}

TEST(NativeContainers, DisposeReleasesForEveryCopy)
{
    NativeArray<float> array(4);
    NativeArray<float> copy = array;
    copy[2] = 1.5f;
    EXPECT_FLOAT_EQ(array[2], 1.5f);
    array.Dispose();
    EXPECT_FALSE(copy.IsCreated());
    EXPECT_THROW((void)copy.Length(), NativeDisposedError);
    array.Dispose(); // a second release is harmless

    NativeList<int> list(2);
    NativeList<int> listCopy = list;
    // The list starts with room for 2, so it has to grow on the way to 100. The copy must see the
    // new length and contents, not the old storage.
    for (int i = 0; i < 100; ++i) list.Add(i);
    EXPECT_EQ(listCopy.Length(), 100);
    EXPECT_EQ(listCopy[99], 99);
    EXPECT_THROW((void)list[100], std::out_of_range);
    // The array has storage of its own and outlives the list.
    auto asArray = list.ToArray();
    list.Dispose();
    EXPECT_THROW(listCopy.Add(1), NativeDisposedError);
    EXPECT_EQ(asArray.Length(), 100);

    NativeArray<int> never;
    EXPECT_FALSE(never.IsCreated());
    EXPECT_THROW((void)never.data(), NativeDisposedError);
}

TEST(Jobs, PollingAloneLetsScheduledJobsFinish)
{
    // Owners poll IsCompleted once per frame and complete only then; batched jobs must start on a poll.
    std::atomic<int> ran{0};
    std::vector<JobHandle> handles;
    for (int i = 0; i < 3; ++i) handles.push_back(jobs::Schedule([&] { ran.fetch_add(1); }));
    // Adds 10 where the others add 1, so 3 * 1 + 10 = 13 shows that all four ran once.
    auto chained = jobs::Schedule([&] { ran.fetch_add(10); }, JobHandle::CombineDependencies(handles));
    // The time limit turns a job that does not start into a failed check instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!chained.IsCompleted() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    EXPECT_TRUE(chained.IsCompleted());
    EXPECT_EQ(ran.load(), 13);
}

namespace
{
// Schedules one job in its first Update and never looks at the handle again.
class FireAndForget : public Behaviour
{
public:
    // Shared with the job, which holds its own reference, so the flag stays valid even if the
    // component is destroyed before the job has run.
    std::shared_ptr<std::atomic<bool>> ran = std::make_shared<std::atomic<bool>>(false);
    void Update() override
    {
        if (mScheduled) return;
        mScheduled = true;
        jobs::Schedule([flag = ran] { flag->store(true); });
    }

private:
    bool mScheduled = false;
};
} // namespace

TEST(Jobs, FrameLoopStartsJobsNobodyPolls)
{
    TestRunner runner(0.02f);
    runner.LoadScene([] {}, "Jobs");
    auto owner = GameObject::Create("owner")->AddComponent<FireAndForget>();
    // The first frame's Update schedules the job. After that the test watches only the flag, since
    // asking the handle could itself start the job.
    runner.RunFrames(2);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!owner->ran->load() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    EXPECT_TRUE(owner->ran->load());
}
