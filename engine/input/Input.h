#pragma once
// The input layer: touches, keys, pointer, named axes and buttons of the current frame.
#include "engine/core/Vector.h"
#include "engine/input/IInputSource.h"
#include "engine/input/InputAxis.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{
/// Input state of the current frame. The frame loop calls BeginFrame once at the start of each frame;
/// between two calls every query answers the same, whoever asks and in whatever order.
class Input
{
public:
    /// The phone's back key arrives as this key.
    static constexpr KeyCode backKey = KeyCode::Escape;

    /// Starts a frame: polls the source and turns its events into this frame's state.
    /// pNow is the unscaled time in seconds (touch delta times and axis smoothing use it).
    static void BeginFrame(double pNow);
    /// BeginFrame at Time::unscaledTime(); a second call within the same frame (Time::frameCount) does nothing,
    /// so the frame loop and a plugged-in system may both call it.
    static void BeginFrame();

    /// Replaces the device source (null: no device input). The previous source is dropped.
    static void SetSource(std::unique_ptr<IInputSource> pSource);
    /// Makes a source of type T the device source and returns it.
    template <class T, class... Args> static T& UseSource(Args&&... pArgs)
    {
        auto source = std::make_unique<T>(std::forward<Args>(pArgs)...);
        T& ref = *source;
        SetSource(std::move(source));
        return ref;
    }
    /// The device source, or null.
    static IInputSource* source();

    /// Forgets all state, the source, the axis definitions' changes and the virtual input.
    static void Reset();

    // --- touches ---
    /// The touches of this frame, in the order their fingers went down.
    static const std::vector<Touch>& touches();
    static int touchCount();
    /// Touch pIndex (0..touchCount-1); throws std::out_of_range outside that.
    static const Touch& GetTouch(int pIndex);
    /// Whether touches also drive the pointer (first finger = primary button). True at start.
    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool pOn);

    // --- keys ---
    /// pKey is held.
    static bool GetKey(KeyCode pKey);
    /// pKey went down this frame.
    static bool GetKeyDown(KeyCode pKey);
    /// pKey went up this frame.
    static bool GetKeyUp(KeyCode pKey);
    /// Some key or button is held.
    static bool anyKey();
    /// Some key or button went down this frame.
    static bool anyKeyDown();
    /// Characters typed this frame (UTF-8).
    static const std::string& inputString();

    // --- pointer ---
    /// Pointer position in screen pixels (origin bottom-left), z = 0.
    static Vector3 mousePosition();
    /// Pointer motion of this frame in pixels.
    static Vector2 mouseDelta();
    /// pButton (0 primary, 1 secondary, 2 middle) is held.
    static bool GetMouseButton(int pButton);
    static bool GetMouseButtonDown(int pButton);
    static bool GetMouseButtonUp(int pButton);
    /// Wheel movement of this frame; y > 0 is up.
    static Vector2 mouseScrollDelta();

    // --- named axes and buttons (device input combined with VirtualInput) ---
    /// Smoothed value of the axis, -1..1 for key axes. Of device and virtual value the one farther
    /// from 0 wins. An unknown name logs a warning once and answers 0.
    static float GetAxis(std::string_view pName);
    /// The axis without smoothing: -1, 0 or 1 for key axes.
    static float GetAxisRaw(std::string_view pName);
    /// The button's key (or the virtual button) is held.
    static bool GetButton(std::string_view pName);
    static bool GetButtonDown(std::string_view pName);
    static bool GetButtonUp(std::string_view pName);
    /// Adds an axis definition or replaces the one of the same name.
    static void SetAxisDefinition(const InputAxis& pAxis);
    /// The definition named pName, or null.
    static const InputAxis* FindAxisDefinition(std::string_view pName);

    // --- screen ---
    /// Screen density in dots per inch as the display reports it; 0 when unknown.
    static float screenDpi();
    static void SetScreenDpi(float pDpi);
};
} // namespace engine
