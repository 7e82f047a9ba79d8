// Frame time of the world preview in a real GL window (run under xvfb-run on a headless machine)
// while the camera flies forward and the world streams: median, 99th percentile, draw calls.
#include "engine/desktop/DesktopSession.h"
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
        session.window.Swap();
    }
    if (auto camera = engine::Object::FindObjectOfType<CPreviewFlyCamera>()) camera->autoForward = 6.0f;

    std::vector<double> frames;
    int drawCalls = 0;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        runner.Step();
        session.window.Swap();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        drawCalls = session.backend->lastStats().drawCalls;
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty())
    {
        state.counters["median_ms"] = frames[frames.size() / 2];
        state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
        state.counters["max_ms"] = frames.back();
    }
    state.counters["draw_calls"] = drawCalls;
    std::filesystem::remove_all(data);
}
} // namespace

// Render distance in blocks, as the options screen stores it.
BENCHMARK(BM_WorldPreviewFrame)->Arg(30)->Arg(60)->Iterations(600)->Unit(benchmark::kMillisecond);
