/*
 * Mirrors the requested pointer state onto SDL, touching SDL only when the visibility or the image
 * revision differs from the last one applied. Apply builds a new SDL pointer, sets it and then
 * frees the old one, so m_current is the single pointer this class owns.
 */
#include "engine/desktop/SdlCursor.h"

#include "engine/core/Log.h"
#include "engine/input/Cursor.h"
#include "engine/render/Texture2D.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace engine
{
SdlCursor::~SdlCursor()
{
    Release();
}

void SdlCursor::Release()
{
    if (!m_current) return;
    // SDL gets its default pointer back before the one in use is freed.
    if (SDL_GetCursor() == m_current) SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_FreeCursor(m_current);
    m_current = nullptr;
}

void SdlCursor::Apply()
{
    // The optional starts empty and so differs from either value, which makes the first call apply
    // the visibility.
    if (m_visible != Cursor::visible())
    {
        m_visible = Cursor::visible();
        SDL_ShowCursor(*m_visible ? SDL_ENABLE : SDL_DISABLE);
    }
    if (m_revision == Cursor::imageRevision()) return;
    // Stored before the attempt, so a failing image is reported once and not retried each frame.
    m_revision = Cursor::imageRevision();

    SDL_Cursor* made = nullptr;
    if (const std::shared_ptr<Texture2D>& texture = Cursor::texture())
    {
        const int w = texture->width();
        const int h = texture->height();
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface)
        {
            // Texture rows count from the bottom, pointer images from the top.
            const Color32* pixels = texture->data();
            for (int y = 0; y < h; ++y)
                std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                            pixels + static_cast<std::ptrdiff_t>(h - 1 - y) * w, static_cast<std::size_t>(w) * 4);
            const Vector2 hot = Cursor::hotspot();
            // The hot spot must lie inside the image: x = 40 on a 32 pixel wide image becomes 31.
            made = SDL_CreateColorCursor(surface, std::clamp(static_cast<int>(hot.x), 0, std::max(0, w - 1)),
                                         std::clamp(static_cast<int>(hot.y), 0, std::max(0, h - 1)));
            SDL_FreeSurface(surface);
        }
        if (!made) log::Warning(std::string("Pointer image not applied: ") + SDL_GetError());
    }
    if (!made) made = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    // When even the arrow fails, the previous pointer stays set and owned.
    if (!made) return;
    SDL_SetCursor(made);
    // The previous pointer goes only once the new one is set.
    if (m_current) SDL_FreeCursor(m_current);
    m_current = made;
}
} // namespace engine
