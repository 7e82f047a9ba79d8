// Frame time of the world preview in a real GL window (run under xvfb-run on a headless machine)
// while the camera flies forward and the world streams: median, 99th percentile, draw calls.
#include "engine/core/Profiler.h"
#include "engine/desktop/DesktopSession.h"
#include "engine/desktop/GlBackend.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TestRunner.h"
#include "scenes/SceneRegistry.h"
#include "scenes/preview/CPreviewController.h"
#include "scenes/preview/CPreviewFlyCamera.h"
#include "scenes/preview/WorldPreviewScene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace
{
void BM_WorldPreviewFrame(benchmark::State& state)
{
    if (!std::getenv("DISPLAY"))
    {
        state.SkipWithError("needs a display: run under xvfb-run");
        return;
    }
    const auto data = std::filesystem::temp_directory_path() / "vennmoor-bench-preview";
    std::filesystem::remove_all(data);
    engine::Application::SetPersistentDataPath(data.string());
    engine::TestRunner runner(1.0f / 60.0f);
    RegisterAllScenes();
    engine::Prefs::SetFloat("RenderDistance", static_cast<float>(state.range(0)));

    engine::DesktopSession session;
    std::string error;
    if (!session.Open(1280, 720, "bench", false, error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Screen::ReportSize(session.window.width(), session.window.height());
    engine::SceneManager::LoadScene(kWorldPreviewScene);
    auto controller = engine::Object::FindObjectOfType<CPreviewController>();
    for (int i = 0; i < 2000 && controller && !controller->ready(); ++i)
    {
        runner.Step();
        session.EndFrame();
    }
    if (auto camera = engine::Object::FindObjectOfType<CPreviewFlyCamera>()) camera->autoForward = 6.0f;

    std::vector<double> frames, cpu;
    engine::RenderStats sum;
    engine::Profiler::Reset();
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        timespec c0{}, c1{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c0);
        // Ended as the desktop runner ends a frame: the last frame is presented before this one draws
        // (zone Frame/Present: where the software rasteriser finishes its pixels).
        runner.Step();
        session.EndFrame();
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c1);
        cpu.push_back((c1.tv_sec - c0.tv_sec) * 1e3 + (c1.tv_nsec - c0.tv_nsec) * 1e-6);
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        sum += session.backend->lastStats();
    }
    session.PresentPending();
    std::sort(cpu.begin(), cpu.end());
    if (!cpu.empty()) state.counters["cpu_all_ms"] = cpu[cpu.size() / 2];
    std::sort(frames.begin(), frames.end());
    if (!frames.empty())
    {
        state.counters["median_ms"] = frames[frames.size() / 2];
        state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
        state.counters["max_ms"] = frames.back();
    }
    // What a frame asks of the driver, per frame on average.
    const double n = static_cast<double>(std::max<std::size_t>(1, frames.size()));
    state.counters["draw_calls"] = sum.drawCalls / n;
    state.counters["triangles"] = sum.triangles / n;
    state.counters["program_binds"] = sum.programBinds / n;
    state.counters["texture_binds"] = sum.textureBinds / n;
    state.counters["buffer_binds"] = sum.bufferBinds / n;
    state.counters["flushes"] = sum.flushes / n;
    state.counters["uploads"] = static_cast<double>(sum.uploads) / n;
    state.counters["upload_kb"] = static_cast<double>(sum.uploadBytes) / n / 1024.0;
    std::printf("distance %d: zones over %lld frames\n%s", static_cast<int>(state.range(0)),
                static_cast<long long>(engine::Profiler::frames()), engine::Profiler::Report().c_str());
    std::filesystem::remove_all(data);
}
} // namespace

// Render distance in blocks, as the options screen stores it.
BENCHMARK(BM_WorldPreviewFrame)->Arg(30)->Arg(60)->Iterations(600)->Unit(benchmark::kMillisecond);
