/*
 * Turns every handler call the trigger receives into a lookup by event kind in its entry list. The
 * handler methods name their kind and hand the event data to Fire, which invokes matching entries
 * in list order. Pointer data travels as a BaseEventData reference, so a listener that needs the
 * pointer fields has to cast it back.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/ui/PointerEventData.h"

namespace engine
{
void EventTrigger::AddListener(EventTriggerType pType, UIEvent<BaseEventData&>::Listener pListener)
{
    // The first entry of this kind takes the listener, so two calls for PointerClick leave one
    // entry with two listeners.
    for (Entry& e : triggers)
        if (e.eventID == pType)
        {
            e.callback.AddListener(std::move(pListener));
            return;
        }
    triggers.push_back(Entry{pType, {}});
    triggers.back().callback.AddListener(std::move(pListener));
}

// The size is read again on each pass, so a matching entry that a listener appends still runs
// within the same call.
void EventTrigger::Fire(EventTriggerType pType, BaseEventData& pData)
{
    // Listeners may add entries; index so the vector can grow.
    for (std::size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].eventID == pType)
        {
            // A listener may call AddListener, which can reallocate triggers; invoking the element
            // in place would then destroy the callback while it is running.
            UIEvent<BaseEventData&> callback = triggers[i].callback;
            callback.Invoke(pData);
        }
}

void EventTrigger::OnPointerEnter(PointerEventData& pData) { Fire(EventTriggerType::PointerEnter, pData); }
void EventTrigger::OnPointerExit(PointerEventData& pData) { Fire(EventTriggerType::PointerExit, pData); }
void EventTrigger::OnPointerDown(PointerEventData& pData) { Fire(EventTriggerType::PointerDown, pData); }
void EventTrigger::OnPointerUp(PointerEventData& pData) { Fire(EventTriggerType::PointerUp, pData); }
void EventTrigger::OnPointerClick(PointerEventData& pData) { Fire(EventTriggerType::PointerClick, pData); }
void EventTrigger::OnInitializePotentialDrag(PointerEventData& pData)
{
    Fire(EventTriggerType::InitializePotentialDrag, pData);
}
void EventTrigger::OnBeginDrag(PointerEventData& pData) { Fire(EventTriggerType::BeginDrag, pData); }
void EventTrigger::OnDrag(PointerEventData& pData) { Fire(EventTriggerType::Drag, pData); }
void EventTrigger::OnEndDrag(PointerEventData& pData) { Fire(EventTriggerType::EndDrag, pData); }
void EventTrigger::OnDrop(PointerEventData& pData) { Fire(EventTriggerType::Drop, pData); }
void EventTrigger::OnScroll(PointerEventData& pData) { Fire(EventTriggerType::Scroll, pData); }
void EventTrigger::OnSelect(BaseEventData& pData) { Fire(EventTriggerType::Select, pData); }
void EventTrigger::OnDeselect(BaseEventData& pData) { Fire(EventTriggerType::Deselect, pData); }
void EventTrigger::OnSubmit(BaseEventData& pData) { Fire(EventTriggerType::Submit, pData); }
void EventTrigger::OnCancel(BaseEventData& pData) { Fire(EventTriggerType::Cancel, pData); }
} // namespace engine
