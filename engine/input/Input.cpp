/*
 * Turns raw input events into key, pointer, touch and axis state for queries to read. BeginFrame
 * clears the per-frame parts, takes the events carried over from the last frame, polls the source,
 * applies the events in order, then finishes the touches and steps the key axes. A key or finger
 * that would go down and up, or up and down, within one frame has its later events put into carry
 * and replayed first in the next frame. Queries read one shared State, and named axes and buttons
 * also mix in VirtualInput.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/VirtualInput.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

namespace engine
{
namespace
{
// Key codes stay below this; anything above is ignored rather than indexed out of range.
constexpr int kKeySlots = 1024;
// Quick taps count up when the next one starts this soon after the last ended, this close to it.
constexpr double kMultiTapSeconds = 0.5;
constexpr float kMultiTapInches = 0.25f;
constexpr float kMultiTapMinPixels = 20.0f;

// A finger's bookkeeping across frames. Readers get copies of touch; the rest stays here. A record
// lives from its TouchDown until the start of the frame after the one it ended in.
struct TouchRecord
{
    Touch touch;
    Vector2 reportedPosition; // position shown to readers last frame
    // Frame time of the last movement, or of the start of the touch; deltaTime is measured from
    // it.
    double lastChangeTime = 0;
    bool beganThisFrame = false;
    bool endedThisFrame = false;
    bool movedFar = false; // moved beyond the multi-tap radius at some point
};

struct AxisState
{
    InputAxis def;
    float value = 0; // smoothed value of a key axis
};

// All input state in one value, so that Reset can replace it with a single assignment.
struct State
{
    std::unique_ptr<IInputSource> source;
    std::vector<InputEvent> events;
    std::vector<InputEvent> carry; // events that belong to the next frame

    std::bitset<kKeySlots> held, down, up;
    // Keys that already have an event in carry this frame. Later events of the same key must join
    // it there, or they would overtake it.
    std::set<int32_t> deferredKeys;

    std::vector<TouchRecord> records;
    std::vector<Touch> touches;
    std::set<int> deferredFingers;
    bool simulateMouse = true;
    int pointerFinger = -1; // the finger that drives the pointer

    bool haveLastTap = false;
    double lastTapTime = 0;
    Vector2 lastTapPosition;
    int lastTapCount = 0;

    Vector2 mousePosition;
    Vector2 mouseDelta;
    Vector2 scrollDelta;
    std::string typed;

    // BeginFrame leaves these values alone, since each holds until its next event. The transparent
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, float, std::less<>> deviceAxes; // AxisValue events
    std::map<std::string, AxisState, std::less<>> axes;
    std::set<std::string, std::less<>> warnedNames;

    int lastFrameCount = -1; // frame of the last BeginFrame() without a time
    bool haveLastNow = false;
    double lastNow = 0;
    float dpi = 0;
};

InputAxis KeyAxis(std::string pName, KeyCode pNeg, KeyCode pPos, KeyCode pAltNeg, KeyCode pAltPos)
{
    InputAxis a;
    a.name = std::move(pName);
    a.negativeKey = pNeg;
    a.positiveKey = pPos;
    a.altNegativeKey = pAltNeg;
    a.altPositiveKey = pAltPos;
    return a;
}

// At 1000 units per second the smoothed value reaches its target within any frame of at least 1
// ms, so GetAxis on a button reads as on or off.
InputAxis ButtonAxis(std::string pName, KeyCode pKey, KeyCode pAltKey)
{
    InputAxis a = KeyAxis(std::move(pName), KeyCode::None, pKey, KeyCode::None, pAltKey);
    a.gravity = 1000;
    a.sensitivity = 1000;
    return a;
}

// Pointer axes are not smoothed; sensitivity only scales the motion, so 20 pixels in a frame read
// as 2.
InputAxis PointerAxis(std::string pName, AxisSource pSource)
{
    InputAxis a;
    a.name = std::move(pName);
    a.source = pSource;
    a.sensitivity = 0.1f;
    return a;
}

void AddDefaultAxes(State& s)
{
    const InputAxis defaults[] = {
        KeyAxis("Horizontal", KeyCode::A, KeyCode::D, KeyCode::LeftArrow, KeyCode::RightArrow),
        KeyAxis("Vertical", KeyCode::S, KeyCode::W, KeyCode::DownArrow, KeyCode::UpArrow),
        PointerAxis("Mouse X", AxisSource::MouseX),
        PointerAxis("Mouse Y", AxisSource::MouseY),
        PointerAxis("Mouse ScrollWheel", AxisSource::ScrollWheel),
        ButtonAxis("Jump", KeyCode::Space, KeyCode::None),
        ButtonAxis("Fire1", KeyCode::LeftControl, KeyCode::Mouse0),
        ButtonAxis("Fire2", KeyCode::LeftAlt, KeyCode::Mouse1),
        ButtonAxis("Fire3", KeyCode::LeftShift, KeyCode::Mouse2),
        ButtonAxis("Submit", KeyCode::Return, KeyCode::KeypadEnter),
        ButtonAxis("Cancel", KeyCode::Escape, KeyCode::None),
    };
    for (const InputAxis& a : defaults)
        s.axes[a.name] = AxisState{a, 0};
}

// Built on first use, so the default axes are there for the first caller. The lambda fills a local
// State, because calling S() again during its own initialisation would be undefined behaviour.
State& S()
{
    static State state = [] {
        State s;
        AddDefaultAxes(s);
        return s;
    }();
    return state;
}

// Index into the key bitsets, or -1 for codes of 0 and below or from 1024 up. Test for -1 before
// casting to size_t, which would turn it into a huge index.
int Slot(KeyCode pKey)
{
    const int v = static_cast<int>(pKey);
    return v > 0 && v < kKeySlots ? v : -1;
}

bool Held(KeyCode pKey)
{
    const int slot = Slot(pKey);
    return slot >= 0 && S().held[static_cast<size_t>(slot)];
}

// A key can change once per frame; a second change waits for the next frame so that readers
// always see a press as held for at least one frame.
void PressKey(State& s, KeyCode pKey, const InputEvent& pEvent)
{
    const int slot = Slot(pKey);
    if (slot < 0)
        return;
    const auto i = static_cast<size_t>(slot);
    // Example: down, up, down of one key in a single poll. Frame 1 applies the first down and
    // carries the other two; frame 2 applies the up and, as up is now set, carries the last down;
    // frame 3 applies that.
    if (s.deferredKeys.count(slot) || s.up[i])
    {
        s.deferredKeys.insert(slot);
        s.carry.push_back(pEvent);
        return;
    }
    if (s.held[i])
        return; // key repeat
    s.held[i] = true;
    s.down[i] = true;
}

void ReleaseKey(State& s, KeyCode pKey, const InputEvent& pEvent)
{
    const int slot = Slot(pKey);
    if (slot < 0)
        return;
    const auto i = static_cast<size_t>(slot);
    // The mirror of PressKey: a release waits if the press came this frame, so down and up are not
    // both set for one key.
    if (s.deferredKeys.count(slot) || s.down[i])
    {
        s.deferredKeys.insert(slot);
        s.carry.push_back(pEvent);
        return;
    }
    if (!s.held[i])
        return;
    s.held[i] = false;
    s.up[i] = true;
}

TouchRecord* FindTouch(State& s, int pFinger)
{
    for (TouchRecord& r : s.records)
        if (r.touch.fingerId == pFinger)
            return &r;
    return nullptr;
}

// The inch radius needs a known density: 160 dpi gives 40 pixels, while an unknown density of 0
// falls back to 20.
float MultiTapRadius(const State& s)
{
    return std::max(kMultiTapMinPixels, s.dpi * kMultiTapInches);
}

// Lets one finger at a time act as the mouse. The finger that claims the pointer keeps it until it
// lifts or is cancelled; other fingers already down do not take over, but the next TouchDown event
// can.
void PointerFromTouch(State& s, const InputEvent& pEvent)
{
    if (!s.simulateMouse)
        return;
    if (pEvent.type == InputEventType::TouchDown && s.pointerFinger < 0)
        s.pointerFinger = pEvent.index;
    if (pEvent.index != s.pointerFinger)
        return;
    s.mouseDelta += pEvent.position - s.mousePosition;
    s.mousePosition = pEvent.position;
    // Passes a mouse event, not the touch event, because PressKey may carry it over. A carried
    // touch event would run through ApplyTouch a second time.
    if (pEvent.type == InputEventType::TouchDown)
        PressKey(s, KeyCode::Mouse0, InputEvent::MouseButtonDown(0));
    else if (pEvent.type == InputEventType::TouchUp || pEvent.type == InputEventType::TouchCancel)
    {
        ReleaseKey(s, KeyCode::Mouse0, InputEvent::MouseButtonUp(0));
        s.pointerFinger = -1;
    }
}

void ApplyTouch(State& s, const InputEvent& e, double pNow)
{
    // Once one event of a finger is deferred, its later ones follow, so they replay in their
    // original order.
    if (s.deferredFingers.count(e.index))
    {
        s.carry.push_back(e);
        return;
    }
    TouchRecord* r = FindTouch(s, e.index);
    switch (e.type)
    {
    case InputEventType::TouchDown:
        if (r && r->endedThisFrame)
        {
            // The same finger again after it lifted this frame: a new touch next frame.
            s.deferredFingers.insert(e.index);
            s.carry.push_back(e);
            return;
        }
        if (r)
        {
            r->touch.position = e.position; // a repeated down of a held finger is a move
            break;
        }
        {
            TouchRecord n;
            n.touch.fingerId = e.index;
            n.touch.phase = TouchPhase::Began;
            n.touch.position = n.touch.startPosition = n.reportedPosition = e.position;
            n.touch.tapCount = 1;
            // lastTapTime is when the previous tap ended. After a single tap lifted at 2.0 s, a
            // nearby touch at 2.4 s gets count 2, while one at 2.6 s starts again at 1.
            if (s.haveLastTap && pNow - s.lastTapTime <= kMultiTapSeconds &&
                (e.position - s.lastTapPosition).magnitude() <= MultiTapRadius(s))
                n.touch.tapCount = s.lastTapCount + 1;
            n.lastChangeTime = pNow;
            n.beganThisFrame = true;
            s.records.push_back(n);
        }
        break;
    case InputEventType::TouchMove:
        if (!r || r->endedThisFrame)
            return;
        r->touch.position = e.position;
        break;
    default: // up or cancel
        if (!r || r->endedThisFrame)
            return;
        if (r->beganThisFrame)
        {
            // Lifted in the frame it began: readers see Began now and Ended next frame.
            s.deferredFingers.insert(e.index);
            s.carry.push_back(e);
            return;
        }
        r->touch.position = e.position;
        r->touch.phase = e.type == InputEventType::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
        r->endedThisFrame = true;
        break;
    }
    // Deferred and dropped events have returned before this point, so the pointer changes in the
    // same frame as the touch that drives it.
    PointerFromTouch(s, e);
}

// Runs once all events of the frame are applied, so several moves become one delta: from 10 to 14
// to 20 gives 10.
void FinishTouches(State& s, double pNow)
{
    const float radius = MultiTapRadius(s);
    s.touches.clear();
    for (TouchRecord& r : s.records)
    {
        Touch& t = r.touch;
        if (r.beganThisFrame)
        {
            t.phase = TouchPhase::Began;
            t.deltaPosition = Vector2::zero();
            t.deltaTime = 0;
        }
        else
        {
            t.deltaPosition = t.position - r.reportedPosition;
            const bool moved = t.deltaPosition.sqrMagnitude() > 0;
            // Spans the time since the last movement, not just one frame. A finger that moved at
            // 1.00 s, rested at 1.02 and moved at 1.04 reports 0.02 and then 0.04.
            t.deltaTime = static_cast<float>(pNow - r.lastChangeTime);
            if (moved)
                r.lastChangeTime = pNow;
            if (!r.endedThisFrame)
                t.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        r.reportedPosition = t.position;
        // Stays set once true, so a finger that strays and comes back does not count as a tap.
        if ((t.position - t.startPosition).magnitude() > radius)
            r.movedFar = true;
        if (r.endedThisFrame)
        {
            // A cancelled or strayed touch clears the flag, which ends the run: the next touch
            // counts from 1.
            s.haveLastTap = t.phase == TouchPhase::Ended && !r.movedFar;
            s.lastTapTime = pNow;
            s.lastTapPosition = t.position;
            s.lastTapCount = t.tapCount;
        }
        s.touches.push_back(t);
    }
}

void Apply(State& s, const InputEvent& e, double pNow)
{
    switch (e.type)
    {
    case InputEventType::KeyDown:
        PressKey(s, e.key, e);
        break;
    case InputEventType::KeyUp:
        ReleaseKey(s, e.key, e);
        break;
    case InputEventType::MouseMove:
        // Has to come before the position is overwritten, as the fallback delta is the distance
        // from the old position.
        s.mouseDelta += e.hasDelta ? e.delta : e.position - s.mousePosition;
        s.mousePosition = e.position;
        break;
    case InputEventType::MouseButtonDown:
        PressKey(s, MouseButtonKey(e.index), e);
        break;
    case InputEventType::MouseButtonUp:
        ReleaseKey(s, MouseButtonKey(e.index), e);
        break;
    case InputEventType::MouseScroll:
        s.scrollDelta += e.delta;
        break;
    case InputEventType::TouchDown:
    case InputEventType::TouchMove:
    case InputEventType::TouchUp:
    case InputEventType::TouchCancel:
        ApplyTouch(s, e, pNow);
        break;
    case InputEventType::AxisValue:
        s.deviceAxes[e.text] = e.value;
        break;
    case InputEventType::Text:
        s.typed += e.text;
        break;
    }
}

// Opposite keys held together cancel to 0, which lets the smoothed value fall back at the gravity
// rate.
float KeyTarget(const InputAxis& a)
{
    const bool pos = Held(a.positiveKey) || Held(a.altPositiveKey);
    const bool neg = Held(a.negativeKey) || Held(a.altNegativeKey);
    return static_cast<float>(pos) - static_cast<float>(neg);
}

void SmoothAxes(State& s, float pDelta)
{
    for (auto& [name, axis] : s.axes)
    {
        if (axis.def.source != AxisSource::Keys)
            continue;
        const float target = KeyTarget(axis.def);
        float& v = axis.value;
        if (target != 0)
        {
            // With sensitivity 3, a 0.1 s frame and a value of 0.6, pressing the opposite key
            // gives 0 and then -0.3 in the same frame; without snap it would give 0.3.
            if (axis.def.snap && v != 0 && (v > 0) != (target > 0))
                v = 0;
            v = Mathf::MoveTowards(v, target, axis.def.sensitivity * pDelta);
        }
        else
            v = Mathf::MoveTowards(v, 0, axis.def.gravity * pDelta);
    }
}

const AxisState* FindAxis(std::string_view pName)
{
    auto it = S().axes.find(pName);
    return it == S().axes.end() ? nullptr : &it->second;
}

// pRaw matters only for key axes; pointer and wheel axes give the same answer either way.
float DeviceValue(const AxisState& a, bool pRaw)
{
    const State& s = S();
    float v = 0;
    switch (a.def.source)
    {
    case AxisSource::Keys:
        v = pRaw ? KeyTarget(a.def) : a.value;
        break;
    case AxisSource::MouseX:
        v = s.mouseDelta.x * a.def.sensitivity;
        break;
    case AxisSource::MouseY:
        v = s.mouseDelta.y * a.def.sensitivity;
        break;
    case AxisSource::ScrollWheel:
        v = s.scrollDelta.y * a.def.sensitivity;
        break;
    }
    return a.def.invert ? -v : v;
}

float Stronger(float a, float b)
{
    return std::fabs(b) > std::fabs(a) ? b : a;
}

void WarnUnknown(std::string_view pKind, std::string_view pName)
{
    State& s = S();
    // Axes and buttons share this set, so a name is logged once in total until Reset.
    if (s.warnedNames.count(pName))
        return;
    s.warnedNames.emplace(pName);
    log::Warning(std::string(pKind) + " \"" + std::string(pName) + "\" is not set up", "Input");
}

// Combines up to three values by distance from 0: keys at 0.3 and a device value of -0.8 give
// -0.8, and on a tie the earlier one stays. Values from AxisValue events are used as reported; the
// definition's sensitivity and invert do not apply to them.
float AxisValue(std::string_view pName, bool pRaw)
{
    const State& s = S();
    const AxisState* a = FindAxis(pName);
    auto device = s.deviceAxes.find(pName);
    const bool isVirtual = VirtualInput::AxisExists(pName);
    if (!a && device == s.deviceAxes.end() && !isVirtual)
    {
        WarnUnknown("Input axis", pName);
        return 0;
    }
    float v = a ? DeviceValue(*a, pRaw) : 0.0f;
    if (device != s.deviceAxes.end())
        v = Stronger(v, device->second);
    return Stronger(v, VirtualInput::GetAxis(pName));
}

template <class KeyTest, class VirtualTest>
bool ButtonValue(std::string_view pName, KeyTest pKeyTest, VirtualTest pVirtualTest)
{
    const AxisState* a = FindAxis(pName);
    if (!a && !VirtualInput::ButtonExists(pName))
    {
        WarnUnknown("Input button", pName);
        return false;
    }
    if (pVirtualTest(pName))
        return true;
    return a && (pKeyTest(a->def.positiveKey) || pKeyTest(a->def.altPositiveKey));
}
} // namespace

void Input::BeginFrame(double pNow)
{
    State& s = S();
    // The first frame has no earlier time and gets 0, as does a clock that runs backwards, so
    // smoothing never steps the wrong way.
    const float delta = s.haveLastNow ? static_cast<float>(std::max(0.0, pNow - s.lastNow)) : 0.0f;
    s.haveLastNow = true;
    s.lastNow = pNow;

    s.down.reset();
    s.up.reset();
    // Must be emptied before carried events are applied; otherwise those would be deferred again
    // every frame.
    s.deferredKeys.clear();
    s.deferredFingers.clear();
    s.mouseDelta = Vector2::zero();
    s.scrollDelta = Vector2::zero();
    s.typed.clear();
    // Ended touches are dropped here rather than when they end, so readers see the final phase for
    // one frame. erase_if keeps the remaining fingers in order.
    std::erase_if(s.records, [](const TouchRecord& r) { return r.endedThisFrame; });
    for (TouchRecord& r : s.records)
        r.beganThisFrame = false;

    s.events.clear();
    // Carried events go ahead of newly polled ones because they happened earlier. The swap also
    // leaves carry empty, and Apply appends only to carry, so the loop over events stays valid.
    s.events.swap(s.carry);
    if (s.source)
        s.source->Poll(s.events);
    for (const InputEvent& e : s.events)
        Apply(s, e, pNow);

    FinishTouches(s, pNow);
    // Needs this frame's key changes already applied, since it reads the held keys.
    SmoothAxes(s, delta);
    VirtualInput::BeginFrame();
}

void Input::BeginFrame()
{
    State& s = S();
    if (s.lastFrameCount == Time::frameCount())
        return;
    s.lastFrameCount = Time::frameCount();
    BeginFrame(static_cast<double>(Time::unscaledTime()));
}

void Input::SetSource(std::unique_ptr<IInputSource> pSource)
{
    S().source = std::move(pSource);
}

IInputSource* Input::source()
{
    return S().source.get();
}

void Input::Reset()
{
    State& s = S();
    // Destroys the source as well, and sets lastFrameCount back to -1, so BeginFrame() can run
    // again within the same frame. Screen density returns to unknown.
    s = State{};
    AddDefaultAxes(s);
    VirtualInput::Reset();
}

// The list is rebuilt by each BeginFrame, so references to its touches must not be kept across
// frames.
const std::vector<Touch>& Input::touches()
{
    return S().touches;
}

int Input::touchCount()
{
    return static_cast<int>(S().touches.size());
}

const Touch& Input::GetTouch(int pIndex)
{
    const auto& t = S().touches;
    if (pIndex < 0 || pIndex >= static_cast<int>(t.size()))
        throw std::out_of_range("Input::GetTouch: index " + std::to_string(pIndex) + " of " +
                                std::to_string(t.size()) + " touches");
    return t[static_cast<size_t>(pIndex)];
}

bool Input::simulateMouseWithTouches()
{
    return S().simulateMouse;
}

void Input::SetSimulateMouseWithTouches(bool pOn)
{
    S().simulateMouse = pOn;
}

bool Input::GetKey(KeyCode pKey)
{
    return Held(pKey);
}

bool Input::GetKeyDown(KeyCode pKey)
{
    const int slot = Slot(pKey);
    return slot >= 0 && S().down[static_cast<size_t>(slot)];
}

bool Input::GetKeyUp(KeyCode pKey)
{
    const int slot = Slot(pKey);
    return slot >= 0 && S().up[static_cast<size_t>(slot)];
}

// Mouse buttons share the key bitset, so they count here, and so does a finger that drives the
// pointer, through Mouse0.
bool Input::anyKey()
{
    return S().held.any();
}

bool Input::anyKeyDown()
{
    return S().down.any();
}

const std::string& Input::inputString()
{
    return S().typed;
}

Vector3 Input::mousePosition()
{
    return Vector3(S().mousePosition);
}

Vector2 Input::mouseDelta()
{
    return S().mouseDelta;
}

bool Input::GetMouseButton(int pButton)
{
    return GetKey(MouseButtonKey(pButton));
}

bool Input::GetMouseButtonDown(int pButton)
{
    return GetKeyDown(MouseButtonKey(pButton));
}

bool Input::GetMouseButtonUp(int pButton)
{
    return GetKeyUp(MouseButtonKey(pButton));
}

Vector2 Input::mouseScrollDelta()
{
    return S().scrollDelta;
}

float Input::GetAxis(std::string_view pName)
{
    return AxisValue(pName, false);
}

float Input::GetAxisRaw(std::string_view pName)
{
    return AxisValue(pName, true);
}

bool Input::GetButton(std::string_view pName)
{
    return ButtonValue(pName, GetKey, VirtualInput::GetButton);
}

bool Input::GetButtonDown(std::string_view pName)
{
    return ButtonValue(pName, GetKeyDown, VirtualInput::GetButtonDown);
}

bool Input::GetButtonUp(std::string_view pName)
{
    return ButtonValue(pName, GetKeyUp, VirtualInput::GetButtonUp);
}

void Input::SetAxisDefinition(const InputAxis& pAxis)
{
    auto& slot = S().axes[pAxis.name];
    slot.def = pAxis;
    // Starts from rest, so a value built up under the old keys or rates does not carry into the
    // new definition.
    slot.value = 0;
}

const InputAxis* Input::FindAxisDefinition(std::string_view pName)
{
    const AxisState* a = FindAxis(pName);
    return a ? &a->def : nullptr;
}

float Input::screenDpi()
{
    return S().dpi;
}

void Input::SetScreenDpi(float pDpi)
{
    // NaN, infinite, zero and negative densities are all stored as 0, which MultiTapRadius turns
    // into its pixel minimum.
    S().dpi = std::isfinite(pDpi) && pDpi > 0 ? pDpi : 0.0f;
}
} // namespace engine
