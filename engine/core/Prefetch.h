#pragma once
// A hint for loops that walk objects scattered in memory: start loading the next ones while this one is
// worked on. It neither reads nor changes anything; a wrong address costs only the wasted load.
#include <cstddef>
#include <cstdint>

namespace engine
{

inline constexpr std::size_t kCacheLine = 64;

/// Starts loading every cache line of the pBytes bytes at pAddress.
inline void PrefetchBytes(const void* pAddress, std::size_t pBytes)
{
    const auto start = reinterpret_cast<std::uintptr_t>(pAddress) & ~(std::uintptr_t{kCacheLine} - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(pAddress) + pBytes;
    for (std::uintptr_t line = start; line < end; line += kCacheLine)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}

/// Starts loading the whole of *pObject (null is fine).
template <class T> inline void PrefetchObject(const T* pObject)
{
    if (pObject) PrefetchBytes(pObject, sizeof(T));
}

} // namespace engine
