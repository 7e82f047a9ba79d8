/*
 * Sets an expiry when the object leaves its pool and checks it on each update, then returns or
 * destroys the object.
 */
#include "framework/pool/CDestroyAfterTime.h"

#include "framework/pool/CPoolControllerBase.h"

#include "engine/core/Time.h"

namespace TolvarEngine
{

void CDestroyAfterTime::Init()
{
    // Stays null on an object without a pool id, which makes DestroyObject destroy it.
    poolId = GetComponent<CPoolIdBase>();
}

void CDestroyAfterTime::OnGetFromPool()
{
    // Taken at 10 s with a delay of 3, it goes at the first update after 13 s.
    destroyTime = engine::Time::time() + destroyDelay;
}

void CDestroyAfterTime::Update()
{
    if (destroyTime < engine::Time::time()) DestroyObject();
}

void CDestroyAfterTime::DestroyObject()
{
    if (poolId)
    {
        if (CPoolControllerBase* controller = poolId->GetPoolController()) controller->Return(poolId, false);
        return;
    }
    engine::Object::Destroy(gameObject());
}

} // namespace TolvarEngine
