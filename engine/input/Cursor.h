#pragma once
// The pointer's lock and visibility, applied by the window source when there is one.
#include <cstdint>

namespace engine
{
enum class CursorLockMode : uint8_t
{
    None,     ///< The pointer moves freely.
    Locked,   ///< The pointer is held at the centre and reports relative motion.
    Confined, ///< The pointer stays inside the window.
};

/// The pointer's state as the game asked for it.
class Cursor
{
public:
    /// Current lock mode; None at start.
    static CursorLockMode lockState();
    static void SetLockState(CursorLockMode pMode);
    /// Whether the pointer is drawn; true at start.
    static bool visible();
    static void SetVisible(bool pVisible);
    /// Back to a free, visible pointer.
    static void Reset();
};
} // namespace engine
