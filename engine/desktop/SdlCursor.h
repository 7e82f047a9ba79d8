#pragma once
// Puts the pointer image and visibility the game asked for (engine::Cursor) on the SDL pointer.
#include <cstdint>
#include <optional>

struct SDL_Cursor;

namespace engine
{
class SdlCursor
{
public:
    SdlCursor() = default;
    SdlCursor(const SdlCursor&) = delete;
    SdlCursor& operator=(const SdlCursor&) = delete;
    ~SdlCursor();

    /// Applies what changed since the last call: a null image becomes the system's default arrow, a
    /// texture a colour pointer with its hot spot. Once a frame, on the thread that owns the window.
    void Apply();
    /// The SDL pointer last set; null before the first Apply.
    SDL_Cursor* current() const { return m_current; }

private:
    void Release();

    std::optional<std::uint32_t> m_revision;
    std::optional<bool> m_visible;
    SDL_Cursor* m_current = nullptr;
};
} // namespace engine
