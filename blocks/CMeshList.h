#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

/// Growable array for mesh streams: like std::vector for plain value types, plus Append(n), which
/// grows the size without writing the new entries, so a face costs one capacity check per list.
/// Clear keeps the storage.
template <typename T> class CMeshList
{
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    using value_type = T;
    using size_type = std::size_t;
    using iterator = T*;
    using const_iterator = const T*;

    CMeshList() = default;
    CMeshList(std::initializer_list<T> pValues) { insert(end(), pValues.begin(), pValues.end()); }
    CMeshList(const CMeshList& pOther) { insert(end(), pOther.begin(), pOther.end()); }
    CMeshList& operator=(const CMeshList& pOther)
    {
        if (this != &pOther)
        {
            clear();
            insert(end(), pOther.begin(), pOther.end());
        }
        return *this;
    }
    CMeshList(CMeshList&&) noexcept = default;
    CMeshList& operator=(CMeshList&&) noexcept = default;

    size_type size() const { return mSize; }
    size_type capacity() const { return mCapacity; }
    bool empty() const { return mSize == 0; }
    T* data() { return mData.get(); }
    const T* data() const { return mData.get(); }
    T* begin() { return mData.get(); }
    T* end() { return mData.get() + mSize; }
    const T* begin() const { return mData.get(); }
    const T* end() const { return mData.get() + mSize; }
    T& operator[](size_type pIndex) { return mData[pIndex]; }
    const T& operator[](size_type pIndex) const { return mData[pIndex]; }
    T& front() { return mData[0]; }
    const T& front() const { return mData[0]; }
    T& back() { return mData[mSize - 1]; }
    const T& back() const { return mData[mSize - 1]; }

    void clear() { mSize = 0; }
    void reserve(size_type pCapacity)
    {
        if (pCapacity > mCapacity) Reallocate(pCapacity);
    }
    void resize(size_type pSize)
    {
        reserve(pSize);
        if (pSize > mSize) std::fill(mData.get() + mSize, mData.get() + pSize, T{});
        mSize = pSize;
    }

    /// pCount more entries at the end, left as they are; the caller writes them.
    T* Append(size_type pCount)
    {
        if (mCapacity - mSize < pCount) [[unlikely]]
            Grow(mSize + pCount);
        T* first = mData.get() + mSize;
        mSize += pCount;
        return first;
    }
    // The value is taken before Append may move the storage, so an entry of this list can be passed.
    void push_back(const T& pValue)
    {
        const T value = pValue;
        *Append(1) = value;
    }
    template <typename... TArgs> T& emplace_back(TArgs&&... pArgs)
    {
        const T value(std::forward<TArgs>(pArgs)...);
        T* slot = Append(1);
        *slot = value;
        return *slot;
    }
    /// Appends [pFirst, pLast), which may lie in this list; only appending at the end is supported.
    template <typename TIt> void insert(const T* pWhere, TIt pFirst, TIt pLast)
    {
        assert(pWhere == end() && "CMeshList only appends");
        (void)pWhere;
        const auto count = static_cast<size_type>(std::distance(pFirst, pLast));
        if (mCapacity - mSize < count)
        {
            // The range is copied into the new storage before the old one is released.
            const size_type capacity = GrownCapacity(mSize + count);
            auto fresh = std::make_unique_for_overwrite<T[]>(capacity);
            if (mSize > 0) std::memcpy(static_cast<void*>(fresh.get()), mData.get(), mSize * sizeof(T));
            std::copy(pFirst, pLast, fresh.get() + mSize);
            mData = std::move(fresh);
            mCapacity = capacity;
            mSize += count;
            return;
        }
        std::copy(pFirst, pLast, Append(count));
    }

    std::span<T> span() { return {data(), mSize}; }
    std::span<const T> span() const { return {data(), mSize}; }
    operator std::span<const T>() const { return span(); }
    /// A copy as a std::vector, as engine meshes take their streams.
    std::vector<T> ToVector() const { return std::vector<T>(begin(), end()); }

    friend bool operator==(const CMeshList& pA, const CMeshList& pB)
    {
        return std::equal(pA.begin(), pA.end(), pB.begin(), pB.end());
    }
    friend bool operator==(const CMeshList& pA, const std::vector<T>& pB)
    {
        return std::equal(pA.begin(), pA.end(), pB.begin(), pB.end());
    }

private:
    size_type GrownCapacity(size_type pNeeded) const
    {
        return std::max(pNeeded, std::max<size_type>(mCapacity * 2, 4));
    }
    void Grow(size_type pNeeded) { Reallocate(GrownCapacity(pNeeded)); }
    void Reallocate(size_type pCapacity)
    {
        auto fresh = std::make_unique_for_overwrite<T[]>(pCapacity);
        // Never more than the new room (the size never exceeds the capacity; the bound says so to the
        // compiler).
        const size_type kept = std::min(mSize, pCapacity);
        if (kept > 0) std::memcpy(static_cast<void*>(fresh.get()), mData.get(), kept * sizeof(T));
        mData = std::move(fresh);
        mCapacity = pCapacity;
    }

    std::unique_ptr<T[]> mData;
    size_type mSize = 0;
    size_type mCapacity = 0;
};
