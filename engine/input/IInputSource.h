#pragma once
// A device (window events, a script) that feeds the input layer once per frame.
#include "engine/input/InputEvent.h"

#include <vector>

namespace engine
{
/// Delivers raw input as plain records; Input turns them into keys, touches and axes.
class IInputSource
{
public:
    virtual ~IInputSource() = default;

    /// Appends, in the order they happened, the events that arrived since the previous call.
    /// Called once per frame, at the start of the frame.
    virtual void Poll(std::vector<InputEvent>& pEvents) = 0;
};
} // namespace engine
