#pragma once

#include "engine/render/RenderCommands.h"

namespace engine
{

/// Receives each frame's draw lists; the null renderer records them, the GL backend draws them.
class IRenderBackend
{
public:
    virtual ~IRenderBackend() = default;
    /// Called once per frame after LateUpdate with every enabled camera's view.
    virtual void DrawFrame(const RenderFrameData& pFrame) = 0;
};

} // namespace engine
