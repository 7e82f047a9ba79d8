#pragma once
// A value between a minimum and a maximum, set by pressing or dragging along the slider.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine
{
class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler
{
public:
    enum class Direction
    {
        LeftToRight,
        RightToLeft,
        BottomToTop,
        TopToBottom
    };

    Direction direction = Direction::LeftToRight;
    /// The bar that grows with the value, and the knob; both optional.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UIEvent<float> onValueChanged;

    float minValue() const { return m_min; }
    float maxValue() const { return m_max; }
    void SetRange(float pMin, float pMax);
    bool wholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool pOn);
    float value() const { return m_value; }
    /// Clamps (and rounds for whole numbers), moves the bar and tells the listeners when it changed.
    void SetValue(float pValue);
    void SetValueWithoutNotify(float pValue);
    /// The value as 0..1 between the ends.
    float normalizedValue() const;
    void SetNormalizedValue(float pValue);

    void OnPointerDown(PointerEventData& pData) override;
    void OnDrag(PointerEventData& pData) override;
    void OnInitializePotentialDrag(PointerEventData& pData) override;
    void OnEnable() override;

private:
    void Set(float pValue, bool pNotify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& pData);
    float m_min = 0.0f;
    float m_max = 1.0f;
    bool m_wholeNumbers = false;
    float m_value = 0.0f;
};
} // namespace engine
