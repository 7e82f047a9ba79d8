/*
 * Runs the game in a desktop window from opening to shutdown. RunDesktop opens the session,
 * connects audio and input, calls the start function, then steps the frame loop until the window
 * closes, a quit or stop is requested, or the frame limit is reached. Input callbacks set local
 * flags that the loop reads, and the teardown at the end follows a fixed order.
 */
#include "engine/desktop/DesktopRunner.h"
#include "engine/desktop/SdlCursor.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/desktop/DesktopSession.h"
#include "engine/desktop/SdlInputSource.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/scene/FrameLoop.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>

namespace engine
{
namespace
{
std::filesystem::path NextScreenshotPath()
{
    auto folder = std::filesystem::path(Application::persistentDataPath()) / "screenshots";
    std::error_code ec;
    // The error code keeps a failure from throwing; the path is returned regardless.
    std::filesystem::create_directories(folder, ec);
    return folder / ("screenshot-" + std::to_string(DateTime::UnixTimeMilliseconds()) + ".png");
}
} // namespace

DesktopRunResult RunDesktop(const DesktopRunOptions& pOptions, const std::function<void()>& pStart,
                            const std::function<bool()>& pStop)
{
    DesktopRunResult result;
    DesktopSession session;
    if (!session.Open(pOptions.width, pOptions.height, pOptions.title, true, result.error)) return result;
    result.opened = true;
    DesktopWindow& window = session.window;

    // Audio is optional: if the subsystem or device fails to open, the run continues without
    // setting one.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
    {
        if (auto device = SdlAudioDevice::Open()) AudioSystem::SetDevice(std::move(device));
    }

    InputSystem::Install();
    bool closed = false;
    bool screenshotRequested = false;
    auto& input = Input::UseSource<SdlInputSource>();
    // These callbacks hold references to locals, so the source must be removed before this
    // function returns.
    input.windowHeight = [&] { return window.height(); };
    input.onQuit = [&] { closed = true; };
    input.onFocus = [](bool focused) { FrameLoop::SendApplicationFocus(focused); };
    input.onPause = [](bool paused) { FrameLoop::SendApplicationPause(paused); };
    input.onScreenshot = [&] { screenshotRequested = true; };

    Screen::ReportSize(window.width(), window.height());
    SdlCursor cursor;
    pStart();

    using Clock = std::chrono::steady_clock;
    // Starting the clock after pStart keeps loading time out of the first frame's delta.
    auto last = Clock::now();
    while (!closed && !Application::isQuitRequested() && !(pStop && pStop()))
    {
        auto now = Clock::now();
        float dt = pOptions.fixedDt.value_or(std::chrono::duration<float>(now - last).count());
        last = now;
        Screen::ReportSize(window.width(), window.height());
        FrameLoop::Step(dt);
        cursor.Apply();
        ++result.frames;
        // Tested after counting, so a limit of 0 still runs one frame.
        bool lastFrame = pOptions.frames && result.frames >= *pOptions.frames;
        if (screenshotRequested)
        {
            auto path = NextScreenshotPath();
            if (window.SaveScreenshot(path)) log::Info("screenshot " + path.string());
            screenshotRequested = false;
        }
        // Happens just when the frame limit is reached; an earlier quit skips this picture.
        if (lastFrame && !pOptions.screenshot.empty())
            result.screenshotWritten = window.SaveScreenshot(pOptions.screenshot);
        session.EndFrame();
        if (lastFrame) break;
    }
    session.PresentPending();
    // Quit handlers run while the input source and audio device are still installed.
    FrameLoop::SendApplicationQuit();
    Input::SetSource(nullptr);
    AudioSystem::SetDevice(nullptr);
    return result;
}
} // namespace engine
