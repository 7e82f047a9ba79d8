#pragma once

#include "framework/base/CExtendedComponent.h"
#include "framework/pool/CPoolIdBase.h"
#include "framework/pool/IPoolable.h"

namespace TolvarEngine
{

/// Gives its object back to its pool (or destroys it when it is not pooled) a fixed game time after it was
/// taken out.
class CDestroyAfterTime : public CExtendedComponent, public IPoolable
{
public:
    /// Seconds of game time between take-out and return.
    float destroyDelay = 3.0f;

    void SetDeatroyDelay(float pDelay) { destroyDelay = pDelay; }

    void Init() override;
    virtual void DestroyObject();
    void OnGetFromPool() override;
    void OnReturToPool() override {}
    void Update() override;

private:
    float destroyTime = 0.0f;
    engine::Ref<CPoolIdBase> poolId;
};

} // namespace TolvarEngine
