#pragma once
// Delivering an event to the handlers of an object, or of the nearest ancestor that has one.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <functional>
#include <vector>

namespace engine::ExecuteEvents
{
/// The enabled handlers of type H on that object, in component order.
template <class H> std::vector<Ref<H>> HandlersOn(const Ref<GameObject>& pObject)
{
    std::vector<Ref<H>> out;
    if (!pObject || !pObject->activeInHierarchy())
        return out;
    for (Ref<H>& h : pObject->GetComponents<H>())
    {
        const auto* behaviour = dynamic_cast<const Behaviour*>(h.Get());
        if (!behaviour || behaviour->isActiveAndEnabled())
            out.push_back(h);
    }
    return out;
}

/// Calls pCall on every enabled handler of type H on the object; true when there was one.
template <class H> bool Execute(const Ref<GameObject>& pObject, const std::function<void(H&)>& pCall)
{
    const std::vector<Ref<H>> handlers = HandlersOn<H>(pObject);
    for (const Ref<H>& h : handlers)
        if (h)
            pCall(*h);
    return !handlers.empty();
}

template <class H> bool CanHandleEvent(const Ref<GameObject>& pObject) { return !HandlersOn<H>(pObject).empty(); }

/// The object itself or the nearest ancestor with a handler of type H; null when none.
template <class H> Ref<GameObject> GetEventHandler(const Ref<GameObject>& pRoot)
{
    if (!pRoot)
        return {};
    for (Transform* t = pRoot->transform().Get(); t; t = t->parentRaw())
        if (CanHandleEvent<H>(t->gameObject()))
            return t->gameObject();
    return {};
}

/// Executes on GetEventHandler's object and answers it (null when nobody handled the event).
template <class H> Ref<GameObject> ExecuteHierarchy(const Ref<GameObject>& pRoot, const std::function<void(H&)>& pCall)
{
    Ref<GameObject> target = GetEventHandler<H>(pRoot);
    if (target)
        Execute<H>(target, pCall);
    return target;
}
} // namespace engine::ExecuteEvents
