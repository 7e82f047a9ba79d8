#pragma once
// A push button: click listeners run on a click (or submit) while the button is interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine
{
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler
{
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& pData) override;
    void OnSubmit(BaseEventData& pData) override;

private:
    void Press();
};
} // namespace engine
