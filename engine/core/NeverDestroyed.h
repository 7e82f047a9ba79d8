#pragma once
// A static whose destructor never runs, for registries of scene objects: the scene runtime may be
// destroyed after them at exit, and its objects still unlist themselves then.
#include <new>
#include <utility>

namespace engine
{
template <class T> class NeverDestroyed
{
public:
    template <class... TArgs> explicit NeverDestroyed(TArgs&&... pArgs)
    {
        ::new (static_cast<void*>(m_storage)) T(std::forward<TArgs>(pArgs)...);
    }
    NeverDestroyed(const NeverDestroyed&) = delete;
    NeverDestroyed& operator=(const NeverDestroyed&) = delete;

    T& get() { return *std::launder(reinterpret_cast<T*>(m_storage)); }

private:
    alignas(T) unsigned char m_storage[sizeof(T)];
};
} // namespace engine
