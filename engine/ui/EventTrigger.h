/*
 * Declares a component that receives pointer, drag, selection and submit events and passes each to
 * the listeners registered for its kind. Entries come from AddListener or from direct edits of the
 * public list, and the private Fire is the common path from the handler overrides to them.
 */
#pragma once
// A list of (event kind, listeners) pairs on one object: scenes wire pointer events to actions without code.
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"

#include <vector>

namespace engine
{
// Each value is written out, with gaps at 8 and 11, so the declaration order carries no meaning. A
// new kind also needs a handler method that passes it to Fire, otherwise its entries are never
// invoked.
enum class EventTriggerType
{
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    Select = 9,
    Deselect = 10,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16
};

// Implementing an interface makes this component a handler of that kind even when triggers has no
// entry for it. ExecuteEvents::GetEventHandler therefore stops at this object while the component
// is enabled: with just a PointerClick entry here, a drag looked up from this object does not
// reach an ancestor's drag handler.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public ISubmitHandler,
                     public ICancelHandler
{
public:
    struct Entry
    {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        UIEvent<BaseEventData&> callback;
    };
    // Several entries may share a kind if they are added directly; Fire runs them all in list
    // order.
    std::vector<Entry> triggers;

    /// Adds a listener for one event kind (a new entry, or the existing one of that kind).
    void AddListener(EventTriggerType pType, UIEvent<BaseEventData&>::Listener pListener);

    void OnPointerEnter(PointerEventData& pData) override;
    void OnPointerExit(PointerEventData& pData) override;
    void OnPointerDown(PointerEventData& pData) override;
    void OnPointerUp(PointerEventData& pData) override;
    void OnPointerClick(PointerEventData& pData) override;
    void OnInitializePotentialDrag(PointerEventData& pData) override;
    void OnBeginDrag(PointerEventData& pData) override;
    void OnDrag(PointerEventData& pData) override;
    void OnEndDrag(PointerEventData& pData) override;
    void OnDrop(PointerEventData& pData) override;
    void OnScroll(PointerEventData& pData) override;
    void OnSelect(BaseEventData& pData) override;
    void OnDeselect(BaseEventData& pData) override;
    void OnSubmit(BaseEventData& pData) override;
    void OnCancel(BaseEventData& pData) override;

private:
    void Fire(EventTriggerType pType, BaseEventData& pData);
};
} // namespace engine
