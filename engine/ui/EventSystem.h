#pragma once
// Routes touches and the mouse to widgets: finds the topmost widget under each pointer and sends enter,
// exit, down, up, click, drag and drop events, tracks the selected object and sends it the back key as cancel.
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerEventData.h"

#include <map>
#include <memory>
#include <vector>

namespace engine
{
class EventSystem : public Behaviour
{
public:
    EventSystem();
    /// A copy takes the settings; pointers and selection start empty.
    EventSystem(const EventSystem& pOther);
    ~EventSystem() override;

    /// The enabled event system (the last one enabled); null when there is none.
    static EventSystem* current();

    /// Pixels a pointer must move before a press becomes a drag.
    int pixelDragThreshold = 10;
    /// Seconds between two clicks that still count as one multi-click.
    float multiClickTime = 0.3f;

    /// True when the pointer (finger id; -1 the mouse) is over a widget that can be hit.
    bool IsPointerOverWidget(int pPointerId = -1) const;
    /// Same, by the engine's usual name.
    bool IsPointerOverGameObject(int pPointerId = -1) const { return IsPointerOverWidget(pPointerId); }

    const Ref<GameObject>& currentSelectedGameObject() const { return m_selected; }
    /// Sends deselect to the old and select to the new object.
    void SetSelectedGameObject(const Ref<GameObject>& pObject);

    /// Every widget under the screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 pScreenPoint) const;
    /// The pointer data of an active pointer, null when that pointer is not down (or not hovering).
    const PointerEventData* GetPointerData(int pPointerId) const;

    /// Reads this frame's touches and mouse and delivers the events (the UI system calls it every frame).
    void Process();

    void OnEnable() override;
    void OnDisable() override;

private:
    PointerEventData& DataFor(int pPointerId, bool& pCreated);
    void ProcessPress(PointerEventData& pData);
    void ProcessRelease(PointerEventData& pData, bool pCancelled);
    void ProcessDrag(PointerEventData& pData);
    void HandleEnterExit(PointerEventData& pData, const Ref<GameObject>& pNewEnter);
    void Raycast(PointerEventData& pData) const;

    std::map<int, std::unique_ptr<PointerEventData>> m_pointers;
    Ref<GameObject> m_selected;
    bool m_mouseSeen = false;
};
} // namespace engine
