#pragma once

#include "framework/pool/CPoolIdBase.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeName.h"

#include <deque>
#include <string>
#include <type_traits>
#include <vector>

namespace TolvarEngine
{

/// The copies of one template: a holder object, the free copies (taken from the front, given back at the
/// end, so reuse is first in first out) and every copy made.
class CResourcesPool
{
public:
    /// Makes the holder object (named by the pool id) under pParentSingleton and pInitialCacheSize copies.
    CResourcesPool(const engine::Ref<CPoolIdBase>& pTemplate, int pInitialCacheSize,
                   const engine::Ref<engine::Transform>& pParentSingleton);
    ~CResourcesPool();
    CResourcesPool(const CResourcesPool&) = delete;
    CResourcesPool& operator=(const CResourcesPool&) = delete;

    /// Takes a free copy (growing the pool when none is free) and answers its component T (GameObject for
    /// the object itself); null when the pool cannot grow or the copy lacks T (the copy is then given back).
    template <class T> engine::Ref<T> Get(bool pSetActive)
    {
        const engine::Ref<CPoolIdBase> copy = Take(pSetActive);
        if (!copy) return {};
        engine::Ref<T> component;
        if constexpr (std::is_same_v<T, engine::GameObject>)
            component = copy->gameObject();
        else
            component = copy->GetComponent<T>();
        if (!component)
        {
            engine::log::Error("Požadovaný obejkt " + copy->name() + " nemá komponentu " +
                               engine::TypeName<T>());
            Return(copy); // not left taken and active with nobody holding it
            return {};
        }
        copy->SetIsActive(true);
        return component;
    }

    /// Gives a copy back: appended to the free list, deactivated, marked not taken; a second return is
    /// ignored.
    void Return(const engine::Ref<CPoolIdBase>& pObject);
    /// Gives back every taken copy and hangs it under the holder.
    void Reset();
    /// Makes pNumberOfItems more copies (inactive, inited, numbered).
    void CreateResources(int pNumberOfItems);
    /// Makes pCount more bare copies on the free list only.
    void AddToPool(int pCount);
    /// Drops the template, the lists and the holder object with the copies under it.
    void CleanupInstance();

    /// True when the copy is on the free list.
    bool IsFree(const engine::Ref<CPoolIdBase>& pObject) const;

    const engine::Ref<CPoolIdBase>& Template() const { return templateObject; }
    int InitialCacheSize() const { return initialCacheSize; }
    const engine::Ref<engine::Transform>& ParentObject() const { return parentObject; }
    std::size_t FreeCount() const { return freeObjects.size(); }
    const std::vector<engine::Ref<CPoolIdBase>>& AllObjects() const { return allObjects; }

private:
    // First free copy, taken off the list and activated when asked; null when none can be made.
    engine::Ref<CPoolIdBase> Take(bool pSetActive);
    engine::Ref<CPoolIdBase> MakeCopy();

    engine::Ref<CPoolIdBase> templateObject;
    int initialCacheSize = 0;
    engine::Ref<engine::Transform> parentObject;
    engine::Ref<engine::Transform> parentSingleton;
    std::deque<engine::Ref<CPoolIdBase>> freeObjects;
    std::vector<engine::Ref<CPoolIdBase>> allObjects;
};

} // namespace TolvarEngine
