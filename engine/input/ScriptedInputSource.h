#pragma once
// Input from a script of per-frame events, for tests and headless runs.
#include "engine/input/IInputSource.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
/// Plays queued events back frame by frame. Frame 0 is the first frame the source is polled in.
/// It sends only downs, moves and ups; Input derives stationary phases, deltas and tap counts.
class ScriptedInputSource : public IInputSource
{
public:
    ScriptedInputSource() = default;

    /// Queues an event for frame pFrame (frames already played are refused with std::invalid_argument).
    void Queue(int pFrame, InputEvent pEvent);

    void TouchDown(int pFrame, int pFinger, Vector2 pPosition);
    void TouchMove(int pFrame, int pFinger, Vector2 pPosition);
    void TouchUp(int pFrame, int pFinger, Vector2 pPosition);
    void TouchCancel(int pFrame, int pFinger, Vector2 pPosition);
    /// A finger down at pFrame and up at the same place pHoldFrames later (at least 1).
    void Tap(int pFrame, int pFinger, Vector2 pPosition, int pHoldFrames = 1);
    /// A finger down at pFrom in pFrame, moving in equal steps to pTo over pFrames frames, up there a frame later.
    void Drag(int pFrame, int pFinger, Vector2 pFrom, Vector2 pTo, int pFrames);

    void KeyDown(int pFrame, KeyCode pKey);
    void KeyUp(int pFrame, KeyCode pKey);
    /// pKey down at pFrame and up pHoldFrames later (at least 1).
    void KeyPress(int pFrame, KeyCode pKey, int pHoldFrames = 1);

    void MouseMove(int pFrame, Vector2 pPosition);
    void MouseButtonDown(int pFrame, int pButton);
    void MouseButtonUp(int pFrame, int pButton);
    void Scroll(int pFrame, Vector2 pDelta);

    /// The device axis pName reads pValue from pFrame on, until set again.
    void Axis(int pFrame, std::string pName, float pValue);
    void Text(int pFrame, std::string pCharacters);

    /// Adds the events of a script text. One event per line: `<frame> <event> <arguments>`;
    /// '#' starts a comment. Events: touch_down|touch_move|touch_up|touch_cancel <finger> <x> <y>,
    /// tap <finger> <x> <y> [hold frames], drag <finger> <x0> <y0> <x1> <y1> <frames>,
    /// key_down|key_up <key name>, key_press <key name> [hold frames], mouse_move <x> <y>,
    /// mouse_down|mouse_up <button>, scroll <dx> <dy>, axis <name...> <value>, text <characters...>.
    /// Throws std::invalid_argument naming the line of the first fault (also a drag of more than a
    /// million frames, or events that would run past the last frame number); nothing is added then.
    void LoadScript(std::string_view pScript);

    /// Index of the frame the next Poll plays.
    int nextFrame() const { return m_frame; }
    /// The last frame that has an event queued, or -1 when nothing is left.
    int lastQueuedFrame() const;

    void Poll(std::vector<InputEvent>& pEvents) override;

private:
    int m_frame = 0;
    std::map<int, std::vector<InputEvent>> m_queue;
};
} // namespace engine
