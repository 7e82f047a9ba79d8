#pragma once
// Input from SDL events. The left mouse button also acts as finger 0 (the desktop stands in
// for a touch screen); real touch fingers follow from id 1. Window events go to the callbacks.
#include "engine/input/IInputSource.h"

#include <functional>
#include <optional>

union SDL_Event;

namespace engine
{
class SdlInputSource : public IInputSource
{
public:
    void Poll(std::vector<InputEvent>& pEvents) override;

    /// Turns one SDL event into input records (pWindowHeight flips y to a bottom-left origin).
    void Translate(const SDL_Event& pEvent, int pWindowHeight, std::vector<InputEvent>& pEvents);

    std::function<void(bool)> onFocus;  ///< window gained (true) or lost (false) keyboard focus
    std::function<void(bool)> onPause;  ///< window minimised (true) or restored (false)
    std::function<void()> onQuit;       ///< the window was closed
    std::function<void()> onScreenshot; ///< F12
    std::function<int()> windowHeight;  ///< drawable height, for the y flip

    /// The engine key of an SDL key symbol, when it has one.
    static std::optional<KeyCode> MapKey(int pSdlKey);

private:
    bool m_fingerFromMouse = false;
};
} // namespace engine
