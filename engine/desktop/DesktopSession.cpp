#include "engine/desktop/DesktopSession.h"

#include "engine/render/RenderSystem.h"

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
    RenderSystem::SetBackend(backend.get());
    RenderSystem::EnsureRegistered();
    return true;
}
} // namespace engine
