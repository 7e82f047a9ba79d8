/*
 * Turns touches, mouse movement and the back key into handler calls on scene objects. Process
 * keeps one PointerEventData per finger, plus one for the hovering mouse, in m_pointers. It first
 * updates the record's position and raycast result, then passes it to the hover, press, drag and
 * release steps, which keep their progress in it. Raycasts test the widgets of root canvases from
 * the topmost down. Enabled systems share a list whose last entry is the current one, while the
 * selection is held per system, apart from the pointers.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/NeverDestroyed.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace engine
{
namespace
{
std::vector<EventSystem*>& Enabled()
{
    // Outlives the scene's objects at exit (they unlist themselves from it).
    static NeverDestroyed<std::vector<EventSystem*>> systems;
    return systems.get();
}

// Key of the hover record in m_pointers, negative to stay apart from finger ids such as 0.
constexpr int kMousePointer = -1;

// Hierarchy order below a canvas: later in the walk is drawn later, so it is on top.
void CollectGraphics(Transform* pNode, std::vector<Graphic*>& pOut)
{
    GameObject* go = pNode->gameObject().Get();
    // An inactive object ends the walk for its whole branch, so its children are not visited.
    if (!go || !go->activeInHierarchy())
        return;
    for (const Ref<Graphic>& g : go->GetComponents<Graphic>())
        if (g->isActiveAndEnabled())
            pOut.push_back(g.Get());
    for (Transform* child : pNode->childrenView())
        CollectGraphics(child, pOut);
}
} // namespace

EventSystem::EventSystem() { UISystem::EnsureRunning(); }

EventSystem::EventSystem(const EventSystem& pOther)
    : Behaviour(pOther), pixelDragThreshold(pOther.pixelDragThreshold), multiClickTime(pOther.multiClickTime)
{
}

EventSystem::~EventSystem() { std::erase(Enabled(), this); }

// The system enabled last wins; when it is disabled, the one enabled before it takes over again.
EventSystem* EventSystem::current() { return Enabled().empty() ? nullptr : Enabled().back(); }

void EventSystem::OnEnable()
{
    UISystem::EnsureRunning();
    // Removing first keeps the list free of duplicates and moves a system that is enabled again to
    // the end, which makes it current.
    std::erase(Enabled(), this);
    Enabled().push_back(this);
}

void EventSystem::OnDisable()
{
    // Unlisting comes before the callbacks below, so a handler that asks for the current system no
    // longer gets this one.
    std::erase(Enabled(), this);
    // Pointers in flight get their exits and releases so no widget stays pressed.
    for (auto& [id, data] : m_pointers)
    {
        // Released as cancelled: the pressed object gets its pointer up and a running drag its
        // end, but no click or drop follows.
        ProcessRelease(*data, true);
        HandleEnterExit(*data, {});
    }
    m_pointers.clear();
}

bool EventSystem::IsPointerOverWidget(int pPointerId) const
{
    const PointerEventData* data = GetPointerData(pPointerId);
    return data && data->pointerEnter;
}

const PointerEventData* EventSystem::GetPointerData(int pPointerId) const
{
    const auto it = m_pointers.find(pPointerId);
    return it == m_pointers.end() ? nullptr : it->second.get();
}

PointerEventData& EventSystem::DataFor(int pPointerId, bool& pCreated)
{
    auto& slot = m_pointers[pPointerId];
    // Tells Process that the record has no earlier position, so a delta computed from it would be
    // meaningless.
    pCreated = !slot;
    if (!slot)
    {
        slot = std::make_unique<PointerEventData>(this);
        slot->pointerId = pPointerId;
    }
    return *slot;
}

void EventSystem::SetSelectedGameObject(const Ref<GameObject>& pObject)
{
    if (m_selected == pObject && static_cast<bool>(m_selected) == static_cast<bool>(pObject))
        return;
    BaseEventData data(this);
    const Ref<GameObject> old = m_selected;
    // The new selection is stored before either callback, so handlers that query this system
    // during deselect already see it. The old object is kept in a local because the member no
    // longer holds it.
    m_selected = pObject;
    ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
    ExecuteEvents::Execute<ISelectHandler>(pObject, [&](ISelectHandler& h) { h.OnSelect(data); });
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 pScreenPoint) const
{
    std::vector<Canvas*> canvases;
    // Nested canvases are left out because the walk from their root already collects their
    // widgets; listing them too would report those widgets twice.
    for (Canvas* c : Canvas::AllCanvases())
        if (c->isRootCanvas())
            canvases.push_back(c);
    // Higher sorting order first; among equals the later canvas is on top.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* pA, const Canvas* pB) { return pA->sortingOrder > pB->sortingOrder; });
    std::vector<RaycastResult> out;
    for (auto it = canvases.begin(); it != canvases.end();)
    {
        auto groupEnd = std::find_if(it, canvases.end(), [&](const Canvas* c) { return c->sortingOrder != (*it)->sortingOrder; });
        // Canvases of equal order are visited backwards, as the stable sort left them in creation
        // order. With A at 0, B at 5 and C at 0, sorting gives B, A, C and the visits run B, C, A.
        for (auto c = groupEnd; c != it;)
        {
            --c;
            std::vector<Graphic*> graphics;
            CollectGraphics((*c)->transform().Get(), graphics);
            // The walk collected widgets in drawing order, so going backwards puts the topmost
            // first and Raycast can take the front entry.
            for (int i = static_cast<int>(graphics.size()) - 1; i >= 0; --i)
            {
                Graphic* g = graphics[static_cast<std::size_t>(i)];
                if (g->raycastTarget && g->Raycast(pScreenPoint))
                    out.push_back({g->gameObject(), i, (*c)->sortingOrder, pScreenPoint});
            }
        }
        it = groupEnd;
    }
    return out;
}

void EventSystem::Raycast(PointerEventData& pData) const
{
    const std::vector<RaycastResult> hits = RaycastAll(pData.position);
    // A miss stores an empty result, which clears the hit of the previous step.
    pData.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
}

// Moves the hover from the old object to the new one, counting ancestors as hovered too. If A and
// B share the parent P, moving from A to B sends exit to A and enter to B, while P hears nothing.
// An empty new object sends exit to everything hovered.
void EventSystem::HandleEnterExit(PointerEventData& pData, const Ref<GameObject>& pNewEnter)
{
    if (!pNewEnter || !pData.pointerEnter)
    {
        // Iterates over a copy, since handlers receive pData and could change its hovered list
        // during the loop.
        const auto hovered = pData.hovered;
        for (auto it = hovered.rbegin(); it != hovered.rend(); ++it)
            ExecuteEvents::Execute<IPointerExitHandler>(*it, [&](IPointerExitHandler& h) { h.OnPointerExit(pData); });
        pData.hovered.clear();
        if (!pNewEnter)
        {
            pData.pointerEnter = nullptr;
            return;
        }
    }
    // Staying on the same object sends nothing, so Process can call this every time.
    if (pData.pointerEnter == pNewEnter && pData.pointerEnter)
        return;

    // The nearest ancestor shared by the old and the new object keeps its hover.
    Transform* common = nullptr;
    if (pData.pointerEnter)
        for (Transform* a = pNewEnter->transform().Get(); a && !common; a = a->parentRaw())
            for (Transform* b = pData.pointerEnter->transform().Get(); b; b = b->parentRaw())
                if (a == b)
                {
                    common = a;
                    break;
                }
    if (pData.pointerEnter)
        for (Transform* t = pData.pointerEnter->transform().Get(); t && t != common; t = t->parentRaw())
        {
            const Ref<GameObject> go = t->gameObject();
            ExecuteEvents::Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(pData); });
            std::erase(pData.hovered, go);
        }
    pData.pointerEnter = pNewEnter;
    // The chain is collected before any handler runs, so a handler that changes parents cannot
    // disturb the walk.
    std::vector<Ref<GameObject>> entered;
    for (Transform* t = pNewEnter->transform().Get(); t && t != common; t = t->parentRaw())
        entered.push_back(t->gameObject());
    for (const Ref<GameObject>& go : entered)
    {
        ExecuteEvents::Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(pData); });
        pData.hovered.push_back(go);
    }
}

// Starts a press: resets the click and drag state, updates the selection, then picks the pressed
// object and the drag object. The two may differ, for instance a button inside a draggable list.
void EventSystem::ProcessPress(PointerEventData& pData)
{
    const Ref<GameObject> hit = pData.pointerCurrentRaycast.gameObject;
    pData.eligibleForClick = true;
    pData.delta = Vector2::zero();
    pData.dragging = false;
    // Set again for every press, before OnInitializePotentialDrag gets its chance to turn it off.
    pData.useDragThreshold = true;
    pData.pressPosition = pData.position;
    pData.pointerPressRaycast = pData.pointerCurrentRaycast;

    // Pressing elsewhere than on the selection drops it.
    if (m_selected && ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != m_selected)
        SetSelectedGameObject({});

    Ref<GameObject> pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(pData); });
    // Without a pointer-down handler the click handler becomes the pressed object, so something
    // that handles clicks alone can still be clicked on release.
    if (!pressed)
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    const float now = Time::unscaledTime();
    if (pressed && pressed == pData.lastPress && now - pData.clickTime < multiClickTime)
        ++pData.clickCount;
    else
        pData.clickCount = 1;
    pData.clickTime = now;
    pData.pointerPress = pressed;
    pData.lastPress = pressed;
    pData.rawPointerPress = hit;
    pData.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    if (pData.pointerDrag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            pData.pointerDrag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(pData); });
}

void EventSystem::ProcessDrag(PointerEventData& pData)
{
    if (!pData.pointerDrag || !pData.IsPointerMoving())
        return;
    if (!pData.dragging)
    {
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Compares squares to avoid a root. With a threshold of 10, a move by (6, 7) gives 85
        // against 100 and waits, while (6, 8) gives 100 and starts the drag.
        if (pData.useDragThreshold && (pData.position - pData.pressPosition).sqrMagnitude() < threshold * threshold)
            return;
        ExecuteEvents::Execute<IBeginDragHandler>(pData.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(pData); });
        pData.dragging = true;
    }
    // When another object owns the drag, the pressed one is released early and loses its click, so
    // dragging a list by one of its buttons does not press the button. An object that is both
    // pressed and dragged keeps its press.
    if (pData.pointerPress != pData.pointerDrag && pData.pointerPress)
    {
        ExecuteEvents::Execute<IPointerUpHandler>(pData.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(pData); });
        pData.eligibleForClick = false;
        pData.pointerPress = nullptr;
        pData.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(pData.pointerDrag, [&](IDragHandler& h) { h.OnDrag(pData); });
}

// Ends a press in a fixed order: pointer up, then a click or else a drop, then end of drag. The
// press and drag fields are cleared along the way, so the next press starts from none of them.
void EventSystem::ProcessRelease(PointerEventData& pData, bool pCancelled)
{
    const Ref<GameObject> over = pData.pointerCurrentRaycast.gameObject;
    if (pData.pointerPress)
        ExecuteEvents::Execute<IPointerUpHandler>(pData.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(pData); });
    const Ref<GameObject> clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // A click needs the release to lead to the same handler that was pressed; sliding off a button
    // before letting go gives none.
    if (!pCancelled && pData.pointerPress && pData.pointerPress == clickHandler && pData.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(pData.pointerPress, [&](IPointerClickHandler& h) { h.OnPointerClick(pData); });
    else if (!pCancelled && pData.pointerDrag && pData.dragging)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(pData); });
    pData.eligibleForClick = false;
    pData.pointerPress = nullptr;
    pData.rawPointerPress = nullptr;
    if (pData.pointerDrag && pData.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(pData.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(pData); });
    pData.dragging = false;
    pData.pointerDrag = nullptr;
}

void EventSystem::Process()
{
    if (!isActiveAndEnabled())
        return;
    for (const Touch& touch : Input::touches())
    {
        bool created = false;
        PointerEventData& data = DataFor(touch.fingerId, created);
        data.Reset();
        // Must be computed before the position is overwritten on the next line.
        data.delta = created ? Vector2::zero() : touch.position - data.position;
        data.position = touch.position;
        data.button = PointerEventData::InputButton::Left;
        Raycast(data);
        // A touch first seen in a later phase, such as a finger already down when this system was
        // enabled, is treated as a new press.
        if (touch.phase == TouchPhase::Began || created)
        {
            HandleEnterExit(data, data.pointerCurrentRaycast.gameObject);
            ProcessPress(data);
        }
        if (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary)
        {
            HandleEnterExit(data, data.pointerCurrentRaycast.gameObject);
            ProcessDrag(data);
        }
        else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
        {
            // The final movement still reaches the drag handlers before the release; a cancelled
            // touch skips it.
            if (touch.phase == TouchPhase::Ended)
                ProcessDrag(data);
            ProcessRelease(data, touch.phase == TouchPhase::Canceled);
            // Hover ends after the release, so the up and click handlers still run with
            // pointerEnter set.
            HandleEnterExit(data, {});
            // Lifting the finger discards its record, so a later touch with this id begins with a
            // new one.
            m_pointers.erase(touch.fingerId);
        }
    }

    // The mouse hovers without pressing (a press arrives as finger 0). Touches move the pointer too, so the
    // hover pointer lives only while no finger is down and the pointer moved on its own.
    const Vector3 mouse = Input::mousePosition();
    if (Input::touchCount() > 0)
    {
        if (auto it = m_pointers.find(kMousePointer); it != m_pointers.end())
        {
            HandleEnterExit(*it->second, {});
            m_pointers.erase(it);
        }
        // After the last finger lifts, hover stays off until the mouse moves in a step without
        // touches; otherwise a widget would light up where the finger left the pointer.
        m_mouseSeen = false;
    }
    else if (Input::mouseDelta().sqrMagnitude() > 0.0f)
        m_mouseSeen = true;
    if (m_mouseSeen)
    {
        bool created = false;
        PointerEventData& data = DataFor(kMousePointer, created);
        data.Reset();
        data.delta = created ? Vector2::zero() : Vector2(mouse.x, mouse.y) - data.position;
        data.position = Vector2(mouse.x, mouse.y);
        data.scrollDelta = Input::mouseScrollDelta();
        Raycast(data);
        HandleEnterExit(data, data.pointerCurrentRaycast.gameObject);
        // Uses the raycast made just above, so scrolling goes to what lies under the pointer now,
        // whatever is selected.
        if (data.scrollDelta.sqrMagnitude() > 0.0f)
            ExecuteEvents::ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.gameObject,
                                                            [&](IScrollHandler& h) { h.OnScroll(data); });
    }

    // Checked after the pointers, so a press in the same step may already have changed or dropped
    // the selection that receives the cancel.
    if (m_selected && Input::GetKeyDown(Input::backKey))
    {
        BaseEventData data(this);
        ExecuteEvents::Execute<ICancelHandler>(m_selected, [&](ICancelHandler& h) { h.OnCancel(data); });
    }
}
} // namespace engine
