// vennmoor: registers the scenes, opens one and runs the frame loop in a window, or headless.
#include "app/AppOptions.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/desktop/DesktopRunner.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/Application.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TestRunner.h"
#include "host/Constant.h"
#include "host/DesktopHost.h"
#include "scenes/SceneRegistry.h"
#include "scenes/game/MainGameScene.h"
#include "world/CConfigDebug.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace
{
std::atomic<bool> gStopSignal{false};

// Does nothing but store the flag, because very little is allowed inside a signal handler. The
// frame loops poll the flag, so saving and shutdown still run in the normal flow of main.
void OnStopSignal(int)
{
    gStopSignal = true;
}

void StartLogFile()
{
    namespace fs = std::filesystem;
    const fs::path folder = engine::Application::persistentDataPath();
    const fs::path log = folder / "log.txt";
    // One run per file; the previous run's log stays next to it.
    if (engine::files::Exists(log))
    {
        // Removed first so that the move has a free target name; at most one older log is kept.
        engine::files::Delete(folder / "log.prev.txt");
        engine::files::Move(log, folder / "log.prev.txt");
    }
    // The run goes on without a log file (read-only or full data folder), but the user hears of it once.
    std::string error;
    if (!engine::log::SetLogFile(log, &error))
        std::cerr << "vennmoor: no log file, lines go to standard error only (" << error << ")\n";
}

std::vector<std::string> SceneNames()
{
    std::vector<std::string> names;
    for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i)
        names.push_back(engine::SceneManager::SceneNameAt(i));
    return names;
}

std::string RegisteredScenes()
{
    std::string names;
    // names is empty only before the first name, so the list gets no leading comma.
    for (const std::string& name : SceneNames())
        names += (names.empty() ? "" : ", ") + name;
    return names;
}
} // namespace

// Returns 2 for a request that cannot be carried out as given (bad arguments, an unreadable or
// malformed script, an unknown scene, a screenshot without a window), 1 for a screenshot that
// could not be written, and otherwise the application's own exit code.
int main(int argc, char** argv)
{
    // Registered first: the help lists the scenes.
    RegisterAllScenes();
    std::string error;
    const auto options = ParseAppOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options)
    {
        std::cerr << "vennmoor: " << error << "\n\n" << AppUsage(DefaultSceneName(), SceneNames());
        return 2;
    }
    if (options->help)
    {
        std::cout << AppUsage(DefaultSceneName(), SceneNames());
        return 0;
    }
    if (options->version)
    {
        std::cout << "vennmoor " << engine::Application::version() << "\n";
        return 0;
    }
    // Catches only an explicit --headless. A window that fails to open is a second way to end up
    // headless, and the screenshot is checked again there.
    if (!options->screenshot.empty() && options->headless)
    {
        std::cerr << "vennmoor: --screenshot needs a window; headless runs draw nothing\n";
        return 2;
    }

    // The data folder must be set before the log starts, because StartLogFile asks Application for
    // that path.
    if (!options->dataDir.empty()) engine::Application::SetPersistentDataPath(options->dataDir);
    StartLogFile();

    std::string script;
    // Read before any window is tried, so a missing file stops the run early. The text is parsed
    // only on the headless path; without --script it stays empty.
    if (!options->script.empty())
    {
        auto text = engine::files::ReadText(options->script);
        if (!text)
        {
            std::cerr << "vennmoor: cannot read the input script " << options->script << "\n";
            return 2;
        }
        script = std::move(*text);
    }

    SDesktopHostSettings host;
    host.rewards = options->rewards;
    host.channel = options->channel;
    Constant::SetHost(std::make_shared<DesktopHost>(host));
    const std::string sceneName = options->scene.empty() ? DefaultSceneName() : options->scene;
    if (!engine::SceneManager::IsRegistered(sceneName))
    {
        std::cerr << "vennmoor: unknown scene '" << sceneName << "' (scenes: " << RegisteredScenes() << ")\n";
        return 2;
    }

    // One of the three is enough to require the main game scene. The test uses the resolved scene
    // name, so it also holds when --scene was left out and the default applies.
    if (!options->world.empty() || !options->mode.empty() || options->noEnemies)
    {
        if (sceneName != kMainGameScene)
        {
            std::cerr << "vennmoor: --world, --mode and --no-enemies are of --scene " << kMainGameScene
                      << "\n";
            return 2;
        }
    }
    // Runs even without --world, in which case the name passed is empty.
    if (sceneName == kMainGameScene && !IsMainGameWorldName(options->world, error))
    {
        std::cerr << "vennmoor: " << error << "\n";
        return 2;
    }
    if (options->noEnemies) CConfigDebug::Get().noGenerateEnemies = true;
    // Entering the voxel game as the launcher does: the root made and the world asked for, then the scene.
    auto openScene = [&](const std::function<void(const std::string&)>& pLoad)
    {
        // A failed preparation is reported but does not stop the run: the scene is loaded all the
        // same. An absent --mode and "survival" both pass false here.
        if (sceneName == kMainGameScene &&
            !PrepareMainGame(options->world, options->mode == "creative", error))
            std::cerr << "vennmoor: " << error << "\n";
        pLoad(sceneName);
    };

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    if (!options->headless)
    {
        if (!options->script.empty())
            std::cerr << "vennmoor: --script drives headless runs only; the window takes device input\n";
        engine::DesktopRunOptions desktop;
        desktop.frames = options->frames;
        desktop.fixedDt = options->fixedDt;
        desktop.screenshot = options->screenshot;
        engine::Application::SetHeadless(false);
        // The scene is opened through a callback handed to the desktop runner, with SceneManager
        // as the loader. The headless path below uses the same openScene with the test runner's
        // loader.
        const auto run = engine::RunDesktop(
            desktop,
            [&] { openScene([](const std::string& pName) { engine::SceneManager::LoadScene(pName); }); },
            [] { return gStopSignal.load(); });
        if (run.opened)
        {
            if (engine::Prefs::hasUnsavedChanges()) engine::Prefs::Save();
            std::cout << "vennmoor: frames " << run.frames << ", scene " << sceneName << "\n";
            engine::FrameLoop::Shutdown();
            // Tested after the save and the shutdown, so a failed screenshot costs the exit code
            // but not the preferences.
            if (!options->screenshot.empty() && !run.screenshotWritten)
            {
                std::cerr << "vennmoor: could not write the screenshot " << options->screenshot << "\n";
                return 1;
            }
            return engine::Application::exitCode();
        }
        // Without a window the run would go on headless, which cannot produce the picture asked
        // for, so it ends here instead.
        if (!options->screenshot.empty())
        {
            std::cerr << "vennmoor: no window for the screenshot: " << run.error << "\n";
            return 2;
        }
        std::cout << "vennmoor: no window (" << run.error << "), running headless\n";
    }
    // Also reached after a failed window attempt, where the flag was set to false above.
    engine::Application::SetHeadless(true);

    const float frameTime = options->fixedDt.value_or(1.0f / 60.0f);
    engine::TestRunner runner(frameTime);
    engine::InputSystem::Install();
    auto& input = engine::Input::UseSource<engine::ScriptedInputSource>();
    try
    {
        // A malformed script arrives as std::invalid_argument; caught here, it becomes a message
        // with the file name and not an abort.
        input.LoadScript(script);
    }
    catch (const std::invalid_argument& e)
    {
        std::cerr << "vennmoor: " << options->script << ": " << e.what() << "\n";
        return 2;
    }

    openScene([&runner](const std::string& pName) { runner.LoadScene(pName); });
    const int frames = options->frames.value_or(kDefaultHeadlessFrames);
    // All three conditions are tested between steps, so a quit request or a signal lets the
    // current frame finish.
    while (runner.framesRun() < frames && !engine::Application::isQuitRequested() && !gStopSignal)
        runner.Step();

    // Sent before the preferences are checked, so that changes made in answer to the quit can
    // still be saved.
    engine::FrameLoop::SendApplicationQuit();
    if (engine::Prefs::hasUnsavedChanges()) engine::Prefs::Save();

    char summary[256];
    // Simulated time is frames times step: 120 frames of 1/60 s print as 2.000 s. The object count
    // has to be read before the shutdown below.
    std::snprintf(summary, sizeof summary, "vennmoor: frames %d, simulated %.3f s, objects %zu, scene %s\n",
                  runner.framesRun(), static_cast<double>(runner.framesRun()) * frameTime,
                  engine::FrameLoop::objectCount(), sceneName.c_str());
    std::cout << summary;
    engine::FrameLoop::Shutdown();
    return engine::Application::exitCode();
}
