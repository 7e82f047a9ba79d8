#pragma once
// Named virtual axes and buttons, driven by on-screen controls (stick, buttons).
#include <string>
#include <string_view>

namespace engine
{
/// Which controls the game currently offers for the virtual axes.
enum class InputMethod : unsigned char
{
    Hardware, ///< Keyboard and pointer.
    Touch,    ///< On-screen stick and buttons.
};

/// The virtual-input layer. Input::GetAxis and Input::GetButton combine it with device input.
/// A button pressed or released during a frame shows its edge throughout the following frame, like
/// device input, so every reader that looks once per frame sees each press exactly once.
class VirtualInput
{
public:
    /// Makes the axis known (value 0); registering a known axis keeps its value.
    static void RegisterAxis(std::string_view pName);
    /// Removes the axis; it then reads 0.
    static void UnregisterAxis(std::string_view pName);
    static bool AxisExists(std::string_view pName);
    /// Sets the axis value (registering the axis when needed).
    static void SetAxis(std::string_view pName, float pValue);
    static void SetAxisPositive(std::string_view pName) { SetAxis(pName, 1); }
    static void SetAxisNegative(std::string_view pName) { SetAxis(pName, -1); }
    static void SetAxisZero(std::string_view pName) { SetAxis(pName, 0); }
    /// The virtual axis value, 0 when not registered.
    static float GetAxis(std::string_view pName);

    static void RegisterButton(std::string_view pName);
    /// Removes the button; a held button is gone without an up edge.
    static void UnregisterButton(std::string_view pName);
    static bool ButtonExists(std::string_view pName);
    /// Presses the button (registering it when needed); ignored while it is held.
    static void SetButtonDown(std::string_view pName);
    /// Releases the button; ignored while it is not held.
    static void SetButtonUp(std::string_view pName);
    static bool GetButton(std::string_view pName);
    static bool GetButtonDown(std::string_view pName);
    static bool GetButtonUp(std::string_view pName);

    static InputMethod activeInputMethod();
    static void SwitchActiveInputMethod(InputMethod pMethod);

    /// Moves pending button edges into the new frame. Input::BeginFrame calls it.
    static void BeginFrame();
    /// Forgets every axis and button.
    static void Reset();
};
} // namespace engine
