/*
 * Passes the frame's start on to Input through a static instance, whose address outlives Install.
 */
#include "engine/platform/InputSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/FrameLoop.h"

namespace engine
{
void InputSystem::BeginFrame()
{
    Input::BeginFrame();
}

void InputSystem::Install()
{
    static InputSystem system;
    FrameLoop::RegisterSystem(&system, SystemOrder::kInput);
}
} // namespace engine
