#pragma once
// A window with its GL renderer plugged in as the frame loop's render backend, the interface
// overlay included. Unplugs itself when it goes.
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/GlBackend.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/desktop/UiOverlay.h"

#include <cstdint>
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

    /// Ends a frame: its draws go to the driver at once, and the frame is shown just before the next
    /// frame draws (or by the next EndFrame or PresentPending). A software rasteriser then fills the
    /// frame's pixels while the next frame updates, instead of the two waiting on each other; the
    /// back buffer still holds the frame until then, so it can be read for a screenshot.
    void EndFrame();
    /// Shows a frame that was ended and not shown yet; nothing when there is none.
    void PresentPending();
    bool presentPending() const { return m_pending; }
    /// Frames shown since the session opened.
    std::uint64_t framesShown() const { return m_shown; }

    DesktopWindow window;
    GlRenderer renderer;
    UiOverlay ui;
    std::unique_ptr<GlBackend> backend;

private:
    bool m_pending = false;
    std::uint64_t m_shown = 0;
};
} // namespace engine
