#pragma once
// Handles to scene objects and components that cannot dangle.
#include "engine/scene/TypeName.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine
{
class Object;

/// Raised when code calls through a Ref whose object has been destroyed (or that was never set).
class NullReferenceError : public std::runtime_error
{
public:
    explicit NullReferenceError(const std::string& pTypeName);
    /// Simple name of the type the Ref was declared with.
    const std::string& typeName() const { return m_typeName; }

private:
    std::string m_typeName;
};

namespace detail
{
/// Shared by an object and every Ref to it; `object` turns null when the object is released.
struct RefControl
{
    Object* object = nullptr;
};

class CloneRemap;
/// Non-null only while Instantiate copies components, so Refs copied then can be redirected to the copy.
/// Per thread: a Ref a worker copies meanwhile belongs to no copy (and must not touch the main thread's set).
extern thread_local CloneRemap* g_cloneRemap;
void NoteClonedRef(class RefBase* pRef);
void ForgetClonedRef(class RefBase* pRef);

/// Untyped part of Ref<T>; the typed pointer is kept next to the control block so `->` costs one check.
class RefBase
{
public:
    RefBase() = default;
    RefBase(void* pPtr, std::shared_ptr<RefControl> pCtrl) : m_ptr(pPtr), m_ctrl(std::move(pCtrl)) {}
    RefBase(const RefBase& pOther) : m_ptr(pOther.m_ptr), m_ctrl(pOther.m_ctrl)
    {
        if (g_cloneRemap) [[unlikely]]
            NoteClonedRef(this);
    }
    RefBase(RefBase&& pOther) noexcept : m_ptr(pOther.m_ptr), m_ctrl(std::move(pOther.m_ctrl))
    {
        pOther.m_ptr = nullptr;
        if (g_cloneRemap) [[unlikely]]
            NoteClonedRef(this);
    }
    RefBase& operator=(const RefBase& pOther)
    {
        m_ptr = pOther.m_ptr;
        m_ctrl = pOther.m_ctrl;
        return *this;
    }
    RefBase& operator=(RefBase&& pOther) noexcept
    {
        m_ptr = pOther.m_ptr;
        m_ctrl = std::move(pOther.m_ctrl);
        pOther.m_ptr = nullptr;
        return *this;
    }
    ~RefBase()
    {
        if (g_cloneRemap) [[unlikely]]
            ForgetClonedRef(this);
    }

    /// True while the object lives (until the end of the frame it was destroyed in).
    bool alive() const noexcept { return m_ctrl && m_ctrl->object != nullptr; }
    /// The object as the engine's base type; null when dead.
    Object* object() const noexcept { return m_ctrl ? m_ctrl->object : nullptr; }
    /// Identity of the referenced object; stays the same after it dies (used for hashing and ordering).
    const void* identity() const noexcept { return m_ctrl.get(); }

    void* rawPointer() const noexcept { return m_ptr; }
    const std::shared_ptr<RefControl>& control() const noexcept { return m_ctrl; }
    void Rebind(void* pPtr, std::shared_ptr<RefControl> pCtrl)
    {
        m_ptr = pPtr;
        m_ctrl = std::move(pCtrl);
    }

protected:
    [[noreturn]] static void ThrowDead(const std::string& pTypeName);

    void* m_ptr = nullptr;
    std::shared_ptr<RefControl> m_ctrl;
};

// Control block of a live object (defined in Object.h's implementation).
const std::shared_ptr<RefControl>& ControlOf(const Object* pObject);
// dynamic_cast from an arbitrary polymorphic pointer to the engine base (for interface pointers).
template <class T> const Object* AsObject(T* pPtr)
{
    if constexpr (std::is_base_of_v<Object, std::remove_cv_t<T>>)
        return static_cast<const Object*>(pPtr);
    else if constexpr (std::is_polymorphic_v<T>)
        return dynamic_cast<const Object*>(pPtr);
    else
        return nullptr;
}
} // namespace detail

/// Handle to a scene object or component. Equal to nullptr once the object is destroyed (released at the end
/// of the frame); `if (ref)` is the liveness test; `->` on a dead Ref raises NullReferenceError.
/// Two Refs are equal when they name the same object, dead or alive. Main thread only for `->`.
template <class T> class Ref : public detail::RefBase
{
public:
    using element_type = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    /// From a raw pointer to a live engine object (or an interface of one), e.g. `Ref<Foo>(this)`.
    explicit Ref(T* pPtr)
    {
        if (!pPtr) return;
        const Object* obj = detail::AsObject(pPtr);
        if (obj) Rebind(const_cast<std::remove_cv_t<T>*>(pPtr), detail::ControlOf(obj));
    }
    /// Implicit upcast (Ref<Derived> to Ref<Base>).
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    Ref(const Ref<U>& pOther)
        : RefBase(pOther.alive() ? static_cast<void*>(static_cast<T*>(pOther.GetUnchecked())) : nullptr,
                  pOther.control())
    {
    }
    Ref(const Ref&) = default;
    Ref(Ref&&) noexcept = default;
    Ref& operator=(const Ref&) = default;
    Ref& operator=(Ref&&) noexcept = default;
    Ref& operator=(std::nullptr_t)
    {
        Rebind(nullptr, nullptr);
        return *this;
    }

    /// The object, or nullptr when dead; never throws.
    T* Get() const noexcept { return alive() ? static_cast<T*>(m_ptr) : nullptr; }
    /// The stored pointer without the liveness check (for engine internals and comparisons).
    T* GetUnchecked() const noexcept { return static_cast<T*>(m_ptr); }

    T* operator->() const
    {
        if (!m_ctrl || !m_ctrl->object) [[unlikely]]
            ThrowDead(TypeName<T>());
        return static_cast<T*>(m_ptr);
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const noexcept { return alive(); }

    /// Checked down/side cast; null when the object is dead or not a U.
    template <class U> Ref<U> As() const
    {
        Ref<U> out;
        if (!alive()) return out;
        U* cast = dynamic_cast<U*>(static_cast<T*>(m_ptr));
        if (cast) out.Rebind(const_cast<std::remove_cv_t<U>*>(cast), m_ctrl);
        return out;
    }

    friend bool operator==(const Ref& pRef, std::nullptr_t) noexcept { return !pRef.alive(); }
    template <class U> friend bool operator==(const Ref& pA, const Ref<U>& pB) noexcept
    {
        return pA.identity() == pB.identity();
    }
    template <class U> friend bool operator<(const Ref& pA, const Ref<U>& pB) noexcept
    {
        return std::less<const void*>()(pA.identity(), pB.identity());
    }
};

/// Ref to a live object from a raw pointer (shorthand for Ref<T>(p)).
template <class T> Ref<T> MakeRef(T* pPtr)
{
    return Ref<T>(pPtr);
}
} // namespace engine

template <class T> struct std::hash<engine::Ref<T>>
{
    std::size_t operator()(const engine::Ref<T>& pRef) const noexcept
    {
        return std::hash<const void*>()(pRef.identity());
    }
};
