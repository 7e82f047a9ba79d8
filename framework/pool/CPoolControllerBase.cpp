/*
 * Builds pools from templates and routes take-outs and returns to the right one by id. The pools
 * sit in a vector in the order they were added, and a map gives each id its position there. Init
 * must run first, because lookups find nothing before it. Return runs the object's callbacks and
 * then frees it in its pool.
 */
#include "framework/pool/CPoolControllerBase.h"

#include "engine/core/Random.h"

namespace TolvarEngine
{

void CPoolControllerBase::Init()
{
    for (const engine::Ref<engine::GameObject>& poolTemplate : templates)
    {
        const std::string templateName = poolTemplate ? poolTemplate->name() : std::string();
        const engine::Ref<CPoolIdBase> poolId =
            poolTemplate ? poolTemplate->GetComponent<CPoolIdBase>() : nullptr;
        if (!poolId)
        {
            engine::log::Error("Šablona " + templateName + " nemá komponentu s identifikátorem poolu");
            continue;
        }
        const int id = poolId->GetId();
        if (id == 0)
        {
            engine::log::Error("Šablona " + templateName + " má identifikátor poolu 0");
            continue;
        }
        // The first template with an id keeps it; later ones are logged and skipped.
        if (index.contains(id))
        {
            const std::string holderName = poolHolder ? poolHolder->name() : std::string();
            engine::log::Error("Duplicitní klíč v poolu " + holderName + " - " + std::to_string(id));
            continue;
        }
        // The size is read before the append, so it equals the new pool's position: the first pool
        // gets 0, the second 1. Skipped templates leave no gap.
        index.emplace(id, poolOrder.size());
        poolOrder.emplace_back(id, std::make_unique<CResourcesPool>(poolId, poolId->PoolSize(), poolHolder));
    }
    // Drops the references, so a second Init adds nothing.
    templates.clear();
}

CResourcesPool* CPoolControllerBase::FindPool(int pIdentificator) const
{
    const auto found = index.find(pIdentificator);
    return found == index.end() ? nullptr : poolOrder[found->second].second.get();
}

std::size_t CPoolControllerBase::RandomPoolIndex() const
{
    // GetRandom rules out an empty list before calling this.
    return static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(poolOrder.size())));
}

void CPoolControllerBase::Return(const engine::Ref<engine::GameObject>& pChild,
                                 bool pReturnToPoolHolderParent)
{
    // A null object or one without a pool id becomes a null reference, which the overload below
    // logs and ignores.
    Return(pChild ? pChild->GetComponent<CPoolIdBase>() : engine::Ref<CPoolIdBase>(),
           pReturnToPoolHolderParent);
}

void CPoolControllerBase::Return(const engine::Ref<CPoolIdBase>& pPoolId, bool pReturnToPoolHolderParent)
{
    if (!pPoolId)
    {
        engine::log::Info("Objekt který ničím nemá komponentu poolu");
        return;
    }
    CResourcesPool* pool = FindPool(pPoolId->GetId());
    if (pool == nullptr)
    {
        engine::log::Info("Objekt není napoolovaný");
        return;
    }
    // A copy that is already free must not see its return callbacks twice.
    if (pool->IsFree(pPoolId)) return;
    // Callbacks run while the copy still counts as taken; the pool gets it back last.
    pPoolId->OnReturnToPool();
    if (pReturnToPoolHolderParent && poolHolder) pPoolId->transform()->SetParent(poolHolder);
    pool->Return(pPoolId);
}

void CPoolControllerBase::Reset()
{
    for (auto& entry : poolOrder)
        entry.second->Reset();
}

engine::Ref<engine::GameObject> CPoolControllerBase::GetTemplate(int pIdentificator)
{
    CResourcesPool* pool = FindPool(pIdentificator);
    if (pool == nullptr)
    {
        engine::log::Error("Identifikátor '" + std::to_string(pIdentificator) + "' není v seznamu poolů");
        return {};
    }
    return pool->Template() ? pool->Template()->gameObject() : nullptr;
}

} // namespace TolvarEngine
