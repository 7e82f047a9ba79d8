#pragma once

#include "engine/jobs/NativeArray.h"

namespace engine
{

/// Growable buffer shared by every copy of the handle; released by an explicit Dispose.
/// Only one job may add to a list at a time.
template <typename T> class NativeList
{
public:
    NativeList() = default;

    /// An empty list with room for pCapacity elements.
    explicit NativeList(int pCapacity, Allocator pAllocator = Allocator::Persistent)
        : mStore(std::make_shared<Store>())
    {
        (void)pAllocator;
        if (pCapacity > 0) mStore->items.reserve(static_cast<std::size_t>(pCapacity));
    }
    explicit NativeList(Allocator pAllocator) : NativeList(0, pAllocator) {}

    /// False before construction and after Dispose.
    bool IsCreated() const { return mStore && !mStore->disposed; }

    int Length() const { return static_cast<int>(Items().size()); }
    int Capacity() const { return static_cast<int>(Items().capacity()); }
    bool IsEmpty() const { return Items().empty(); }

    void Add(const T& pItem) { Items().push_back(pItem); }
    void AddRange(std::span<const T> pItems) { Items().insert(Items().end(), pItems.begin(), pItems.end()); }
    void Clear() { Items().clear(); }
    /// Sets the length; new elements are zero.
    void Resize(int pLength) { Items().resize(static_cast<std::size_t>(std::max(0, pLength)), T{}); }
    void RemoveAtSwapBack(int pIndex)
    {
        auto& items = Items();
        items[Checked(pIndex)] = items.back();
        items.pop_back();
    }

    T& operator[](int pIndex) { return Items()[Checked(pIndex)]; }
    const T& operator[](int pIndex) const { return Items()[Checked(pIndex)]; }

    T* data() { return Items().data(); }
    const T* data() const { return Items().data(); }
    T* begin() { return data(); }
    T* end() { return data() + Length(); }
    const T* begin() const { return data(); }
    const T* end() const { return data() + Length(); }
    std::span<const T> AsSpan() const { return {data(), static_cast<std::size_t>(Length())}; }

    /// A plain copy of the elements.
    std::vector<T> ToVector() const { return Items(); }
    /// A new array holding a copy of the elements.
    NativeArray<T> ToArray(Allocator pAllocator = Allocator::Persistent) const
    {
        return NativeArray<T>(AsSpan(), pAllocator);
    }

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
        if (!IsCreated()) throw NativeDisposedError("NativeList used after Dispose or before creation");
        return mStore->items;
    }

    std::size_t Checked(int pIndex) const
    {
        if (pIndex < 0 || pIndex >= static_cast<int>(mStore->items.size()))
            throw std::out_of_range("NativeList index " + std::to_string(pIndex) + " out of range");
        return static_cast<std::size_t>(pIndex);
    }

    std::shared_ptr<Store> mStore;
};

} // namespace engine
