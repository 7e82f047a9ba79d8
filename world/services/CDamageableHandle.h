#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "world/services/IDamageable.h"

/// Non-owning link to a damageable that cannot dangle when the damageable is a scene component:
/// it reads as empty once that component is destroyed. Cells are never destroyed during play.
class CDamageableHandle
{
public:
    CDamageableHandle() = default;
    CDamageableHandle(std::nullptr_t) {}
    explicit CDamageableHandle(IDamageable* pDamageable) : mDamageable(pDamageable)
    {
        if (auto* object = dynamic_cast<engine::Object*>(pDamageable)) mOwner = engine::MakeRef(object);
    }

    /// The damageable, or nullptr when unset or its component was destroyed.
    IDamageable* Get() const
    {
        if (mDamageable == nullptr) return nullptr;
        if (mOwner.control() && !mOwner.alive()) return nullptr;
        return mDamageable;
    }
    IDamageable* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const CDamageableHandle& pA, const CDamageableHandle& pB)
    {
        return pA.mDamageable == pB.mDamageable;
    }

private:
    IDamageable* mDamageable = nullptr;
    engine::Ref<engine::Object> mOwner;
};
