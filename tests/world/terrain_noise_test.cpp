/*
 * Pins the noise functions and the terrain heights built on them to known numbers, so that a seed
 * keeps giving the same land. The noise table is static state shared by the whole process, and
 * seeding rewrites it in place. The tests that depend on it therefore hold a SeedGuard, which puts
 * seed 0 back even when an assertion ends the test early.
 */
#include "world/generation/CDynamicTerrainGenerator.h"
#include "world/generation/SimplexNoise.h"

#include <gtest/gtest.h>

namespace
{
struct SeedGuard
{
    ~SeedGuard() { SimplexNoise::Seed(0); }
};
} // namespace

TEST(SimplexNoise, FastFloorAndMod)
{
    // Whole numbers at or below zero go one lower than std::floor would take them: 0 gives -1 and
    // -2 gives -3, while 2 stays 2.
    struct Case { float in; int out; };
    for (Case c : {Case{0.0f, -1}, {0.5f, 0}, {-0.5f, -1}, {-2.0f, -3}, {2.0f, 2}, {3.9f, 3}})
        EXPECT_EQ(SimplexNoise::FastFloor(c.in), c.out) << c.in;
    // Unlike C++'s %, which gives -1 here, the result for a negative number is not negative.
    EXPECT_EQ(SimplexNoise::Mod(-1, 256), 255);
    EXPECT_EQ(SimplexNoise::Mod(-256, 256), 0);
    EXPECT_EQ(SimplexNoise::Mod(257, 256), 1);
}

TEST(SimplexNoise, SeedRebuildsTheSharedTable)
{
    SeedGuard guard;
    const auto& t = SimplexNoise::Table();
    // The table repeats after 256 entries, so index 256 equals index 0.
    EXPECT_EQ((std::vector<int>{t[0], t[1], t[2], t[256], t[257]}), (std::vector<int>{151, 160, 137, 151, 160}));
    SimplexNoise::Seed(1);
    EXPECT_EQ((std::vector<int>{t[0], t[1], t[2], t[3]}), (std::vector<int>{70, 208, 134, 130}));
    // A copy, because auto drops the reference; t itself follows each reseeding.
    auto first = t;
    SimplexNoise::Seed(1);
    EXPECT_EQ(first, t);
    SimplexNoise::Seed(0);
    EXPECT_EQ((std::vector<int>{t[0], t[1], t[2]}), (std::vector<int>{151, 160, 137}));
    EXPECT_EQ(SimplexNoise::Seed(), 0);
}

TEST(CDynamicTerrainGenerator, GoldenHeights)
{
    SeedGuard guard;
    struct Case { int x, z, height; };
    CDynamicTerrainGenerator terrain(5, 64, 0);
    for (Case c : {Case{0, 0, 34}, {100, 0, 40}, {0, 100, 55}, {-250, 40, 24}, {1000, -1000, 22}})
        EXPECT_EQ(terrain.GetRandomHeight(c.x, c.z), c.height) << c.x << "," << c.z;
    for (int seed : {1, 77, 512, 1023, -5})
    {
        CDynamicTerrainGenerator seeded(5, 64, seed);
        // The origin has height 34 for each of these seeds, as for seed 0 above.
        EXPECT_EQ(seeded.GetRandomHeight(0, 0), 34) << seed;
        EXPECT_EQ(seeded.Seed(), seed);
    }
}

TEST(CDynamicTerrainGenerator, HeightsStayInsideTheLimits)
{
    SeedGuard guard;
    CDynamicTerrainGenerator terrain(5, 64, 321);
    for (int x = -3000; x <= 3000; x += 37)
        for (int z = -3000; z <= 3000; z += 41)
        {
            int h = terrain.GetRandomHeight(x, z);
            ASSERT_GE(h, 5);
            ASSERT_LE(h, 64);
        }
}

TEST(SimplexNoise, CalcHelpersScaleGenerate)
{
    SeedGuard guard;
    auto row = SimplexNoise::Calc1D(3, 0.5f);
    ASSERT_EQ(row.size(), 3u);
    EXPECT_FLOAT_EQ(row[0], SimplexNoise::Generate(0.0f) * 128 + 128);
    EXPECT_FLOAT_EQ(row[1], SimplexNoise::Generate(0.5f) * 128 + 128);
    EXPECT_FLOAT_EQ(row[2], SimplexNoise::Generate(1.0f) * 128 + 128);
    auto grid = SimplexNoise::Calc2D(2, 3, 0.3f);
    // The first index scales to x and the second to y: 1 * 0.3 and 2 * 0.3.
    EXPECT_FLOAT_EQ(grid[1][2], SimplexNoise::Generate(0.3f, 0.6f) * 128 + 128);
    float v = SimplexNoise::Generate(1.3f, -2.7f, 5.1f);
    EXPECT_GE(v, -1.0f);
    EXPECT_LE(v, 1.0f);
}
