// The block registry: its tables, the per-type rows and the classifying questions.
#include <gtest/gtest.h>

#include <set>
#include <typeinfo>

#include "FakeBlockModels.h"
#include "blocks/CBlockTileMap.h"
#include "blocks/CConfigBlocks.h"
#include "blocks/CEmptyBlockData.h"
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
#include "engine/core/Log.h"

namespace
{

using T = EBlockType;
using C = EBlockCategory;

class BlockRegistry : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The models must exist before the registry is first used; it loads them once.
        blocktest::RegisterFakeBlockModels();
        CConfigBlocks::Init();
    }
    // Every test starts with an empty engine; the descriptions take fresh models.
    void SetUp() override { CConfigBlocks::ReloadModels(); }
};

TEST_F(BlockRegistry, TableSizes)
{
    EXPECT_EQ(CConfigBlocks::blocks().size(), 162u);
    EXPECT_EQ(CConfigBlocks::categories().size(), 161u);
    EXPECT_EQ(CConfigBlocks::foodData().size(), 9u);
    EXPECT_EQ(CConfigBlocks::GetAllItems().size(), 161u);
    // Init moves the 98 materials into the lookup array and empties the map.
    EXPECT_TRUE(CConfigBlocks::damageTypes().empty());
    std::size_t withMaterial = 0;
    for (int b = 0; b < 256; ++b)
        if (CConfigBlocks::GetDamageType(static_cast<T>(b)) != EDamageType::None) ++withMaterial;
    EXPECT_EQ(withMaterial, 98u);
    std::set<T> described;
    for (const auto& entry : CConfigBlocks::blocks())
        described.insert(entry.first);
    EXPECT_EQ(described.size(), 162u);
    EXPECT_FALSE(described.count(T::None));
}

TEST_F(BlockRegistry, ListingOrder)
{
    const std::vector<T> all = CConfigBlocks::GetAllItems();
    EXPECT_EQ(all.front(), T::Stones);
    EXPECT_EQ(all.back(), T::DiaArrow);
    const std::vector<T> armor = CConfigBlocks::GetItemsByCategory(C::Armor);
    ASSERT_EQ(armor.size(), 17u);
    EXPECT_EQ(armor.front(), T::Hat);
    EXPECT_EQ(armor.back(), T::DiaBoots);
    EXPECT_EQ(CConfigBlocks::GetItemsByCategory(C::Block).size(), 96u);
    EXPECT_EQ(CConfigBlocks::GetItemsByCategory(C::Weapon).size(), 32u);
    EXPECT_EQ(CConfigBlocks::GetItemsByCategory(C::Food).size(), 5u);
    EXPECT_EQ(CConfigBlocks::GetItemsByCategory(C::CraftItem).size(), 11u);
    EXPECT_EQ(CConfigBlocks::GetItemsByCategory(static_cast<C>(5)).size(), 0u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(CConfigBlocks::GetBlockCategory(CConfigBlocks::GetRandomBlock(C::Food)), C::Food);
    EXPECT_EQ(CConfigBlocks::GetRandomBlock(static_cast<C>(5)), T::None);
}

// One row per registry line: class, flags, reach, category and material of a representative type.
struct RowCase
{
    T type;
    const std::type_info& cls;
    std::int16_t health;
    bool box, mesh, same, empty, rebuild, alpha;
    float range;
    C category;
    EDamageType material;
};

TEST_F(BlockRegistry, RowsHaveTheirClassFlagsAndMaterial)
{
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
        CBlockDataBase* d = CConfigBlocks::GetBlockData(r.type);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(typeid(*d), r.cls);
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
        EXPECT_EQ(CConfigBlocks::GetDamageType(r.type), r.material);
    }
}

TEST_F(BlockRegistry, LookupsOfSpecialTypes)
{
    EXPECT_EQ(CConfigBlocks::GetBlockData(T::None), nullptr);
    EXPECT_EQ(CConfigBlocks::GetBlockData(static_cast<T>(13)), nullptr);
    EXPECT_EQ(CConfigBlocks::GetBlockData(static_cast<T>(200)), nullptr);
    EXPECT_EQ(CConfigBlocks::GetDamageType(T::None), EDamageType::DamageEnemy);
    EXPECT_EQ(CConfigBlocks::GetDamageType(T::Meat), EDamageType::None);
    EXPECT_EQ(CConfigBlocks::GetBlockCategory(T::Placeholder), C::None);
    EXPECT_EQ(CConfigBlocks::GetBlockCategory(T::None), C::None);
    EXPECT_EQ(CConfigBlocks::GetBlockCategory(T::MushroomRed), C::Block);
    EXPECT_EQ(CConfigBlocks::GetBlockCategory(static_cast<T>(13)), C::None);
}

TEST_F(BlockRegistry, FoodValues)
{
    const std::vector<std::pair<T, int>> cases = {
        {T::Meat, 5},          {T::MushroomRed, -1}, {T::MushroomBrown, 1}, {T::BowlEmpty, 0},
        {T::BowlMushroom, 10}, {T::RoastedMeat, 25}, {T::Seed, 2},          {T::Plant, 10},
        {T::Egg, 15},          {T::Stones, 0}};
    for (const auto& [type, food] : cases)
        EXPECT_EQ(CConfigBlocks::GetFoodData(type), food) << ToString(type);
}

TEST_F(BlockRegistry, ClassifyingQuestions)
{
    const std::vector<std::pair<T, EWeaponMaterial>> materials = {
        {T::StoneKnife, EWeaponMaterial::Stone}, {T::Stones, EWeaponMaterial::Stone},
        {T::IronBow, EWeaponMaterial::Iron},     {T::IronSword, EWeaponMaterial::Iron},
        {T::GoldSword, EWeaponMaterial::Gold},   {T::DiaPickAxe, EWeaponMaterial::Diamond},
    };
    for (const auto& [type, material] : materials)
        EXPECT_EQ(CConfigBlocks::GetWeaponType(type), material) << ToString(type);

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
    EXPECT_FALSE(CConfigBlocks::IsBlockBillboard(static_cast<C>(5)));
    EXPECT_TRUE(CConfigBlocks::IsBlockPlantOrMushroom(T::Deadbush));
    EXPECT_TRUE(CConfigBlocks::IsBlockPlantOrMushroom(T::WheatStage7));
    EXPECT_FALSE(CConfigBlocks::IsBlockPlantOrMushroom(T::TundraPlant));
    EXPECT_TRUE(CConfigBlocks::IsBlockDoor(T::DoorGold));
    EXPECT_FALSE(CConfigBlocks::IsBlockDoor(T::Bed));
    EXPECT_TRUE(CConfigBlocks::IsBlockSpikes(T::WoodSpikes));
    EXPECT_FALSE(CConfigBlocks::IsBlockSpikes(T::MetalBar));
    EXPECT_TRUE(CConfigBlocks::HasBlockSceneObjectModel(T::Fence01));
    EXPECT_TRUE(CConfigBlocks::HasBlockSceneObjectModel(T::IronAxe));
    EXPECT_FALSE(CConfigBlocks::HasBlockSceneObjectModel(T::Chest));
}

TEST_F(BlockRegistry, ModelAndCubeMarksMatchTheClassOfEveryRow)
{
    int models = 0, cubes = 0;
    for (const auto& [type, data] : CConfigBlocks::blocks())
    {
        const CBlockDataBase& row = *data;
        EXPECT_EQ(data->asObjectBlock(), dynamic_cast<CObjectBlockData*>(data.get())) << ToString(type);
        EXPECT_EQ(row.asObjectBlock(), dynamic_cast<const CObjectBlockData*>(&row)) << ToString(type);
        EXPECT_EQ(row.isFullBlock(), dynamic_cast<const CFullBlockData*>(&row) != nullptr) << ToString(type);
        models += row.asObjectBlock() != nullptr;
        cubes += row.isFullBlock();
    }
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
    EXPECT_FLOAT_EQ(flag->GetUVOffset(0).x, 0.875f);
    EXPECT_FLOAT_EQ(flag->GetUVOffset(0).y, 0.0625f);
    {
        engine::log::ScopedCapture capture;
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
        auto* model = dynamic_cast<CObjectBlockData*>(data.get());
        if (!model) continue;
        EXPECT_TRUE(model->sceneObject) << ToString(type);
        EXPECT_TRUE(model->sceneObjectComponent) << ToString(type);
    }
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
    engine::Vector2 a, b, c, d;
    grass->FaceUVs(EDirection::Up, a, b, c, d);
    EXPECT_FLOAT_EQ(a.x, 1 / 16.0f);
    EXPECT_FLOAT_EQ(a.y, 1 / 16.0f);
    grass->FaceUVs(EDirection::Right, a, b, c, d);
    EXPECT_FLOAT_EQ(a.x, 0.0f);
    EXPECT_FLOAT_EQ(a.y, 0.0f);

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
    std::set<std::pair<int, int>> icons;
    for (const SBlockTiles& e : CBlockTileMap::Entries())
    {
        SCOPED_TRACE(ToString(e.type));
        for (const STile& t : {e.up, e.down, e.north, e.south, e.east, e.west, e.icon})
        {
            EXPECT_GE(t.x, 0);
            EXPECT_LT(t.x, 16);
            EXPECT_GE(t.y, 0);
            EXPECT_LT(t.y, 16);
        }
        if (e.type != T::Placeholder)
        {
            EXPECT_TRUE(icons.insert({e.icon.x, e.icon.y}).second) << "shared icon tile";
        }
    }
    EXPECT_EQ(icons.size(), 161u);
}

TEST_F(BlockRegistry, SecondInitKeepsTheArrays)
{
    CBlockDataBase* before = CConfigBlocks::GetBlockData(T::Stones);
    CConfigBlocks::Init();
    EXPECT_TRUE(CConfigBlocks::isInitialized());
    EXPECT_EQ(CConfigBlocks::GetBlockData(T::Stones), before);
    EXPECT_EQ(CConfigBlocks::GetDamageType(T::Stones), EDamageType::DamageHard);
}

} // namespace
