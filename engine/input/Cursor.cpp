#include "engine/input/Cursor.h"

namespace engine
{
namespace
{
CursorLockMode gLockState = CursorLockMode::None;
bool gVisible = true;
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

void Cursor::Reset()
{
    gLockState = CursorLockMode::None;
    gVisible = true;
}
} // namespace engine
