// Overhead of the job system: many small jobs scheduled and completed from the main thread.
#include "engine/jobs/Jobs.h"
#include "engine/jobs/NativeArray.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

// 1,000 single jobs, each writing one value, then completing every handle (goal < 1 ms in total).
static void BM_ScheduleAndComplete1000Jobs(benchmark::State& pState)
{
    constexpr int kJobs = 1000;
    NativeArray<int> out(kJobs);
    std::vector<JobHandle> handles;
    handles.reserve(kJobs);
    for (auto _ : pState)
    {
        handles.clear();
        for (int i = 0; i < kJobs; ++i) handles.push_back(jobs::Schedule([out, i]() mutable { out[i] = i; }));
        for (auto& handle : handles) handle.Complete();
    }
    pState.counters["jobs"] = kJobs;
    pState.SetItemsProcessed(pState.iterations() * kJobs);
}
BENCHMARK(BM_ScheduleAndComplete1000Jobs)->Unit(benchmark::kMicrosecond);

// One parallel-for over 100,000 indices in batches of 64.
static void BM_ParallelFor(benchmark::State& pState)
{
    constexpr int kCount = 100000;
    NativeArray<float> out(kCount);
    for (auto _ : pState)
        jobs::ScheduleParallelFor(kCount, 64, [out](int pIndex) mutable { out[pIndex] = static_cast<float>(pIndex) * 0.5f; })
            .Complete();
    pState.SetItemsProcessed(pState.iterations() * kCount);
}
BENCHMARK(BM_ParallelFor)->Unit(benchmark::kMicrosecond);
