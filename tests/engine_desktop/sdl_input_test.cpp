/*
 * Feeds hand-built SDL events to SdlInputSource::Translate and checks the engine events and
 * callbacks that come out. Translate appends to the caller's vector, so one vector can gather a
 * whole gesture, and its second argument is the height used to turn SDL's top-left y into a
 * bottom-left one. Window events and F12 are observed through callbacks instead of the vector.
 */
#include "engine/desktop/SdlInputSource.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace engine;

namespace
{
SDL_Event Button(Uint32 type, Uint8 button, int x, int y)
{
    // Value-initialised, so the fields not set below are zero rather than leftover memory.
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event Motion(int x, int y, int dx, int dy)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}
} // namespace

TEST(SdlInputSource, LeftButtonDragIsFingerZero)
{
    SdlInputSource source;
    std::vector<InputEvent> events;
    source.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 0), 100, events);
    source.Translate(Motion(15, 10, 5, 10), 100, events);
    source.Translate(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 15, 10), 100, events);
    // Without a pressed button this motion must add no touch event, which is why the expected list
    // below ends at TouchUp.
    source.Translate(Motion(20, 10, 5, 0), 100, events); // after release: no finger

    std::vector<InputEventType> touchTypes;
    for (const InputEvent& e : events)
        if (e.type == InputEventType::TouchDown || e.type == InputEventType::TouchMove ||
            e.type == InputEventType::TouchUp)
        {
            touchTypes.push_back(e.type);
            EXPECT_EQ(e.index, 0);
        }
    EXPECT_EQ(touchTypes, (std::vector<InputEventType>{InputEventType::TouchDown, InputEventType::TouchMove,
                                                       InputEventType::TouchUp}));
    // y flips to a bottom-left origin; motion deltas point up for upward moves.
    EXPECT_EQ(events[0].position, Vector2(10, 99));
    auto motion = std::find_if(events.begin(), events.end(),
                               [](const InputEvent& e) { return e.type == InputEventType::MouseMove && e.hasDelta; });
    ASSERT_NE(motion, events.end());
    // The first motion had yrel 10, which is downward in SDL, so its delta becomes -10.
    EXPECT_EQ(motion->delta, Vector2(5, -10));
}

TEST(SdlInputSource, RightButtonIsNoFinger)
{
    SdlInputSource source;
    std::vector<InputEvent> events;
    source.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1), 10, events);
    for (const InputEvent& e : events) EXPECT_NE(e.type, InputEventType::TouchDown);
    ASSERT_FALSE(events.empty());
    // SDL numbers the right button 3, while the engine index expected here is 1.
    EXPECT_EQ(events.back().index, 1);
}

TEST(SdlInputSource, KeysAndWindowEvents)
{
    EXPECT_EQ(SdlInputSource::MapKey(SDLK_w), KeyCode::W);
    EXPECT_EQ(SdlInputSource::MapKey(SDLK_ESCAPE), KeyCode::Escape);
    EXPECT_EQ(SdlInputSource::MapKey(SDLK_AC_BACK), KeyCode::Escape);
    EXPECT_EQ(SdlInputSource::MapKey(SDLK_F12), KeyCode::F12);
    EXPECT_EQ(SdlInputSource::MapKey(SDLK_LEFT), KeyCode::LeftArrow);
    // MapKey returns an optional, and a key without an engine counterpart gives an empty one.
    EXPECT_FALSE(SdlInputSource::MapKey(SDLK_CAPSLOCK).has_value());

    SdlInputSource source;
    std::vector<bool> focus, pause;
    int screenshots = 0;
    source.onFocus = [&](bool f) { focus.push_back(f); };
    source.onPause = [&](bool p) { pause.push_back(p); };
    source.onScreenshot = [&] { ++screenshots; };
    std::vector<InputEvent> events;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    for (Uint8 w : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                    SDL_WINDOWEVENT_FOCUS_GAINED})
    {
        e.window.event = w;
        source.Translate(e, 10, events);
    }
    // Four window events were sent, but each callback hears only its own pair: focus lost and
    // gained here, minimised and restored as pause on and off below.
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(pause, (std::vector<bool>{true, false}));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F12;
    source.Translate(key, 10, events);
    // The same event again, now marked as auto-repeat. A held F12 must not take a second
    // screenshot, so the count stays at 1.
    key.key.repeat = 1;
    source.Translate(key, 10, events);
    EXPECT_EQ(screenshots, 1);
}
