#pragma once

#include "engine/jobs/NativeDisposedError.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine
{

/// Fixed-length buffer shared by every copy of the handle (jobs get copies); released by an explicit
/// Dispose, after which every copy refuses access. Indices are checked in debug builds (hot loops of
/// release builds go unchecked).
template <typename T> class NativeArray
{
public:
    NativeArray() = default;

    /// A zero-filled array of pLength elements.
    explicit NativeArray(int pLength, Allocator pAllocator = Allocator::Persistent)
        : mStore(std::make_shared<Store>())
    {
        (void)pAllocator;
        if (pLength < 0) throw std::invalid_argument("NativeArray length must not be negative");
        mStore->items.assign(static_cast<std::size_t>(pLength), T{});
    }

    /// An array holding a copy of pSource.
    NativeArray(std::span<const T> pSource, Allocator pAllocator = Allocator::Persistent)
        : mStore(std::make_shared<Store>())
    {
        (void)pAllocator;
        mStore->items.assign(pSource.begin(), pSource.end());
    }

    /// False before construction with a length and after Dispose.
    bool IsCreated() const { return mStore && !mStore->disposed; }

    /// Number of elements.
    int Length() const { return static_cast<int>(Items().size()); }

    T& operator[](int pIndex) { return Items()[Checked(pIndex)]; }
    const T& operator[](int pIndex) const { return Items()[Checked(pIndex)]; }

    T* data() { return Items().data(); }
    const T* data() const { return Items().data(); }
    T* begin() { return data(); }
    T* end() { return data() + Length(); }
    const T* begin() const { return data(); }
    const T* end() const { return data() + Length(); }
    std::span<T> AsSpan() { return {data(), static_cast<std::size_t>(Length())}; }
    std::span<const T> AsSpan() const { return {data(), static_cast<std::size_t>(Length())}; }

    /// Copies pSource into the array; the lengths must match.
    void CopyFrom(std::span<const T> pSource)
    {
        if (static_cast<int>(pSource.size()) != Length())
            throw std::invalid_argument("NativeArray::CopyFrom: length mismatch");
        std::copy(pSource.begin(), pSource.end(), Items().begin());
    }

    /// A plain copy of the elements.
    std::vector<T> ToVector() const { return Items(); }

    /// Releases the buffer for every copy of this handle; a second Dispose does nothing.
    void Dispose()
    {
        if (!mStore) return;
        mStore->disposed = true;
        std::vector<T>().swap(mStore->items);
    }

private:
    struct Store
    {
        std::vector<T> items;
        bool disposed = false;
    };

    std::vector<T>& Items() const
    {
        if (!IsCreated()) throw NativeDisposedError("NativeArray used after Dispose or before creation");
        return mStore->items;
    }

    std::size_t Checked(int pIndex) const
    {
#ifndef NDEBUG
        if (pIndex < 0 || pIndex >= static_cast<int>(mStore->items.size()))
            throw std::out_of_range("NativeArray index " + std::to_string(pIndex) + " out of range");
#endif
        return static_cast<std::size_t>(pIndex);
    }

    std::shared_ptr<Store> mStore;
};

} // namespace engine
