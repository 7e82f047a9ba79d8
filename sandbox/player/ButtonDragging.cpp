/*
 * Moves the button with the finger and passes the same pointer on to the look pad. Up, exit and
 * cancel all end in Release, which runs the release bindings and puts the button back at initPos.
 */
#include "sandbox/player/ButtonDragging.h"

#include "sandbox/player/LookJoystick.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/PointerEventData.h"

void ButtonDragging::Awake()
{
    const engine::Vector3 at = transform()->position();
    initPos = engine::Vector2(at.x, at.y);
}

void ButtonDragging::OnEnable()
{
    dragging = false;
    SetScreenPosition(initPos);
}

void ButtonDragging::OnDisable()
{
    dragging = false;
    // Runs even if nothing was pressed, so hiding the button mid-press still ends what the press
    // began.
    Run(pointUpEvent);
    SetScreenPosition(initPos);
}

void ButtonDragging::SetScreenPosition(engine::Vector2 pPosition)
{
    transform()->SetPosition(engine::Vector3(pPosition.x, pPosition.y, 0.0f));
}

void ButtonDragging::Run(const std::vector<std::function<void()>>& pEvents)
{
    for (const auto& action : pEvents)
        if (action) action();
}

void ButtonDragging::OnPointerDown(engine::PointerEventData& pEventData)
{
    dragging = true;
    Run(pointDownEvent);
    if (lookJoy) lookJoy->OnPointerDown(pEventData);
}

void ButtonDragging::OnDrag(engine::PointerEventData& pEventData)
{
    // After an exit or cancel, further drags are ignored until the next press.
    if (!dragging) return;
    SetScreenPosition(pEventData.position);
    if (lookJoy) lookJoy->DragBy(pEventData.pointerId, pEventData.position);
}

void ButtonDragging::Release(int pPointerId, bool pCancel)
{
    dragging = false;
    Run(pointUpEvent);
    SetScreenPosition(initPos);
    if (!lookJoy) return;
    if (pCancel)
        lookJoy->Cancel();
    else
        lookJoy->Release(pPointerId);
}

void ButtonDragging::OnPointerUp(engine::PointerEventData& pEventData)
{
    Release(pEventData.pointerId, false);
}

void ButtonDragging::OnPointerExit(engine::PointerEventData& pEventData)
{
    // An exit that follows a release finds dragging false, so the release bindings do not run
    // twice.
    if (dragging) Release(pEventData.pointerId, true);
}

void ButtonDragging::OnCancel(engine::BaseEventData&)
{
    // The -1 goes unused, because the look pad's Cancel takes no pointer id.
    Release(-1, true);
}
