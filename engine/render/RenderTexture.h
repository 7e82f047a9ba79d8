#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine
{

/// Colour (and optional depth) target a camera draws into instead of the screen; the backend owns the GPU
/// side and keys it by instance id.
class RenderTexture
{
public:
    /// pDepthBits 0, 16 or 24.
    RenderTexture(int pWidth, int pHeight, int pDepthBits = 24);

    std::string name;

    int GetInstanceID() const { return mInstanceId; }
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    int depth() const { return mDepthBits; }

    /// Asks the backend to make the GPU target (drawing into it creates it as well).
    void Create() { mCreated = true; }
    /// Lets the backend free the GPU target; drawing into it again makes a new one.
    void Release() { mCreated = false; }
    bool IsCreated() const { return mCreated; }

private:
    int mWidth;
    int mHeight;
    int mDepthBits;
    int mInstanceId;
    bool mCreated = false;
};

} // namespace engine
