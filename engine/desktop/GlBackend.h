#pragma once
// The render backend of a windowed run: turns each frame's camera views into GL draws,
// with lines and particles as camera-facing strips, and overlay geometry drawn last.
#include "engine/desktop/GlRenderer.h"
#include "engine/render/IRenderBackend.h"

#include <functional>

namespace engine
{
class GlBackend final : public IRenderBackend
{
public:
    /// pSize answers the drawable size in pixels.
    GlBackend(GlRenderer& pRenderer, std::function<void(int&, int&)> pSize);

    void DrawFrame(const RenderFrameData& pFrame) override;

    /// Adds screen-space batches (the UI) drawn over every camera; called before each frame is drawn.
    std::function<void(std::vector<FlatBatch>&, int, int)> overlay;
    /// Runs once per frame, after the frame's CPU work and before its first GL command (the last frame
    /// is presented there).
    std::function<void()> beforeDraw;

    const RenderStats& lastStats() const { return m_stats; }

    /// Material drawn in the transparent pass (render queue 3000 and above, or a transparent shader).
    static bool IsTransparent(const Material& pMaterial);
    /// One clip-space batch per immediate-mode texture (screen pixels, origin bottom-left), in their order.
    static void AppendGui(const std::vector<GuiTextureCommand>& pCommands, int pWidth, int pHeight,
                          std::vector<FlatBatch>& pOut);

private:
    GlRenderer& m_renderer;
    std::function<void(int&, int&)> m_size;
    RenderStats m_stats;
    RenderFrame m_frame;
};
} // namespace engine
