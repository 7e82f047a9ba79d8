#pragma once

#include "framework/pool/CPoolIdBase.h"
#include "framework/pool/CResourcesPool.h"
#include "framework/utils/IntDictionaryComparer.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace TolvarEngine
{

/// A pool set held by a game manager: one CResourcesPool per pool id, built from the templates the scene
/// gives it. Main thread only.
class CPoolControllerBase
{
public:
    /// Templates of the pools (set by the scene); dropped by Init.
    std::vector<engine::Ref<engine::GameObject>> templates;
    /// Transform under which the pools' holder objects hang (set by the scene).
    engine::Ref<engine::Transform> poolHolder;

    virtual ~CPoolControllerBase() = default;

    /// Builds one pool per template; misconfigured templates are logged and skipped.
    virtual void Init();

    /// Takes a copy from pool pIdentificator; null (with an error line) when there is no such pool.
    engine::Ref<engine::GameObject> Get(int pIdentificator, bool pSetActive)
    {
        return Get<engine::GameObject>(pIdentificator, pSetActive);
    }

    /// Takes a copy and answers its component T.
    template <class T> engine::Ref<T> Get(int pIdentificator, bool pSetActive)
    {
        CResourcesPool* pool = FindPool(pIdentificator);
        if (pool == nullptr)
        {
            engine::log::Error("Identifikátor '" + std::to_string(pIdentificator) +
                               "' ve seznamu poolů neexisuje, nebo je ve prázdný!");
            return {};
        }
        return TakeFrom<T>(*pool, pSetActive);
    }

    /// Takes a copy from a pool chosen uniformly at random.
    template <class T> engine::Ref<T> GetRandom(bool pSetActive)
    {
        if (poolOrder.empty())
        {
            engine::log::Error("Seznam poolů je prázdný!");
            return {};
        }
        return TakeFrom<T>(*poolOrder[RandomPoolIndex()].second, pSetActive);
    }

    /// Gives back the copy that pChild is.
    void Return(const engine::Ref<engine::GameObject>& pChild, bool pReturnToPoolHolderParent);
    /// Gives a copy back: its return callbacks run, it hangs under poolHolder when asked, and it is freed.
    void Return(const engine::Ref<CPoolIdBase>& pPoolId, bool pReturnToPoolHolderParent);
    /// Gives back every taken copy of every pool (without the return callbacks).
    void Reset();
    bool IsInPool(int pIdentificator) const { return index.contains(pIdentificator); }
    /// The template's object; null (with an error line) when there is no such pool.
    engine::Ref<engine::GameObject> GetTemplate(int pIdentificator);
    /// The pool of that id, or nullptr.
    CResourcesPool* FindPool(int pIdentificator) const;
    /// Number of pools.
    std::size_t PoolCount() const { return poolOrder.size(); }

private:
    template <class T> engine::Ref<T> TakeFrom(CResourcesPool& pPool, bool pSetActive)
    {
        engine::Ref<T> taken = pPool.Get<T>(pSetActive);
        if (!taken) return {};
        engine::Ref<CPoolIdBase> poolId;
        if constexpr (std::is_same_v<T, engine::GameObject>)
            poolId = taken->template GetComponent<CPoolIdBase>();
        else
            poolId = taken->gameObject()->template GetComponent<CPoolIdBase>();
        if (poolId) poolId->OnGetFromPool();
        return taken;
    }

    std::size_t RandomPoolIndex() const;

    // Pools in insertion order, with an id index keyed by the identity comparer.
    std::vector<std::pair<int, std::unique_ptr<CResourcesPool>>> poolOrder;
    std::unordered_map<int, std::size_t, IntDictionaryComparer, IntDictionaryComparer> index;
};

} // namespace TolvarEngine
