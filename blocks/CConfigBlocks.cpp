/*
 * Builds the registry of block and item types and answers lookups about their data, category,
 * damage material, food value and sprite. It works in two stages: one shared table object fills
 * its lists on first use, taking tiles from the block tile map, and Init then cuts the sprites and
 * textures and fills the lookup arrays that depend on them. Category and food lookups work after
 * the first stage. Damage materials and the scene-model test read arrays that Init fills, so Init
 * must run before them, while fetching a block's data runs Init by itself. The lists own the data
 * objects, and the arrays are indexed by the numeric value of the type.
 */
#include "blocks/CConfigBlocks.h"

#include <algorithm>
#include <string>

#include "blocks/CBlockTileMap.h"
#include "blocks/CEmptyBlockData.h"
#include "blocks/CObjectBlockData.h"
#include "blocks/CObjectFenceData.h"
#include "blocks/shapes/C1BillboardBlockData.h"
#include "blocks/shapes/C1DiagonalTexturesBlockData.h"
#include "blocks/shapes/C1HalfTextureBlockData.h"
#include "blocks/shapes/C1MidTextureBlockData.h"
#include "blocks/shapes/C1ObliqueTextureBlockData.h"
#include "blocks/shapes/C1StairTextureBlockData.h"
#include "blocks/shapes/C1TextureBlockData.h"
#include "blocks/shapes/C2TexturesBlockData.h"
#include "blocks/shapes/C3TexturesBlockData.h"
#include "blocks/shapes/C4TexturesBlockData.h"
#include "engine/core/Random.h"
#include "framework/debug/CDebug.h"

namespace
{

using T = EBlockType;
using Info = CBlockDataBase::SBlockInfo;
using engine::Vector2;

// Flags of a registry row: box collider, mesh collider, same collider geometry, empty spaces,
// rebuildable, contains alpha.
enum : unsigned
{
    // Each flag is its own bit, so a row combines them with |; M | S is 2 + 4 = 6. A new flag
    // needs the next free power of two, 64.
    B = 1,
    M = 2,
    S = 4,
    E = 8,
    R = 16,
    A = 32
};

// Unpacks the flags into the constructor's separate bools. The constructor takes mesh, same
// geometry, box, empty spaces and rebuildable, then the range, then alpha, which is not the order
// of the bits. Swapping two bools would still compile. For Water01, B | S | A = 37 gives box, same
// geometry and alpha as true and the rest as false.
Info Row(std::int16_t pHealth, unsigned pFlags, float pRange)
{
    return Info(pHealth, (pFlags & M) != 0, (pFlags & S) != 0, (pFlags & B) != 0, (pFlags & E) != 0,
                (pFlags & R) != 0, pRange, (pFlags & A) != 0);
}

CPosition2 P(STile pTile)
{
    return {pTile.x, pTile.y};
}
// A type without a row in the tile map yields the placeholder's tiles, all (0, 0), and no error.
// The reference points into a constant array, so it stays valid for the whole run.
const SBlockTiles& Tiles(T pType)
{
    return CBlockTileMap::Get(pType);
}

// The vectors keep the order in which rows were written and serve listing; the arrays give direct
// lookup by type. The arrays are indexed without a bounds check, so the numeric value of every
// EBlockType member must stay within 0 to 255.
struct Tables
{
    // Owns the data objects. Growth of the vector moves only the unique_ptrs, so the raw pointers
    // kept in blocksCache stay valid.
    std::vector<std::pair<T, std::unique_ptr<CBlockDataBase>>> blocks;
    std::vector<std::pair<T, int>> foodData;
    std::vector<std::pair<T, EBlockCategory>> categories;
    // Holds rows only between construction and Init, which copies them to damageTypesCache and
    // empties the list.
    std::vector<std::pair<T, EDamageType>> damageTypes;
    std::array<bool, 256> sceneObjectTypesCache{};
    // Does not own what it points to. A slot is null before Init and stays null for a type that
    // has no row in blocks.
    std::array<CBlockDataBase*, 256> blocksCache{};
    std::array<EDamageType, 256> damageTypesCache{};
    std::array<EBlockCategory, 256> categoryByType{};
    // Tells a slot of categoryByType that was really written from one that still has its zero
    // value, so a missing category can be reported.
    std::array<bool, 256> hasCategory{};
    // Zero for a type with no food row, which looks the same as a row whose value is 0, such as
    // BowlEmpty.
    std::array<int, 256> foodByType{};
    bool isInitialized = false;

    Tables();

    // Constructs the given data class straight from the forwarded arguments and appends it. It
    // does not check for duplicates: a second row of one type would replace the first in
    // blocksCache, while GetBlockSprite would still find the first.
    template <typename TData, typename... TArgs> void Add(T pType, TArgs&&... pArgs)
    {
        blocks.emplace_back(pType, std::make_unique<TData>(std::forward<TArgs>(pArgs)...));
    }
    // Reads only the north tile, which is enough because the types passed here have one tile for
    // all six faces in the tile map.
    void Cube(T pType, std::int16_t pHealth, unsigned pFlags, float pRange)
    {
        const SBlockTiles& t = Tiles(pType);
        Add<C1TextureBlockData>(pType, P(t.north), P(t.icon), Row(pHealth, pFlags, pRange));
    }
    // The north tile stands for all four sides, as the tile map's three-tile rows give the sides
    // one tile. The class receives up, side, down in that order; Grass thus passes (1, 1), (0, 0),
    // (1, 0).
    void Cube3(T pType, std::int16_t pHealth)
    {
        const SBlockTiles& t = Tiles(pType);
        Add<C3TexturesBlockData>(pType, P(t.up), P(t.north), P(t.down), P(t.icon), Row(pHealth, M | S, 9));
    }
    // Here down comes second, unlike in Cube3. North is the front and east stands for the other
    // three sides; Chest passes up (9, 8), down (9, 6), front (9, 7) and side (8, 7).
    void Cube4(T pType, std::int16_t pHealth)
    {
        const SBlockTiles& t = Tiles(pType);
        Add<C4TexturesBlockData>(pType, P(t.up), P(t.down), P(t.north), P(t.east), P(t.icon),
                                 Row(pHealth, M | S, 9));
    }
    void Half(T pType, std::int16_t pHealth)
    {
        const SBlockTiles& t = Tiles(pType);
        Add<C1HalfTextureBlockData>(pType, P(t.north), P(t.icon), Row(pHealth, B | M | S | E, 9), true);
    }
    // Leaves out S, which Half and Slope set, so a stair is not marked as having the same collider
    // geometry.
    void Stair(T pType, std::int16_t pHealth)
    {
        const SBlockTiles& t = Tiles(pType);
        Add<C1StairTextureBlockData>(pType, P(t.north), P(t.icon), Row(pHealth, B | M | E, 9));
    }
    void Slope(T pType, std::int16_t pHealth)
    {
        const SBlockTiles& t = Tiles(pType);
        Add<C1ObliqueTextureBlockData>(pType, P(t.north), P(t.icon), Row(pHealth, B | M | S | E, 9));
    }
    // Unlike the other shape helpers it takes a z position: MetalBar and Glass pass 0, and
    // WoodLadder passes 0.49.
    void Panel(T pType, std::int16_t pHealth, unsigned pFlags, float pRange, float pZPos)
    {
        const SBlockTiles& t = Tiles(pType);
        Add<C1MidTextureBlockData>(pType, P(t.north), P(t.icon), Row(pHealth, pFlags, pRange), pZPos);
    }
    // Passes health and category straight to the class instead of going through Row. The category
    // given here is separate from the categories list filled further down, so a new item must be
    // entered in both places with the same value.
    void Picture(T pType, std::int16_t pHealth, EBlockCategory pCategory)
    {
        const SBlockTiles& t = Tiles(pType);
        Add<C1BillboardBlockData>(pType, P(t.north), P(t.icon), pHealth, 3.0f, pCategory);
    }
    void PlantRow(T pType, unsigned pFlags)
    {
        const SBlockTiles& t = Tiles(pType);
        Add<C1DiagonalTexturesBlockData>(pType, P(t.north), P(t.icon), Row(1, pFlags, 9));
    }
    // The icon comes from the tile map, but the tiles on the model come from pUV, atlas offsets
    // added to the tiles its template is mapped to. The Flag's cloth is mapped to tile (0, 0), so
    // its first offset (14, 1) lands on the cloth tile. pCells lists the occupied cells relative
    // to the origin cell; by default that is the origin alone.
    void Model(T pType, const char* pModel, std::vector<Vector2> pUV, Info pInfo,
               std::vector<CPosition3> pCells = {CPosition3(0, 0, 0)})
    {
        Add<CObjectBlockData>(pType, P(Tiles(pType).icon), std::move(pUV), pModel, pInfo, std::move(pCells),
                              0);
    }
};

// The order of the steps matters: damage rows are derived from both blocks and categories, and the
// direct-lookup arrays are filled from the finished lists. This runs while the static in State()
// is still being constructed, so nothing called from here may call State() again.
Tables::Tables()
{
    // Solid cubes of one tile.
    Cube(T::Stones, 20, M | S, 9);
    Cube(T::Snow, 5, M | S, 9);
    Cube(T::StoneBrick, 80, M | S, 9);
    Cube(T::StoneBrickMossy, 120, M | S, 9);
    Cube(T::Ground, 6, M | S, 9);
    Cube(T::Sand, 10, M | S, 9);
    Cube(T::Sand01, 10, M | S, 9);
    Cube(T::Sand02, 40, M | S, 9);
    Cube(T::SandBricks, 40, M | S, 9);
    Cube(T::SandBricks01, 40, M | S, 9);
    Cube(T::SandStones, 40, M | S, 9);
    Cube(T::SandDark, 10, M | S, 9);
    Cube(T::BricksDark, 40, M | S, 9);
    Cube(T::Tntblock, 20, M | S, 9);
    // The only cube with a box collider instead of a mesh collider, and the only one marked as
    // containing alpha. Its range is 3, where the other cubes have 9.
    Cube(T::Water01, 20, B | S | A, 3);
    Cube(T::GoldenBrick, 40, M | S, 9);
    Cube(T::Leafs1, 1, M | S, 9);
    // The one leaf type that also carries the empty-spaces flag.
    Cube(T::Leafs2, 1, M | S | E, 9);
    Cube(T::Leafs3, 1, M | S, 9);
    Cube(T::SnowLeaf, 1, M | S, 9);
    Cube(T::SnowLeaf2, 1, M | S, 9);
    Cube(T::Coal, 20, M | S, 9);
    Cube(T::Iron, 20, M | S, 9);
    Cube(T::Diamond, 100, M | S, 9);
    Cube(T::Ruby, 400, M | S, 9);
    Cube(T::Gold, 50, M | S, 9);
    Cube(T::RedBrick, 100, M | S, 9);
    Cube(T::GreyBrick, 200, M | S, 9);
    Cube(T::Clay, 200, M | S, 9);
    Cube(T::PlankBigOak, 20, M | S, 9);
    Cube(T::PlankBirch, 20, M | S, 9);
    Cube(T::PlankJungle, 20, M | S, 9);
    Cube(T::PlankOak, 20, M | S, 9);
    Cube(T::PlankSpruce, 20, M | S, 9);
    Cube(T::PlankWood, 10, M | S, 9);
    // 32767 is the largest value an int16 can hold, so this health cannot be raised further
    // without changing the type. The damage material of this block is DamageNone.
    Cube(T::DarkMaterial, 32767, M | S, 9);
    // Slabs, stairs and slopes.
    Half(T::HalfStone, 10);
    Half(T::HalfStoneBrick, 40);
    Half(T::HalfStoneBrickMossy, 60);
    Half(T::HalfBirch, 5);
    Half(T::HalfPlankWood, 5);
    Stair(T::StairStone, 10);
    Stair(T::StairStoneBrick, 45);
    Stair(T::StairStoneBrickMossy, 30);
    Stair(T::StairBigOak, 30);
    Stair(T::StairBirch, 30);
    Stair(T::StairPlankWood, 10);
    Slope(T::ObliqueStone, 10);
    Slope(T::ObliqueRedBrick, 50);
    Slope(T::ObliqueGreyBrick, 75);
    Slope(T::ObliqueGoldenBrick, 20);
    Slope(T::ObliqueStoneBrick, 40);
    Slope(T::ObliquePlank, 15);
    Slope(T::ObliqueBigOak, 15);
    Slope(T::ObliqueBirch, 15);
    Slope(T::ObliqueJungle, 15);
    Slope(T::ObliqueOak, 15);
    Slope(T::ObliquePlankWood, 10);
    // Panels.
    Panel(T::MetalBar, 40, B | M | S | E, 9, 0.0f);
    Panel(T::Glass, 10, B | M | S | E | A, 3, 0.0f);
    Panel(T::WoodLadder, 5, B | M | S | E, 9, 0.49f);
    {
        const SBlockTiles& t = Tiles(T::Bookshelf);
        // The side tile goes first and the up tile second. This is the only row of its class,
        // which is why it is written out instead of having a helper.
        Add<C2TexturesBlockData>(T::Bookshelf, P(t.north), P(t.up), P(t.icon), Row(10, M | S, 9));
    }
    Cube3(T::Grass, 5);
    Cube3(T::SnowGround, 5);
    Cube3(T::Melon, 5);
    Cube3(T::Cactus, 5);
    Cube3(T::Oak, 20);
    Cube3(T::BigOak, 160);
    Cube3(T::Birch, 10);
    Cube3(T::TreeJungle, 80);
    Cube3(T::Spruce, 40);
    // Flat pictures of items.
    for (T type : {T::Meat, T::RoastedMeat, T::Seed, T::Plant, T::Egg})
        Picture(type, 0, EBlockCategory::Food);
    for (T type : {T::Hat, T::Helmet, T::Vest, T::Pants, T::Boots, T::IronHelmet, T::IronVest, T::IronPants,
                   T::IronBoots, T::GoldHelmet, T::GoldVest, T::GoldPants, T::GoldBoots, T::DiaHelmet,
                   T::DiaVest, T::DiaPants, T::DiaBoots})
        Picture(type, 2, EBlockCategory::Armor);
    for (T type : {T::BowlEmpty, T::BowlMushroom, T::PureCoal, T::PureGold, T::PureIron, T::PureDiamond,
                   T::PureRuby, T::StoneArrow, T::IronArrow, T::GoldArrow, T::DiaArrow})
        Picture(type, 0, EBlockCategory::CraftItem);
    // Model-drawn blocks.
    Model(T::Flag, "Flag", {{14, 1}, {0, 0}}, Row(10, B | M | S | E, 5),
          {CPosition3(0, 0, 0), CPosition3(0, 1, 0), CPosition3(0, 0, -1), CPosition3(0, 1, -1)});
    Model(T::Table, "Table", {{0, 0}}, Row(10, B | M | S | E, 5));
    // Takes a second cell one step along +z from the origin cell.
    Model(T::Bed, "Bed", {{0, 0}}, Row(10, B | M | S | E, 5), {CPosition3(0, 0, 0), CPosition3(0, 0, 1)});
    // A door fills its origin cell and the one above; the four doors share this list.
    const std::vector<CPosition3> doorCells = {CPosition3(0, 0, 0), CPosition3(0, 1, 0)};
    // The doors share one model and differ in the column offset. The template uses tiles (0, 14)
    // and (0, 15), so the gold door's offset of 2 gives (2, 14) and (2, 15).
    Model(T::DoorIron, "Door", {{0, 0}}, Row(40, B | M | S | E, 5), doorCells);
    Model(T::DoorWood, "Door", {{1, 0}}, Row(10, B | M | S | E, 5), doorCells);
    Model(T::DoorGold, "Door", {{2, 0}}, Row(80, B | M | S | E, 5), doorCells);
    Model(T::DoorDia, "Door", {{3, 0}}, Row(160, B | M | S | E, 5), doorCells);
    // Uses its own class because a fence is given six models instead of one.
    Add<CObjectFenceData>(T::Fence01, P(Tiles(T::Fence01).icon), std::vector<Vector2>{{0, 0}}, "Fence01a",
                          "Fence01b", "Fence01c", "Fence01d", "Fence01e", "Fence01f",
                          Row(10, B | M | S | E, 5));
    // Spikes have a box collider and no mesh collider. The offset is counted from the iron spikes
    // at tile (4, 14), so iron is 0 and wood is 1, which gives (5, 14).
    Model(T::WoodSpikes, "Spikes", {{1, 0}}, Row(10, B | S | E, 5));
    Model(T::IronSpikes, "Spikes", {{0, 0}}, Row(20, B | S | E, 5));
    Model(T::GoldSpikes, "Spikes", {{2, 0}}, Row(40, B | S | E, 5));
    Model(T::DiaSpikes, "Spikes", {{3, 0}}, Row(60, B | S | E, 5));
    Model(T::Torch, "Torch", {{0, 0}}, Row(5, B | M | S | E, 5));
    // Tools and weapons, by reach.
    const struct
    {
        // One row gives the model and range shared by the four materials of a tool. The order of
        // the types inside a row has no effect on the look, since the head's offset is taken from
        // the type through GetWeaponType. That offset is the numeric value of EWeaponMaterial, so
        // renumbering that enum would move the heads to other tiles.
        const char* model;
        float range;
        T types[4];
    } tools[] = {
        {"Hammer", 3, {T::IronHammer, T::StoneHammer, T::GoldHammer, T::DiaHammer}},
        {"Shovel", 3, {T::IronShovel, T::StoneShovel, T::GoldShovel, T::DiaShovel}},
        {"PickAxe", 4, {T::IronPickAxe, T::StonePickAxe, T::GoldPickAxe, T::DiaPickAxe}},
        {"Sword", 4, {T::StoneSword, T::IronSword, T::GoldSword, T::DiaSword}},
        {"Axe", 2, {T::IronAxe, T::StoneAxe, T::GoldAxe, T::DiaAxe}},
        {"Bow", 2, {T::IronBow, T::StoneBow, T::GoldBow, T::DiaBow}},
        {"Knife", 2, {T::IronKnife, T::StoneKnife, T::GoldKnife, T::DiaKnife}},
        {"Spear", 5, {T::IronSpear, T::StoneSpear, T::GoldSpear, T::DiaSpear}},
    };
    // The handle keeps its tile; the head moves to the material's tile.
    for (const auto& tool : tools)
        for (T type : tool.types)
            Model(type, tool.model, {{0, 0}, {static_cast<float>(CConfigBlocks::GetWeaponType(type)), 0}},
                  Row(10, M | S | E, tool.range));
    Cube4(T::CraftingTable, 10);
    Cube4(T::Chest, 10);
    Cube4(T::Furnace, 10);
    // Plants: some are replaced by a block built against them.
    for (T type : {T::Deadbush, T::WheatStage4, T::TundraPlant, T::TundraPlant2})
        PlantRow(type, B | S | E | R);
    // The same row as the plants above but without the rebuildable flag.
    for (T type : {T::SaplingOak, T::WheatStage6, T::WheatStage7, T::MushroomBrown, T::MushroomRed})
        PlantRow(type, B | S | E);
    {
        // The cell filler has no tiles or model to pass, so its two fields are set by hand before
        // ownership moves into the list. After the move the local pointer is null and must not be
        // used.
        auto empty = std::make_unique<CEmptyBlockData>();
        empty->maxHealth = 0;
        empty->hasSameColliderGeometry = true;
        blocks.emplace_back(T::Placeholder, std::move(empty));
    }

    // Food values are not limited to the Food category: the mushrooms are in Block and the bowls
    // in CraftItem. A value may be negative, as for MushroomRed.
    foodData = {{T::Meat, 5},      {T::MushroomRed, -1},  {T::MushroomBrown, 1},
                {T::BowlEmpty, 0}, {T::BowlMushroom, 10}, {T::RoastedMeat, 25},
                {T::Seed, 2},      {T::Plant, 10},        {T::Egg, 15}};

    // Appends in the order written, and GetItemsByCategory and GetAllItems return that order. A
    // type entered twice would be listed twice, while categoryByType would keep the later
    // category.
    const auto addCategory = [&](EBlockCategory pCategory, std::initializer_list<T> pTypes)
    {
        for (T type : pTypes)
            categories.emplace_back(type, pCategory);
    };
    // Membership here also decides which types get a damage material below. A new block left out
    // of this list gets neither a category nor a damage row.
    addCategory(EBlockCategory::Block, {T::Stones,
                                        T::StoneBrick,
                                        T::StoneBrickMossy,
                                        T::Ground,
                                        T::Sand,
                                        T::Sand01,
                                        T::Sand02,
                                        T::SandBricks,
                                        T::SandBricks01,
                                        T::SandStones,
                                        T::SandDark,
                                        T::BricksDark,
                                        T::Tntblock,
                                        T::GoldenBrick,
                                        T::HalfStone,
                                        T::HalfStoneBrick,
                                        T::HalfStoneBrickMossy,
                                        T::HalfBirch,
                                        T::StairBigOak,
                                        T::StairStone,
                                        T::StairStoneBrick,
                                        T::StairStoneBrickMossy,
                                        T::StairBirch,
                                        T::ObliqueStone,
                                        T::ObliqueStoneBrick,
                                        T::ObliquePlank,
                                        T::ObliqueBigOak,
                                        T::ObliqueBirch,
                                        T::ObliqueJungle,
                                        T::ObliqueOak,
                                        T::ObliqueRedBrick,
                                        T::ObliqueGreyBrick,
                                        T::ObliqueGoldenBrick,
                                        T::MetalBar,
                                        T::Glass,
                                        T::WoodLadder,
                                        T::Water01,
                                        T::Leafs1,
                                        T::Leafs2,
                                        T::Leafs3,
                                        T::SnowLeaf,
                                        T::SnowLeaf2,
                                        T::Grass,
                                        T::TundraPlant,
                                        T::TundraPlant2,
                                        T::Oak,
                                        T::BigOak,
                                        T::Birch,
                                        T::TreeJungle,
                                        T::Spruce,
                                        T::Coal,
                                        T::Iron,
                                        T::Diamond,
                                        T::Ruby,
                                        T::Gold,
                                        T::RedBrick,
                                        T::GreyBrick,
                                        T::Clay,
                                        T::Bookshelf,
                                        T::Melon,
                                        T::Cactus,
                                        T::PlankBigOak,
                                        T::PlankBirch,
                                        T::PlankJungle,
                                        T::PlankOak,
                                        T::PlankSpruce,
                                        T::Flag,
                                        T::Table,
                                        T::Bed,
                                        T::DoorIron,
                                        T::DoorWood,
                                        T::DoorGold,
                                        T::DoorDia,
                                        T::Fence01,
                                        T::WoodSpikes,
                                        T::IronSpikes,
                                        T::GoldSpikes,
                                        T::DiaSpikes,
                                        T::Torch,
                                        T::CraftingTable,
                                        T::Chest,
                                        T::Furnace,
                                        T::PlankWood,
                                        T::StairPlankWood,
                                        T::Deadbush,
                                        T::SaplingOak,
                                        T::WheatStage4,
                                        T::WheatStage6,
                                        T::WheatStage7,
                                        T::MushroomBrown,
                                        T::MushroomRed,
                                        T::DarkMaterial,
                                        T::HalfPlankWood,
                                        T::ObliquePlankWood,
                                        T::SnowGround,
                                        T::Snow});
    // Eight kinds in four materials, 32 types; digging tools such as shovels and pickaxes belong
    // here too.
    addCategory(EBlockCategory::Weapon,
                {T::StoneHammer, T::StonePickAxe, T::StoneShovel, T::StoneAxe,   T::StoneBow,
                 T::StoneKnife,  T::StoneSpear,   T::StoneSword,  T::GoldHammer, T::GoldPickAxe,
                 T::GoldShovel,  T::GoldAxe,      T::GoldBow,     T::GoldKnife,  T::GoldSpear,
                 T::GoldSword,   T::DiaHammer,    T::DiaPickAxe,  T::DiaShovel,  T::DiaAxe,
                 T::DiaBow,      T::DiaKnife,     T::DiaSpear,    T::DiaSword,   T::IronHammer,
                 T::IronPickAxe, T::IronShovel,   T::IronAxe,     T::IronBow,    T::IronKnife,
                 T::IronSpear,   T::IronSword});
    addCategory(EBlockCategory::Food, {T::Meat, T::RoastedMeat, T::Seed, T::Plant, T::Egg});
    addCategory(EBlockCategory::Armor,
                {T::Hat, T::Helmet, T::IronHelmet, T::GoldHelmet, T::DiaHelmet, T::Vest, T::IronVest,
                 T::GoldVest, T::DiaVest, T::Pants, T::IronPants, T::GoldPants, T::DiaPants, T::Boots,
                 T::IronBoots, T::GoldBoots, T::DiaBoots});
    addCategory(EBlockCategory::CraftItem,
                {T::BowlEmpty, T::BowlMushroom, T::PureCoal, T::PureGold, T::PureIron, T::PureRuby,
                 T::PureDiamond, T::StoneArrow, T::IronArrow, T::GoldArrow, T::DiaArrow});

    // Damage materials of the block rows, in the order of the descriptions, then empty cells.
    const auto material = [](T pType)
    {
        switch (pType)
        {
        case T::Stones:
        case T::StoneBrick:
        case T::StoneBrickMossy:
        case T::SandBricks:
        case T::SandBricks01:
        case T::SandStones:
        case T::BricksDark:
        case T::GoldenBrick:
        case T::Coal:
        case T::Iron:
        case T::Diamond:
        case T::Ruby:
        case T::Gold:
        case T::RedBrick:
        case T::GreyBrick:
        case T::HalfStone:
        case T::HalfStoneBrick:
        case T::HalfStoneBrickMossy:
        case T::StairStone:
        case T::StairStoneBrick:
        case T::StairStoneBrickMossy:
        case T::ObliqueStone:
        case T::ObliqueRedBrick:
        case T::ObliqueGreyBrick:
        case T::ObliqueGoldenBrick:
        case T::ObliqueStoneBrick:
        case T::MetalBar:
        case T::Furnace:
        // Spikes follow their material, so WoodSpikes is in the wood group below instead.
        case T::IronSpikes:
        case T::GoldSpikes:
        case T::DiaSpikes:
            return EDamageType::DamageHard;
        case T::Tntblock:
        case T::PlankBigOak:
        case T::PlankBirch:
        case T::PlankJungle:
        case T::PlankOak:
        case T::PlankSpruce:
        case T::PlankWood:
        case T::HalfBirch:
        case T::HalfPlankWood:
        case T::StairBigOak:
        case T::StairBirch:
        case T::StairPlankWood:
        case T::ObliquePlank:
        case T::ObliqueBigOak:
        case T::ObliqueBirch:
        case T::ObliqueJungle:
        case T::ObliqueOak:
        case T::ObliquePlankWood:
        case T::WoodLadder:
        case T::Bookshelf:
        case T::Oak:
        case T::BigOak:
        case T::Birch:
        case T::TreeJungle:
        case T::Spruce:
        case T::CraftingTable:
        case T::Chest:
        case T::Flag:
        case T::Table:
        case T::Bed:
        // Doors share one damage material whatever they are made of; the difference between them
        // lies in their health, from 10 for wood to 160 for diamond.
        case T::DoorIron:
        case T::DoorWood:
        case T::DoorGold:
        case T::DoorDia:
        case T::Torch:
        case T::Fence01:
        case T::WoodSpikes:
            return EDamageType::DamageWood;
        case T::DarkMaterial:
            return EDamageType::DamageNone;
        case T::Placeholder:
            return EDamageType::DamageEnemy;
        default:
            // Sand, leaves, plants, glass and other blocks not named above end up here. A new
            // block type does so as well, without any message, until it gets a case of its own.
            return EDamageType::DamageSoft;
        }
    };
    for (const auto& entry : blocks)
    {
        const T type = entry.first;
        // Searches the whole category list for each block row. The cost is paid once, when the
        // tables are built.
        const bool isBlock =
            std::find_if(categories.begin(), categories.end(),
                         [&](const auto& pEntry) {
                             return pEntry.first == type && pEntry.second == EBlockCategory::Block;
                         }) != categories.end();
        // Items and weapons get no damage row. The placeholder has no category, so it has to be
        // let in by name.
        if (isBlock || type == T::Placeholder) damageTypes.emplace_back(type, material(type));
    }
    // None has no block row, so the loop cannot add it; this row gives empty cells an answer.
    damageTypes.emplace_back(T::None, EDamageType::DamageEnemy);

    // Must follow the last addCategory call, since a category added later would be missing from
    // the arrays.
    for (const auto& [type, category] : categories)
    {
        categoryByType[static_cast<std::size_t>(type)] = category;
        hasCategory[static_cast<std::size_t>(type)] = true;
    }
    for (const auto& [type, value] : foodData)
        foodByType[static_cast<std::size_t>(type)] = value;
}

// The tables are built on the first call, so no other static object has to be constructed before
// them. The language guarantees that this construction happens once, even with several threads.
Tables& State()
{
    static Tables tables;
    return tables;
}

} // namespace

// Safe to repeat: once the flag is set, a call returns at once. It is separate from the
// constructor so that asking for a category or a food value does not cut any textures.
void CConfigBlocks::Init()
{
    Tables& t = State();
    if (t.isInitialized) return;
    for (auto& [type, data] : t.blocks)
    {
        data->SetType(type);
        // Cut now, at the scene's start, rather than on first use in a frame.
        data->sprite();
        data->texture();
        // The cast also succeeds for classes derived from CObjectBlockData, so they count as
        // scene-object models too.
        if (dynamic_cast<CObjectBlockData*>(data.get()))
            t.sceneObjectTypesCache[static_cast<std::size_t>(type)] = true;
        t.blocksCache[static_cast<std::size_t>(type)] = data.get();
    }
    for (const auto& [type, material] : t.damageTypes)
        t.damageTypesCache[static_cast<std::size_t>(type)] = material;
    // From now on only the array answers.
    t.damageTypes.clear();
    // Set last, so an exception on the way leaves the flag false and the next call goes through
    // the blocks again.
    t.isInitialized = true;
}

// Leaves the registry itself as it was: the rows, the pointers in blocksCache and the initialized
// flag stay, so a later Init does not prepare the sprites and textures again.
void CConfigBlocks::ClearCache()
{
    for (auto& entry : State().blocks)
        entry.second->ClearCache();
}

// Rows that are not CObjectBlockData fail the cast and are skipped.
void CConfigBlocks::ReloadModels()
{
    for (auto& entry : State().blocks)
        if (auto* model = dynamic_cast<CObjectBlockData*>(entry.second.get())) model->ReloadModels();
}

// Asking builds the tables if they do not exist yet, but does not run Init.
bool CConfigBlocks::isInitialized()
{
    return State().isInitialized;
}

// Returns null for None silently and for an unregistered type after logging an error, so callers
// have to check the result. The pointer belongs to the registry and must not be deleted.
CBlockDataBase* CConfigBlocks::GetBlockData(EBlockType pType)
{
    Init();
    CBlockDataBase* data = State().blocksCache[static_cast<std::size_t>(pType)];
    if (!data && pType != T::None)
        TolvarEngine::CDebug::LogError(ToString(pType) + " neni definovany v CConfigBlocks.blocks");
    return data;
}

// Needs no Init, as its arrays are filled at construction. None and Placeholder are answered first
// because they are in no category list and would otherwise be logged as errors.
EBlockCategory CConfigBlocks::GetBlockCategory(EBlockType pType)
{
    if (pType == T::None || pType == T::Placeholder) return EBlockCategory::None;
    const Tables& t = State();
    if (!t.hasCategory[static_cast<std::size_t>(pType)])
    {
        TolvarEngine::CDebug::LogError(ToString(pType) + " neni v CConfigBlocks.categories");
        return EBlockCategory::None;
    }
    return t.categoryByType[static_cast<std::size_t>(pType)];
}

// Does not run Init itself, and before Init the array holds no materials yet. The error is only
// logged; the caller still receives EDamageType::None.
EDamageType CConfigBlocks::GetDamageType(EBlockType pType)
{
    const EDamageType material = State().damageTypesCache[static_cast<std::size_t>(pType)];
    if (material == EDamageType::None)
        TolvarEngine::CDebug::LogError(ToString(pType) + " neni definovany v CConfigBlocks.damageTypes");
    return material;
}

// Returns 0 for a type with no food row and logs nothing, so a caller cannot tell such a type from
// BowlEmpty.
int CConfigBlocks::GetFoodData(EBlockType pType)
{
    return State().foodByType[static_cast<std::size_t>(pType)];
}

// Searches the list instead of blocksCache, so it also works before Init. Null can mean that the
// type has no row, which is silent, or that its data has no sprite, which is logged except for
// Placeholder.
std::shared_ptr<engine::Sprite> CConfigBlocks::GetBlockSprite(EBlockType pType)
{
    Tables& t = State();
    for (auto& [type, data] : t.blocks)
    {
        if (type != pType) continue;
        std::shared_ptr<engine::Sprite> result = data->sprite();
        if (!result && pType != T::Placeholder)
            TolvarEngine::CDebug::LogError(ToString(pType) + " nema definovany sprite");
        return result;
    }
    return nullptr;
}

std::vector<EBlockType> CConfigBlocks::GetItemsByCategory(EBlockCategory pCategory)
{
    std::vector<EBlockType> result;
    for (const auto& [type, category] : State().categories)
        if (category == pCategory) result.push_back(type);
    return result;
}

// Lists every type that has a category, blocks and weapons included. Placeholder is absent because
// it has none.
std::vector<EBlockType> CConfigBlocks::GetAllItems()
{
    std::vector<EBlockType> result;
    for (const auto& entry : State().categories)
        result.push_back(entry.first);
    return result;
}

EBlockType CConfigBlocks::GetRandomBlock(EBlockCategory pCategory)
{
    const std::vector<EBlockType> candidates = GetItemsByCategory(pCategory);
    // Besides giving an answer for an empty category, this protects the size() - 1 below, which
    // would wrap around to a huge index at size 0.
    if (candidates.empty()) return T::None;
    // value() may reach 1; the last entry then takes it rather than reading past the end.
    const float r = engine::Random::value();
    // The cast cuts off the fraction. With the five Food types, 0.5 gives 2.5 and so index 2,
    // Seed; 1.0 gives 5, which is limited to index 4, Egg.
    const std::size_t index =
        std::min(static_cast<std::size_t>(r * static_cast<float>(candidates.size())), candidates.size() - 1);
    return candidates[index];
}

// False for every type until Init has filled the array.
bool CConfigBlocks::HasBlockSceneObjectModel(EBlockType pType)
{
    return State().sceneObjectTypesCache[static_cast<std::size_t>(pType)];
}

bool CConfigBlocks::IsBlockSpikes(EBlockType pType)
{
    return pType == T::WoodSpikes || pType == T::IronSpikes || pType == T::GoldSpikes ||
           pType == T::DiaSpikes;
}

bool CConfigBlocks::IsBlockDoor(EBlockType pType)
{
    return pType == T::DoorIron || pType == T::DoorWood || pType == T::DoorGold || pType == T::DoorDia;
}

// These are the categories the constructor passes to Picture, so a category newly drawn that way
// has to be added here.
bool CConfigBlocks::IsBlockBillboard(EBlockCategory pCategory)
{
    return pCategory == EBlockCategory::Food || pCategory == EBlockCategory::Armor ||
           pCategory == EBlockCategory::CraftItem;
}

// Relies on the numbering of EBlockType: 34 and 40 are both included. Inserting or moving enum
// members around this range changes which types match.
bool CConfigBlocks::IsBlockPlantOrMushroom(EBlockType pType)
{
    const int value = static_cast<int>(pType);
    return value >= 34 && value <= 40;
}

int CConfigBlocks::GetAngleFromDirection(EDirection pDirection)
{
    switch (pDirection)
    {
    case EDirection::Back:
        return 180;
    case EDirection::Left:
        return 270;
    case EDirection::Right:
        return 90;
    case EDirection::LeftFrontDiag:
        return 45;
    case EDirection::LeftBackDiag:
        return 135;
    case EDirection::RightFrontDiag:
        return 315;
    case EDirection::RightBackDiag:
        return 225;
    default:
        return 0;
    }
}

// Anything not listed counts as Stone, including types that are not weapons, so the result means
// something only for a weapon. The constructor calls this for the tool heads, so it must not use
// State().
EWeaponMaterial CConfigBlocks::GetWeaponType(EBlockType pType)
{
    switch (pType)
    {
    case T::IronBow:
    case T::IronKnife:
    case T::IronSpear:
    case T::IronShovel:
    case T::IronAxe:
    case T::IronPickAxe:
    case T::IronHammer:
    case T::IronSword:
        return EWeaponMaterial::Iron;
    case T::GoldHammer:
    case T::GoldBow:
    case T::GoldAxe:
    case T::GoldKnife:
    case T::GoldShovel:
    case T::GoldSpear:
    case T::GoldPickAxe:
    case T::GoldSword:
        return EWeaponMaterial::Gold;
    case T::DiaHammer:
    case T::DiaBow:
    case T::DiaAxe:
    case T::DiaKnife:
    case T::DiaShovel:
    case T::DiaSpear:
    case T::DiaPickAxe:
    case T::DiaSword:
        return EWeaponMaterial::Diamond;
    default:
        return EWeaponMaterial::Stone;
    }
}

// The list is const but the objects behind its pointers are not, so callers can still change block
// data. It includes Placeholder, which the category list lacks.
const std::vector<std::pair<EBlockType, std::unique_ptr<CBlockDataBase>>>& CConfigBlocks::blocks()
{
    return State().blocks;
}
const std::vector<std::pair<EBlockType, EBlockCategory>>& CConfigBlocks::categories()
{
    return State().categories;
}
const std::vector<std::pair<EBlockType, int>>& CConfigBlocks::foodData()
{
    return State().foodData;
}
// Empty once Init has run, because the rows are then cleared; use GetDamageType from that point
// on.
const std::vector<std::pair<EBlockType, EDamageType>>& CConfigBlocks::damageTypes()
{
    return State().damageTypes;
}
