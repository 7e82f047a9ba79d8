#pragma once
// The pointer's lock, visibility and image as the game asks for them; a window applies the image and the
// visibility when there is one.
#include <cstdint>
#include <memory>

#include "engine/core/Vector.h"

namespace engine
{
class Texture2D;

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
    /// The pointer's image: pTexture with its hot spot in texels from the image's top-left corner, or the
    /// system's default arrow when pTexture is null (the hot spot is then kept as given, usually 0, 0).
    static void SetCursor(std::shared_ptr<Texture2D> pTexture, Vector2 pHotspot);
    /// The image asked for; null for the system's default arrow.
    static const std::shared_ptr<Texture2D>& texture();
    static Vector2 hotspot();
    /// Counts SetCursor calls, so that a window applies each change of image once.
    static std::uint32_t imageRevision();
    /// Back to a free, visible pointer with the default image.
    static void Reset();
};
} // namespace engine
