#pragma once

#include "framework/base/CExtendedComponent.h"
#include "framework/pool/IPoolable.h"

#include <vector>

namespace TolvarEngine
{

class CPoolControllerBase;

/// Carried by every pooled template: names the pool id and the owning pool set, and forwards take-out and
/// return to the copy's IPoolable components.
class CPoolIdBase : public CExtendedComponent
{
public:
    /// Copies made when the pool is created, and the growth step (set on the template).
    int poolSize = 1;

    /// The pool id; 0 is not a valid id.
    virtual int GetId() const = 0;
    /// The pool set that owns this kind of object (may be null).
    virtual CPoolControllerBase* GetPoolController() = 0;

    /// Collects the poolable components of the copy and its children (inactive ones too) and inits them.
    void Init();
    void OnGetFromPool();
    void OnReturnToPool();
    /// Gives the copy back to its pool set, when it has one.
    void ReturnToPool(bool pReturnToParent);

    /// True while the copy is taken out.
    bool IsActive() const { return isActive; }
    void SetIsActive(bool pState) { isActive = pState; }
    int PoolSize() const { return poolSize; }

protected:
    CPoolIdBase() = default;
    /// A copy is free and collects its own poolables.
    CPoolIdBase(const CPoolIdBase& pOther) : CExtendedComponent(pOther), poolSize(pOther.poolSize) {}

private:
    bool isActive = false;
    std::vector<engine::Ref<IPoolable>> poolables;
};

} // namespace TolvarEngine
