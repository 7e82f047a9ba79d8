#pragma once
// Base of the interactive widgets: the interactable switch (with the canvas groups above), hover, press and
// selection state.
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventInterfaces.h"

namespace engine
{
class Graphic;

class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler
{
public:
    enum class SelectionState
    {
        Normal,
        Highlighted,
        Pressed,
        Selected,
        Disabled
    };

    /// The widget's own switch; see IsInteractable for the whole answer.
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool pOn) { m_interactable = pOn; }
    /// The graphic that shows the state (usually the background image).
    Ref<Graphic> targetGraphic;

    /// Interactable itself and not locked by a canvas group above.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return m_pointerInside; }
    bool isPointerDown() const { return m_pointerDown; }
    /// Makes this the event system's selected object.
    void Select();

    void OnPointerEnter(PointerEventData& pData) override;
    void OnPointerExit(PointerEventData& pData) override;
    void OnPointerDown(PointerEventData& pData) override;
    void OnPointerUp(PointerEventData& pData) override;
    void OnSelect(BaseEventData& pData) override;
    void OnDeselect(BaseEventData& pData) override;
    void OnDisable() override;

private:
    bool m_interactable = true;
    bool m_pointerInside = false;
    bool m_pointerDown = false;
    bool m_selected = false;
};
} // namespace engine
