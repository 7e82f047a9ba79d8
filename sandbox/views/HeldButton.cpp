/*
 * Follows one finger at a time: the first press stores its pointer id, and only that finger's
 * lift, or the component being disabled, runs the release callback.
 */
#include "sandbox/views/HeldButton.h"

#include "engine/ui/PointerEventData.h"

void HeldButton::OnPointerDown(engine::PointerEventData& pEventData)
{
    // A second finger on a held button changes nothing.
    if (m_held) return;
    m_held = true;
    m_pointer = pEventData.pointerId;
    if (onPress) onPress();
}

void HeldButton::OnPointerUp(engine::PointerEventData& pEventData)
{
    if (m_held && pEventData.pointerId == m_pointer) Release();
}

void HeldButton::OnDisable()
{
    if (m_held) Release();
}

void HeldButton::Release()
{
    // Cleared before the callback, so a callback that disables this object does not release a
    // second time through OnDisable.
    m_held = false;
    if (onRelease) onRelease();
}
