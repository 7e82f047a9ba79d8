/*
 * Holds the requested pointer lock, visibility and image in file-level variables that the static
 * setters write and the getters read back. Nothing here touches a real pointer.
 */
#include "engine/input/Cursor.h"


#include <utility>

namespace engine
{
namespace
{
CursorLockMode gLockState = CursorLockMode::None;
bool gVisible = true;
std::shared_ptr<Texture2D> gTexture;
Vector2 gHotspot;
std::uint32_t gImageRevision = 0;
} // namespace

CursorLockMode Cursor::lockState()
{
    return gLockState;
}

void Cursor::SetLockState(CursorLockMode pMode)
{
    gLockState = pMode;
}

bool Cursor::visible()
{
    return gVisible;
}

void Cursor::SetVisible(bool pVisible)
{
    gVisible = pVisible;
}

void Cursor::SetCursor(std::shared_ptr<Texture2D> pTexture, Vector2 pHotspot)
{
    gTexture = std::move(pTexture);
    gHotspot = pHotspot;
    ++gImageRevision;
}

const std::shared_ptr<Texture2D>& Cursor::texture()
{
    return gTexture;
}

Vector2 Cursor::hotspot()
{
    return gHotspot;
}

std::uint32_t Cursor::imageRevision()
{
    return gImageRevision;
}

void Cursor::Reset()
{
    gLockState = CursorLockMode::None;
    gVisible = true;
    // Going through SetCursor raises the revision, so a window comparing it notices the change;
    // zeroing the count could look like no change.
    SetCursor(nullptr, Vector2());
}
} // namespace engine
