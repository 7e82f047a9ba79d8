#pragma once
// Plugs the input layer into the frame loop: input is read once at the start of every frame.
#include "engine/scene/ISystem.h"

namespace engine
{
class InputSystem : public ISystem
{
public:
    /// Reads this frame's input (Input::BeginFrame).
    void BeginFrame() override;

    /// Registers the one process-wide instance with the frame loop (again after ResetForTests).
    static void Install();
};
} // namespace engine
