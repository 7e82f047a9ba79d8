/*
 * Pointer and selection events set three flags here, and currentSelectionState folds them into one
 * state when asked. The flags record what happened even on a locked widget. The lock is worked out
 * afresh at each question, so a change in a canvas group above shows without any notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"

namespace engine
{
bool Selectable::IsInteractable() const
{
    if (!m_interactable)
        return false;
    for (const Transform* t = transform().Get(); t; t = t->parentRaw())
    {
        bool stop = false;
        for (const Ref<CanvasGroup>& g : t->gameObject()->GetComponents<CanvasGroup>())
            if (g->enabled())
            {
                if (!g->interactable)
                    return false;
                // Every enabled group on this object is still checked before the climb ends, so a
                // locking group beside it counts in either order.
                stop = stop || g->ignoreParentGroups;
            }
        if (stop)
            break;
    }
    return true;
}

Selectable::SelectionState Selectable::currentSelectionState() const
{
    // The order is the priority: a widget both pressed and selected reports Pressed.
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (m_pointerDown)
        return SelectionState::Pressed;
    if (m_selected)
        return SelectionState::Selected;
    if (m_pointerInside)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select()
{
    if (EventSystem* events = EventSystem::current())
        events->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerEnter(PointerEventData&) { m_pointerInside = true; }
void Selectable::OnPointerExit(PointerEventData&) { m_pointerInside = false; }

void Selectable::OnPointerDown(PointerEventData& pData)
{
    if (pData.button != PointerEventData::InputButton::Left)
        return;
    if (IsInteractable())
        Select();
    m_pointerDown = true;
}

void Selectable::OnPointerUp(PointerEventData& pData)
{
    if (pData.button == PointerEventData::InputButton::Left)
        m_pointerDown = false;
}

void Selectable::OnSelect(BaseEventData&) { m_selected = true; }
void Selectable::OnDeselect(BaseEventData&) { m_selected = false; }

void Selectable::OnDisable()
{
    // Without this reset a re-enabled widget would start with its old hover, press or selection.
    m_pointerInside = false;
    m_pointerDown = false;
    m_selected = false;
}
} // namespace engine
