// Hot paths of the scene kernel: the per-component cost of a frame, Ref dereference, routine resumption.
#include "engine/scene/Behaviour.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/TestRunner.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace engine;

namespace
{
class EmptyUpdate : public Behaviour
{
public:
    void Update() override {}
    int value = 1;
};

class RoutineHost : public Behaviour
{
};

// Steps the runner's frames once everything has started and reports the time per item and frame
// (printed with an SI prefix, e.g. "11n" = 11 ns) under "<pWhat>s" and "per_<pWhat>".
void StepFrames(benchmark::State& pState, TestRunner& pRunner, int pCount, const std::string& pWhat)
{
    pRunner.RunFrames(2);
    for (auto _ : pState)
        pRunner.Step();
    pState.SetItemsProcessed(pState.iterations() * pCount);
    pState.counters[pWhat + "s"] = pCount;
    pState.counters["per_" + pWhat] =
        benchmark::Counter(static_cast<double>(pState.iterations()) * pCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    ResetForTests();
}

// One frame over N active behaviours with an empty Update (fixed steps and late updates included).
void BM_FrameLoopEmptyUpdate(benchmark::State& pState)
{
    const auto count = static_cast<int>(pState.range(0));
    TestRunner runner(1.0f / 60.0f);
    for (int i = 0; i < count; ++i)
        GameObject::Create("b")->AddComponent<EmptyUpdate>();
    StepFrames(pState, runner, count, "component");
}
BENCHMARK(BM_FrameLoopEmptyUpdate)->Arg(10000)->Unit(benchmark::kMicrosecond);

class NoFrameCalls : public Behaviour
{
public:
    int value = 1;
};

// One frame over N active behaviours that take none of the per-frame calls (as renderers and colliders).
void BM_FrameLoopNoFrameCalls(benchmark::State& pState)
{
    const auto count = static_cast<int>(pState.range(0));
    TestRunner runner(1.0f / 60.0f);
    for (int i = 0; i < count; ++i)
        GameObject::Create("b")->AddComponent<NoFrameCalls>();
    StepFrames(pState, runner, count, "component");
}
BENCHMARK(BM_FrameLoopNoFrameCalls)->Arg(10000)->Unit(benchmark::kMicrosecond);

template <class TPointer> int SumValues(const std::vector<TPointer>& pPointers)
{
    int sum = 0;
    for (const TPointer& p : pPointers)
        sum += p->value;
    return sum;
}

// Reading a field through N Refs against N raw pointers (the target: within 2x).
void BM_DerefRef(benchmark::State& pState)
{
    const auto count = static_cast<int>(pState.range(0));
    TestRunner runner;
    std::vector<Ref<EmptyUpdate>> refs;
    for (int i = 0; i < count; ++i)
        refs.push_back(GameObject::Create("b")->AddComponent<EmptyUpdate>());
    for (auto _ : pState)
        benchmark::DoNotOptimize(SumValues(refs));
    pState.SetItemsProcessed(pState.iterations() * count);
    refs.clear();
    ResetForTests();
}
BENCHMARK(BM_DerefRef)->Arg(1000);

void BM_DerefRaw(benchmark::State& pState)
{
    const auto count = static_cast<int>(pState.range(0));
    TestRunner runner;
    std::vector<EmptyUpdate*> raw;
    for (int i = 0; i < count; ++i)
        raw.push_back(GameObject::Create("b")->AddComponent<EmptyUpdate>().Get());
    for (auto _ : pState)
        benchmark::DoNotOptimize(SumValues(raw));
    pState.SetItemsProcessed(pState.iterations() * count);
    ResetForTests();
}
BENCHMARK(BM_DerefRaw)->Arg(1000);

Routine EveryFrame()
{
    for (;;)
        co_await NextFrame{};
}

// N live routines each resumed once per frame (the frame itself is otherwise empty).
void BM_RoutinesResumedPerFrame(benchmark::State& pState)
{
    const auto count = static_cast<int>(pState.range(0));
    TestRunner runner(1.0f / 60.0f);
    Ref<RoutineHost> host = GameObject::Create("host")->AddComponent<RoutineHost>();
    for (int i = 0; i < count; ++i)
        host->StartRoutine(EveryFrame());
    StepFrames(pState, runner, count, "routine");
}
BENCHMARK(BM_RoutinesResumedPerFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);
} // namespace
