// The block registry: its tables, the per-type rows and the classifying questions.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>
#include <typeinfo>

#include "FakeBlockModels.h"
#include "ShapeTestKit.h"
#include "blocks/CBlockTileMap.h"
#include "blocks/CConfigBlocks.h"
#include "blocks/CEmptyBlockData.h"
#include "blocks/CMeshData.h"
#include "blocks/CObjectBlockData.h"
#include "blocks/CObjectFenceData.h"
#include "blocks/shapes/C1BillboardBlockData.h"
#include "blocks/shapes/CFullBlockData.h"
#include "blocks/shapes/C1DiagonalTexturesBlockData.h"
#include "blocks/shapes/C1HalfTextureBlockData.h"
#include "blocks/shapes/C1MidTextureBlockData.h"
#include "blocks/shapes/C1ObliqueTextureBlockData.h"
#include "blocks/shapes/C1StairTextureBlockData.h"
#include "blocks/shapes/C1TextureBlockData.h"
#include "blocks/shapes/C2TexturesBlockData.h"
#include "blocks/shapes/C3TexturesBlockData.h"
#include "blocks/shapes/C4TexturesBlockData.h"
#include "blocks/shapes/C6TexturesBlockData.h"
#include "engine/core/Log.h"

namespace
{

using T = EBlockType;
using C = EBlockCategory;

// Shares one initialised registry among all tests of the suite. The descriptions stay the same
// from test to test, while the models they refer to are loaded again before each one.
class BlockRegistry : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The models must exist before the registry is first used; it loads them once.
        blocktest::RegisterFakeBlockModels();
        // Runs once for the suite. Later Init calls keep what this one built, as
        // SecondInitKeepsTheArrays checks.
        CConfigBlocks::Init();
    }
    // Every test starts with an empty engine; the descriptions take fresh models.
    void SetUp() override { CConfigBlocks::ReloadModels(); }
};

TEST_F(BlockRegistry, TableSizes)
{
    // The two sizes differ by one because Placeholder has a description but no category. The 161
    // categorised types are 96 blocks, 32 weapons, 17 armor pieces, 11 craft items and 5 foods.
    EXPECT_EQ(CConfigBlocks::blocks().size(), 162u);
    EXPECT_EQ(CConfigBlocks::categories().size(), 161u);
    EXPECT_EQ(CConfigBlocks::foodData().size(), 9u);
    EXPECT_EQ(CConfigBlocks::GetAllItems().size(), 161u);
    // Init moves the 98 materials into the lookup array and empties the map.
    EXPECT_TRUE(CConfigBlocks::damageTypes().empty());
    // With the map empty, the count has to go through the lookup for every possible byte. The 98
    // are the 96 blocks, Placeholder and None. DarkMaterial is among them, since its DamageNone is
    // a value different from EDamageType::None.
    std::size_t withMaterial = 0;
    for (int b = 0; b < 256; ++b)
        if (CConfigBlocks::GetDamageType(static_cast<T>(b)) != EDamageType::None) ++withMaterial;
    EXPECT_EQ(withMaterial, 98u);
    // A set drops duplicates, so reaching 162 again means that no type is described twice.
    std::set<T> described;
    for (const auto& entry : CConfigBlocks::blocks())
        described.insert(entry.first);
    EXPECT_EQ(described.size(), 162u);
    EXPECT_FALSE(described.count(T::None));
}

TEST_F(BlockRegistry, ListingOrder)
{
    const std::vector<T> all = CConfigBlocks::GetAllItems();
    // First and last entry pin the order of the listing, not just its contents; a reordered
    // registry table fails here.
    EXPECT_EQ(all.front(), T::Stones);
    EXPECT_EQ(all.back(), T::DiaArrow);
    const std::vector<T> armor = CConfigBlocks::GetItemsByCategory(C::Armor);
    // An ASSERT, because front and back on an empty vector are undefined.
    ASSERT_EQ(armor.size(), 17u);
    EXPECT_EQ(armor.front(), T::Hat);
    EXPECT_EQ(armor.back(), T::DiaBoots);
    EXPECT_EQ(CConfigBlocks::GetItemsByCategory(C::Block).size(), 96u);
    EXPECT_EQ(CConfigBlocks::GetItemsByCategory(C::Weapon).size(), 32u);
    EXPECT_EQ(CConfigBlocks::GetItemsByCategory(C::Food).size(), 5u);
    EXPECT_EQ(CConfigBlocks::GetItemsByCategory(C::CraftItem).size(), 11u);
    // 5 combines the bits of Armor and Food. Categories are compared as whole values, so it
    // matches nothing instead of the 17 + 5 items of both.
    EXPECT_EQ(CConfigBlocks::GetItemsByCategory(static_cast<C>(5)).size(), 0u);
    // The draw is random, so what is checked is a property every result must have, not a certain
    // item. Fifty draws make a stray category likely to show.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(CConfigBlocks::GetBlockCategory(CConfigBlocks::GetRandomBlock(C::Food)), C::Food);
    // A category with no items has nothing to draw from and gives None.
    EXPECT_EQ(CConfigBlocks::GetRandomBlock(static_cast<C>(5)), T::None);
}

// One row per registry line: class, flags, reach, category and material of a representative type.
struct RowCase
{
    T type;
    // std::type_info cannot be copied, so the row keeps a reference. The object behind typeid
    // lives until the program ends.
    const std::type_info& cls;
    // The same 16-bit width as the golden table; DarkMaterial uses its largest value, 32767.
    std::int16_t health;
    // In this order: box collider, mesh collider, same collider geometry, empty spaces,
    // rebuildable, contains alpha. The rows below are filled by position, so a change of order
    // here changes their meaning without a compile error.
    bool box, mesh, same, empty, rebuild, alpha;
    float range;
    C category;
    EDamageType material;
};

// Checks one or a few types per kind of row with the flags spelled out as booleans.
// EveryRowOfTheTable goes through every type; here a failure points quickly to the kind of row
// that broke.
TEST_F(BlockRegistry, RowsHaveTheirClassFlagsAndMaterial)
{
    // Short names only to keep the rows readable. N is the absence of a material, as for food,
    // armor and weapons, and not DamageNone.
    const EDamageType H = EDamageType::DamageHard, W = EDamageType::DamageWood, S = EDamageType::DamageSoft,
                      N = EDamageType::None;
    const std::vector<RowCase> rows = {
        {T::Stones, typeid(C1TextureBlockData), 20, false, true, true, false, false, false, 9, C::Block, H},
        {T::Clay, typeid(C1TextureBlockData), 200, false, true, true, false, false, false, 9, C::Block, S},
        {T::PlankWood, typeid(C1TextureBlockData), 10, false, true, true, false, false, false, 9, C::Block,
         W},
        {T::Leafs2, typeid(C1TextureBlockData), 1, false, true, true, true, false, false, 9, C::Block, S},
        {T::Water01, typeid(C1TextureBlockData), 20, true, false, true, false, false, true, 3, C::Block, S},
        {T::DarkMaterial, typeid(C1TextureBlockData), 32767, false, true, true, false, false, false, 9,
         C::Block, EDamageType::DamageNone},
        {T::HalfPlankWood, typeid(C1HalfTextureBlockData), 5, true, true, true, true, false, false, 9,
         C::Block, W},
        {T::StairStoneBrick, typeid(C1StairTextureBlockData), 45, true, true, false, true, false, false, 9,
         C::Block, H},
        {T::ObliqueGreyBrick, typeid(C1ObliqueTextureBlockData), 75, true, true, true, true, false, false, 9,
         C::Block, H},
        {T::Glass, typeid(C1MidTextureBlockData), 10, true, true, true, true, false, true, 3, C::Block, S},
        {T::Bookshelf, typeid(C2TexturesBlockData), 10, false, true, true, false, false, false, 9, C::Block,
         W},
        {T::BigOak, typeid(C3TexturesBlockData), 160, false, true, true, false, false, false, 9, C::Block, W},
        {T::Furnace, typeid(C4TexturesBlockData), 10, false, true, true, false, false, false, 9, C::Block, H},
        {T::TundraPlant2, typeid(C1DiagonalTexturesBlockData), 1, true, false, true, true, true, false, 9,
         C::Block, S},
        {T::MushroomRed, typeid(C1DiagonalTexturesBlockData), 1, true, false, true, true, false, false, 9,
         C::Block, S},
        {T::Egg, typeid(C1BillboardBlockData), 0, false, false, true, false, false, false, 3, C::Food, N},
        {T::DiaBoots, typeid(C1BillboardBlockData), 2, false, false, true, false, false, false, 3, C::Armor,
         N},
        {T::PureRuby, typeid(C1BillboardBlockData), 0, false, false, true, false, false, false, 3,
         C::CraftItem, N},
        {T::DoorDia, typeid(CObjectBlockData), 160, true, true, true, true, false, false, 5, C::Block, W},
        {T::Fence01, typeid(CObjectFenceData), 10, true, true, true, true, false, false, 5, C::Block, W},
        {T::GoldSpikes, typeid(CObjectBlockData), 40, true, false, true, true, false, false, 5, C::Block, H},
        {T::WoodSpikes, typeid(CObjectBlockData), 10, true, false, true, true, false, false, 5, C::Block, W},
        {T::StoneShovel, typeid(CObjectBlockData), 10, false, true, true, true, false, false, 3, C::Weapon,
         N},
        {T::DiaSword, typeid(CObjectBlockData), 10, false, true, true, true, false, false, 4, C::Weapon, N},
        {T::GoldKnife, typeid(CObjectBlockData), 10, false, true, true, true, false, false, 2, C::Weapon, N},
        {T::IronSpear, typeid(CObjectBlockData), 10, false, true, true, true, false, false, 5, C::Weapon, N},
        {T::Placeholder, typeid(CEmptyBlockData), 0, false, false, true, true, false, false, 9, C::None,
         EDamageType::DamageEnemy},
    };
    for (const RowCase& r : rows)
    {
        SCOPED_TRACE(ToString(r.type));
        // The registry owns the description; the test only looks at it.
        CBlockDataBase* d = CConfigBlocks::GetBlockData(r.type);
        ASSERT_NE(d, nullptr);
        // typeid on the dereferenced pointer gives the dynamic class and compares it exactly. A
        // derived class does not pass for its base, so Fence01 must be CObjectFenceData and the
        // doors plain CObjectBlockData.
        EXPECT_EQ(typeid(*d), r.cls);
        // The description carries its own type, which has to agree with the key it was found
        // under.
        EXPECT_EQ(d->type, r.type);
        EXPECT_EQ(d->maxHealth, r.health);
        EXPECT_EQ(d->hasBoxCollider, r.box);
        EXPECT_EQ(d->hasMeshCollider, r.mesh);
        EXPECT_EQ(d->hasSameColliderGeometry, r.same);
        EXPECT_EQ(d->hasEmptySpaces, r.empty);
        EXPECT_EQ(d->rebuildable, r.rebuild);
        EXPECT_EQ(d->containsAlpha, r.alpha);
        EXPECT_FLOAT_EQ(d->range, r.range);
        EXPECT_EQ(d->category, r.category);
        // The material is not read from the description but from the separate lookup array of the
        // registry.
        EXPECT_EQ(CConfigBlocks::GetDamageType(r.type), r.material);
    }
}

// The registry's table as written in the design, row by row: every described type with its value, class,
// effective flags (B box, M mesh, S same collider geometry, E empty spaces, R rebuildable, A alpha), reach,
// category, damage material and maximum health.
struct SGoldenRow
{
    const std::type_info& cls;
    // Letters as explained above the struct; the spaces are only for reading and their order does
    // not matter. A missing letter means the flag must be false.
    const char* flags;
    float range;
    C category;
    EDamageType material;
    // What differs between types of the same row. Class, flags, reach, category and material are
    // common to all of them.
    struct SType
    {
        T type;
        // Written as a plain number on purpose, so that renumbering the enum fails here instead of
        // being followed silently.
        int value;
        std::int16_t health;
    };
    std::vector<SType> types;
};

// Compares the whole registry with the table in both directions: every listed type must be found
// with the right values, and the final counts show that the registry describes no further type. A
// new block therefore needs a line here and new totals.
TEST_F(BlockRegistry, EveryRowOfTheTable)
{
    const std::vector<SGoldenRow> table = {
        {typeid(C1TextureBlockData), "M S", 9, C::Block, EDamageType::DamageHard,
         {{T::Stones, 1, 20}, {T::StoneBrick, 41, 80}, {T::StoneBrickMossy, 44, 120}, {T::SandBricks, 73, 40},
          {T::SandBricks01, 74, 40}, {T::SandStones, 75, 40}, {T::BricksDark, 77, 40}, {T::GoldenBrick, 90,
          40}, {T::Coal, 14, 20}, {T::Iron, 100, 20}, {T::Diamond, 15, 100}, {T::Ruby, 16, 400}, {T::Gold, 12,
          50}, {T::RedBrick, 10, 100}, {T::GreyBrick, 11, 200}}},
        {typeid(C1TextureBlockData), "M S", 9, C::Block, EDamageType::DamageSoft,
         {{T::Snow, 168, 5}, {T::Ground, 2, 6}, {T::Sand, 70, 10}, {T::Sand01, 71, 10}, {T::Sand02, 72, 40},
          {T::SandDark, 76, 10}, {T::Leafs1, 6, 1}, {T::Leafs3, 8, 1}, {T::SnowLeaf, 169, 1}, {T::SnowLeaf2,
          170, 1}, {T::Clay, 17, 200}}},
        {typeid(C1TextureBlockData), "M S", 9, C::Block, EDamageType::DamageWood,
         {{T::Tntblock, 78, 20}, {T::PlankBigOak, 20, 20}, {T::PlankBirch, 21, 20}, {T::PlankJungle, 22, 20},
          {T::PlankOak, 23, 20}, {T::PlankSpruce, 24, 20}, {T::PlankWood, 52, 10}}},
        {typeid(C1TextureBlockData), "M S E", 9, C::Block, EDamageType::DamageSoft,
         {{T::Leafs2, 7, 1}}},
        {typeid(C1TextureBlockData), "B S A", 3, C::Block, EDamageType::DamageSoft,
         {{T::Water01, 79, 20}}},
        {typeid(C1TextureBlockData), "M S", 9, C::Block, EDamageType::DamageNone,
         {{T::DarkMaterial, 255, 32767}}},
        {typeid(C1HalfTextureBlockData), "B M S E", 9, C::Block, EDamageType::DamageHard,
         {{T::HalfStone, 3, 10}, {T::HalfStoneBrick, 42, 40}, {T::HalfStoneBrickMossy, 45, 60}}},
        {typeid(C1HalfTextureBlockData), "B M S E", 9, C::Block, EDamageType::DamageWood,
         {{T::HalfBirch, 47, 5}, {T::HalfPlankWood, 132, 5}}},
        {typeid(C1StairTextureBlockData), "B M E", 9, C::Block, EDamageType::DamageHard,
         {{T::StairStone, 4, 10}, {T::StairStoneBrick, 43, 45}, {T::StairStoneBrickMossy, 46, 30}}},
        {typeid(C1StairTextureBlockData), "B M E", 9, C::Block, EDamageType::DamageWood,
         {{T::StairBigOak, 5, 30}, {T::StairBirch, 48, 30}, {T::StairPlankWood, 145, 10}}},
        {typeid(C1ObliqueTextureBlockData), "B M S E", 9, C::Block, EDamageType::DamageHard,
         {{T::ObliqueStone, 69, 10}, {T::ObliqueRedBrick, 88, 50}, {T::ObliqueGreyBrick, 89, 75},
          {T::ObliqueGoldenBrick, 91, 20}, {T::ObliqueStoneBrick, 144, 40}}},
        {typeid(C1ObliqueTextureBlockData), "B M S E", 9, C::Block, EDamageType::DamageWood,
         {{T::ObliquePlank, 83, 15}, {T::ObliqueBigOak, 84, 15}, {T::ObliqueBirch, 85, 15}, {T::ObliqueJungle,
          86, 15}, {T::ObliqueOak, 87, 15}, {T::ObliquePlankWood, 133, 10}}},
        {typeid(C1MidTextureBlockData), "B M S E", 9, C::Block, EDamageType::DamageHard,
         {{T::MetalBar, 49, 40}}},
        {typeid(C1MidTextureBlockData), "B M S E A", 3, C::Block, EDamageType::DamageSoft,
         {{T::Glass, 50, 10}}},
        {typeid(C1MidTextureBlockData), "B M S E", 9, C::Block, EDamageType::DamageWood,
         {{T::WoodLadder, 51, 5}}},
        {typeid(C2TexturesBlockData), "M S", 9, C::Block, EDamageType::DamageWood,
         {{T::Bookshelf, 18, 10}}},
        {typeid(C3TexturesBlockData), "M S", 9, C::Block, EDamageType::DamageSoft,
         {{T::Grass, 9, 5}, {T::SnowGround, 167, 5}, {T::Melon, 19, 5}, {T::Cactus, 146, 5}}},
        {typeid(C3TexturesBlockData), "M S", 9, C::Block, EDamageType::DamageWood,
         {{T::Oak, 29, 20}, {T::BigOak, 30, 160}, {T::Birch, 31, 10}, {T::TreeJungle, 32, 80}, {T::Spruce, 33,
          40}}},
        {typeid(C4TexturesBlockData), "M S", 9, C::Block, EDamageType::DamageWood,
         {{T::CraftingTable, 65, 10}, {T::Chest, 66, 10}}},
        {typeid(C4TexturesBlockData), "M S", 9, C::Block, EDamageType::DamageHard,
         {{T::Furnace, 67, 10}}},
        {typeid(C1DiagonalTexturesBlockData), "B S E R", 9, C::Block, EDamageType::DamageSoft,
         {{T::Deadbush, 34, 1}, {T::WheatStage4, 38, 1}, {T::TundraPlant, 171, 1}, {T::TundraPlant2, 172, 1}}},
        {typeid(C1DiagonalTexturesBlockData), "B S E", 9, C::Block, EDamageType::DamageSoft,
         {{T::SaplingOak, 37, 1}, {T::WheatStage6, 39, 1}, {T::WheatStage7, 40, 1}, {T::MushroomBrown, 35, 1},
          {T::MushroomRed, 36, 1}}},
        {typeid(C1BillboardBlockData), "S", 3, C::Food, EDamageType::None,
         {{T::Meat, 92, 0}, {T::RoastedMeat, 163, 0}, {T::Seed, 164, 0}, {T::Plant, 165, 0}, {T::Egg, 166, 0}}},
        {typeid(C1BillboardBlockData), "S", 3, C::Armor, EDamageType::None,
         {{T::Hat, 99, 2}, {T::Helmet, 147, 2}, {T::Vest, 148, 2}, {T::Pants, 149, 2}, {T::Boots, 150, 2},
          {T::IronHelmet, 151, 2}, {T::IronVest, 152, 2}, {T::IronPants, 153, 2}, {T::IronBoots, 154, 2},
          {T::GoldHelmet, 155, 2}, {T::GoldVest, 156, 2}, {T::GoldPants, 157, 2}, {T::GoldBoots, 158, 2},
          {T::DiaHelmet, 159, 2}, {T::DiaVest, 160, 2}, {T::DiaPants, 161, 2}, {T::DiaBoots, 162, 2}}},
        {typeid(C1BillboardBlockData), "S", 3, C::CraftItem, EDamageType::None,
         {{T::BowlEmpty, 93, 0}, {T::BowlMushroom, 94, 0}, {T::PureCoal, 96, 0}, {T::PureGold, 97, 0},
          {T::PureIron, 95, 0}, {T::PureDiamond, 98, 0}, {T::PureRuby, 131, 0}, {T::StoneArrow, 102, 0},
          {T::IronArrow, 103, 0}, {T::GoldArrow, 104, 0}, {T::DiaArrow, 105, 0}}},
        {typeid(CObjectBlockData), "B M S E", 5, C::Block, EDamageType::DamageWood,
         {{T::Flag, 173, 10}, {T::Table, 174, 10}, {T::Bed, 54, 10}, {T::DoorIron, 55, 40}, {T::DoorWood, 56,
          10}, {T::DoorGold, 106, 80}, {T::DoorDia, 107, 160}, {T::Torch, 68, 5}}},
        {typeid(CObjectFenceData), "B M S E", 5, C::Block, EDamageType::DamageWood,
         {{T::Fence01, 57, 10}}},
        {typeid(CObjectBlockData), "B S E", 5, C::Block, EDamageType::DamageWood,
         {{T::WoodSpikes, 64, 10}}},
        {typeid(CObjectBlockData), "B S E", 5, C::Block, EDamageType::DamageHard,
         {{T::IronSpikes, 101, 20}, {T::GoldSpikes, 108, 40}, {T::DiaSpikes, 109, 60}}},
        {typeid(CObjectBlockData), "M S E", 3, C::Weapon, EDamageType::None,
         {{T::IronHammer, 130, 10}, {T::StoneHammer, 25, 10}, {T::GoldHammer, 110, 10}, {T::DiaHammer, 117,
          10}, {T::IronShovel, 127, 10}, {T::StoneShovel, 27, 10}, {T::GoldShovel, 114, 10}, {T::DiaShovel,
          121, 10}}},
        {typeid(CObjectBlockData), "M S E", 4, C::Weapon, EDamageType::None,
         {{T::IronPickAxe, 129, 10}, {T::StonePickAxe, 26, 10}, {T::GoldPickAxe, 116, 10}, {T::DiaPickAxe,
          123, 10}, {T::StoneSword, 175, 10}, {T::IronSword, 176, 10}, {T::GoldSword, 177, 10}, {T::DiaSword,
          178, 10}}},
        {typeid(CObjectBlockData), "M S E", 2, C::Weapon, EDamageType::None,
         {{T::IronAxe, 128, 10}, {T::StoneAxe, 28, 10}, {T::GoldAxe, 112, 10}, {T::DiaAxe, 119, 10},
          {T::IronBow, 80, 10}, {T::StoneBow, 124, 10}, {T::GoldBow, 111, 10}, {T::DiaBow, 118, 10},
          {T::IronKnife, 125, 10}, {T::StoneKnife, 81, 10}, {T::GoldKnife, 113, 10}, {T::DiaKnife, 120, 10}}},
        {typeid(CObjectBlockData), "M S E", 5, C::Weapon, EDamageType::None,
         {{T::IronSpear, 126, 10}, {T::StoneSpear, 82, 10}, {T::GoldSpear, 115, 10}, {T::DiaSpear, 122, 10}}},
        {typeid(CEmptyBlockData), "S E", 9, C::None, EDamageType::DamageEnemy,
         {{T::Placeholder, 53, 0}}},
    };
    std::set<T> seen;
    for (const SGoldenRow& row : table)
        for (const SGoldenRow::SType& t : row.types)
        {
            SCOPED_TRACE(ToString(t.type));
            // insert reports false in second when the type was already there, which catches a type
            // entered in two rows.
            EXPECT_TRUE(seen.insert(t.type).second) << "listed once";
            EXPECT_EQ(static_cast<int>(t.type), t.value);
            CBlockDataBase* d = CConfigBlocks::GetBlockData(t.type);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(typeid(*d), row.cls);
            EXPECT_EQ(d->type, t.type);
            EXPECT_EQ(d->maxHealth, t.health);
            const std::string flags = row.flags;
            // Both outcomes are tested for each letter. For Leafs2 with "M S E", M, S and E must
            // be set, and B, R and A must be clear.
            const auto has = [&](char pFlag) { return flags.find(pFlag) != std::string::npos; };
            EXPECT_EQ(d->hasBoxCollider, has('B'));
            EXPECT_EQ(d->hasMeshCollider, has('M'));
            EXPECT_EQ(d->hasSameColliderGeometry, has('S'));
            EXPECT_EQ(d->hasEmptySpaces, has('E'));
            EXPECT_EQ(d->rebuildable, has('R'));
            EXPECT_EQ(d->containsAlpha, has('A'));
            EXPECT_FLOAT_EQ(d->range, row.range);
            EXPECT_EQ(d->category, row.category);
            // The category is stored in the description and also answered by its own lookup; the
            // two must not drift apart.
            EXPECT_EQ(CConfigBlocks::GetBlockCategory(t.type), row.category);
            EXPECT_EQ(CConfigBlocks::GetDamageType(t.type), row.material);
        }
    // Together with the uniqueness check, equal sizes mean that table and registry hold the same
    // set of types.
    EXPECT_EQ(seen.size(), 162u) << "every described type";
    EXPECT_EQ(seen.size(), CConfigBlocks::blocks().size());
}

TEST_F(BlockRegistry, ModelRowsHaveTheirAtlasOffsetsAndCells)
{
    struct Case
    {
        // A representative of each model; materials of the same tool differ only in the column of
        // the second offset.
        T type;
        std::vector<engine::Vector2> uvOffsets;  // tiles
        // Cells the model occupies, relative to its main cell, in the exact order they are stored.
        std::vector<CPosition3> cells;
    };
    // Most models fill one cell; a door fills its own and the one above it.
    const std::vector<CPosition3> one = {{0, 0, 0}};
    const std::vector<CPosition3> tall = {{0, 0, 0}, {0, 1, 0}};
    const std::vector<Case> cases = {
        {T::Flag, {{14, 1}, {0, 0}}, {{0, 0, 0}, {0, 1, 0}, {0, 0, -1}, {0, 1, -1}}},
        {T::Table, {{0, 0}}, one},
        {T::Bed, {{0, 0}}, {{0, 0, 0}, {0, 0, 1}}},
        {T::DoorIron, {{0, 0}}, tall},
        {T::DoorWood, {{1, 0}}, tall},
        {T::DoorGold, {{2, 0}}, tall},
        {T::DoorDia, {{3, 0}}, tall},
        {T::Fence01, {{0, 0}}, one},
        {T::WoodSpikes, {{1, 0}}, one},
        {T::IronSpikes, {{0, 0}}, one},
        {T::GoldSpikes, {{2, 0}}, one},
        {T::DiaSpikes, {{3, 0}}, one},
        {T::Torch, {{0, 0}}, one},
        // Tools: the handle keeps its tile, the head moves one column per material.
        {T::GoldHammer, {{0, 0}, {2, 0}}, one},
        {T::StonePickAxe, {{0, 0}, {0, 0}}, one},
        {T::DiaShovel, {{0, 0}, {3, 0}}, one},
        {T::IronAxe, {{0, 0}, {1, 0}}, one},
        {T::GoldBow, {{0, 0}, {2, 0}}, one},
        {T::StoneKnife, {{0, 0}, {0, 0}}, one},
        {T::DiaSpear, {{0, 0}, {3, 0}}, one},
        {T::IronSword, {{0, 0}, {1, 0}}, one},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(ToString(c.type));
        // The cast also accepts classes derived from CObjectBlockData, which Fence01 needs.
        auto* model = dynamic_cast<CObjectBlockData*>(CConfigBlocks::GetBlockData(c.type));
        ASSERT_NE(model, nullptr);
        // The sizes must match before the loop, which indexes both lists with the same counter.
        ASSERT_EQ(model->UVOffsets.size(), c.uvOffsets.size());
        for (std::size_t i = 0; i < c.uvOffsets.size(); ++i)
        {
            // UVOffsets holds whole tiles, such as 14 for the flag. GetUVOffset turns them into
            // fractions of the atlas, which another test checks.
            EXPECT_FLOAT_EQ(model->UVOffsets[i].x, c.uvOffsets[i].x);
            EXPECT_FLOAT_EQ(model->UVOffsets[i].y, c.uvOffsets[i].y);
        }
        EXPECT_EQ(model->blockPositions, c.cells);
        // In every one of these models the first cell listed is also the main one.
        EXPECT_EQ(model->mainBlockPosition, c.cells.front());
    }
}

// Any byte may be handed to the lookups, for example from a cell with no block. None and the gaps
// 13 and 200 must give a null description, so callers have to test the pointer before using it.
TEST_F(BlockRegistry, LookupsOfSpecialTypes)
{
    EXPECT_EQ(CConfigBlocks::GetBlockData(T::None), nullptr);
    EXPECT_EQ(CConfigBlocks::GetBlockData(static_cast<T>(13)), nullptr);
    EXPECT_EQ(CConfigBlocks::GetBlockData(static_cast<T>(200)), nullptr);
    // None is not without material: like Placeholder it answers DamageEnemy. Meat, an item with no
    // material entry, answers EDamageType::None.
    EXPECT_EQ(CConfigBlocks::GetDamageType(T::None), EDamageType::DamageEnemy);
    EXPECT_EQ(CConfigBlocks::GetDamageType(T::Meat), EDamageType::None);
    EXPECT_EQ(CConfigBlocks::GetBlockCategory(T::Placeholder), C::None);
    EXPECT_EQ(CConfigBlocks::GetBlockCategory(T::None), C::None);
    EXPECT_EQ(CConfigBlocks::GetBlockCategory(T::MushroomRed), C::Block);
    // An undefined byte gets the same category as None, so the answer alone does not show whether
    // the type exists.
    EXPECT_EQ(CConfigBlocks::GetBlockCategory(static_cast<T>(13)), C::None);
}

TEST_F(BlockRegistry, FoodValues)
{
    // Food values do not follow the category: both mushrooms are blocks and BowlMushroom is a
    // craft item, yet they have one. A value may be negative, as for MushroomRed, and a type
    // without food value, such as Stones, gives 0.
    const std::vector<std::pair<T, int>> cases = {
        {T::Meat, 5},          {T::MushroomRed, -1}, {T::MushroomBrown, 1}, {T::BowlEmpty, 0},
        {T::BowlMushroom, 10}, {T::RoastedMeat, 25}, {T::Seed, 2},          {T::Plant, 10},
        {T::Egg, 15},          {T::Stones, 0}};
    for (const auto& [type, food] : cases)
        EXPECT_EQ(CConfigBlocks::GetFoodData(type), food) << ToString(type);
}

TEST_F(BlockRegistry, ClassifyingQuestions)
{
    // The question is answered for types that are no weapons too: Stones counts as Stone.
    const std::vector<std::pair<T, EWeaponMaterial>> materials = {
        {T::StoneKnife, EWeaponMaterial::Stone}, {T::Stones, EWeaponMaterial::Stone},
        {T::IronBow, EWeaponMaterial::Iron},     {T::IronSword, EWeaponMaterial::Iron},
        {T::GoldSword, EWeaponMaterial::Gold},   {T::DiaPickAxe, EWeaponMaterial::Diamond},
    };
    for (const auto& [type, material] : materials)
        EXPECT_EQ(CConfigBlocks::GetWeaponType(type), material) << ToString(type);

    // Degrees. Directions that do not turn a block, Up and None, give 0 like Front, and a left
    // turn is given as 270 and not as -90.
    const std::vector<std::pair<EDirection, int>> angles = {
        {EDirection::Front, 0},
        {EDirection::Up, 0},
        {EDirection::None, 0},
        {EDirection::Back, 180},
        {EDirection::Left, 270},
        {EDirection::Right, 90},
        {EDirection::LeftFrontDiag, 45},
        {EDirection::LeftBackDiag, 135},
        {EDirection::RightFrontDiag, 315},
        {EDirection::RightBackDiag, 225},
    };
    for (const auto& [direction, angle] : angles)
        EXPECT_EQ(CConfigBlocks::GetAngleFromDirection(direction), angle);

    EXPECT_TRUE(CConfigBlocks::IsBlockBillboard(C::Food));
    EXPECT_TRUE(CConfigBlocks::IsBlockBillboard(C::CraftItem));
    EXPECT_FALSE(CConfigBlocks::IsBlockBillboard(C::Block));
    EXPECT_FALSE(CConfigBlocks::IsBlockBillboard(C::Weapon));
    // 5 contains the Food bit, but the question compares the whole value, so a combination is no
    // billboard.
    EXPECT_FALSE(CConfigBlocks::IsBlockBillboard(static_cast<C>(5)));
    EXPECT_TRUE(CConfigBlocks::IsBlockPlantOrMushroom(T::Deadbush));
    EXPECT_TRUE(CConfigBlocks::IsBlockPlantOrMushroom(T::WheatStage7));
    // TundraPlant is drawn by the same class as Deadbush and still does not count here. The answer
    // depends on the type, not on the shape class.
    EXPECT_FALSE(CConfigBlocks::IsBlockPlantOrMushroom(T::TundraPlant));
    EXPECT_TRUE(CConfigBlocks::IsBlockDoor(T::DoorGold));
    EXPECT_FALSE(CConfigBlocks::IsBlockDoor(T::Bed));
    EXPECT_TRUE(CConfigBlocks::IsBlockSpikes(T::WoodSpikes));
    EXPECT_FALSE(CConfigBlocks::IsBlockSpikes(T::MetalBar));
    // Blocks and weapons alike can be drawn from a scene model; Chest is a textured cube and has
    // none.
    EXPECT_TRUE(CConfigBlocks::HasBlockSceneObjectModel(T::Fence01));
    EXPECT_TRUE(CConfigBlocks::HasBlockSceneObjectModel(T::IronAxe));
    EXPECT_FALSE(CConfigBlocks::HasBlockSceneObjectModel(T::Chest));
}

// asObjectBlock and isFullBlock answer without a dynamic_cast. This compares them with the real
// cast for every row, so a new shape class that forgets to override one, or answers wrongly, is
// found here.
TEST_F(BlockRegistry, ModelAndCubeMarksMatchTheClassOfEveryRow)
{
    int models = 0, cubes = 0;
    for (const auto& [type, data] : CConfigBlocks::blocks())
    {
        // Through the const reference the const overload of asObjectBlock is called; the line
        // after it uses the other one through the pointer.
        const CBlockDataBase& row = *data;
        EXPECT_EQ(data->asObjectBlock(), dynamic_cast<CObjectBlockData*>(data.get())) << ToString(type);
        EXPECT_EQ(row.asObjectBlock(), dynamic_cast<const CObjectBlockData*>(&row)) << ToString(type);
        EXPECT_EQ(row.isFullBlock(), dynamic_cast<const CFullBlockData*>(&row) != nullptr) << ToString(type);
        // The comparison adds 0 or 1.
        models += row.asObjectBlock() != nullptr;
        cubes += row.isFullBlock();
    }
    // Guards against an empty pass: if no row were a model or a cube, the comparisons above would
    // all hold and prove little.
    EXPECT_GT(models, 0);
    EXPECT_GT(cubes, 0);
    EXPECT_TRUE(CConfigBlocks::GetBlockData(T::Fence01)->asObjectBlock()) << "derived model classes count";
    EXPECT_FALSE(CConfigBlocks::GetBlockData(T::Fence01)->isFullBlock());
}

TEST_F(BlockRegistry, ModelRowsKnowTheirCellsOffsetsAndTemplates)
{
    auto* flag = dynamic_cast<CObjectBlockData*>(CConfigBlocks::GetBlockData(T::Flag));
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->mainBlockPosition, CPosition3(0, 0, 0));
    EXPECT_EQ(flag->blockPositions.size(), 4u);
    // The flag's first offset is tile (14, 1), and on 16 tiles per side this gives 14 / 16 = 0.875
    // and 1 / 16 = 0.0625.
    EXPECT_FLOAT_EQ(flag->GetUVOffset(0).x, 0.875f);
    EXPECT_FLOAT_EQ(flag->GetUVOffset(0).y, 0.0625f);
    {
        // The inner block limits the capture to the one call that is expected to warn.
        engine::log::ScopedCapture capture;
        // The flag has two offsets, so index 2 is the first one outside. It gives zero and a
        // warning instead of reading past the list.
        EXPECT_FLOAT_EQ(flag->GetUVOffset(2).x, 0.0f);
        EXPECT_TRUE(capture.Contains(engine::log::Level::Warning, "Index je mimo rozsah nactenych uv!"));
    }
    EXPECT_FALSE(flag->containsAlpha);
    auto* wood = dynamic_cast<CObjectBlockData*>(CConfigBlocks::GetBlockData(T::WoodSpikes));
    ASSERT_NE(wood, nullptr);
    EXPECT_FLOAT_EQ(wood->GetUVOffset(0).x, 1.0f / 16.0f);
    auto* bed = dynamic_cast<CObjectBlockData*>(CConfigBlocks::GetBlockData(T::Bed));
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(bed->blockPositions, (std::vector<CPosition3>{{0, 0, 0}, {0, 0, 1}}));

    // Every model-drawn row found its template with the model component at its root.
    for (const auto& [type, data] : CConfigBlocks::blocks())
    {
        // A null result is the normal case for cubes and billboards, which have no template to
        // check.
        auto* model = dynamic_cast<CObjectBlockData*>(data.get());
        if (!model) continue;
        EXPECT_TRUE(model->sceneObject) << ToString(type);
        EXPECT_TRUE(model->sceneObjectComponent) << ToString(type);
    }
    // A fence picks its model by its neighbours and needs all six variants. A template name that
    // was not registered would leave one of them empty.
    auto* fence = dynamic_cast<CObjectFenceData*>(CConfigBlocks::GetBlockData(T::Fence01));
    ASSERT_NE(fence, nullptr);
    for (const auto* side : {&fence->NoSide, &fence->OneSide, &fence->TwoSide, &fence->ThreeSide,
                             &fence->FourSide, &fence->TwoSide90})
        EXPECT_TRUE(*side);
}

TEST_F(BlockRegistry, TilesComeFromTheTileMapAndKeepTheFixedOnes)
{
    struct TileCase
    {
        T type;
        EDirection direction;
        CPosition2 tile;
    };
    // Covers types with one tile for all sides and types whose tile depends on the direction:
    // Chest shows a different tile on top, bottom, front and left.
    const std::vector<TileCase> cases = {
        {T::Stones, EDirection::Front, {0, 3}},    {T::Sand, EDirection::Up, {8, 5}},
        {T::Bookshelf, EDirection::Front, {4, 0}}, {T::Bookshelf, EDirection::Up, {4, 5}},
        {T::Chest, EDirection::Up, {9, 8}},        {T::Chest, EDirection::Down, {9, 6}},
        {T::Chest, EDirection::Front, {9, 7}},     {T::Chest, EDirection::Left, {8, 7}},
        {T::Meat, EDirection::Back, {14, 8}},      {T::IronHammer, EDirection::Up, {0, 10}},
    };
    for (const TileCase& c : cases)
        EXPECT_EQ(CConfigBlocks::GetBlockData(c.type)->TexturePosition(c.direction), c.tile)
            << ToString(c.type);
    // The three-tile cubes answer from their cache; compare their coordinates instead.
    auto* grass = CConfigBlocks::GetBlockData(T::Grass);
    // FaceUVs writes the four corners into its last arguments. Only the first corner is compared,
    // which is enough to name the tile: (1/16, 1/16) is tile (1, 1), (0, 0) is tile (0, 0).
    engine::Vector2 a, b, c, d;
    grass->FaceUVs(EDirection::Up, a, b, c, d);
    EXPECT_FLOAT_EQ(a.x, 1 / 16.0f);
    EXPECT_FLOAT_EQ(a.y, 1 / 16.0f);
    grass->FaceUVs(EDirection::Right, a, b, c, d);
    EXPECT_FLOAT_EQ(a.x, 0.0f);
    EXPECT_FLOAT_EQ(a.y, 0.0f);

    // The icon tile is chosen separately from the face tiles. Stones uses (0, 3) for both, while
    // Sand shows (7, 10) as icon and (8, 5) on its top face.
    const std::vector<std::pair<T, engine::Rect>> icons = {
        {T::Stones, CBlockDataBase::TileRect({0, 3})},
        {T::Sand, CBlockDataBase::TileRect({7, 10})},
        {T::Oak, CBlockDataBase::TileRect({2, 0})},
        {T::Chest, CBlockDataBase::TileRect({13, 6})},
        {T::Meat, CBlockDataBase::TileRect({14, 5})},
        {T::DiaSword, CBlockDataBase::TileRect({14, 11})},
        {T::GoldPickAxe, CBlockDataBase::TileRect({6, 12})},
    };
    for (const auto& [type, rect] : icons)
        EXPECT_EQ(CConfigBlocks::GetBlockData(type)->spriteRect(), rect) << ToString(type);
}

TEST_F(BlockRegistry, EveryTypeHasItsOwnIconAndTilesInsideTheAtlas)
{
    // Tile coordinates of the icons seen so far; a pair that is already in the set means two types
    // would look the same in a list.
    std::set<std::pair<int, int>> icons;
    for (const SBlockTiles& e : CBlockTileMap::Entries())
    {
        SCOPED_TRACE(ToString(e.type));
        // The atlas has 16 tiles per side, so 15 is the last valid column and row. A tile outside
        // would give coordinates beyond the texture.
        for (const STile& t : {e.up, e.down, e.north, e.south, e.east, e.west, e.icon})
        {
            EXPECT_GE(t.x, 0);
            EXPECT_LT(t.x, 16);
            EXPECT_GE(t.y, 0);
            EXPECT_LT(t.y, 16);
        }
        // Placeholder may share an icon tile, so it is left out of the uniqueness check but not of
        // the range check.
        if (e.type != T::Placeholder)
        {
            EXPECT_TRUE(icons.insert({e.icon.x, e.icon.y}).second) << "shared icon tile";
        }
    }
    // All 162 described types except Placeholder.
    EXPECT_EQ(icons.size(), 161u);
}

TEST_F(BlockRegistry, SecondInitKeepsTheArrays)
{
    // The address is compared, not the contents: other code may keep such pointers, so a second
    // Init must not build the descriptions anew.
    CBlockDataBase* before = CConfigBlocks::GetBlockData(T::Stones);
    CConfigBlocks::Init();
    EXPECT_TRUE(CConfigBlocks::isInitialized());
    EXPECT_EQ(CConfigBlocks::GetBlockData(T::Stones), before);
    // The first Init emptied the material map. A second run that filled the array again from that
    // map would lose every material.
    EXPECT_EQ(CConfigBlocks::GetDamageType(T::Stones), EDamageType::DamageHard);
}

// A chunk writes the drawn faces of an unturned cube together; every cube row must give exactly what its six
// writers give one by one, for every set of drawn faces, with and without collider faces, wherever the cell.
TEST_F(BlockRegistry, EveryCubeWritesItsFacesTogetherAsItsWritersDoOneByOne)
{
    using FaceCall = void (CBlockDataBase::*)(const engine::Vector3&, CMeshData&, const SDirectionInfo&, bool,
                                              float) const;
    // The position in this list is the bit in the set of drawn faces: Up is bit 0, Down 1, North
    // 2, South 3, East 4 and West 5. It must match the bits UnturnedFaces reads, or the two
    // results would hold different faces.
    const std::vector<FaceCall> writers = {&CBlockDataBase::FaceDataUp,    &CBlockDataBase::FaceDataDown,
                                           &CBlockDataBase::FaceDataNorth, &CBlockDataBase::FaceDataSouth,
                                           &CBlockDataBase::FaceDataEast,  &CBlockDataBase::FaceDataWest};
    // Cell centres with fractions and a whole-number position, because the comparison is bit for
    // bit and rounding could differ with the place.
    const engine::Vector3 cells[] = {{0.5f, 0.5f, 0.5f}, {7.5f, 2.5f, 9.5f}, {3, 8, 1}};
    int cubes = 0, transparent = 0;
    CMeshData together, alone;
    // Both meshes get the same light vector, so a difference in the light coordinates can only
    // come from the way the faces are written.
    together.lightVector = alone.lightVector = {0, 0.25f};
    // Besides the rows, a cube with a tile of its own on every face, so no two faces can stand in for each other.
    std::vector<std::pair<std::string, const CBlockDataBase*>> rows;
    // The rows below keep plain pointers, so this cube has to live as long as the list does. The
    // seventh tile, (0, 0), is used by none of the six faces.
    const C6TexturesBlockData sixTiles({1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}, {0, 0},
                                       CBlockDataBase::SBlockInfo(20, true, true, false, false, false, 9, false));
    rows.emplace_back("six tiles", &sixTiles);
    for (const auto& [type, data] : CConfigBlocks::blocks()) rows.emplace_back(ToString(type), data.get());
    for (const auto& [name, data] : rows) {
        if (!data->isFullBlock()) continue;
        ++cubes;
        transparent += data->containsAlpha ? 1 : 0;
        // The plain cast is correct only because isFullBlock has just been true;
        // ModelAndCubeMarksMatchTheClassOfEveryRow checks that this answer matches the class.
        const auto& cube = static_cast<const CFullBlockData&>(*data);
        // Every subset of the six faces, from 0 for none to 63 for all. With two collider settings
        // and three cells this makes 384 comparisons per cube.
        for (unsigned sides = 0; sides < 64; ++sides)
            for (bool colliders : {false, true})
                for (const engine::Vector3& cell : cells) {
                    // Something written before, so the indices start past it.
                    for (CMeshData* d : {&together, &alone}) {
                        d->Clear();
                        // The starting face goes into the stream the cube itself uses, chosen by
                        // containsAlpha. With an empty mesh, indices that wrongly begin at 0 would
                        // go unnoticed.
                        d->AddFace({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, true, data->containsAlpha,
                                   {0, 0}, {0, 1}, {1, 1}, {1, 0}, 0.5f);
                    }
                    cube.UnturnedFaces(cell, together, sides, colliders, 0.37f);
                    // Faces are added from the lowest bit up, and the lists are compared in order,
                    // so UnturnedFaces must append them in that order too. For sides = 5, which is
                    // binary 101, these are Up and then North.
                    for (int i = 0; i < 6; ++i)
                        if (sides & (1u << i))
                            (cube.*writers[static_cast<std::size_t>(i)])(cell, alone, SDirectionInfo::defaultDirection, colliders, 0.37f);
                    // The lists alone would not show a wrong drawn box, so the bounds are compared
                    // as well, for the opaque and for the transparent stream.
                    const bool equal = shapetest::SameLists(together, alone) &&
                                       shapetest::SameBox(together.DrawnBounds(false), alone.DrawnBounds(false)) &&
                                       shapetest::SameBox(together.DrawnBounds(true), alone.DrawnBounds(true));
                    // Stops at the first difference, since a broken writer would otherwise report
                    // hundreds of cases. The message names the cube, set of faces, collider
                    // setting and cell needed to repeat it.
                    ASSERT_TRUE(equal) << name << " sides " << sides << " colliders " << colliders
                                       << " cell (" << cell.x << ", " << cell.y << ", " << cell.z << ")";
                }
    }
    // Without these two counts the test would also pass if isFullBlock were false for nearly every
    // row, or if no cube used the transparent stream.
    EXPECT_GT(cubes, 20);
    EXPECT_GT(transparent, 0) << "a transparent cube is among them";
}

} // namespace
