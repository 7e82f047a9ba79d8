#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <stdexcept>
#include <unordered_set>

namespace TolvarEngine
{

/// First-in-first-out queue that holds each element at most once; a repeated Enqueue keeps the first place.
template <class T, class THash = std::hash<T>, class TEqual = std::equal_to<T>> class HashQueue
{
public:
    using const_iterator = typename std::deque<T>::const_iterator;

    /// Empty queue; pCount is the expected number of elements.
    explicit HashQueue(std::size_t pCount = 0, const THash& pHash = THash(), const TEqual& pEqual = TEqual())
        : hashSet(pCount, pHash, pEqual)
    {
    }

    /// Copy of another queue in its order, with the given comparer; an absent queue raises
    /// std::invalid_argument.
    HashQueue(const HashQueue* pHashQueue, const THash& pHash = THash(), const TEqual& pEqual = TEqual())
        : hashSet(0, pHash, pEqual)
    {
        if (pHashQueue == nullptr) throw std::invalid_argument("pHashQueue");
        for (const T& item : pHashQueue->queue)
            Enqueue(item);
    }

    /// Number of queued elements.
    std::size_t Count() const { return queue.size(); }

    bool Contains(const T& pItem) const { return hashSet.contains(pItem); }

    /// Appends the item unless it is queued already.
    void Enqueue(const T& pItem)
    {
        if (hashSet.insert(pItem).second) queue.push_back(pItem);
    }

    /// Takes the first element out; the queue must not be empty (std::out_of_range otherwise).
    T Dequeue()
    {
        if (queue.empty()) throw std::out_of_range("HashQueue is empty");
        T item = std::move(queue.front());
        queue.pop_front();
        hashSet.erase(item);
        return item;
    }

    /// The first element; the queue must not be empty (std::out_of_range otherwise).
    const T& Peek() const
    {
        if (queue.empty()) throw std::out_of_range("HashQueue is empty");
        return queue.front();
    }

    void Clear()
    {
        queue.clear();
        hashSet.clear();
    }

    const_iterator begin() const { return queue.begin(); }
    const_iterator end() const { return queue.end(); }

private:
    std::deque<T> queue;
    std::unordered_set<T, THash, TEqual> hashSet;
};

} // namespace TolvarEngine
