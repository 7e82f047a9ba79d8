/*
 * Holds the display state and handles mode requests in one of two ways. With a handler set, a
 * request is only passed on, and the stored size changes when ReportSize brings the new one.
 * Without a handler the request is written straight into the state.
 */
#include "engine/platform/Screen.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <string>

namespace engine
{
namespace
{
struct State
{
    int width = 1280;
    int height = 720;
    int refreshRate = 60;
    bool fullScreen = false;
    int sleepTimeout = SleepTimeout::SystemSetting;
    std::vector<Resolution> resolutions;
    std::function<void(const Resolution&, bool)> handler;
};

State& S()
{
    static State state;
    return state;
}
} // namespace

int Screen::width()
{
    return S().width;
}

int Screen::height()
{
    return S().height;
}

float Screen::dpi()
{
    // The input layer holds the density because the touch thresholds depend on it.
    return Input::screenDpi();
}

Rect Screen::safeArea()
{
    return Rect(0, 0, static_cast<float>(S().width), static_cast<float>(S().height));
}

int Screen::sleepTimeout()
{
    return S().sleepTimeout;
}

void Screen::SetSleepTimeout(int pTimeout)
{
    S().sleepTimeout = pTimeout;
}

std::vector<Resolution> Screen::resolutions()
{
    const State& s = S();
    // Without a reported list the answer is the current mode alone, so callers get at least one
    // entry.
    if (!s.resolutions.empty())
        return s.resolutions;
    return {currentResolution()};
}

void Screen::SetResolutions(std::vector<Resolution> pResolutions)
{
    S().resolutions = std::move(pResolutions);
}

Resolution Screen::currentResolution()
{
    const State& s = S();
    return {s.width, s.height, s.refreshRate};
}

void Screen::SetResolution(int pWidth, int pHeight, bool pFullScreen, int pRefreshRate)
{
    State& s = S();
    // Checked before the handler is called, so the window layer is not asked for an empty size.
    if (pWidth <= 0 || pHeight <= 0)
    {
        log::Warning("Screen resolution " + std::to_string(pWidth) + " x " + std::to_string(pHeight) +
                         " refused",
                     "Screen");
        return;
    }
    // A rate of 0 or less keeps the stored one: with 60 stored, 1920 x 1080 at 0 becomes 1920 x
    // 1080 at 60.
    const Resolution wanted{pWidth, pHeight, pRefreshRate > 0 ? pRefreshRate : s.refreshRate};
    if (s.handler)
    {
        s.handler(wanted, pFullScreen);
        return;
    }
    s.width = wanted.width;
    s.height = wanted.height;
    s.refreshRate = wanted.refreshRate;
    s.fullScreen = pFullScreen;
}

bool Screen::fullScreen()
{
    return S().fullScreen;
}

void Screen::SetFullScreen(bool pFullScreen)
{
    State& s = S();
    // Passes the present size and rate along, so the request differs only in the full-screen flag.
    if (s.handler)
        s.handler(currentResolution(), pFullScreen);
    else
        s.fullScreen = pFullScreen;
}

void Screen::ReportSize(int pWidth, int pHeight)
{
    // Ignoring empty sizes keeps width() and height() above zero, as SetResolution does too.
    if (pWidth > 0 && pHeight > 0)
    {
        S().width = pWidth;
        S().height = pHeight;
    }
}

void Screen::SetModeRequestHandler(std::function<void(const Resolution&, bool)> pHandler)
{
    S().handler = std::move(pHandler);
}

void Screen::Reset()
{
    // This also drops the mode list and the handler, so later requests take effect at once until a
    // handler is set again.
    S() = State{};
}
} // namespace engine
