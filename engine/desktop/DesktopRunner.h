#pragma once
// A windowed run: SDL window, GL backend, SDL input and sound card around the frame loop.
#include <functional>
#include <optional>
#include <string>

namespace engine
{
struct DesktopRunOptions
{
    int width = 1280;
    int height = 720;
    std::string title = "Vennmoor";
    /// Stop after this many frames (screenshots are taken after the last one).
    std::optional<int> frames;
    /// Fixed frame time; absent: real time.
    std::optional<float> fixedDt;
    /// PNG written after the last frame.
    std::string screenshot;
};

struct DesktopRunResult
{
    bool opened = false;   ///< false: no window could be opened (error says why)
    std::string error;
    int frames = 0;
    bool screenshotWritten = false;
};

/// Opens the window and runs frames until the window closes, Application::Quit is asked, pStop
/// answers true or the frame count is reached. pStart loads the first scene once the window,
/// input and renderer are in place. F12 writes a screenshot into the data folder.
DesktopRunResult RunDesktop(const DesktopRunOptions& pOptions, const std::function<void()>& pStart,
                            const std::function<bool()>& pStop);
} // namespace engine
