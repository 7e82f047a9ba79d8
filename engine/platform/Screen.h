#pragma once
// The display: size, density, resolution, full-screen state and sleep time-out.
#include "engine/core/Rect.h"

#include <functional>
#include <vector>

namespace engine
{
/// A display mode.
struct Resolution
{
    int width = 0;
    int height = 0;
    /// Refresh rate in Hz; 0 when unknown.
    int refreshRate = 0;

    friend bool operator==(const Resolution&, const Resolution&) = default;
};

/// Sleep time-out values besides a number of seconds.
namespace SleepTimeout
{
/// The screen never dims while the application runs.
inline constexpr int NeverSleep = -1;
/// The device's own setting.
inline constexpr int SystemSetting = -2;
} // namespace SleepTimeout

class Screen
{
public:
    /// Width of the drawing area in pixels (1280 headless unless set).
    static int width();
    /// Height of the drawing area in pixels (720 headless unless set).
    static int height();
    /// Dots per inch the display reports; 0 when unknown.
    static float dpi();
    /// The drawing area as a rectangle at the origin.
    static Rect safeArea();

    /// Seconds without input before the screen dims, or a SleepTimeout value. Usually SystemSetting.
    static int sleepTimeout();
    static void SetSleepTimeout(int pTimeout);

    /// Display modes the display offers, in its order (the current one when nothing else is known).
    static std::vector<Resolution> resolutions();
    /// The window layer reports the modes it found.
    static void SetResolutions(std::vector<Resolution> pResolutions);
    /// The current mode.
    static Resolution currentResolution();
    /// Asks for a size and full-screen state; the window applies it (headless it takes effect at once).
    static void SetResolution(int pWidth, int pHeight, bool pFullScreen, int pRefreshRate = 0);
    static bool fullScreen();
    static void SetFullScreen(bool pFullScreen);

    /// The window layer reports the size it got (after a resize or a SetResolution).
    static void ReportSize(int pWidth, int pHeight);
    /// Called for every SetResolution or SetFullScreen request (the window layer applies them).
    static void SetModeRequestHandler(std::function<void(const Resolution&, bool pFullScreen)> pHandler);

    /// Back to the headless defaults.
    static void Reset();
};
} // namespace engine
