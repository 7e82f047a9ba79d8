/*
 * Moves an on-screen knob with the pointer and writes its deflection to the virtual axes. Start
 * registers the axes in use and hides the stick. SetStart shows it and fixes the origin that
 * OnDrag measures from, so it has to come before the drag. Letting go zeroes the axes and hides
 * the stick again.
 */
#include "player/Joystick.h"

#include <algorithm>

#include "engine/input/VirtualInput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/PointerEventData.h"

void Joystick::Start()
{
    mUseX = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyHorizontal;
    mUseY = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyVertical;
    if (mUseX) engine::VirtualInput::RegisterAxis(horizontalAxisName);
    if (mUseY) engine::VirtualInput::RegisterAxis(verticalAxisName);
    // The resting place is saved here, before SetStart moves the object; OnPointerUp returns to
    // it.
    mCenterPos = transform()->position();
    gameObject()->SetActive(false);
}

void Joystick::OnDestroy()
{
    if (mUseX) engine::VirtualInput::UnregisterAxis(horizontalAxisName);
    if (mUseY) engine::VirtualInput::UnregisterAxis(verticalAxisName);
}

void Joystick::SetStart(engine::Vector2 pPosition)
{
    gameObject()->SetActive(true);
    mStartPos = engine::Vector3(pPosition.x, pPosition.y, 0.0f);
    transform()->SetPosition(mStartPos);
}

void Joystick::OnDrag(engine::PointerEventData& pEventData)
{
    isHolding = true;
    engine::Vector3 offset;
    // Each axis is limited on its own, so the knob's reach is a square rather than a circle.
    if (mUseX) offset.x = std::clamp(pEventData.position.x - mStartPos.x, -MovementRange, MovementRange);
    if (mUseY) offset.y = std::clamp(pEventData.position.y - mStartPos.y, -MovementRange, MovementRange);
    transform()->SetPosition(mStartPos + offset);
    UpdateVirtualAxes(transform()->position());
}

void Joystick::OnPointerUp(engine::PointerEventData&)
{
    isHolding = false;
    // Zeroed directly, because UpdateVirtualAxes would keep the last values inside the dead zone.
    if (mUseX) engine::VirtualInput::SetAxis(horizontalAxisName, 0.0f);
    if (mUseY) engine::VirtualInput::SetAxis(verticalAxisName, 0.0f);
    transform()->SetPosition(mCenterPos);
    gameObject()->SetActive(false);
}

void Joystick::UpdateVirtualAxes(engine::Vector3 pPosition)
{
    const float range = MovementRange > 0.0f ? MovementRange : 1.0f;
    const engine::Vector3 d = (pPosition - mStartPos) / range;
    // Inside the dead zone the axes keep their last values.
    if (d.magnitude() < deadZone) return;
    // With a range of 100, a knob 50 pixels to the right gives 0.5 * 0.5 = 0.25.
    if (mUseX) engine::VirtualInput::SetAxis(horizontalAxisName, 0.5f * d.x);
    if (mUseY) engine::VirtualInput::SetAxis(verticalAxisName, 0.5f * d.y);
}
