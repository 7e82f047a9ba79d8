#pragma once

#include "engine/render/IRenderBackend.h"
#include "engine/scene/ISystem.h"

namespace engine
{

class Camera;

/// Gathers every enabled camera's view in the frame loop's render step and hands it to the backend.
class RenderSystem final : public ISystem
{
public:
    static RenderSystem& Instance();
    /// Plugs the system into the frame loop if it is not (cameras and renderers call this when enabled).
    static void EnsureRegistered();
    /// Where frames go; null restores the null renderer.
    static void SetBackend(IRenderBackend* pBackend);
    static IRenderBackend& backend();

    /// Builds the frame's lists without drawing them.
    static RenderFrameData BuildFrame();
    /// One camera's view of the scene as it stands.
    static RenderView BuildView(Camera& pCamera);

    void Render() override;

private:
    static void FillView(Camera& pCamera, RenderView& pView);
    /// Every enabled camera's view into pFrame, reusing the room of its lists.
    static void FillFrame(RenderFrameData& pFrame);

    RenderFrameData mFrame;
};

} // namespace engine
