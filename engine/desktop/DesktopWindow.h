#pragma once
// The SDL2 window with its OpenGL 3.3 core context.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine
{
class DesktopWindow
{
public:
    DesktopWindow() = default;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;
    ~DesktopWindow();

    /// Opens the window and makes its context current; false (with error set) when no display or
    /// no GL 3.3 context can be had.
    bool Open(int pWidth, int pHeight, const std::string& pTitle, bool pVisible, std::string& pError);
    void Close();
    bool isOpen() const { return m_window != nullptr; }
    void Swap();
    /// Drawable size in pixels.
    int width() const;
    int height() const;
    /// Reads the back buffer (rows top first, RGBA).
    std::vector<std::uint8_t> ReadPixels(int& pWidth, int& pHeight) const;
    /// Writes the back buffer as a PNG; false when the file could not be written.
    bool SaveScreenshot(const std::filesystem::path& pPath) const;
    SDL_Window* handle() const { return m_window; }

private:
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
};
} // namespace engine
