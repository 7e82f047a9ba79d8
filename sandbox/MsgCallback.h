#pragma once
// A subscriber of the message bus: a receiver and the operation it calls, so a freshly bound callback for
// the same receiver and operation compares equal (that is how subscriptions are removed). A receiver that
// is a scene object or component owns its subscriptions: once it is destroyed they never run again.
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeindex>
#include <utility>

template <class... Args> class MsgCallback
{
    static_assert(sizeof...(Args) <= 1, "a bus key carries at most one payload");

public:
    using Function = std::function<void(Args...)>;

    /// The operation pOp of pReceiver (pOp may be an operation of a base class; virtual ones dispatch).
    template <class R, class C> static MsgCallback Bind(R* pReceiver, void (C::*pOp)(Args...))
    {
        static_assert(std::is_base_of_v<C, R>, "the receiver must have the operation");
        MsgCallback c;
        c.m_receiver = static_cast<const void*>(static_cast<C*>(pReceiver));
        c.m_opType = std::type_index(typeid(pOp));
        static_assert(sizeof(pOp) <= sizeof(c.m_opBytes), "member pointer larger than expected");
        std::memcpy(c.m_opBytes.data(), &pOp, sizeof(pOp));
        C* target = pReceiver;
        c.m_function = [target, pOp](Args... pArgs) { (target->*pOp)(std::forward<Args>(pArgs)...); };
        if constexpr (std::is_base_of_v<engine::Object, R>)
        {
            c.m_owner = engine::Ref<engine::Object>(static_cast<engine::Object*>(pReceiver));
            c.m_owned = true;
        }
        return c;
    }

    /// A free function; its address is its identity.
    static MsgCallback Of(void (*pFunction)(Args...))
    {
        MsgCallback c;
        c.m_receiver = reinterpret_cast<const void*>(pFunction);
        c.m_opType = std::type_index(typeid(pFunction));
        c.m_function = pFunction;
        return c;
    }

    /// True once the scene object that owns the subscription is gone.
    bool expired() const { return m_owned && !m_owner; }
    bool valid() const { return static_cast<bool>(m_function); }

    void operator()(Args... pArgs) const
    {
        if (!expired()) m_function(std::forward<Args>(pArgs)...);
    }

    friend bool operator==(const MsgCallback& pA, const MsgCallback& pB)
    {
        return pA.m_receiver == pB.m_receiver && pA.m_opType == pB.m_opType && pA.m_opBytes == pB.m_opBytes;
    }

private:
    MsgCallback() = default;

    const void* m_receiver = nullptr;
    std::type_index m_opType = std::type_index(typeid(void));
    std::array<unsigned char, 2 * sizeof(void*)> m_opBytes{};
    Function m_function;
    engine::Ref<engine::Object> m_owner;
    bool m_owned = false;
};
