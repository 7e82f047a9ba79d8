// Carving and loose-part isolation of voxel objects. The labelling job alone at 128^3 (a building of walls
// and floors, a solid block and a random sparse grid); one hit on a 64^3 building with each shape at ranges
// 2, 5 and 10 voxels, run through the frame loop with jobs on the workers (main-thread time per frame, frames
// until the new mesh and the baked collider, fragments); and a burst of 277 fragments spawned in one frame
// with the frame times of the next two seconds.
#include "voxel_objects/VoxelData.h"
#include "voxel_objects/isolation/CCL_Isolator.h"
#include "voxel_objects/objects/DynamicVoxelObj.h"

#include "engine/core/Profiler.h"
#include "engine/core/Random.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
using namespace Shardwork;
using Clock = std::chrono::steady_clock;

constexpr const char* kFragmentTemplate = "Bench/Fragment";

enum Kind
{
    kBuilding = 0,
    kSolid = 1,
    kSparse = 2
};

/// Outer walls two cells thick, a floor every eighth layer, window holes; or solid; or 30 % random cells.
std::unique_ptr<VoxelData> MakeGrid(int pEdge, int pKind)
{
    const engine::Vector3Int size(pEdge, pEdge, pEdge);
    std::vector<Voxel> cells(static_cast<std::size_t>(pEdge) * pEdge * pEdge);
    engine::Random::InitState(7);
    for (int z = 0; z < pEdge; ++z)
        for (int y = 0; y < pEdge; ++y)
            for (int x = 0; x < pEdge; ++x)
            {
                bool filled = true;
                if (pKind == kBuilding)
                {
                    const bool wall = x < 2 || z < 2 || x >= pEdge - 2 || z >= pEdge - 2;
                    const bool window = (y % 8) >= 3 && (y % 8) <= 5 && ((x + z) % 8) >= 3 && ((x + z) % 8) <= 5;
                    filled = (wall && !window) || y % 8 == 0;
                }
                else if (pKind == kSparse)
                    filled = engine::Random::value() < 0.3f;
                cells[static_cast<std::size_t>(VoxelData::To1D(x, y, z, size))] =
                    filled ? Voxel(static_cast<std::uint8_t>(y % 4), 1) : Voxel();
            }
    const std::vector<engine::Color> palette = {{0.7f, 0.3f, 0.2f, 1}, {0.8f, 0.8f, 0.7f, 1}, {0.4f, 0.4f, 0.4f, 1},
                                                {0.2f, 0.5f, 0.8f, 1}};
    return std::make_unique<VoxelData>(cells, palette, size);
}

void BM_IsolationLabelling(benchmark::State& pState)
{
    const int edge = static_cast<int>(pState.range(0));
    const auto grid = MakeGrid(edge, static_cast<int>(pState.range(1)));
    CCL_Isolator isolator(IsolationOrigin::YNeg, *grid);
    // The job alone, on this thread, over the grid's occupancy bits.
    VoxelOccupancy occupancy;
    occupancy.Build(*grid);
    isolator.cclJob.occupancy = occupancy.words;
    for (auto _ : pState)
    {
        isolator.cclJob.Execute();
        benchmark::DoNotOptimize(isolator.labelingNative.data());
    }
    pState.counters["voxels"] = grid->cellCount();
    pState.counters["runs"] = static_cast<double>(grid->cellCount()) / edge;
    pState.SetItemsProcessed(pState.iterations() * grid->cellCount());
}
BENCHMARK(BM_IsolationLabelling)
    ->ArgsProduct({{64, 128}, {kBuilding, kSolid, kSparse}})
    ->ArgNames({"edge", "kind"})
    ->Unit(benchmark::kMillisecond);

void BM_IsolationLabellingAfterHits(benchmark::State& pState)
{
    // Passes over a 128^3 building that alternates between whole and hit (a ball of radius 6 out of its
    // front wall and a block cut off its top floor), as an object's passes after hits: every pass labels
    // changed rows, and the loose block gets a label of its own.
    const auto whole = MakeGrid(128, static_cast<int>(pState.range(0)));
    const auto hit = MakeGrid(128, static_cast<int>(pState.range(0)));
    for (int z = 0; z < 128; ++z)
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
            {
                const int dx = x - 40, dy = y - 30, dz = z;
                const bool ball = dx * dx + dy * dy + dz * dz <= 36;
                const bool cut = y >= 119 && y <= 121 && x >= 80 && x < 128 && z >= 80 && z < 128;
                if (ball || cut) hit->voxels[VoxelData::To1D(x, y, z, hit->length)] = Voxel();
            }
    CCL_Isolator isolator(IsolationOrigin::YNeg, *whole);
    VoxelOccupancy occupancy[2];
    occupancy[0].Build(*whole);
    occupancy[1].Build(*hit);
    int pass = 0;
    for (auto _ : pState)
    {
        isolator.cclJob.occupancy = occupancy[pass++ & 1].words;
        isolator.cclJob.Execute();
        benchmark::DoNotOptimize(isolator.labelingNative.data());
    }
}
BENCHMARK(BM_IsolationLabellingAfterHits)->ArgName("kind")->Arg(kBuilding)->Arg(kSolid)->Unit(benchmark::kMillisecond);

void BM_IsolationBegin(benchmark::State& pState)
{
    // What the main thread pays to start a pass at 128^3: taking the occupancy from the cells (a grid the
    // isolator does not track, or an object's first pass), or (tracked) copying the bits it keeps, as an
    // object does for every pass after its first, with the cells of a hit reported between passes.
    const bool tracked = pState.range(0) != 0;
    const auto grid = MakeGrid(128, kBuilding);
    CCL_Isolator isolator(IsolationOrigin::YNeg, *grid);
    isolator.BeginTracked(*grid);
    isolator.GetResults();
    std::vector<int> hit;
    for (int z = 0; z < 6; ++z)
        for (int y = 10; y < 16; ++y)
            for (int x = 60; x < 66; ++x)
                hit.push_back(VoxelData::To1D(x, y, z, grid->length));
    for (auto _ : pState)
    {
        isolator.EmptyCells(hit);
        const auto start = Clock::now();
        if (tracked)
            isolator.BeginTracked(*grid);
        else
            isolator.Begin(*grid);
        const double mainThread = std::chrono::duration<double>(Clock::now() - start).count();
        isolator.GetResults();
        pState.SetIterationTime(mainThread);
    }
}
BENCHMARK(BM_IsolationBegin)->ArgName("tracked")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ActiveCount(benchmark::State& pState)
{
    // What a hit's whole-object test pays on the main thread at 128^3 to count the building's cells: a scan
    // of the cells, or (tracked) the words of the occupancy an isolating object keeps after its first pass.
    const bool tracked = pState.range(0) != 0;
    const auto grid = MakeGrid(128, kBuilding);
    CCL_Isolator isolator(IsolationOrigin::YNeg, *grid);
    isolator.BeginTracked(*grid);
    isolator.GetResults();
    for (auto _ : pState)
        benchmark::DoNotOptimize(tracked ? isolator.TrackedActiveCount(*grid) : grid->GetActiveVoxelCount());
}
BENCHMARK(BM_ActiveCount)->ArgName("tracked")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

struct Scene
{
    engine::TestRunner runner;
    engine::Ref<DynamicVoxelObj> obj;
    int fragments = 0;

    Scene()
    {
        engine::Templates::Register(kFragmentTemplate, [](const engine::Ref<engine::GameObject>& pRoot) { Build(pRoot, false); });
        VoxelObjectHost::Current() = {};
    }

    static engine::Ref<DynamicVoxelObj> Build(const engine::Ref<engine::GameObject>& pRoot, bool pBuilding)
    {
        const auto child = engine::GameObject::Create("Voxel Mesh", pRoot->transform());
        auto obj = pRoot->AddComponent<DynamicVoxelObj>();
        obj->targetFilter = child->AddComponent<engine::MeshFilter>();
        obj->targetCollider = child->AddComponent<engine::MeshCollider>();
        auto mesh = std::make_shared<MeshSettingsObj>();
        mesh->emptyAction = EmptyAction::Deactive;
        obj->meshSettings = mesh;
        auto iso = std::make_shared<IsoSettings>();
        iso->isolationMode = pBuilding ? IsolationMode::Fragment : IsolationMode::None;
        iso->isolationFragmentTemplate = kFragmentTemplate;
        obj->isoSettings = iso;
        auto dyn = std::make_shared<DynSettings>();
        dyn->destructionMode = pBuilding ? DestructionMode::SphereBasedFragments : DestructionMode::Remove;
        dyn->fragmentTemplate = kFragmentTemplate;
        dyn->defaultSphereSettings = {2, 4, 0.5f};
        obj->dynamicSettings = dyn;
        obj->destroyScore = true;
        return obj;
    }

    bool Idle() const
    {
        return !obj->meshRegenerationActive && !obj->meshRegenerationRequested && !obj->destructionActive &&
               !obj->fragmenterActive && !obj->isolatorActive && !obj->isolationProcessorActive &&
               !obj->isolatorRequested && !obj->colliderBakeActive && !obj->colliderBakeRequested;
    }
    /// One frame, answering its wall time in ms (the main thread's share: jobs run on the workers); its
    /// main-thread CPU time goes to `lastFrameCpu`, which a loaded machine's preemptions do not inflate.
    double Frame()
    {
        const double cpuStart = ThreadCpuMs();
        const auto start = Clock::now();
        runner.Step();
        const double wall = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        lastFrameCpu = ThreadCpuMs() - cpuStart;
        return wall;
    }
    static double ThreadCpuMs()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
    }
    double lastFrameCpu = 0;
};

void BM_Hit(benchmark::State& pState)
{
    const auto type = static_cast<DestructionType>(pState.range(0));
    const float range = static_cast<float>(pState.range(1));
    Scene scene;
    VoxelObjectHost::Current().addDestroyScore = [&](int pAdd) { scene.fragments += pAdd; };
    double frames = 0, framesToMesh = 0, framesToCollider = 0, worstFrame = 0, sumFrames = 0, fragments = 0;
    double worstCpu = 0;
    for (auto _ : pState)
    {
        pState.PauseTiming();
        // The fragments and loose parts of the hit before go, as a game's return to their pool within
        // seconds: left lying they would make every later collider change test against thousands of them.
        for (const auto& obj : engine::Object::FindObjectsOfType<DynamicVoxelObj>(true))
            engine::Object::DestroyImmediate(obj->gameObject());
        scene.obj = Scene::Build(engine::GameObject::Create("Building"), true);
        scene.obj->AssignVoxelData(MakeGrid(64, kBuilding), false);
        while (!scene.Idle())
            scene.Frame();
        scene.fragments = 0;
        const auto before = scene.obj->cMesh;
        auto collider = scene.obj->targetCollider.As<engine::MeshCollider>();
        const engine::Transform& space = *scene.obj->targetFilter->transform();
        // A hit across the front wall at the second floor, the line going into the building.
        const engine::Vector3 start = space.TransformPoint({32, 12, 0});
        const engine::Vector3 end = space.TransformPoint({32, 12, 12});
        engine::Profiler::Reset();
        pState.ResumeTiming();

        scene.obj->AddDestruction(DestructionData(type, start, end, range));
        int frame = 0, meshFrame = 0, colliderFrame = 0;
        do
        {
            const double ms = scene.Frame();
            ++frame;
            worstFrame = std::max(worstFrame, ms);
            worstCpu = std::max(worstCpu, scene.lastFrameCpu);
            sumFrames += ms;
            if (!meshFrame && scene.obj->cMesh != before) meshFrame = frame;
            if (meshFrame && !colliderFrame && collider->sharedMesh() == scene.obj->cMesh) colliderFrame = frame;
        } while (!scene.Idle() || !colliderFrame);
        frames += frame;
        framesToMesh += meshFrame;
        framesToCollider += colliderFrame;
        fragments += scene.fragments;
    }
    // Where the main thread's time of the last hit went, by step (slowest frame of each).
    if (engine::Profiler::enabled()) std::printf("%s", engine::Profiler::Report().c_str());
    const double n = static_cast<double>(pState.iterations());
    pState.counters["frames"] = frames / n;
    pState.counters["frames_to_mesh"] = framesToMesh / n;
    pState.counters["frames_to_collider"] = framesToCollider / n;
    pState.counters["fragments"] = fragments / n;
    pState.counters["main_ms_per_frame"] = sumFrames / std::max(1.0, frames);
    pState.counters["worst_frame_ms"] = worstFrame;
    pState.counters["worst_frame_cpu_ms"] = worstCpu;
}
BENCHMARK(BM_Hit)
    ->ArgsProduct({{static_cast<int>(DestructionType::Sphere), static_cast<int>(DestructionType::Line),
                    static_cast<int>(DestructionType::Cube)},
                   {2, 5, 10}})
    ->ArgNames({"shape", "range"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void BM_FragmentBurst(benchmark::State& pState)
{
    Scene scene;
    const int burst = 277;
    double worst = 0, worstCpu = 0, sum = 0, burstFrame = 0;
    int frames = 0;
    for (auto _ : pState)
    {
        // 277 fragments of 3^3 voxels appear in one frame, each meshing and baking on its own.
        const auto start = Clock::now();
        for (int i = 0; i < burst; ++i)
        {
            const auto go = engine::Templates::Instantiate(kFragmentTemplate, engine::Vector3(static_cast<float>(i % 20), 1.0f, static_cast<float>(i / 20)),
                                                           engine::Quaternion::identity());
            go->GetComponent<DynamicVoxelObj>()->AssignVoxelData(MakeGrid(3, kSolid), false);
        }
        burstFrame += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        engine::Profiler::Reset();
        // The next two seconds at 60 frames per second.
        for (int f = 0; f < 120; ++f)
        {
            const double ms = scene.Frame();
            worst = std::max(worst, ms);
            worstCpu = std::max(worstCpu, scene.lastFrameCpu);
            sum += ms;
            ++frames;
        }
        pState.PauseTiming();
        for (const auto& obj : engine::Object::FindObjectsOfType<DynamicVoxelObj>(true))
            engine::Object::DestroyImmediate(obj->gameObject());
        scene.runner.Step();
        pState.ResumeTiming();
    }
    // Where the main thread's time of the last burst went, by step (slowest frame of each).
    if (engine::Profiler::enabled()) std::printf("%s", engine::Profiler::Report().c_str());
    const double n = static_cast<double>(pState.iterations());
    pState.counters["spawn_ms"] = burstFrame / n;
    pState.counters["mean_frame_ms"] = sum / std::max(1, frames);
    pState.counters["worst_frame_ms"] = worst;
    pState.counters["worst_frame_cpu_ms"] = worstCpu;
}
BENCHMARK(BM_FragmentBurst)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
