/*
 * Creates an SDL window with a double-buffered OpenGL context, shows its back buffer and reads
 * that buffer back as pixels or a PNG. Open has to succeed first, since reading goes through the
 * context it makes current. The size is asked from SDL on each call, so a resize shows at the next
 * query. Without a window the size is 0 by 0 and a read gives an empty image.
 */
#include "engine/desktop/DesktopWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

namespace engine
{
DesktopWindow::~DesktopWindow() { Close(); }

bool DesktopWindow::Open(int pWidth, int pHeight, const std::string& pTitle, bool pVisible, std::string& pError)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        pError = SDL_GetError();
        return false;
    }
    // SDL applies these attributes to windows and contexts created afterwards, so they come before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // With high DPI allowed, the drawable can hold more pixels than the requested size; width()
    // and height() therefore ask for the drawable size.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= pVisible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    m_window = SDL_CreateWindow(pTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pWidth, pHeight, flags);
    if (!m_window)
    {
        pError = SDL_GetError();
        return false;
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context)
    {
        // The message is copied before Close, whose SDL calls could replace it.
        pError = SDL_GetError();
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(m_window, m_context);
    // Interval 0: a swap does not wait for the display's refresh.
    SDL_GL_SetSwapInterval(0);
    return true;
}

void DesktopWindow::Close()
{
    // The context goes before its window. Both pointers are then nulled, so a second Close, as
    // from the destructor, does nothing.
    if (m_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    if (m_window) SDL_DestroyWindow(m_window);
    m_context = nullptr;
    m_window = nullptr;
}

void DesktopWindow::Swap()
{
    if (m_window) SDL_GL_SwapWindow(m_window);
}

int DesktopWindow::width() const
{
    int w = 0, h = 0;
    if (m_window) SDL_GL_GetDrawableSize(m_window, &w, &h);
    return w;
}

int DesktopWindow::height() const
{
    int w = 0, h = 0;
    if (m_window) SDL_GL_GetDrawableSize(m_window, &w, &h);
    return h;
}

std::vector<std::uint8_t> DesktopWindow::ReadPixels(int& pWidth, int& pHeight) const
{
    pWidth = width();
    pHeight = height();
    std::vector<std::uint8_t> pixels(static_cast<size_t>(pWidth) * static_cast<size_t>(pHeight) * 4);
    if (pixels.empty()) return pixels;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // A swap leaves the back buffer undefined, so a frame has to be read before it is shown.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, pWidth, pHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows start at the bottom; images start at the top.
    const size_t row = static_cast<size_t>(pWidth) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from both ends inward: at height 5, rows 0 and 4, then 1 and 3, while row 2
    // stays.
    for (int y = 0; y < pHeight / 2; ++y)
    {
        std::uint8_t* a = pixels.data() + static_cast<size_t>(y) * row;
        std::uint8_t* b = pixels.data() + static_cast<size_t>(pHeight - 1 - y) * row;
        std::copy(a, a + row, tmp.data());
        std::copy(b, b + row, a);
        std::copy(tmp.data(), tmp.data() + row, b);
    }
    return pixels;
}

bool DesktopWindow::SaveScreenshot(const std::filesystem::path& pPath) const
{
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels = ReadPixels(w, h);
    if (pixels.empty()) return false;
    // Blending also writes alpha into the back buffer; forcing 255 keeps the PNG from being
    // see-through.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return stbi_write_png(pPath.string().c_str(), w, h, 4, pixels.data(), w * 4) != 0;
}
} // namespace engine
