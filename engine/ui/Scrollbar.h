#pragma once
// A scroll position 0..1 with a handle whose length shows the visible share.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine
{
class RectTransform;

class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler, public IInitializePotentialDragHandler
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
    Ref<RectTransform> handleRect;
    UIEvent<float> onValueChanged;

    float value() const { return m_value; }
    /// Clamps to 0..1 (snapping to the steps when there are), moves the handle, tells the listeners.
    void SetValue(float pValue);
    void SetValueWithoutNotify(float pValue);
    /// Handle length as a share of the bar, 0..1.
    float size() const { return m_size; }
    void SetSize(float pSize);
    /// 0 or 1: continuous; 2 or more: the value snaps to that many positions.
    int numberOfSteps() const { return m_steps; }
    void SetNumberOfSteps(int pSteps);

    void OnBeginDrag(PointerEventData& pData) override;
    void OnDrag(PointerEventData& pData) override;
    void OnInitializePotentialDrag(PointerEventData& pData) override;
    void OnEnable() override;

private:
    void Set(float pValue, bool pNotify);
    void UpdateVisuals();
    float m_value = 0.0f;
    float m_size = 0.2f;
    int m_steps = 0;
    Vector2 m_grabOffset;
};
} // namespace engine
