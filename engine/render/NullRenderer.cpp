/*
 * Keeps the latest frame's data and running totals of frames and draws, which Reset puts back to
 * zero together.
 */
#include "engine/render/NullRenderer.h"

namespace engine
{

NullRenderer& NullRenderer::Instance()
{
    static NullRenderer renderer;
    return renderer;
}

void NullRenderer::DrawFrame(const RenderFrameData& pFrame)
{
    mLast = pFrame;
    ++mFrames;
    mDraws += static_cast<std::uint64_t>(pFrame.drawCount());
}

void NullRenderer::Reset()
{
    mLast = RenderFrameData();
    mFrames = 0;
    mDraws = 0;
}

} // namespace engine
