/*
 * Checks the random helpers and Perlin noise: exact range ends by scripting the raw draws, and
 * bounds and repeatability by sampling many values. Random works on one shared current source,
 * which ScopedRandomSource swaps for the length of a scope, while each SeededRandom object carries
 * its own state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/PerlinNoise.h"
#include "engine/core/Random.h"

using engine::Random;

TEST(Random, ScriptedSourceShowsRangeEnds)
{
    engine::ScriptedRandomSource script;
    engine::ScopedRandomSource scope(script);
    // Float ranges include both ends.
    script.PushValue(0.0f);
    // The pushed value is a position within the range: 0 gives the lower end and 1 the upper.
    EXPECT_EQ(Random::Range(2.0f, 5.0f), 2.0f);
    script.PushValue(1.0f);
    EXPECT_EQ(Random::Range(2.0f, 5.0f), 5.0f);
    script.PushValue(1.0f);
    EXPECT_EQ(Random::value(), 1.0f);
    // Integer ranges exclude the maximum even for the largest bits.
    script.PushBits(0xFFFFFFFFu);
    EXPECT_EQ(Random::Range(0, 10), 9);
    script.PushBits(0);
    EXPECT_EQ(Random::Range(0, 10), 0);
    script.PushBits(0xFFFFFFFFu);
    EXPECT_EQ(Random::Range(-3, -1), -2);
    // No draw is pushed for this empty range, which returns its minimum.
    EXPECT_EQ(Random::Range(4, 4), 4);
    script.PushBits(0xFFFFFFFFu);
    // The width of this range is 2^32 - 1, which does not fit in an int; plain signed subtraction
    // would overflow.
    EXPECT_EQ(Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
              std::numeric_limits<int>::max() - 1);
    // Everything pushed has been used, so no call above skipped its draw.
    EXPECT_EQ(script.Pending(), 0u);
}

TEST(Random, ScopedSourceRestoresTheBuiltInGenerator)
{
    engine::IRandomSource* before = &Random::Source();
    {
        engine::ScriptedRandomSource script;
        engine::ScopedRandomSource scope(script);
        EXPECT_EQ(&Random::Source(), &script);
    }
    EXPECT_EQ(&Random::Source(), before);
}

TEST(Random, DrawsStayInRange)
{
    Random::InitState(42);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i)
    {
        const int n = Random::Range(-5, 5);
        ASSERT_GE(n, -5);
        ASSERT_LT(n, 5);
        seen.insert(n);
        const float f = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);
        // The small excess allows for float rounding in the magnitude.
        ASSERT_LE(Random::insideUnitCircle().magnitude(), 1.0001f);
        ASSERT_LE(Random::insideUnitSphere().magnitude(), 1.0001f);
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-4f);
        const engine::Quaternion q = Random::rotation();
        ASSERT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-4f);
    }
    // The integers from -5 to 4 are ten values, and each must have turned up at least once.
    EXPECT_EQ(seen.size(), 10u);
}

TEST(Random, InitStateRepeatsTheSequence)
{
    Random::InitState(7);
    const int a = Random::Range(0, 1000000);
    const float b = Random::value();
    // The calls after reseeding must come in the same order, because the integer and the float
    // draw from one sequence.
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    EXPECT_EQ(Random::value(), b);
}

TEST(SeededRandom, SameSeedSameSequenceOtherSeedOther)
{
    engine::SeededRandom a(123), b(123), c(124);
    bool differs = false;
    for (int i = 0; i < 100; ++i)
    {
        const std::uint32_t x = a.NextBits();
        EXPECT_EQ(x, b.NextBits());
        // The |= operator evaluates its right side each time, so c advances in step with a and b
        // even after a difference is found. One difference in 100 draws is enough, as two seeds
        // may agree on single values.
        differs |= x != c.NextBits();
    }
    EXPECT_TRUE(differs);
    engine::SeededRandom zero(0);
    EXPECT_NE(zero.NextBits() | zero.NextBits(), 0u); // a zero seed still moves
    for (int i = 0; i < 1000; ++i)
    {
        const double d = a.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        ASSERT_LT(a.Next(3), 3);
        ASSERT_GE(a.Next(), 0);
    }
}

TEST(PerlinNoise, RangeDeterminismAndSmoothness)
{
    // Starts reversed, so that samples between 0 and 1 pull both limits to real values.
    float low = 1, high = 0;
    for (int i = -300; i <= 300; ++i)
        for (int j = -30; j <= 30; ++j)
        {
            const float x = static_cast<float>(i) * 0.173f, y = static_cast<float>(j) * 0.291f;
            const float n = engine::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            ASSERT_EQ(n, engine::PerlinNoise(x, y));
            ASSERT_NEAR(n, engine::PerlinNoise(x + 0.001f, y), 0.01f);
            low = std::min(low, n);
            high = std::max(high, n);
        }
    // A function stuck near 0.5 would pass all checks in the loop; these two demand a real spread.
    EXPECT_LT(low, 0.2f);
    EXPECT_GT(high, 0.8f);
    EXPECT_EQ(engine::PerlinNoise(3.0f, -7.0f), 0.5f); // lattice points
    // Coordinates this large do not fit in an integer, so finding the lattice cell needs more than
    // a plain conversion. Only a stable result is asked for, not a certain value.
    EXPECT_EQ(engine::PerlinNoise(1e30f, -1e30f), engine::PerlinNoise(1e30f, -1e30f));
    EXPECT_EQ(engine::PerlinNoise(std::nanf(""), 1.0f), 0.5f);
}
