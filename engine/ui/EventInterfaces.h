/*
 * Splits pointer and selection input into one small interface per event, so a component inherits
 * just those it wants to receive. Virtual inheritance gives a component with several handlers a
 * single IEventSystemHandler base, which keeps conversion to that base unambiguous.
 */
#pragma once
// The event handler interfaces a component implements to receive pointer and selection events.
namespace engine
{
// Forward declarations suffice for references; a handler that reads the data needs the full
// definition.
class BaseEventData;
class PointerEventData;

class IEventSystemHandler
{
public:
    virtual ~IEventSystemHandler() = default;
};
class IPointerEnterHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnPointerEnter(PointerEventData& pEventData) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnPointerExit(PointerEventData& pEventData) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnPointerDown(PointerEventData& pEventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler
{
public:
    // Also sent when the touch is cancelled, or when a drag by another object takes over the
    // press.
    virtual void OnPointerUp(PointerEventData& pEventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnPointerClick(PointerEventData& pEventData) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler
{
public:
    // Comes with the press, before any movement; a handler may clear useDragThreshold here so that
    // the drag starts without the minimum distance.
    virtual void OnInitializePotentialDrag(PointerEventData& pEventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnBeginDrag(PointerEventData& pEventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnDrag(PointerEventData& pEventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnEndDrag(PointerEventData& pEventData) = 0;
};
class IDropHandler : public virtual IEventSystemHandler
{
public:
    // Runs before the dragged object gets OnEndDrag, and not for a cancelled touch.
    virtual void OnDrop(PointerEventData& pEventData) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnScroll(PointerEventData& pEventData) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnSelect(BaseEventData& pEventData) = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnDeselect(BaseEventData& pEventData) = 0;
};
class ISubmitHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnSubmit(BaseEventData& pEventData) = 0;
};
/// The back key while the object is selected (also a press cut off by the system).
class ICancelHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnCancel(BaseEventData& pEventData) = 0;
};
} // namespace engine
