/*
 * Drives canvases, input and layout from the frame loop. A frame starts by refreshing the canvases
 * and then processing events; layout follows in LateUpdate, or at once when a caller forces it.
 * Each layout makes two walks over the active part of a tree: children before parents to gather
 * sizes, then parents before children to assign them.
 */
#include "engine/ui/UISystem.h"

#include "engine/scene/FrameLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <functional>

namespace engine
{
namespace
{
void PostOrder(Transform* pNode, const std::function<void(GameObject&)>& pVisit)
{
    // An inactive object ends the walk for its whole branch.
    if (!pNode->gameObject()->activeInHierarchy())
        return;
    const std::vector<Transform*> children = pNode->childrenView();
    for (Transform* child : children)
        PostOrder(child, pVisit);
    pVisit(*pNode->gameObject());
}

void PreOrder(Transform* pNode, const std::function<void(GameObject&)>& pVisit)
{
    if (!pNode->gameObject()->activeInHierarchy())
        return;
    pVisit(*pNode->gameObject());
    // The child list is copied, so a visit that changes the hierarchy does not upset this loop.
    const std::vector<Transform*> children = pNode->childrenView();
    for (Transform* child : children)
        PreOrder(child, pVisit);
}

template <class T> void ForEnabled(GameObject& pObject, const std::function<void(T&)>& pCall)
{
    for (const Ref<T>& c : pObject.GetComponents<T>())
        if (c && c->isActiveAndEnabled())
            pCall(*c);
}
} // namespace

UISystem& UISystem::Get()
{
    static UISystem system;
    return system;
}

void UISystem::EnsureRunning()
{
    // Asked on each call rather than remembered in a flag, so a cleared frame loop gets the system
    // back.
    if (!FrameLoop::IsRegistered(&Get()))
        FrameLoop::RegisterSystem(&Get(), SystemOrder::kUiEvents);
}

void UISystem::BeginFrame()
{
    for (Canvas* c : Canvas::AllCanvases())
        c->Refresh();
    if (EventSystem* events = EventSystem::current())
        events->Process();
}

void UISystem::LateUpdate() { RebuildAllLayouts(); }

void UISystem::RebuildAllLayouts()
{
    for (Canvas* c : Canvas::AllCanvases())
        if (c->isRootCanvas())
            ForceRebuildLayoutImmediate(c->transform().As<RectTransform>());
}

void UISystem::ForceRebuildLayoutImmediate(const Ref<RectTransform>& pRoot)
{
    if (!pRoot)
        return;
    // This walk must finish before the next begins, as placing a parent's children needs the sizes
    // gathered below it.
    PostOrder(pRoot.Get(), [](GameObject& pObject) {
        ForEnabled<LayoutGroup>(pObject, [](LayoutGroup& pGroup) { pGroup.CalculateLayoutInput(); });
    });
    PreOrder(pRoot.Get(), [](GameObject& pObject) {
        // The fitter runs first so that a group on the same object arranges its children within
        // the fitted size.
        ForEnabled<ContentSizeFitter>(pObject, [](ContentSizeFitter& pFitter) { pFitter.SetLayout(); });
        ForEnabled<LayoutGroup>(pObject, [](LayoutGroup& pGroup) { pGroup.SetLayout(); });
    });
}
} // namespace engine
