/*
 * Press and drag positions become a share of the slider's length, then a value, and every change
 * of value or range ends in Set. Set limits and stores the value, moves the fill and handle, and
 * only then calls listeners, so they see a slider that is already up to date. The direction
 * decides the axis and which end counts as zero, both when reading the pointer and when drawing.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace engine
{
void Slider::SetRange(float pMin, float pMax)
{
    m_min = pMin;
    m_max = pMax;
    Set(m_value, true);
}

void Slider::SetWholeNumbers(bool pOn)
{
    m_wholeNumbers = pOn;
    Set(m_value, true);
}

void Slider::SetValue(float pValue) { Set(pValue, true); }
void Slider::SetValueWithoutNotify(float pValue) { Set(pValue, false); }

void Slider::Set(float pValue, bool pNotify)
{
    // The ends may be given in reverse, but std::clamp needs the lower bound first: SetRange(10,
    // 0) still clamps to 0..10.
    float v = std::clamp(pValue, std::min(m_min, m_max), std::max(m_min, m_max));
    if (m_wholeNumbers)
        v = std::round(v);
    const bool changed = v != m_value;
    m_value = v;
    // Runs even for an unchanged value, because a new range moves the handle: 5 sits halfway in
    // 0..10 but a quarter along 0..20.
    UpdateVisuals();
    if (changed && pNotify)
        onValueChanged.Invoke(m_value);
}

// Equal ends would divide by zero, so they count as position 0.
float Slider::normalizedValue() const { return m_max == m_min ? 0.0f : (m_value - m_min) / (m_max - m_min); }

void Slider::SetNormalizedValue(float pValue) { SetValue(m_min + (m_max - m_min) * std::clamp(pValue, 0.0f, 1.0f)); }

void Slider::UpdateVisuals()
{
    const float t = normalizedValue();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (fillRect)
    {
        Vector2 lo = fillRect->anchorMin(), hi = fillRect->anchorMax();
        // Only the anchors along the slider's axis change. At t = 0.25 a reversed fill spans 0.75
        // to 1.
        lo[axis] = reversed ? 1.0f - t : 0.0f;
        hi[axis] = reversed ? 1.0f : t;
        fillRect->SetAnchors(lo, hi);
    }
    if (handleRect)
    {
        Vector2 lo = handleRect->anchorMin(), hi = handleRect->anchorMax();
        lo[axis] = hi[axis] = reversed ? 1.0f - t : t;
        handleRect->SetAnchors(lo, hi);
    }
}

void Slider::UpdateDrag(const PointerEventData& pData)
{
    const Ref<RectTransform> area = transform().As<RectTransform>();
    Vector2 local;
    if (!area || !RectTransformUtility::ScreenPointToLocalPointInRectangle(area, pData.position, local))
        return;
    const Rect r = area->rect();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const float size = vertical ? r.height : r.width;
    if (size <= 0.0f)
        return;
    float t = vertical ? (local.y - r.yMin()) / size : (local.x - r.xMin()) / size;
    t = std::clamp(t, 0.0f, 1.0f);
    SetNormalizedValue(reversed ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& pData)
{
    // The base call comes first so that the press is recorded and the slider selected before its
    // value moves.
    Selectable::OnPointerDown(pData);
    if (isActiveAndEnabled() && IsInteractable() && pData.button == PointerEventData::InputButton::Left)
        UpdateDrag(pData);
}

void Slider::OnDrag(PointerEventData& pData)
{
    if (isActiveAndEnabled() && IsInteractable() && pData.button == PointerEventData::InputButton::Left)
        UpdateDrag(pData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& pData) { pData.useDragThreshold = false; }

void Slider::OnEnable() { UpdateVisuals(); }
} // namespace engine
