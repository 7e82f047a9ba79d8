#pragma once
// One finger on the screen, as the input layer reports it for the current frame.
#include "engine/core/Vector.h"

#include <cstdint>

namespace engine
{
/// Where a finger is in its life during the current frame.
enum class TouchPhase : uint8_t
{
    Began,      ///< The finger touched the screen this frame.
    Moved,      ///< The finger moved since the last frame.
    Stationary, ///< The finger is down and did not move since the last frame.
    Ended,      ///< The finger lifted this frame; the touch is gone next frame.
    Canceled,   ///< The system took the touch away (focus loss); gone next frame.
};

/// A touch of the current frame. Positions are screen pixels, origin bottom-left, y up.
struct Touch
{
    /// Stable id of the finger for the whole life of the touch.
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    /// Where the touch began.
    Vector2 startPosition;
    /// Movement since the previous frame (zero when it began or stayed still).
    Vector2 deltaPosition;
    /// Seconds since the touch last moved (or began); 0 in the frame it began.
    float deltaTime = 0;
    /// 1 for a single tap; 2, 3, ... for quick taps repeated at the same place.
    int tapCount = 1;
};
} // namespace engine
