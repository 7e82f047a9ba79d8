#include "engine/render/RenderSystem.h"

#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine
{

namespace
{
IRenderBackend* gBackend = nullptr;
bool gResetHookAdded = false;
} // namespace

RenderSystem& RenderSystem::Instance()
{
    static RenderSystem system;
    return system;
}

void RenderSystem::EnsureRegistered()
{
    auto& system = Instance();
    if (!FrameLoop::IsRegistered(&system)) FrameLoop::RegisterSystem(&system, SystemOrder::kRender);
    if (!gResetHookAdded)
    {
        gResetHookAdded = true;
        AddResetHook(
            []
            {
                gBackend = nullptr;
                NullRenderer::Instance().Reset();
                RenderSettings::Reset();
            });
    }
}

void RenderSystem::SetBackend(IRenderBackend* pBackend) { gBackend = pBackend; }

IRenderBackend& RenderSystem::backend() { return gBackend ? *gBackend : NullRenderer::Instance(); }

RenderView RenderSystem::BuildView(Camera& pCamera)
{
    RenderView view;
    FillView(pCamera, view);
    return view;
}

void RenderSystem::FillView(Camera& pCamera, RenderView& view)
{
    // The lists keep their capacity from frame to frame: a streamed world's thousands of draws would
    // otherwise cost fresh pages every frame.
    view.draws.clear();
    view.lines.clear();
    view.particles.clear();
    view.view = pCamera.worldToCameraMatrix();
    view.projection = pCamera.projectionMatrix();
    view.cameraPosition = pCamera.transform()->position();
    view.pixelRect = pCamera.pixelRect();
    view.target = pCamera.targetTexture;
    view.clearColor =
        pCamera.clearFlags == CameraClearFlags::SolidColor || pCamera.clearFlags == CameraClearFlags::Skybox;
    view.backgroundColor = pCamera.backgroundColor;
    view.fog = RenderSettings::fog;
    view.fogColor = RenderSettings::fogColor;
    view.fogStart = RenderSettings::fogStartDistance;
    view.fogEnd = RenderSettings::fogEndDistance;
    view.ambient = RenderSettings::ambientLight * RenderSettings::ambientIntensity;
    // Renderers may add or remove others while collecting (rare); work on a copy of the list.
    const std::vector<Renderer*> renderers = Renderer::enabledRenderers();
    for (Renderer* renderer : renderers)
    {
        if (!renderer->isActiveAndEnabled()) continue;
        const int layer = renderer->gameObject()->layer();
        if (!((static_cast<std::uint32_t>(pCamera.cullingMask) >> (layer & 31)) & 1u)) continue;
        renderer->Collect(pCamera, view);
    }
}

RenderFrameData RenderSystem::BuildFrame()
{
    RenderFrameData frame;
    for (Camera* camera : Camera::allCameras())
        if (camera->isActiveAndEnabled()) frame.views.push_back(BuildView(*camera));
    return frame;
}

void RenderSystem::Render() { backend().DrawFrame(BuildFrame()); }

} // namespace engine
