#pragma once
// A window with its GL renderer plugged in as the frame loop's render backend, the interface
// overlay included. Unplugs itself when it goes.
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/GlBackend.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/desktop/UiOverlay.h"

#include <memory>
#include <string>

namespace engine
{
class DesktopSession
{
public:
    DesktopSession() = default;
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;
    ~DesktopSession();

    /// Opens the window, compiles the shaders and becomes the render backend; false with the reason.
    bool Open(int pWidth, int pHeight, const std::string& pTitle, bool pVisible, std::string& pError);

    DesktopWindow window;
    GlRenderer renderer;
    UiOverlay ui;
    std::unique_ptr<GlBackend> backend;
};
} // namespace engine
