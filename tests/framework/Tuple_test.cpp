/*
 * Pins down the value behaviour of Tuple for two and three items: equality, hash code, text form,
 * unpacking and use as a hash-set key. The expected hashes are written out as arithmetic, so a
 * change to the combining rule shows up here even if equality still works. Null items and null
 * tuple pointers are covered separately, since they follow rules of their own.
 */
#include "framework/utils/Tuple.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>

namespace
{
using TolvarEngine::Tuple;

enum class ESmall : uint8_t
{
    A = 3,
    B = 7
};

TEST(Tuple, EqualityAndHashOfPairs)
{
    struct Case
    {
        Tuple<int, int> a;
        Tuple<int, int> b;
        bool equal;
    };
    const Case cases[] = {
        {{1, 2}, {1, 2}, true},
        {{1, 2}, {2, 1}, false},
        {{0, 0}, {0, 0}, true},
        {{-1, 5}, {-1, 6}, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.ToString() << " vs " << c.b.ToString();
        EXPECT_EQ(c.a.Equals(c.b), c.equal);
        // Only equal pairs are held to equal hashes; unequal pairs may collide in general.
        if (c.equal)
        {
            EXPECT_EQ(c.a.GetHashCode(), c.b.GetHashCode());
        }
    }
    // (1, 2) and (2, 1) must not collide, or hash tables keyed by positions degrade.
    EXPECT_NE((Tuple<int, int>(1, 2).GetHashCode()), (Tuple<int, int>(2, 1).GetHashCode()));
}

TEST(Tuple, HashFollowsTheCombiningRule)
{
    struct Case
    {
        int32_t h1;
        int32_t h2;
        int32_t expected;
    };
    // The rule is (17 * 23 + h1) * 23 + h2, and 8993 is 17 * 23 * 23. For (1, 2) that is 392 * 23
    // + 2 = 9018. The wrapping row is computed unsigned because signed overflow is undefined in
    // C++.
    const Case cases[] = {
        {0, 0, 8993},
        {1, 2, 8993 + 23 + 2},
        {-1, 0, 8993 - 23},
        // wrap-around in 32 bits
        {INT32_MAX, 0, static_cast<int32_t>(8993u + 23u * static_cast<uint32_t>(INT32_MAX))},
    };
    for (const Case& c : cases)
        EXPECT_EQ((Tuple<int32_t, int32_t>(c.h1, c.h2).GetHashCode()), c.expected) << c.h1 << "," << c.h2;

    EXPECT_EQ((Tuple<ESmall, float>(ESmall::B, 0.0f).GetHashCode()), 8993 + 23 * 7)
        << "enumerations hash as their value";
    // A third item adds one more round of times 23 plus hash: ((17 * 23 + 1) * 23 + 2) * 23 + 3 =
    // 207417.
    EXPECT_EQ((Tuple<int, int, int>(1, 2, 3).GetHashCode()), (17 * 23 + 1) * 23 * 23 + 2 * 23 + 3);
}

TEST(Tuple, AbsentItemsAndAbsentTuples)
{
    auto stone = std::make_shared<int>(1);
    using RefPair = Tuple<std::shared_ptr<int>, std::shared_ptr<int>>;
    EXPECT_TRUE(RefPair(nullptr, nullptr) == RefPair(nullptr, nullptr));
    EXPECT_FALSE(RefPair(nullptr, stone) == RefPair(stone, stone));
    EXPECT_TRUE(RefPair(stone, stone) == RefPair(stone, stone));
    EXPECT_EQ(RefPair(nullptr, nullptr).GetHashCode(), 8993) << "absent items hash to 0";

    // The static Equals takes pointers, so here the tuple itself may be absent. Two absent tuples
    // are equal; one absent tuple is unequal in either argument position.
    const RefPair present(stone, nullptr);
    EXPECT_TRUE(RefPair::Equals(nullptr, nullptr));
    EXPECT_FALSE(RefPair::Equals(&present, nullptr));
    EXPECT_FALSE(RefPair::Equals(nullptr, &present));
}

TEST(Tuple, ObjectsOfAnotherTypeAreUnequal)
{
    // The item types must match exactly: equal numbers held as long and int do not compare equal,
    // nor does a string that reads like the tuple's text.
    const Tuple<int, int> pair(1, 2);
    EXPECT_FALSE(pair.Equals(Tuple<long, int>(1, 2)));
    EXPECT_FALSE(pair.Equals(std::string("Tuple(1, 2)")));
    EXPECT_FALSE(pair.Equals(Tuple<int, int, int>(1, 2, 0)));
    EXPECT_TRUE(pair.Equals(Tuple<int, int>(1, 2)));
}

TEST(Tuple, TextUnpackAndUseAsKey)
{
    EXPECT_EQ((Tuple<int, std::string>(4, "ab").ToString()), "Tuple(4, ab)");
    EXPECT_EQ((Tuple<int, float, bool>(1, 0.5f, true).ToString()), "Tuple(1, 0.5, True)");

    int sum = 0;
    // The weights 100, 10 and 1 make the sum depend on the order in which the items arrive.
    Tuple<int, int, int>(1, 2, 3).Unpack([&](int a, int b, int c) { sum = a * 100 + b * 10 + c; });
    EXPECT_EQ(sum, 123);

    std::unordered_set<Tuple<int, int>> set;
    set.insert({1, 2});
    set.insert({1, 2});
    set.insert({2, 1});
    EXPECT_EQ(set.size(), 2u);
}
} // namespace
