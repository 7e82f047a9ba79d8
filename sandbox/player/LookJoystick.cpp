/*
 * Turns pointer positions into a look value once per frame. The pointer events store the newest
 * position in touch, and Update compares it with delta, the position last read, then moves delta
 * up to it. Pad events and ButtonDragging's calls share this state, so the pointer that presses
 * first holds the pad until its release, a cancel or a re-enable.
 */
#include "sandbox/player/LookJoystick.h"

#include "engine/ui/PointerEventData.h"

void LookJoystick::Start()
{
    touched = false;
}
void LookJoystick::OnEnable()
{
    touched = false;
}

void LookJoystick::Press(int pPointerId, engine::Vector2 pPosition)
{
    if (touched) return;
    touched = true;
    pointer_Id = pPointerId;
    delta = touch = pPosition;
    input = engine::Vector2::zero();
    drag = true;
}

void LookJoystick::DragBy(int pPointerId, engine::Vector2 pPosition)
{
    if (!touched || pPointerId != pointer_Id) return;
    drag = true;
    touch = pPosition;
}

void LookJoystick::Release(int pPointerId)
{
    if (!touched || pPointerId != pointer_Id) return;
    touched = false;
    input = engine::Vector2::zero();
}

void LookJoystick::Cancel()
{
    if (!touched) return;
    touched = false;
    input = engine::Vector2::zero();
}

void LookJoystick::OnPointerDown(engine::PointerEventData& pEventData)
{
    Press(pEventData.pointerId, pEventData.position);
}
void LookJoystick::OnDrag(engine::PointerEventData& pEventData)
{
    DragBy(pEventData.pointerId, pEventData.position);
}
void LookJoystick::OnPointerUp(engine::PointerEventData& pEventData)
{
    Release(pEventData.pointerId);
}
void LookJoystick::OnCancel(engine::BaseEventData&)
{
    Cancel();
}

void LookJoystick::Update()
{
    if (!drag)
    {
        input = engine::Vector2::zero();
        return;
    }
    const engine::Vector2 d = touch - delta;
    const float length = d.magnitude();
    if (length < 1.0f)
    {
        // The finger rests.
        input = d;
        // With drag clear the next frame gives zero; delta is kept, so slow moves add up to a
        // pixel.
        drag = false;
        return;
    }
    // A move of (5, 0) gives (0.5, 0); (30, 40), 50 long, gives (0.6, 0.8).
    input = length <= 10.0f ? d / 10.0f : d.normalized();
    delta = touch;
}
