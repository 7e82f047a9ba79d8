#pragma once
// Raw input happenings as plain records: what a device source reports for one frame.
#include "engine/core/Vector.h"
#include "engine/input/KeyCode.h"

#include <cstdint>
#include <string>

namespace engine
{
enum class InputEventType : uint8_t
{
    KeyDown,
    KeyUp,
    MouseMove,
    MouseButtonDown,
    MouseButtonUp,
    MouseScroll,
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    /// A device axis (stick, scripted value) takes a value that holds until the next such event.
    AxisValue,
    /// Typed text (already composed characters, UTF-8).
    Text,
};

/// One input happening. Positions are screen pixels, origin bottom-left, y up.
struct InputEvent
{
    InputEventType type = InputEventType::KeyDown;
    KeyCode key = KeyCode::None;
    /// Pointer button (0 primary) or finger id.
    int index = 0;
    Vector2 position;
    /// Scroll amount, or pointer motion when hasDelta (a locked pointer moves without changing position).
    Vector2 delta;
    bool hasDelta = false;
    /// Value of an AxisValue event.
    float value = 0;
    /// Axis name of an AxisValue event, or the characters of a Text event.
    std::string text;

    static InputEvent KeyDown(KeyCode pKey) { return Keyed(InputEventType::KeyDown, pKey); }
    static InputEvent KeyUp(KeyCode pKey) { return Keyed(InputEventType::KeyUp, pKey); }
    static InputEvent MouseMove(Vector2 pPosition)
    {
        InputEvent e = Of(InputEventType::MouseMove);
        e.position = pPosition;
        return e;
    }
    /// Pointer motion with an explicit delta (relative motion while the cursor is locked).
    static InputEvent MouseMotion(Vector2 pPosition, Vector2 pDelta)
    {
        InputEvent e = MouseMove(pPosition);
        e.delta = pDelta;
        e.hasDelta = true;
        return e;
    }
    static InputEvent MouseButtonDown(int pButton)
    {
        InputEvent e = Of(InputEventType::MouseButtonDown);
        e.index = pButton;
        return e;
    }
    static InputEvent MouseButtonUp(int pButton)
    {
        InputEvent e = Of(InputEventType::MouseButtonUp);
        e.index = pButton;
        return e;
    }
    /// Wheel movement; y > 0 scrolls up (away from the user).
    static InputEvent MouseScroll(Vector2 pDelta)
    {
        InputEvent e = Of(InputEventType::MouseScroll);
        e.delta = pDelta;
        return e;
    }
    static InputEvent TouchDown(int pFinger, Vector2 pPosition) { return Finger(InputEventType::TouchDown, pFinger, pPosition); }
    static InputEvent TouchMove(int pFinger, Vector2 pPosition) { return Finger(InputEventType::TouchMove, pFinger, pPosition); }
    static InputEvent TouchUp(int pFinger, Vector2 pPosition) { return Finger(InputEventType::TouchUp, pFinger, pPosition); }
    static InputEvent TouchCancel(int pFinger, Vector2 pPosition)
    {
        return Finger(InputEventType::TouchCancel, pFinger, pPosition);
    }
    static InputEvent AxisValue(std::string pAxis, float pValue)
    {
        InputEvent e = Of(InputEventType::AxisValue);
        e.text = std::move(pAxis);
        e.value = pValue;
        return e;
    }
    static InputEvent Text(std::string pCharacters)
    {
        InputEvent e = Of(InputEventType::Text);
        e.text = std::move(pCharacters);
        return e;
    }

private:
    static InputEvent Of(InputEventType pType)
    {
        InputEvent e;
        e.type = pType;
        return e;
    }
    static InputEvent Keyed(InputEventType pType, KeyCode pKey)
    {
        InputEvent e = Of(pType);
        e.key = pKey;
        return e;
    }
    static InputEvent Finger(InputEventType pType, int pFinger, Vector2 pPosition)
    {
        InputEvent e = Of(pType);
        e.index = pFinger;
        e.position = pPosition;
        return e;
    }
};
} // namespace engine
