// Biome cells, biome choice and weights, structure choice and rare ores.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "world/generation/CBiomeController.h"
#include "world/generation/CChunkGenerator.h"
#include "world/generation/CConfigTerrain.h"
#include "world/generation/SimplexNoise.h"

namespace
{

// Puts the shared noise seed back to 0 when the scope ends, also after a failed ASSERT returns
// early, so a seed set during one test cannot shape terrain in a later one.
struct SeedGuard
{
    ~SeedGuard() { SimplexNoise::Seed(0); }
};

// Maps a null generator to None, so a missing generator shows up as a failed comparison instead of
// a crash.
EBiomeType BiomeOf(const CChunkGenerator* pGenerator)
{
    return pGenerator ? pGenerator->generatorType : EBiomeType::None;
}

} // namespace

// Cells are 150 columns wide, but division that truncates toward zero makes cell 0 cover -149 to
// 149 on each axis. For example, -301 / 150 gives -2, where flooring would give -3.
TEST(CBiomeController, CellsOfBlockColumnsTruncateTowardZero)
{
    SeedGuard guard;
    CBiomeController biomes;
    biomes.Init({0, 0}, 15, EBiomeType::Desert, 0.99f, {});
    struct Case
    {
        CPosition2 column, cell;
    };
    for (Case c : {Case{{149, -149}, {0, 0}},
                   {{150, 0}, {1, 0}},
                   {{-150, 0}, {-1, 0}},
                   {{-149, 299}, {0, 1}},
                   {{-300, -301}, {-2, -2}}})
        EXPECT_EQ(biomes.CellOf(c.column), c.cell) << c.column.ToString();
    // Init records the start biome for the whole cell (0, 0), so a column far from the origin
    // finds it, while the first column of the next cell has no record yet.
    EXPECT_EQ(biomes.GetBiomeFromPosition({149, -149}), EBiomeType::Desert);
    EXPECT_EQ(biomes.GetBiomeFromPosition({150, 0}), EBiomeType::None);

    // A start biome without its own generator starts on field terrain instead of on none.
    CBiomeController fallback;
    EXPECT_EQ(BiomeOf(fallback.Init({0, 0}, 15, EBiomeType::All, 0.99f, {})), EBiomeType::Field);
    // The record must hold the substitute biome too, because later cells look at their neighbours'
    // records.
    EXPECT_EQ(fallback.GetBiomeFromPosition({0, 0}), EBiomeType::Field);
}

// Desert and tundra may not touch, so a neighbour of one kind removes the other from the draw. The
// remaining biomes share the range 0 to 1 in proportion to their multipliers.
TEST(CConfigTerrain, BiomeChoiceHonoursForbiddenNeighboursAndWeights)
{
    using B = EBiomeType;
    struct Case
    {
        const char* name;
        std::vector<B> neighbours;
        // Ordered field, desert, tundra. With desert around and (1,1,5), tundra's 5 drops out and
        // field and desert split the range at 0.5, hence the draws 0.49 and 0.51. With tundra
        // around and (1,1,2), field ends at 1/3, which 0.34 just passes.
        std::vector<int> multipliers;
        B previous;
        float draw;
        B chosen;
        // In these rows a biome that is neither the previous one nor the chosen one gains 1, even
        // when a neighbour ruled it out. Going from field to desert turns (1,1,5) into (1,1,6).
        std::vector<int> multipliersAfter;
    };
    const std::vector<Case> cases{
        {"desert and tundra around: field only",
         {B::None, B::Desert, B::Tundra},
         {1, 1, 1},
         B::Field,
         1.0f,
         B::Field,
         {1, 2, 2}},
        {"desert around, (1,1,5): desert is half",
         {B::None, B::Desert},
         {1, 1, 5},
         B::Field,
         0.49f,
         B::Field,
         {1, 2, 6}},
        {"desert around, (1,1,5): upper half is desert",
         {B::None, B::Desert},
         {1, 1, 5},
         B::Field,
         0.51f,
         B::Desert,
         {1, 1, 6}},
        {"tundra around, (1,1,2): tundra weighs 2/3",
         {B::None, B::Tundra},
         {1, 1, 2},
         B::Field,
         0.34f,
         B::Tundra,
         {1, 2, 2}},
        {"tundra around, (1,1,2): the last draw still lands",
         {B::None, B::Tundra},
         {1, 1, 2},
         B::Field,
         1.0f,
         B::Tundra,
         {1, 2, 2}},
        {"free choice after field picks desert", {B::None}, {1, 1, 1}, B::Field, 0.5f, B::Desert, {1, 1, 2}},
        {"free choice after desert picks field", {B::None}, {1, 1, 1}, B::Desert, 0.1f, B::Field, {1, 1, 2}},
    };
    for (const Case& c : cases)
    {
        engine::ScriptedRandomSource source;
        // Declared after the source so that it is destroyed first and never outlives the source it
        // refers to.
        engine::ScopedRandomSource scope(source);
        source.PushValue(c.draw);
        // The choice changes the multipliers in place, so it gets a copy of the const row.
        std::vector<int> multipliers = c.multipliers;
        EXPECT_EQ(BiomeOf(CConfigTerrain::GetRandomBiomeGenerator(c.previous, c.neighbours, multipliers)),
                  c.chosen)
            << c.name;
        EXPECT_EQ(multipliers, c.multipliersAfter) << c.name;
    }
}

// The steps build on each other: each uses the biome carried over, the cells recorded and the
// multipliers left by the ones before, so their order matters. A carried cell takes one draw; a
// newly chosen one takes two, the first to decide whether to choose at all.
TEST(CBiomeController, NewCellsGetABiomeOrCarryThePreviousOne)
{
    SeedGuard guard;
    engine::ScriptedRandomSource source;
    engine::ScopedRandomSource scope(source);
    CBiomeController biomes;
    biomes.Init({0, 0}, 15, EBiomeType::Field, 0.99f, {});

    // Cell (1, 0): a keep-the-biome draw above 0.99 records nothing.
    source.PushValue(0.995f);
    EXPECT_EQ(BiomeOf(biomes.GetRandomGenerator({150, 0})), EBiomeType::Field);
    EXPECT_EQ(biomes.GetBiomeFromPosition({150, 0}), EBiomeType::None);

    // The next column of that cell draws again: tundra (last third) is recorded.
    source.PushValue(0.5f);
    source.PushValue(0.9f);
    EXPECT_EQ(BiomeOf(biomes.GetRandomGenerator({160, 0})), EBiomeType::Tundra);
    // Column 299 is in the same cell as 160, so the record answers for it as well.
    EXPECT_EQ(biomes.GetBiomeFromPosition({299, 0}), EBiomeType::Tundra);
    // Field was the previous biome and tundra the chosen one, so only desert's multiplier rises.
    EXPECT_EQ(biomes.biomeGenMultipliers, (std::vector<int>{1, 2, 1}));

    // Cell (2, 0) borders tundra: desert is ruled out whatever the draw.
    source.PushValue(0.0f);
    source.PushValue(1.0f);
    EXPECT_EQ(BiomeOf(biomes.GetRandomGenerator({300, 0})), EBiomeType::Tundra);
    // A recorded cell answers without drawing.
    EXPECT_EQ(BiomeOf(biomes.GetRandomGenerator({0, 0})), EBiomeType::Field);
    // All five pushed values must be used up: one for the carried cell and two for each of the two
    // chosen cells.
    EXPECT_EQ(source.Pending(), 0u);
}

// Sweeps the draw from 0 to 1 in steps of 0.001, one value per choice, and collects every name
// that turns up.
TEST(CConfigTerrain, StructureChoiceByBiome)
{
    std::set<std::string> desert, field;
    for (int i = 0; i <= 1000; ++i)
    {
        engine::ScriptedRandomSource source;
        engine::ScopedRandomSource scope(source);
        const float v = static_cast<float>(i) / 1000.0f;
        source.PushValue(v);
        desert.insert(CConfigTerrain::GetRandomPoi(EBiomeType::Desert));
        source.PushValue(v);
        field.insert(CConfigTerrain::GetRandomPoi(EBiomeType::Field));
    }
    EXPECT_FALSE(desert.contains("Well"));
    EXPECT_FALSE(desert.contains("Lake"));
    const std::vector<std::string> all = CConfigTerrain::GetAllPoiNames();
    // Equality works both ways: field must be able to yield each listed structure and must yield
    // nothing outside the list.
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()), field);
    EXPECT_EQ(all.size(), 12u);
}

TEST(CChunkGenerator, RareBlockBoundaries)
{
    // Dereferenced unchecked, so the test needs field to have a generator.
    const CChunkGenerator& generator = *CConfigTerrain::GetGenerator(EBiomeType::Field);
    struct Case
    {
        float draw;
        EBlockType type;
    };
    // The draw falls into consecutive bands, and coal's upper edge of 0.05 belongs to coal. Iron
    // still holds at 0.119 and plain stone has taken over by 0.121, so roughly 12 percent of draws
    // give an ore.
    for (Case c : {Case{0.0f, EBlockType::Coal},
                   {0.05f, EBlockType::Coal},
                   {0.051f, EBlockType::Diamond},
                   {0.056f, EBlockType::Ruby},
                   {0.065f, EBlockType::Gold},
                   {0.07f, EBlockType::Gold},
                   {0.1f, EBlockType::Iron},
                   {0.119f, EBlockType::Iron},
                   {0.121f, EBlockType::Stones},
                   {0.5f, EBlockType::Stones}})
        EXPECT_EQ(generator.GetRareBlock(c.draw), c.type) << c.draw;
}
