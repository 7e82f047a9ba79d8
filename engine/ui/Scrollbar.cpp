/*
 * Converts a value from 0 to 1 into a handle position and back. Value changes run through Set,
 * which clamps, snaps, moves the handle and then notifies; OnDrag inverts the placement done by
 * UpdateVisuals and ends in SetValue. m_grabOffset links the drag calls by keeping the grip point
 * on the handle.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace engine
{
void Scrollbar::SetValue(float pValue) { Set(pValue, true); }
void Scrollbar::SetValueWithoutNotify(float pValue) { Set(pValue, false); }

void Scrollbar::SetSize(float pSize)
{
    m_size = std::clamp(pSize, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int pSteps)
{
    m_steps = std::max(0, pSteps);
    // Snaps the present value to the new steps and notifies if that moves it.
    Set(m_value, true);
}

void Scrollbar::Set(float pValue, bool pNotify)
{
    float v = std::clamp(pValue, 0.0f, 1.0f);
    // Fewer than two steps leave the value continuous. Five steps lie 0.25 apart, so 0.4 becomes
    // round(1.6) / 4 = 0.5.
    if (m_steps > 1)
        v = std::round(v * static_cast<float>(m_steps - 1)) / static_cast<float>(m_steps - 1);
    const bool changed = v != m_value;
    m_value = v;
    UpdateVisuals();
    if (changed && pNotify)
        onValueChanged.Invoke(m_value);
}

void Scrollbar::UpdateVisuals()
{
    if (!handleRect)
        return;
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    // The handle travels only the part it does not cover: value 0.5 and size 0.2 give anchors 0.4
    // to 0.6.
    const float start = (reversed ? 1.0f - m_value : m_value) * (1.0f - m_size);
    Vector2 lo = handleRect->anchorMin(), hi = handleRect->anchorMax();
    lo[axis] = start;
    hi[axis] = start + m_size;
    handleRect->SetAnchors(lo, hi);
}

void Scrollbar::OnBeginDrag(PointerEventData& pData)
{
    // Without a usable handle the offset stays zero, which centres the handle on the pointer.
    m_grabOffset = Vector2::zero();
    Vector2 local;
    if (handleRect && RectTransformUtility::ScreenPointToLocalPointInRectangle(handleRect, pData.pressPosition, local))
        m_grabOffset = local - handleRect->rect().center();
}

void Scrollbar::OnDrag(PointerEventData& pData)
{
    if (!isActiveAndEnabled() || !IsInteractable())
        return;
    const Ref<RectTransform> area = transform().As<RectTransform>();
    Vector2 local;
    if (!area || !RectTransformUtility::ScreenPointToLocalPointInRectangle(area, pData.position, local))
        return;
    const Rect r = area->rect();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const float length = (vertical ? r.height : r.width) * (1.0f - m_size);
    // A handle that fills the bar has no travel, and dividing by it would fail.
    if (length <= 0.0f)
        return;
    const float handleHalf = (vertical ? r.height : r.width) * m_size * 0.5f;
    const float along = vertical ? local.y - m_grabOffset.y - r.yMin() : local.x - m_grabOffset.x - r.xMin();
    // On a bar 200 long with size 0.2, the travel is 160 and half the handle 20, so a point 100
    // along gives 80 / 160 = 0.5.
    const float t = std::clamp((along - handleHalf) / length, 0.0f, 1.0f);
    SetValue(reversed ? 1.0f - t : t);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& pData) { pData.useDragThreshold = false; }

void Scrollbar::OnEnable() { UpdateVisuals(); }
} // namespace engine
