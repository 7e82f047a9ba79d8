#pragma once
// What the event system tells widgets about a pointer (a finger or the mouse) and what it hit.
#include "engine/core/Vector.h"
#include "engine/scene/GameObject.h"

#include <vector>

namespace engine
{
class EventSystem;

/// The topmost widget under a pointer.
struct RaycastResult
{
    Ref<GameObject> gameObject;
    /// Drawing order of the hit widget (higher is on top).
    int depth = 0;
    int sortingOrder = 0;
    Vector2 screenPosition;
    bool isValid() const { return static_cast<bool>(gameObject); }
};

class BaseEventData
{
public:
    explicit BaseEventData(EventSystem* pEventSystem = nullptr) : eventSystem(pEventSystem) {}
    virtual ~BaseEventData() = default;
    EventSystem* eventSystem;
    /// Marks the event as handled.
    void Use() { m_used = true; }
    bool used() const { return m_used; }
    void Reset() { m_used = false; }

private:
    bool m_used = false;
};

class PointerEventData : public BaseEventData
{
public:
    enum class InputButton
    {
        Left,
        Right,
        Middle
    };
    using BaseEventData::BaseEventData;

    /// Finger id, or -1 for the mouse pointer.
    int pointerId = 0;
    InputButton button = InputButton::Left;
    /// Screen position now, movement since the last frame, and where the press began.
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    /// Real time of the last click and the number of quick clicks in a row.
    float clickTime = 0.0f;
    int clickCount = 0;
    /// A release over the pressed object counts as a click.
    bool eligibleForClick = false;
    bool dragging = false;
    /// Dragging starts only after the pointer moved the event system's drag threshold.
    bool useDragThreshold = true;

    /// The object under the pointer that received the last enter.
    Ref<GameObject> pointerEnter;
    /// The object that received the press (the down handler, else the click handler).
    Ref<GameObject> pointerPress;
    Ref<GameObject> lastPress;
    /// The object actually hit at the press, handler or not.
    Ref<GameObject> rawPointerPress;
    /// The object that receives drag events.
    Ref<GameObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    /// Every object the pointer is inside (entered, not yet exited).
    std::vector<Ref<GameObject>> hovered;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};
} // namespace engine
