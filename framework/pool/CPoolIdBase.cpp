/*
 * Forwards pool events to the poolable components on an object and its children. Init collects
 * them once, and the later take-out and return calls go through that stored list.
 */
#include "framework/pool/CPoolIdBase.h"

#include "framework/pool/CPoolControllerBase.h"

namespace TolvarEngine
{

void CPoolIdBase::Init()
{
    // Components added after this point receive no callbacks, since the list is not rebuilt on
    // take-out.
    poolables = GetComponentsInChildren<IPoolable>(true);
    for (const engine::Ref<IPoolable>& poolable : poolables)
        if (poolable) poolable->Init();
}

void CPoolIdBase::OnGetFromPool()
{
    for (const engine::Ref<IPoolable>& poolable : poolables)
        if (poolable) poolable->OnGetFromPool();
}

void CPoolIdBase::OnReturnToPool()
{
    for (const engine::Ref<IPoolable>& poolable : poolables)
        if (poolable) poolable->OnReturToPool();
}

void CPoolIdBase::ReturnToPool(bool pReturnToParent)
{
    // Goes through the controller, which calls OnReturnToPool above before freeing the copy.
    if (CPoolControllerBase* controller = GetPoolController())
        controller->Return(engine::Ref<CPoolIdBase>(this), pReturnToParent);
}

} // namespace TolvarEngine
