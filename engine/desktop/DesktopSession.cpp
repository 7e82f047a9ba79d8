#include "engine/desktop/DesktopSession.h"

#include "engine/core/Profiler.h"
#include "engine/render/RenderSystem.h"

#include <epoxy/gl.h>

namespace engine
{
DesktopSession::~DesktopSession()
{
    if (backend) RenderSystem::SetBackend(nullptr);
}

bool DesktopSession::Open(int pWidth, int pHeight, const std::string& pTitle, bool pVisible, std::string& pError)
{
    if (!window.Open(pWidth, pHeight, pTitle, pVisible, pError)) return false;
    if (!renderer.Init(pError)) return false;
    backend = std::make_unique<GlBackend>(renderer, [this](int& w, int& h) {
        w = window.width();
        h = window.height();
    });
    backend->overlay = [this](std::vector<FlatBatch>& pBatches, int pW, int pH) { ui.Build(pBatches, pW, pH); };
    backend->beforeDraw = [this] { PresentPending(); };
    RenderSystem::SetBackend(backend.get());
    RenderSystem::EnsureRegistered();
    return true;
}

void DesktopSession::EndFrame()
{
    // A frame that drew nothing leaves the last one in the back buffer: show that one, as a swap per
    // frame would.
    PresentPending();
    {
        VM_PROFILE_ZONE("Frame/Flush");
        glFlush();
    }
    m_pending = true;
}

void DesktopSession::PresentPending()
{
    if (!m_pending) return;
    m_pending = false;
    // Waits for the frame's pixels, then shows them.
    VM_PROFILE_ZONE("Frame/Present");
    window.Swap();
    ++m_shown;
}
} // namespace engine
