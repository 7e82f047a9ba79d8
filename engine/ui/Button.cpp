/*
 * Turns a left-button click or a submit into onClick, provided the button is active, enabled and
 * interactable at that moment.
 */
#include "engine/ui/Button.h"

#include "engine/ui/PointerEventData.h"

namespace engine
{
void Button::Press()
{
    if (isActiveAndEnabled() && IsInteractable())
        onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& pData)
{
    if (pData.button == PointerEventData::InputButton::Left)
        Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }
} // namespace engine
