/*
 * Pins down the integer positions used for blocks and chunks: how floats become integers, how
 * hashes are formed, and how division differs from finding a chunk. The expected values are
 * written out as numbers, so a change of rounding, wrapping or sign handling shows up at once.
 * Negative coordinates get the most attention, because truncating and flooring part ways there.
 * Each test builds its own values and needs no engine running, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <unordered_map>
#include <unordered_set>

#include "ValuePrinters.h"
#include "engine/core/Math.h"
#include "gamecore/CPosition2.h"
#include "gamecore/CPosition3.h"

using engine::Quaternion;
using engine::Vector3;

namespace
{

// One conversion: with round set, halves go to the even neighbour; without it, the fraction is cut
// off towards zero.
struct SFloatConversionCase
{
    Vector3 input;
    bool round;
    CPosition3 expected;
};

TEST(CPosition3Test, FromFloatsRoundsHalfToEvenOrTruncates)
{
    // In the first row 3.5 gives 4 when rounded and 3 when cut, while 2.5 gives 2 both ways.
    // 0.49999997 is the float just below a half: adding 0.5 to it in float arithmetic gives 1.0,
    // so rounding by adding a half and flooring would wrongly return 1.
    const SFloatConversionCase cases[] = {
        {{2.5f, -2.5f, 3.5f}, true, {2, -2, 4}},   {{2.5f, -2.5f, 3.5f}, false, {2, -2, 3}},
        {{0.5f, 1.5f, -0.5f}, true, {0, 2, 0}},    {{-1.5f, 0.49999997f, 0.50000006f}, true, {-2, 0, 1}},
        {{0.9f, -0.9f, -1.1f}, false, {0, 0, -1}}, {{-2.6f, 2.6f, -3.5f}, true, {-3, 3, -4}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.input.x << ", " << c.input.y << ", " << c.input.z << " round " << c.round);
        EXPECT_EQ(CPosition3(c.input, c.round), c.expected);
    }
    // The implicit conversion rounds: cutting would turn 1.5 into 1, not 2.
    const CPosition3 implicitlyConverted = Vector3(0.5f, 1.5f, -0.5f);
    EXPECT_EQ(implicitlyConverted, CPosition3(0, 2, 0));
}

// Casting a float outside the int range is undefined in C++, so the conversion has to clamp first,
// in both modes. The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an
// int literal.
TEST(CPosition3Test, FromFloatsOutsideIntRangeSaturatesInsteadOfOverflowing)
{
    EXPECT_EQ(CPosition3(Vector3(3e9f, -3e9f, 0.0f), true), CPosition3(2147483647, -2147483647 - 1, 0));
    EXPECT_EQ(CPosition3(Vector3(3e9f, -3e9f, 0.0f), false), CPosition3(2147483647, -2147483647 - 1, 0));
}

// The formula multiplies by 397 and mixes the next component in with exclusive or. For (1, 2, 3):
// 397 ^ 2 = 399, 399 * 397 = 158403, and 158403 ^ 3 = 158400. For the flat position (3, 4): 3 *
// 397 = 1191, and 1191 ^ 4 = 1187. The large cases are computed unsigned, where wrapping is
// defined.
TEST(CPositionTest, HashesMatchStoredFormula)
{
    struct SCase
    {
        CPosition3 pos;
        std::int32_t hash;
    };
    const SCase cases[] = {
        {{1, 2, 3}, 158400},
        {{0, 0, 0}, 0},
        {{-1, 0, 0}, static_cast<std::int32_t>(static_cast<std::uint32_t>(-397) * 397u)},
        // Wraps around in 32 bits rather than overflowing.
        {{2147483647, 0, 0}, static_cast<std::int32_t>(2147483647u * 397u * 397u)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pos.ToString());
        EXPECT_EQ(c.pos.GetHashCode(), c.hash);
        EXPECT_EQ(CPosition3Comparer::GetHashCode(c.pos), c.hash);
    }
    EXPECT_EQ(CPosition2(3, 4).GetHashCode(), 1187);
    EXPECT_EQ(CPosition2Comparer::GetHashCode(CPosition2(3, 4)), 1187);
}

// One comparer type serves as both the hash and the equality of a table. The repeated (3, 4)
// collapses into one entry while (4, 3) stays apart, which leaves two.
TEST(CPositionTest, ComparersKeyHashTables)
{
    std::unordered_map<CPosition3, int, CPosition3Comparer, CPosition3Comparer> chunks;
    chunks[{1, 2, 3}] = 7;
    chunks[{-1, 2, 3}] = 8;
    EXPECT_EQ(chunks.at(CPosition3(1, 2, 3)), 7);
    EXPECT_EQ(chunks.at(CPosition3(-1, 2, 3)), 8);
    std::unordered_set<CPosition2, CPosition2Comparer, CPosition2Comparer> columns{{3, 4}, {4, 3}, {3, 4}};
    EXPECT_EQ(columns.size(), 2u);
}

// Dividing a block position by 10 does not give its chunk. For x = -15 the quotient is -1, but the
// block lies in the chunk that starts at -20 and has key -2, at local position 5. For positive
// values, and for exact multiples such as -10, quotient and key agree.
TEST(CPosition3Test, DivisionTruncatesWhileChunkCornerFloors)
{
    struct SCase
    {
        CPosition3 block;
        CPosition3 quotient;
        CPosition3 corner;
        CPosition3 key;
    };
    const SCase cases[] = {
        {{-15, 7, 25}, {-1, 0, 2}, {-20, 0, 20}, {-2, 0, 2}},
        {{-1, -10, -11}, {0, -1, -1}, {-10, -10, -20}, {-1, -1, -2}},
        {{-5, 9, 10}, {0, 0, 1}, {-10, 0, 10}, {-1, 0, 1}},
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {{-10000, 319, 9999}, {-1000, 31, 999}, {-10000, 310, 9990}, {-1000, 31, 999}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.block.ToString());
        EXPECT_EQ(c.block / 10, c.quotient);
        EXPECT_EQ(c.block.ToChunkCorner(), c.corner);
        EXPECT_EQ(c.block.ToChunkKey(), c.key);
        // A block lies in its chunk: corner + local with local 0..9.
        const CPosition3 local = c.block - c.corner;
        EXPECT_TRUE(local.x >= 0 && local.x <= 9 && local.y >= 0 && local.y <= 9 && local.z >= 0 &&
                    local.z <= 9);
    }
}

// The operators return new values, while Append changes the position it is called on and returns
// the result. That is why a reads (2, 0, 6) after the first Append and the second continues from
// there.
TEST(CPositionTest, ArithmeticAndAppend)
{
    CPosition3 a(1, -2, 3);
    EXPECT_EQ(a + CPosition3(1, 1, 1), CPosition3(2, -1, 4));
    EXPECT_EQ(a - CPosition3(1, 1, 1), CPosition3(0, -3, 2));
    EXPECT_EQ(a * CPosition3(2, 3, -1), CPosition3(2, -6, -3));
    EXPECT_EQ(a * 3, CPosition3(3, -6, 9));
    EXPECT_EQ(a.Append(1, 2, 3), CPosition3(2, 0, 6));
    EXPECT_EQ(a, CPosition3(2, 0, 6));
    EXPECT_EQ(a.Append(CPosition3::down), CPosition3(2, -1, 6));

    CPosition2 b(3, 4);
    EXPECT_EQ(b - 1, CPosition2(2, 3));
    EXPECT_EQ(b + CPosition2(1, -1), CPosition2(4, 3));
    EXPECT_EQ(b * -2, CPosition2(-6, -8));
    EXPECT_EQ(CPosition2(-15, 15) / 10, CPosition2(-1, 1));
    EXPECT_EQ(b.Append(CPosition2(1, 1)), CPosition2(4, 5));
    // Two floats are cut towards zero here, unlike the implicit conversion from Vector3, which
    // rounds.
    EXPECT_EQ(CPosition2(-0.9f, 2.9f), CPosition2(0, 2));
}

// The second component of a flat position holds z, not y. Height is lost on the way to two
// dimensions and comes back as 0.
TEST(CPositionTest, ConversionsSwapHeightAndDepth)
{
    const CPosition3 p(10, 0, -20);
    EXPECT_EQ(p.ToPosition2(), CPosition2(10, -20));
    EXPECT_EQ(p.ToVector2(), engine::Vector2(10.0f, -20.0f));
    EXPECT_EQ(p.ToVector3(), Vector3(10.0f, 0.0f, -20.0f));
    EXPECT_EQ(CPosition2(3, 4).ToPosition3(), CPosition3(3, 0, 4));
    EXPECT_EQ(CPosition2(3, 4).ToVector3(), Vector3(3.0f, 0.0f, 4.0f));
}

TEST(CPositionTest, TextForm)
{
    EXPECT_EQ(CPosition3(10, 0, -20).ToString(), "[10, 0, -20]");
    EXPECT_EQ(CPosition2(3, -4).ToString(), "[3, -4]");
}

// The inputs give whole roots: 4 + 9 + 36 = 49 gives 7, and 9 + 16 = 25 gives 5. Distance2D leaves
// out height, so the gap from 100 to -50 adds nothing.
TEST(CPositionTest, Distances)
{
    EXPECT_FLOAT_EQ(CPosition3::Distance3D({0, 0, 0}, {2, 3, 6}), 7.0f);
    EXPECT_FLOAT_EQ(CPosition3::Distance2D({0, 100, 0}, {3, -50, 4}), 5.0f);
    EXPECT_FLOAT_EQ(CPosition2::Distance({1, 1}, {4, 5}), 5.0f);
}

TEST(CPosition3Test, RotationOperators)
{
    // Point rotated, then rounded.
    const CPosition3 points[] = {{0, 0, 1}, {2, -3, 4}, {-7, 0, 5}};
    for (const auto& p : points)
        EXPECT_EQ(Quaternion::identity() * p, p);
    // A quarter turn about y carries +z to +x. The sine and cosine are inexact in float, so
    // without the final rounding a component could land just below 1 and be cut to 0.
    EXPECT_EQ(Quaternion::Euler(0, 90, 0) * CPosition3(0, 0, 1), CPosition3(1, 0, 0));
    EXPECT_EQ(Quaternion::Euler(0, 180, 0) * CPosition3(1, 2, 3), CPosition3(-1, 2, -3));
    EXPECT_EQ(Quaternion::Euler(90, 0, 0) * CPosition3(0, 1, 0), CPosition3(0, 0, 1));
    // Component scaling form: rotation components rounded half to even, w unused.
    EXPECT_EQ(CPosition3(2, 3, 4) * Quaternion(0.6f, 0.4f, 1.5f, 1.0f), CPosition3(2, 0, 8));
    // Here 0.5, -1.5 and 2.5 round to 0, -2 and 2, which gives 2 * 0, 3 * -2 and 4 * 2.
    EXPECT_EQ(CPosition3(2, 3, 4) * Quaternion(0.5f, -1.5f, 2.5f, 9.0f), CPosition3(0, -6, 8));
}

TEST(CPositionTest, SharedValues)
{
    EXPECT_EQ(CPosition3::zero, CPosition3(0, 0, 0));
    EXPECT_EQ(CPosition3::one, CPosition3(1, 1, 1));
    EXPECT_EQ(CPosition3::forward, CPosition3(0, 0, 1));
    EXPECT_EQ(CPosition3::back, CPosition3(0, 0, -1));
    // Opposite directions must cancel out, so the four add up to zero.
    EXPECT_EQ(CPosition3::left + CPosition3::right + CPosition3::up + CPosition3::down, CPosition3::zero);
    EXPECT_EQ(CPosition2::zero, CPosition2(0, 0));
}

} // namespace
