/*
 * Resets input before installing the input system and plugging in the scripted source, whose
 * address is kept for input().
 */
#include "ScriptedRunner.h"

#include "engine/input/Input.h"
#include "engine/platform/InputSystem.h"

namespace vmtest
{
ScriptedRunner::ScriptedRunner(float pFrameTime) : engine::TestRunner(pFrameTime)
{
    engine::Input::Reset();
    engine::InputSystem::Install();
    m_input = &engine::Input::UseSource<engine::ScriptedInputSource>();
}
} // namespace vmtest
