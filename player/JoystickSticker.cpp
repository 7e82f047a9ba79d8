/*
 * Passes touches on its area to the joystick: a press sets the stick's start point, while drags
 * and releases go on to the joystick's own handlers.
 */
#include "player/JoystickSticker.h"

#include "engine/scene/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "player/Joystick.h"

void JoystickSticker::OnPointerDown(engine::PointerEventData& pEventData)
{
    if (joystickButton) joystickButton->SetStart(pEventData.position);
}

void JoystickSticker::OnDrag(engine::PointerEventData& pEventData)
{
    // The stick moves under the finger before the joystick handles the same drag.
    if (joystickButtonTransform)
        joystickButtonTransform->SetPosition(
            engine::Vector3(pEventData.position.x, pEventData.position.y, 0.0f));
    if (joystickButton) joystickButton->OnDrag(pEventData);
}

void JoystickSticker::OnPointerUp(engine::PointerEventData& pEventData)
{
    if (joystickButton) joystickButton->OnPointerUp(pEventData);
}
