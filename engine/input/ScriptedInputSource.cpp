/*
 * Keeps input events in a map from frame number to a list, and hands them out one frame per Poll.
 * The helpers for touches, keys, pointer, axes and text build events and put them in through
 * Queue, which checks the frame against m_frame, the next one to play. LoadScript turns text into
 * the same helper calls on a scratch source and merges the result only when the whole text has
 * parsed. Poll removes what it plays and advances m_frame, so frames must be queued before their
 * turn comes.
 */
#include "engine/input/ScriptedInputSource.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine
{
// Poll only moves forward, so an event stored under an earlier frame would stay in the map
// unplayed. The frame about to be played is still accepted. Because m_frame starts at 0, negative
// frames are refused as well.
void ScriptedInputSource::Queue(int pFrame, InputEvent pEvent)
{
    if (pFrame < m_frame)
        throw std::invalid_argument("scripted input: frame " + std::to_string(pFrame) +
                                    " has already been played (next is " + std::to_string(m_frame) + ")");
    m_queue[pFrame].push_back(std::move(pEvent));
}

void ScriptedInputSource::TouchDown(int pFrame, int pFinger, Vector2 pPosition)
{
    Queue(pFrame, InputEvent::TouchDown(pFinger, pPosition));
}

void ScriptedInputSource::TouchMove(int pFrame, int pFinger, Vector2 pPosition)
{
    Queue(pFrame, InputEvent::TouchMove(pFinger, pPosition));
}

void ScriptedInputSource::TouchUp(int pFrame, int pFinger, Vector2 pPosition)
{
    Queue(pFrame, InputEvent::TouchUp(pFinger, pPosition));
}

void ScriptedInputSource::TouchCancel(int pFrame, int pFinger, Vector2 pPosition)
{
    Queue(pFrame, InputEvent::TouchCancel(pFinger, pPosition));
}

// The hold is raised to at least one frame so that down and up land in different frames: a tap at
// frame 5 with hold 0 goes up at frame 6.
void ScriptedInputSource::Tap(int pFrame, int pFinger, Vector2 pPosition, int pHoldFrames)
{
    TouchDown(pFrame, pFinger, pPosition);
    TouchUp(pFrame + std::max(1, pHoldFrames), pFinger, pPosition);
}

// A drag at frame 10 over 4 frames queues the down at 10, moves at 11 to 14 covering 1/4, 2/4, 3/4
// and 4/4 of the way, and the up at 15.
void ScriptedInputSource::Drag(int pFrame, int pFinger, Vector2 pFrom, Vector2 pTo, int pFrames)
{
    // At least one step also keeps the division below away from zero.
    const int steps = std::max(1, pFrames);
    TouchDown(pFrame, pFinger, pFrom);
    for (int i = 1; i <= steps; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        TouchMove(pFrame + i, pFinger, pFrom + (pTo - pFrom) * t);
    }
    // The up carries pTo itself, so the finger's last position does not depend on rounding in the
    // final step.
    TouchUp(pFrame + steps + 1, pFinger, pTo);
}

void ScriptedInputSource::KeyDown(int pFrame, KeyCode pKey)
{
    Queue(pFrame, InputEvent::KeyDown(pKey));
}

void ScriptedInputSource::KeyUp(int pFrame, KeyCode pKey)
{
    Queue(pFrame, InputEvent::KeyUp(pKey));
}

// As in Tap, the release comes at least one frame after the press.
void ScriptedInputSource::KeyPress(int pFrame, KeyCode pKey, int pHoldFrames)
{
    KeyDown(pFrame, pKey);
    KeyUp(pFrame + std::max(1, pHoldFrames), pKey);
}

void ScriptedInputSource::MouseMove(int pFrame, Vector2 pPosition)
{
    Queue(pFrame, InputEvent::MouseMove(pPosition));
}

void ScriptedInputSource::MouseButtonDown(int pFrame, int pButton)
{
    Queue(pFrame, InputEvent::MouseButtonDown(pButton));
}

void ScriptedInputSource::MouseButtonUp(int pFrame, int pButton)
{
    Queue(pFrame, InputEvent::MouseButtonUp(pButton));
}

void ScriptedInputSource::Scroll(int pFrame, Vector2 pDelta)
{
    Queue(pFrame, InputEvent::MouseScroll(pDelta));
}

void ScriptedInputSource::Axis(int pFrame, std::string pName, float pValue)
{
    Queue(pFrame, InputEvent::AxisValue(std::move(pName), pValue));
}

void ScriptedInputSource::Text(int pFrame, std::string pCharacters)
{
    Queue(pFrame, InputEvent::Text(std::move(pCharacters)));
}

namespace
{
// The words are views into pLine, so the script text must outlive them. A carriage return counts
// as a blank, which lets lines ending in CR LF parse like the others.
std::vector<std::string_view> Words(std::string_view pLine)
{
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < pLine.size())
    {
        while (i < pLine.size() && (pLine[i] == ' ' || pLine[i] == '\t' || pLine[i] == '\r'))
            ++i;
        const size_t start = i;
        while (i < pLine.size() && pLine[i] != ' ' && pLine[i] != '\t' && pLine[i] != '\r')
            ++i;
        // Trailing blanks leave start at the end of the line; without this test they would add an
        // empty word.
        if (i > start)
            words.push_back(pLine.substr(start, i - start));
    }
    return words;
}

// A drag queues one move a frame; longer ones are refused rather than filling memory.
constexpr int kMaxDragFrames = 1000000;

// One script line split into words: word 0 is the frame, word 1 the event, and arguments start at
// word 2. The readers below take indexes into that list without checking them, so the word count
// must be verified first.
struct LineReader
{
    int line;
    std::vector<std::string_view> words;

    [[noreturn]] void Fail(const std::string& pWhat) const
    {
        throw std::invalid_argument("input script line " + std::to_string(line) + ": " + pWhat);
    }

    // The limits count the frame and event words too, and the message takes those two off:
    // Count(5, 6) reports "3 to 4 arguments".
    void Count(size_t pMin, size_t pMax) const
    {
        if (words.size() < pMin || words.size() > pMax)
            Fail("'" + std::string(words[1]) + "' takes " + std::to_string(pMin - 2) +
                 (pMax == pMin ? "" : " to " + std::to_string(pMax - 2)) + " arguments");
    }

    // The number must fill the whole word, so "12x" is refused, and so is a value too large for
    // int. A leading plus sign is not accepted by from_chars either.
    int Int(size_t pIndex) const
    {
        int v = 0;
        const auto w = words[pIndex];
        const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        if (ec != std::errc{} || end != w.data() + w.size())
            Fail("'" + std::string(w) + "' is not a whole number");
        return v;
    }

    float Float(size_t pIndex) const
    {
        float v = 0;
        const auto w = words[pIndex];
        const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        // from_chars also reads "inf" and "nan"; the finite test keeps those out of positions and
        // axis values.
        if (ec != std::errc{} || end != w.data() + w.size() || !std::isfinite(v))
            Fail("'" + std::string(w) + "' is not a number");
        return v;
    }

    Vector2 Point(size_t pIndex) const { return {Float(pIndex), Float(pIndex + 1)}; }

    /// Refuses a line whose events run pFrames frames after pFrame (>= 0) beyond the last frame number.
    void FitsAfter(int pFrame, int pFrames) const
    {
        // Subtracting avoids the overflow that pFrame + pFrames could cause: at frame 2147483640
        // only 7 frames remain, so a span of 10 is refused.
        if (pFrames > std::numeric_limits<int>::max() - pFrame)
            Fail("the events run past frame " + std::to_string(std::numeric_limits<int>::max()));
    }

    KeyCode Key(size_t pIndex) const
    {
        const auto key = KeyCodeFromName(words[pIndex]);
        // "None" is a name in the key table, so it has to be turned away separately from unknown
        // names.
        if (!key || *key == KeyCode::None)
            Fail("unknown key '" + std::string(words[pIndex]) + "'");
        return *key;
    }

    // Joins the words from pFrom up to but not including pEnd with single spaces, so a run of
    // blanks in the script shrinks to one.
    std::string Rest(size_t pFrom, size_t pEnd) const
    {
        std::string text;
        for (size_t i = pFrom; i < pEnd; ++i)
        {
            if (i > pFrom)
                text += ' ';
            text += words[i];
        }
        return text;
    }
};
} // namespace

// Events are collected in a scratch source, and a throw on any line leaves this object's queue as
// it was.
void ScriptedInputSource::LoadScript(std::string_view pScript)
{
    ScriptedInputSource parsed;
    // The scratch source starts at the same frame, so its own Queue check agrees with the one made
    // here for each line.
    parsed.m_frame = m_frame;
    int lineNumber = 0;
    size_t pos = 0;
    // After the last line pos becomes size + 1, which ends the loop; an empty script passes
    // through once as a blank line.
    while (pos <= pScript.size())
    {
        size_t end = pScript.find('\n', pos);
        if (end == std::string_view::npos)
            end = pScript.size();
        std::string_view text = pScript.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in the text.
        ++lineNumber;
        // The cut comes before the line is split, so it applies inside arguments too: "5 text a#b"
        // types just "a".
        if (const size_t hash = text.find('#'); hash != std::string_view::npos)
            text = text.substr(0, hash);
        LineReader r{lineNumber, Words(text)};
        if (r.words.empty())
            continue;
        if (r.words.size() < 2)
            r.Fail("expected '<frame> <event> ...'");
        const int frame = r.Int(0);
        if (frame < m_frame)
            r.Fail("frame " + std::to_string(frame) + " has already been played");
        const std::string_view ev = r.words[1];
        if (ev == "touch_down" || ev == "touch_move" || ev == "touch_up" || ev == "touch_cancel")
        {
            r.Count(5, 5);
            const int finger = r.Int(2);
            const Vector2 p = r.Point(3);
            if (ev == "touch_down")
                parsed.TouchDown(frame, finger, p);
            else if (ev == "touch_move")
                parsed.TouchMove(frame, finger, p);
            else if (ev == "touch_up")
                parsed.TouchUp(frame, finger, p);
            else
                parsed.TouchCancel(frame, finger, p);
        }
        else if (ev == "tap")
        {
            r.Count(5, 6);
            const int hold = r.words.size() == 6 ? r.Int(5) : 1;
            // Uses the same minimum of 1 that Tap applies, so the check covers the frame of the up
            // event.
            r.FitsAfter(frame, std::max(1, hold));
            parsed.Tap(frame, r.Int(2), r.Point(3), hold);
        }
        else if (ev == "drag")
        {
            r.Count(8, 8);
            const int steps = std::max(1, r.Int(7));
            // Checked before the addition below, which would overflow for the largest int.
            if (steps > kMaxDragFrames)
                r.Fail("a drag lasts at most " + std::to_string(kMaxDragFrames) + " frames");
            // The extra frame is the up that follows the last move.
            r.FitsAfter(frame, steps + 1);
            parsed.Drag(frame, r.Int(2), r.Point(3), r.Point(5), steps);
        }
        else if (ev == "key_down" || ev == "key_up")
        {
            r.Count(3, 3);
            if (ev == "key_down")
                parsed.KeyDown(frame, r.Key(2));
            else
                parsed.KeyUp(frame, r.Key(2));
        }
        else if (ev == "key_press")
        {
            r.Count(3, 4);
            const int hold = r.words.size() == 4 ? r.Int(3) : 1;
            r.FitsAfter(frame, std::max(1, hold));
            parsed.KeyPress(frame, r.Key(2), hold);
        }
        else if (ev == "mouse_move")
        {
            r.Count(4, 4);
            parsed.MouseMove(frame, r.Point(2));
        }
        else if (ev == "mouse_down" || ev == "mouse_up")
        {
            r.Count(3, 3);
            const int button = r.Int(2);
            // MouseButtonKey gives None for numbers outside 0 to 6, which makes it the range check
            // here.
            if (MouseButtonKey(button) == KeyCode::None)
                r.Fail("pointer button " + std::to_string(button) + " does not exist");
            if (ev == "mouse_down")
                parsed.MouseButtonDown(frame, button);
            else
                parsed.MouseButtonUp(frame, button);
        }
        else if (ev == "scroll")
        {
            r.Count(4, 4);
            parsed.Scroll(frame, r.Point(2));
        }
        else if (ev == "axis")
        {
            if (r.words.size() < 4)
                r.Fail("'axis' takes a name and a value");
            // The last word is the value and everything before it the name, so "0 axis Move X 0.5"
            // sets the axis "Move X" to 0.5.
            parsed.Axis(frame, r.Rest(2, r.words.size() - 1), r.Float(r.words.size() - 1));
        }
        else if (ev == "text")
        {
            if (r.words.size() < 3)
                r.Fail("'text' takes the characters to type");
            parsed.Text(frame, r.Rest(2, r.words.size()));
        }
        else
            r.Fail("unknown event '" + std::string(ev) + "'");
    }
    // Events are appended, so those already queued for a frame play before the script's, and the
    // script's keep their order.
    for (auto& [frame, events] : parsed.m_queue)
        for (auto& e : events)
            m_queue[frame].push_back(std::move(e));
}

// The map is sorted by frame, so its last key is the answer; Poll erases played frames, which is
// how the queue becomes empty.
int ScriptedInputSource::lastQueuedFrame() const
{
    return m_queue.empty() ? -1 : m_queue.rbegin()->first;
}

// Appends to pEvents without clearing it, so what the caller already holds stays in front.
void ScriptedInputSource::Poll(std::vector<InputEvent>& pEvents)
{
    auto it = m_queue.find(m_frame);
    if (it != m_queue.end())
    {
        for (auto& e : it->second)
            pEvents.push_back(std::move(e));
        m_queue.erase(it);
    }
    // Advances on frames without events too, since the number of polls is the script's clock.
    ++m_frame;
}
} // namespace engine
