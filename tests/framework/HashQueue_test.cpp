/*
 * Pins down a first-in, first-out queue that holds an element at most once: repeats are ignored
 * while it is queued, and leaving the queue makes it welcome again.
 */
#include "framework/utils/HashQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using TolvarEngine::HashQueue;

// Reads through the iterators, so the order can be checked without dequeuing anything.
template <class Q> std::vector<std::string> Contents(const Q& pQueue)
{
    return std::vector<std::string>(pQueue.begin(), pQueue.end());
}

TEST(HashQueue, RepeatedEnqueueKeepsFirstPlaceUntilDequeued)
{
    HashQueue<std::string> queue;
    queue.Enqueue("A");
    queue.Enqueue("B");
    queue.Enqueue("A");
    EXPECT_EQ(queue.Count(), 2u);
    EXPECT_EQ(Contents(queue), (std::vector<std::string>{"A", "B"}));

    // Leaving the queue must also drop the membership record; otherwise the next Enqueue of "A"
    // would be ignored instead of placing it behind "B".
    EXPECT_EQ(queue.Dequeue(), "A");
    EXPECT_FALSE(queue.Contains("A"));
    queue.Enqueue("A");
    EXPECT_EQ(Contents(queue), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(queue.Peek(), "B");
    EXPECT_EQ(queue.Count(), 2u);
}

TEST(HashQueue, CopyKeepsOrderAndRejectsAbsentSource)
{
    HashQueue<std::string> source;
    for (const char* item : {"C", "A", "B", "A"})
        source.Enqueue(item);
    HashQueue<std::string> copy(&source);
    EXPECT_EQ(Contents(copy), (std::vector<std::string>{"C", "A", "B"}));
    copy.Dequeue();
    EXPECT_EQ(source.Count(), 3u) << "the copy is independent";

    // The cast gives the null a type, so that the constructor taking a source pointer is chosen.
    EXPECT_THROW(HashQueue<std::string>(static_cast<const HashQueue<std::string>*>(nullptr)),
                 std::invalid_argument);
}

TEST(HashQueue, ComparerDecidesWhatCountsAsDuplicate)
{
    // One type serves as hash (one argument) and as equality (two arguments). Strings that compare
    // equal must hash alike, so the hash uses the lower-cased first letter: "Stone" and "STONE"
    // both hash 's'.
    struct CaseFold
    {
        std::size_t operator()(const std::string& p) const
        {
            return std::hash<char>{}(static_cast<char>(std::tolower(p[0])));
        }
        bool operator()(const std::string& a, const std::string& b) const
        {
            // Sizes are compared first because this form of std::equal reads as many characters
            // from b as a has.
            return a.size() == b.size() &&
                   std::equal(a.begin(), a.end(), b.begin(),
                              [](char x, char y) { return std::tolower(x) == std::tolower(y); });
        }
    };
    HashQueue<std::string, CaseFold, CaseFold> queue;
    queue.Enqueue("Stone");
    queue.Enqueue("STONE");
    EXPECT_EQ(queue.Count(), 1u);
    EXPECT_TRUE(queue.Contains("stone"));
}

TEST(HashQueue, EmptyQueueAccessAndClear)
{
    HashQueue<int> queue;
    EXPECT_THROW(queue.Dequeue(), std::out_of_range);
    EXPECT_THROW(queue.Peek(), std::out_of_range);
    queue.Enqueue(1);
    queue.Enqueue(2);
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0u);
    EXPECT_FALSE(queue.Contains(1));
    queue.Enqueue(1);
    EXPECT_EQ(queue.Count(), 1u) << "cleared elements can be queued again";
}
} // namespace
