#include "engine/render/RenderSystem.h"

#include "engine/core/Prefetch.h"
#include "engine/core/Profiler.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine
{

namespace
{
IRenderBackend* gBackend = nullptr;
bool gResetHookAdded = false;

/// A camera's view volume as inward-facing planes (n.p + d >= 0 inside), normalised to world units.
class ViewVolume
{
public:
    /// pNear is the camera's near clip distance; only a negative one (orthographic) moves the eye plane.
    ViewVolume(const Matrix4x4& pView, const Matrix4x4& pProjection, float pNear)
    {
        const Matrix4x4 clip = pProjection * pView;
        const Vector4 x = clip.GetRow(0), y = clip.GetRow(1), z = clip.GetRow(2), w = clip.GetRow(3);
        mPlanes[0] = w + x;
        mPlanes[1] = w - x;
        mPlanes[2] = w + y;
        mPlanes[3] = w - y;
        mPlanes[4] = w - z;
        // The near plane is taken at the eye, so things between the eye and the near clip distance
        // (a held item, a renderer at the camera's own position) stay in the list; the clip removes them.
        mPlanes[5] = pView.GetRow(2);
        mPlanes[5].w -= std::min(pNear, 0.0f);
        for (Vector4& plane : mPlanes)
        {
            const float length = std::sqrt(plane.x * plane.x + plane.y * plane.y + plane.z * plane.z);
            // A degenerate view (no pixels yet) keeps everything rather than guessing.
            plane = length > 0.0f ? Vector4(plane.x / length, plane.y / length, plane.z / length, plane.w / length)
                                  : Vector4(0, 0, 0, 1);
        }
    }

    /// Whether the box pLocal placed by pMatrix lies wholly outside one of the planes.
    bool Outside(const Bounds& pLocal, const Matrix4x4& pMatrix) const
    {
        const Vector3 center = pMatrix.MultiplyPoint3x4(pLocal.center);
        const Vector3 axisX = pMatrix.MultiplyVector(Vector3(pLocal.extents.x, 0, 0));
        const Vector3 axisY = pMatrix.MultiplyVector(Vector3(0, pLocal.extents.y, 0));
        const Vector3 axisZ = pMatrix.MultiplyVector(Vector3(0, 0, pLocal.extents.z));
        for (const Vector4& plane : mPlanes)
        {
            const Vector3 n(plane.x, plane.y, plane.z);
            const float distance = Vector3::Dot(n, center) + plane.w;
            const float radius =
                std::abs(Vector3::Dot(n, axisX)) + std::abs(Vector3::Dot(n, axisY)) + std::abs(Vector3::Dot(n, axisZ));
            // A small allowance keeps boxes that only touch a plane (rounding of the matrices).
            if (distance + radius < -kTouch) return true;
        }
        return false;
    }

private:
    static constexpr float kTouch = 1e-3f;
    std::array<Vector4, 6> mPlanes;
};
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
                GUI::Reset();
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
    view.backgroundColor = pCamera.clearFlags == CameraClearFlags::Skybox ? RenderSettings::SkyColor(pCamera.backgroundColor)
                                                                          : pCamera.backgroundColor;
    view.fog = RenderSettings::fog;
    view.fogColor = RenderSettings::fogColor;
    view.fogStart = RenderSettings::fogStartDistance;
    view.fogEnd = RenderSettings::fogEndDistance;
    view.ambient = RenderSettings::ambientLight * RenderSettings::ambientIntensity;
    const ViewVolume volume(view.view, view.projection, pCamera.nearClipPlane());
    // Renderers may add or remove others while collecting (rare); work on a copy of the list.
    const std::vector<Renderer*> renderers = Renderer::enabledRenderers();
    Bounds local;
    const auto mask = static_cast<std::uint32_t>(pCamera.cullingMask);
    // A streamed world's renderers, objects, filters and meshes lie scattered in memory and the frame's
    // drawing has pushed them out of the caches: ask for each a few renderers ahead, in three steps along
    // its pointers, so that the loads overlap instead of waiting one after the other.
    constexpr std::size_t kObjectAhead = 12, kPartsAhead = 8, kPartsOfPartsAhead = 4;
    const std::size_t total = renderers.size();
    for (std::size_t i = 0; i < std::min(total, kObjectAhead); ++i)
        PrefetchBytes(renderers[i], sizeof(MeshRenderer));
    for (std::size_t i = 0; i < total; ++i)
    {
        if (i + kObjectAhead < total) PrefetchBytes(renderers[i + kObjectAhead], sizeof(MeshRenderer));
        if (i + kPartsAhead < total) renderers[i + kPartsAhead]->PrefetchForView(0);
        if (i + kPartsOfPartsAhead < total) renderers[i + kPartsOfPartsAhead]->PrefetchForView(1);
        Renderer* renderer = renderers[i];
        if (!renderer->isActiveAndEnabled()) continue;
        // Active and enabled, so its object and transform are alive: no checked references needed.
        const GameObject* object = renderer->gameObject().GetUnchecked();
        if (!((mask >> (object->layer() & 31)) & 1u)) continue;
        const Renderer::Extent extent = renderer->CullingBox(local);
        if (extent == Renderer::Extent::kNothing) continue;
        if (extent == Renderer::Extent::kBox &&
            volume.Outside(local, object->transform().GetUnchecked()->localToWorldMatrix()))
            continue;
        renderer->Collect(pCamera, view);
    }
}

void RenderSystem::FillFrame(RenderFrameData& pFrame)
{
    std::size_t count = 0;
    for (Camera* camera : Camera::allCameras())
    {
        if (!camera->isActiveAndEnabled()) continue;
        if (count == pFrame.views.size()) pFrame.views.emplace_back();
        // A fresh view that keeps only the room of the last frame's lists.
        RenderView& view = pFrame.views[count++];
        RenderView fresh;
        fresh.draws.swap(view.draws);
        fresh.lines.swap(view.lines);
        fresh.particles.swap(view.particles);
        view = std::move(fresh);
        FillView(*camera, view);
    }
    pFrame.views.resize(count);
    pFrame.gui.clear();
}

RenderFrameData RenderSystem::BuildFrame()
{
    RenderFrameData frame;
    FillFrame(frame);
    return frame;
}

void RenderSystem::Render()
{
    {
        VM_PROFILE_ZONE("Render/Collect");
        FillFrame(mFrame);
    }
    GUI::RunPasses();
    mFrame.gui = GUI::commands();
    {
        VM_PROFILE_ZONE("Render/Backend");
        backend().DrawFrame(mFrame);
    }
    // What the frame held (meshes, materials, targets) is let go now, as before; the room stays.
    for (RenderView& view : mFrame.views)
    {
        view.draws.clear();
        view.lines.clear();
        view.particles.clear();
        view.target.reset();
    }
    mFrame.gui.clear();
}

} // namespace engine
