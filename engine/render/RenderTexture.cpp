/*
 * Checks a render target's size and depth, and numbers it from an atomic counter so that textures
 * built on different threads get different ids.
 */
#include "engine/render/RenderTexture.h"

#include <atomic>
#include <stdexcept>

namespace engine
{

namespace
{
std::atomic<int> gNextRenderTextureId{1};
}

RenderTexture::RenderTexture(int pWidth, int pHeight, int pDepthBits)
    : mWidth(pWidth), mHeight(pHeight), mDepthBits(pDepthBits), mInstanceId(gNextRenderTextureId++)
{
    // The id is already taken here, so a rejected texture leaves a gap.
    if (pWidth <= 0 || pHeight <= 0) throw std::invalid_argument("RenderTexture: size must be positive");
    if (pDepthBits != 0 && pDepthBits != 16 && pDepthBits != 24 && pDepthBits != 32)
        throw std::invalid_argument("RenderTexture: depth must be 0, 16, 24 or 32 bits");
}

} // namespace engine
