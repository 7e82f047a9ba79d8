#pragma once
// A named axis or button of the input layer ("Horizontal", "Jump") and how devices drive it.
#include "engine/input/KeyCode.h"

#include <cstdint>
#include <string>

namespace engine
{
/// What drives an axis definition.
enum class AxisSource : uint8_t
{
    Keys,        ///< A negative and a positive key (with alternates), smoothed over time.
    MouseX,      ///< Pointer motion of the frame on x, in pixels times sensitivity.
    MouseY,      ///< Pointer motion of the frame on y.
    ScrollWheel, ///< Wheel movement of the frame on y.
};

/// One named axis. A button is an axis read through GetButton: held while its positive key is.
struct InputAxis
{
    std::string name;
    AxisSource source = AxisSource::Keys;
    KeyCode negativeKey = KeyCode::None;
    KeyCode positiveKey = KeyCode::None;
    KeyCode altNegativeKey = KeyCode::None;
    KeyCode altPositiveKey = KeyCode::None;
    /// Units per second the value falls back to 0 once no key is held. Usually 3.
    float gravity = 3;
    /// Units per second the value moves toward a held key (Keys), or the scale of motion (pointer axes).
    float sensitivity = 3;
    /// Jump to 0 first when the opposite key is pressed.
    bool snap = true;
    /// Negate the value.
    bool invert = false;
};
} // namespace engine
