#pragma once

#include "engine/render/IRenderBackend.h"

#include <cstdint>

namespace engine
{

/// Backend of headless runs: keeps what would have been drawn so tests can count and inspect draws.
class NullRenderer final : public IRenderBackend
{
public:
    /// The shared instance, used when no other backend is set.
    static NullRenderer& Instance();

    void DrawFrame(const RenderFrameData& pFrame) override;

    /// The most recent frame's lists.
    const RenderFrameData& lastFrame() const { return mLast; }
    /// Frames and mesh draws since the last Reset.
    std::uint64_t frameCount() const { return mFrames; }
    std::uint64_t totalDraws() const { return mDraws; }
    void Reset();

private:
    RenderFrameData mLast;
    std::uint64_t mFrames = 0;
    std::uint64_t mDraws = 0;
};

} // namespace engine
