#pragma once

#include "framework/debug/CDebug.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <type_traits>

namespace TolvarEngine
{

/// Range test and component helpers.
class CExtensionOther
{
public:
    /// pMinimum <= pValue <= pMaximum.
    template <class T> static bool IsWithin(const T& pValue, const T& pMinimum, const T& pMaximum)
    {
        return pMinimum <= pValue && pValue <= pMaximum;
    }

    /// The object's existing T, or a newly added one.
    template <class T> static engine::Ref<T> GetOrAddComponent(const engine::Ref<engine::GameObject>& pGo)
    {
        if (!pGo) return {};
        if (engine::Ref<T> existing = pGo->template GetComponent<T>()) return existing;
        return pGo->template AddComponent<T>();
    }

    /// The same for the object of a component.
    template <class T> static engine::Ref<T> GetOrAddComponent(const engine::Ref<engine::Component>& pChild)
    {
        return pChild ? GetOrAddComponent<T>(pChild->gameObject()) : engine::Ref<T>();
    }

    /// True with the component when the object has a T that is active and enabled.
    template <class T>
    static bool TryGetObjectComponent(const engine::Ref<engine::GameObject>& pGo, engine::Ref<T>& pComponent)
    {
        pComponent = nullptr;
        if (!pGo)
        {
            CDebug::LogError("pGo is null");
            return false;
        }
        engine::Ref<T> found = pGo->template GetComponent<T>();
        if (!found || !pGo->activeInHierarchy()) return false;
        if constexpr (std::is_base_of_v<engine::Behaviour, T>)
        {
            if (!found->isActiveAndEnabled()) return false;
        }
        pComponent = found;
        return true;
    }
};

} // namespace TolvarEngine
