/*
 * Drains the SDL event queue and turns it into engine input records, with positions counted from
 * the bottom left. Poll hands each event to Translate, which appends zero or more records in the
 * order they should be handled and calls the window callbacks on the spot, so those run in the
 * middle of a poll. Key symbols go through MapKey, and keys it does not know are dropped. The only
 * state kept between events is whether the left mouse button currently holds finger 0 down.
 */
#include "engine/desktop/SdlInputSource.h"

#include <SDL.h>

namespace engine
{
// Resolves a symbol in stages: letters and digits by value, single keys through the switch, then
// function and keypad keys by their distance from the first of the range. The ranges rely on
// KeyCode being consecutive in the same order as SDL.
std::optional<KeyCode> SdlInputSource::MapKey(int pSdlKey)
{
    // Printable ASCII keys share their codes.
    if ((pSdlKey >= SDLK_a && pSdlKey <= SDLK_z) || (pSdlKey >= SDLK_0 && pSdlKey <= SDLK_9))
        return static_cast<KeyCode>(pSdlKey);
    switch (pSdlKey)
    {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_QUOTE: return KeyCode::Quote;
    case SDLK_COMMA: return KeyCode::Comma;
    case SDLK_MINUS: return KeyCode::Minus;
    case SDLK_PERIOD: return KeyCode::Period;
    case SDLK_SLASH: return KeyCode::Slash;
    case SDLK_SEMICOLON: return KeyCode::Semicolon;
    case SDLK_EQUALS: return KeyCode::Equals;
    case SDLK_LEFTBRACKET: return KeyCode::LeftBracket;
    case SDLK_BACKSLASH: return KeyCode::Backslash;
    case SDLK_RIGHTBRACKET: return KeyCode::RightBracket;
    case SDLK_BACKQUOTE: return KeyCode::BackQuote;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    // The Back key of Android devices acts as Escape.
    case SDLK_AC_BACK: return KeyCode::Escape;
    default: break;
    }
    // SDLK_F3 lies two after SDLK_F1 and so gives the code two after KeyCode::F1.
    if (pSdlKey >= SDLK_F1 && pSdlKey <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (pSdlKey - SDLK_F1));
    if (pSdlKey >= SDLK_KP_1 && pSdlKey <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (pSdlKey - SDLK_KP_1));
    // SDL places keypad 0 after keypad 9, so it cannot be part of the range above.
    if (pSdlKey == SDLK_KP_0) return KeyCode::Keypad0;
    return std::nullopt;
}

void SdlInputSource::Poll(std::vector<InputEvent>& pEvents)
{
    // Read once, so all events of one poll are flipped with the same height. Without the callback
    // the height is 0.
    int height = windowHeight ? windowHeight() : 0;
    SDL_Event event;
    while (SDL_PollEvent(&event)) Translate(event, height, pEvents);
}

void SdlInputSource::Translate(const SDL_Event& pEvent, int pWindowHeight, std::vector<InputEvent>& pEvents)
{
    // With a height of 1080, row 0 at the top becomes 1079 and row 1079 becomes 0.
    auto flip = [&](float x, float y) { return Vector2(x, static_cast<float>(pWindowHeight) - 1.0f - y); };
    switch (pEvent.type)
    {
    case SDL_QUIT:
        if (onQuit) onQuit();
        break;
    case SDL_WINDOWEVENT:
        switch (pEvent.window.event)
        {
        // Each callback is optional, and calling an empty std::function would throw, hence the
        // tests.
        case SDL_WINDOWEVENT_FOCUS_GAINED: if (onFocus) onFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: if (onFocus) onFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: if (onPause) onPause(true); break;
        case SDL_WINDOWEVENT_RESTORED: if (onPause) onPause(false); break;
        default: break;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        // Repeats of a held key are dropped, so one press gives one KeyDown.
        if (pEvent.key.repeat) break;
        auto key = MapKey(pEvent.key.keysym.sym);
        if (!key) break;
        // F12 triggers the screenshot and is still passed on as an ordinary key.
        if (pEvent.type == SDL_KEYDOWN && *key == KeyCode::F12 && onScreenshot) onScreenshot();
        pEvents.push_back(pEvent.type == SDL_KEYDOWN ? InputEvent::KeyDown(*key) : InputEvent::KeyUp(*key));
        break;
    }
    case SDL_TEXTINPUT:
        // Typed text arrives apart from the key events, already composed by SDL as UTF-8, so it
        // does not depend on MapKey.
        pEvents.push_back(InputEvent::Text(pEvent.text.text));
        break;
    case SDL_MOUSEMOTION:
    {
        if (pEvent.motion.which == SDL_TOUCH_MOUSEID) break; // already a finger
        Vector2 p = flip(static_cast<float>(pEvent.motion.x), static_cast<float>(pEvent.motion.y));
        // The relative y changes sign as well, so moving the mouse up is positive like the flipped
        // position.
        pEvents.push_back(InputEvent::MouseMotion(
            p, {static_cast<float>(pEvent.motion.xrel), -static_cast<float>(pEvent.motion.yrel)}));
        if (m_fingerFromMouse) pEvents.push_back(InputEvent::TouchMove(0, p));
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        if (pEvent.button.which == SDL_TOUCH_MOUSEID) break;
        // Engine buttons are 0 left, 1 right, 2 middle, whereas SDL numbers the middle one 2 and
        // the right one 3. Extra buttons follow on: SDL button 4 becomes 3.
        int button = pEvent.button.button == SDL_BUTTON_LEFT    ? 0
                     : pEvent.button.button == SDL_BUTTON_RIGHT ? 1
                     : pEvent.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                 : pEvent.button.button - 1;
        Vector2 p = flip(static_cast<float>(pEvent.button.x), static_cast<float>(pEvent.button.y));
        bool down = pEvent.type == SDL_MOUSEBUTTONDOWN;
        // The position goes first, so the button record that follows applies at the place of the
        // click.
        pEvents.push_back(InputEvent::MouseMove(p));
        pEvents.push_back(down ? InputEvent::MouseButtonDown(button) : InputEvent::MouseButtonUp(button));
        if (button == 0)
        {
            // The flag pairs the records: a TouchUp is sent only after a TouchDown, and a second
            // press without a release does not start the finger twice.
            if (down && !m_fingerFromMouse) pEvents.push_back(InputEvent::TouchDown(0, p));
            if (!down && m_fingerFromMouse) pEvents.push_back(InputEvent::TouchUp(0, p));
            m_fingerFromMouse = down;
        }
        break;
    }
    case SDL_MOUSEWHEEL:
        pEvents.push_back(InputEvent::MouseScroll(
            {static_cast<float>(pEvent.wheel.x), static_cast<float>(pEvent.wheel.y)}));
        break;
    // The low six bits of the SDL id give fingers 1 to 64, leaving 0 to the mouse.
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    {
        // Normalised coordinates; finger ids after the mouse's finger 0.
        int finger = 1 + static_cast<int>(pEvent.tfinger.fingerId & 0x3F);
        float height = static_cast<float>(pWindowHeight);
        int width = 0, h = 0;
        // SDL reports touches as fractions of the window, so the width is needed to get pixels: x
        // = 0.25 on a 1920 wide drawable is 480. If the window is not found, the width stays 0 and
        // so does x.
        if (SDL_Window* w = SDL_GetWindowFromID(pEvent.tfinger.windowID)) SDL_GL_GetDrawableSize(w, &width, &h);
        Vector2 p(pEvent.tfinger.x * static_cast<float>(width), height - 1.0f - pEvent.tfinger.y * height);
        if (pEvent.type == SDL_FINGERDOWN) pEvents.push_back(InputEvent::TouchDown(finger, p));
        else if (pEvent.type == SDL_FINGERMOTION) pEvents.push_back(InputEvent::TouchMove(finger, p));
        else pEvents.push_back(InputEvent::TouchUp(finger, p));
        break;
    }
    default:
        break;
    }
}
} // namespace engine
