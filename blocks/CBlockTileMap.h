#pragma once

#include <array>
#include <cstdint>

#include "blocks/EBlockType.h"

/// Atlas tile: column and row of a 16 x 16 atlas, rows counted from the bottom of the texture.
struct STile
{
    std::int8_t x = 0;
    std::int8_t y = 0;
    friend constexpr bool operator==(const STile&, const STile&) = default;
};

/// How the icon generator draws a type's icon.
enum class EIconStyle : std::uint8_t
{
    Cube,    // a small three-quarter view of the block from its up, north and east tiles
    Slab,    // the same of the lower half
    Stair,   // the same of a step
    Slope,   // the same of a ramp
    Flat,    // the north tile drawn flat (plants, panes, ladders)
    Picture, // a drawn picture of the item, also put at the north tile of the block atlas
    None,    // no icon of its own (the placeholder)
};

/// The tiles of one block or item type. The block descriptions take their tiles from here and
/// the atlas generator draws what these tiles name, so both always agree.
struct SBlockTiles
{
    EBlockType type = EBlockType::None;
    STile up, down, north, south, east, west; // block atlas, one per face before rotation
    STile icon;                               // icon atlas
    EIconStyle iconStyle = EIconStyle::Cube;
};

namespace BlockTileMapDetail
{
using T = EBlockType;
constexpr SBlockTiles One(T pType, STile pTile, STile pIcon, EIconStyle pStyle = EIconStyle::Cube)
{
    return {pType, pTile, pTile, pTile, pTile, pTile, pTile, pIcon, pStyle};
}
constexpr SBlockTiles Three(T pType, STile pUp, STile pSide, STile pDown, STile pIcon)
{
    return {pType, pUp, pDown, pSide, pSide, pSide, pSide, pIcon, EIconStyle::Cube};
}
constexpr SBlockTiles Four(T pType, STile pUp, STile pDown, STile pFront, STile pSide, STile pIcon)
{
    return {pType, pUp, pDown, pFront, pSide, pSide, pSide, pIcon, EIconStyle::Cube};
}
constexpr SBlockTiles Item(T pType, STile pTile, STile pIcon)
{
    return One(pType, pTile, pIcon, EIconStyle::Picture);
}
// A model-drawn type shows its icon tile on every face; its model takes other tiles.
constexpr SBlockTiles Model(T pType, STile pIcon)
{
    return One(pType, pIcon, pIcon, EIconStyle::Picture);
}

inline constexpr std::array<SBlockTiles, 162> kEntries = {{
    // Ground, stone and sand
    One(T::Stones, {0, 3}, {0, 3}),
    One(T::Ground, {1, 0}, {1, 0}),
    Three(T::Grass, {1, 1}, {0, 0}, {1, 0}, {0, 0}),
    Three(T::SnowGround, {2, 1}, {0, 1}, {1, 0}, {10, 0}),
    One(T::Snow, {2, 1}, {11, 0}),
    One(T::Clay, {5, 1}, {12, 0}),
    One(T::Sand, {8, 5}, {7, 10}),
    One(T::Sand01, {0, 5}, {9, 2}),
    One(T::Sand02, {1, 5}, {10, 2}),
    One(T::SandBricks, {2, 5}, {11, 2}),
    One(T::SandBricks01, {3, 5}, {12, 2}),
    One(T::SandStones, {5, 5}, {13, 2}),
    One(T::SandDark, {6, 5}, {14, 2}),
    One(T::DarkMaterial, {10, 2}, {14, 1}),
    One(T::Tntblock, {6, 1}, {13, 0}),
    One(T::Water01, {7, 1}, {14, 0}),
    // Ores and bricks
    One(T::Coal, {1, 2}, {5, 1}),
    One(T::Iron, {2, 2}, {6, 1}),
    One(T::Diamond, {3, 2}, {7, 1}),
    One(T::Ruby, {4, 2}, {8, 1}),
    One(T::Gold, {5, 2}, {9, 1}),
    One(T::RedBrick, {6, 2}, {10, 1}),
    One(T::GreyBrick, {7, 2}, {11, 1}),
    One(T::GoldenBrick, {8, 2}, {12, 1}),
    One(T::BricksDark, {9, 2}, {13, 1}),
    One(T::StoneBrick, {11, 2}, {15, 1}),
    One(T::StoneBrickMossy, {12, 2}, {0, 2}),
    // Trees
    Three(T::Oak, {3, 0}, {2, 0}, {3, 0}, {2, 0}),
    Three(T::Birch, {6, 0}, {5, 0}, {6, 0}, {4, 0}),
    Three(T::BigOak, {8, 0}, {7, 0}, {8, 0}, {5, 0}),
    Three(T::TreeJungle, {10, 0}, {9, 0}, {10, 0}, {6, 0}),
    Three(T::Spruce, {12, 0}, {11, 0}, {12, 0}, {7, 0}),
    Three(T::Cactus, {14, 0}, {13, 0}, {15, 0}, {8, 0}),
    Three(T::Melon, {4, 1}, {3, 1}, {4, 1}, {9, 0}),
    One(T::Leafs1, {11, 1}, {0, 1}),
    One(T::Leafs2, {12, 1}, {1, 1}),
    One(T::Leafs3, {13, 1}, {2, 1}),
    One(T::SnowLeaf, {15, 1}, {3, 1}),
    One(T::SnowLeaf2, {0, 2}, {4, 1}),
    // Planks
    One(T::PlankBigOak, {4, 3}, {3, 2}),
    One(T::PlankBirch, {5, 3}, {4, 2}),
    One(T::PlankJungle, {6, 3}, {5, 2}),
    One(T::PlankOak, {7, 3}, {6, 2}),
    One(T::PlankSpruce, {8, 3}, {7, 2}),
    One(T::PlankWood, {9, 3}, {8, 2}),
    // Furniture blocks
    {T::Bookshelf, {4, 5}, {4, 5}, {4, 0}, {4, 5}, {4, 5}, {4, 5}, {3, 0}, EIconStyle::Cube},
    Four(T::CraftingTable, {13, 2}, {9, 3}, {14, 2}, {15, 2}, {1, 2}),
    Four(T::Chest, {9, 8}, {9, 6}, {9, 7}, {8, 7}, {13, 6}),
    Four(T::Furnace, {3, 3}, {3, 3}, {1, 3}, {2, 3}, {2, 2}),
    // Panels
    One(T::MetalBar, {9, 1}, {15, 2}, EIconStyle::Flat),
    One(T::Glass, {8, 1}, {15, 0}, EIconStyle::Flat),
    One(T::WoodLadder, {10, 1}, {1, 3}, EIconStyle::Flat),
    // Slabs, stairs and slopes reuse the tiles of their full blocks
    One(T::HalfStone, {0, 3}, {2, 3}, EIconStyle::Slab),
    One(T::HalfStoneBrick, {11, 2}, {3, 3}, EIconStyle::Slab),
    One(T::HalfStoneBrickMossy, {12, 2}, {4, 3}, EIconStyle::Slab),
    One(T::HalfBirch, {5, 3}, {5, 3}, EIconStyle::Slab),
    One(T::HalfPlankWood, {9, 3}, {6, 3}, EIconStyle::Slab),
    One(T::StairStone, {0, 3}, {7, 3}, EIconStyle::Stair),
    One(T::StairStoneBrick, {11, 2}, {8, 3}, EIconStyle::Stair),
    One(T::StairStoneBrickMossy, {12, 2}, {9, 3}, EIconStyle::Stair),
    One(T::StairBigOak, {4, 3}, {10, 3}, EIconStyle::Stair),
    One(T::StairBirch, {5, 3}, {11, 3}, EIconStyle::Stair),
    One(T::StairPlankWood, {9, 3}, {12, 3}, EIconStyle::Stair),
    One(T::ObliqueStone, {0, 3}, {13, 3}, EIconStyle::Slope),
    One(T::ObliqueRedBrick, {6, 2}, {14, 3}, EIconStyle::Slope),
    One(T::ObliqueGreyBrick, {7, 2}, {15, 3}, EIconStyle::Slope),
    One(T::ObliqueGoldenBrick, {8, 2}, {0, 4}, EIconStyle::Slope),
    One(T::ObliqueStoneBrick, {11, 2}, {1, 4}, EIconStyle::Slope),
    One(T::ObliquePlank, {7, 3}, {2, 4}, EIconStyle::Slope),
    One(T::ObliqueBigOak, {4, 3}, {3, 4}, EIconStyle::Slope),
    One(T::ObliqueBirch, {5, 3}, {4, 4}, EIconStyle::Slope),
    One(T::ObliqueJungle, {6, 3}, {5, 4}, EIconStyle::Slope),
    One(T::ObliqueOak, {7, 3}, {6, 4}, EIconStyle::Slope),
    One(T::ObliquePlankWood, {9, 3}, {7, 4}, EIconStyle::Slope),
    // Plants
    One(T::Deadbush, {0, 4}, {8, 4}, EIconStyle::Flat),
    One(T::MushroomBrown, {1, 4}, {15, 4}, EIconStyle::Flat),
    One(T::MushroomRed, {2, 4}, {0, 5}, EIconStyle::Flat),
    One(T::SaplingOak, {3, 4}, {12, 4}, EIconStyle::Flat),
    One(T::WheatStage4, {4, 4}, {9, 4}, EIconStyle::Flat),
    One(T::WheatStage6, {5, 4}, {13, 4}, EIconStyle::Flat),
    One(T::WheatStage7, {6, 4}, {14, 4}, EIconStyle::Flat),
    One(T::TundraPlant, {7, 4}, {10, 4}, EIconStyle::Flat),
    One(T::TundraPlant2, {8, 4}, {11, 4}, EIconStyle::Flat),
    // Food
    Item(T::Meat, {14, 8}, {14, 5}),
    Item(T::RoastedMeat, {15, 8}, {1, 5}),
    Item(T::Seed, {10, 8}, {2, 5}),
    Item(T::Plant, {11, 8}, {3, 5}),
    Item(T::Egg, {12, 8}, {4, 5}),
    // Crafting materials
    Item(T::BowlEmpty, {0, 8}, {5, 5}),
    Item(T::BowlMushroom, {1, 8}, {6, 5}),
    Item(T::PureCoal, {2, 8}, {7, 5}),
    Item(T::PureGold, {3, 8}, {8, 5}),
    Item(T::PureIron, {4, 8}, {9, 5}),
    Item(T::PureDiamond, {5, 8}, {10, 5}),
    Item(T::PureRuby, {6, 8}, {11, 5}),
    Item(T::StoneArrow, {7, 8}, {12, 5}),
    Item(T::IronArrow, {8, 8}, {13, 5}),
    Item(T::GoldArrow, {0, 7}, {15, 5}),
    Item(T::DiaArrow, {1, 7}, {0, 6}),
    // Armour
    Item(T::Hat, {0, 9}, {1, 6}),
    Item(T::Helmet, {1, 9}, {2, 6}),
    Item(T::Vest, {2, 9}, {3, 6}),
    Item(T::Pants, {3, 9}, {4, 6}),
    Item(T::Boots, {4, 9}, {5, 6}),
    Item(T::IronHelmet, {5, 9}, {6, 6}),
    Item(T::IronVest, {6, 9}, {7, 6}),
    Item(T::IronPants, {7, 9}, {8, 6}),
    Item(T::IronBoots, {8, 9}, {9, 6}),
    Item(T::GoldHelmet, {9, 9}, {10, 6}),
    Item(T::GoldVest, {10, 9}, {11, 6}),
    Item(T::GoldPants, {11, 9}, {12, 6}),
    Item(T::GoldBoots, {12, 9}, {14, 6}),
    Item(T::DiaHelmet, {13, 9}, {15, 6}),
    Item(T::DiaVest, {14, 9}, {0, 7}),
    Item(T::DiaPants, {15, 9}, {1, 7}),
    Item(T::DiaBoots, {13, 8}, {2, 7}),
    // Model-drawn blocks
    Model(T::Flag, {8, 14}),
    Model(T::Table, {9, 14}),
    Model(T::Bed, {10, 14}),
    Model(T::DoorIron, {11, 14}),
    Model(T::DoorWood, {12, 14}),
    Model(T::DoorGold, {13, 14}),
    Model(T::DoorDia, {14, 14}),
    Model(T::Fence01, {15, 14}),
    Model(T::WoodSpikes, {8, 15}),
    Model(T::IronSpikes, {9, 15}),
    Model(T::GoldSpikes, {10, 15}),
    Model(T::DiaSpikes, {11, 15}),
    Model(T::Torch, {12, 15}),
    // Tools and weapons: one row per material, one column per kind
    Model(T::IronHammer, {0, 10}),
    Model(T::IronBow, {1, 10}),
    Model(T::IronAxe, {2, 10}),
    Model(T::IronKnife, {3, 10}),
    Model(T::IronShovel, {4, 10}),
    Model(T::IronSpear, {5, 10}),
    Model(T::IronPickAxe, {6, 10}),
    Model(T::StoneHammer, {0, 11}),
    Model(T::StoneBow, {1, 11}),
    Model(T::StoneAxe, {2, 11}),
    Model(T::StoneKnife, {3, 11}),
    Model(T::StoneShovel, {4, 11}),
    Model(T::StoneSpear, {5, 11}),
    Model(T::StonePickAxe, {6, 11}),
    Model(T::GoldHammer, {0, 12}),
    Model(T::GoldBow, {1, 12}),
    Model(T::GoldAxe, {2, 12}),
    Model(T::GoldKnife, {3, 12}),
    Model(T::GoldShovel, {4, 12}),
    Model(T::GoldSpear, {5, 12}),
    Model(T::GoldPickAxe, {6, 12}),
    Model(T::DiaHammer, {0, 13}),
    Model(T::DiaBow, {1, 13}),
    Model(T::DiaAxe, {2, 13}),
    Model(T::DiaKnife, {3, 13}),
    Model(T::DiaShovel, {4, 13}),
    Model(T::DiaSpear, {5, 13}),
    Model(T::DiaPickAxe, {6, 13}),
    Model(T::StoneSword, {11, 11}),
    Model(T::IronSword, {12, 11}),
    Model(T::GoldSword, {13, 11}),
    Model(T::DiaSword, {14, 11}),
    // The extra cells of multi-cell objects draw nothing; must stay last (Get falls back to it)
    {T::Placeholder, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, EIconStyle::None},
}};
} // namespace BlockTileMapDetail

/// The tile map of every described block and item type.
class CBlockTileMap
{
public:
    /// Number of described types (every EBlockType member but None).
    static constexpr int kCount = 162;

    /// Every entry, one per described type.
    static constexpr const std::array<SBlockTiles, kCount>& Entries() { return BlockTileMapDetail::kEntries; }

    /// The entry of a type; the placeholder's entry for a type without one.
    static constexpr const SBlockTiles& Get(EBlockType pType)
    {
        for (const SBlockTiles& entry : Entries())
        {
            if (entry.type == pType) return entry;
        }
        return Entries()[kCount - 1];
    }

    /// True when the type has an entry.
    static constexpr bool Has(EBlockType pType)
    {
        for (const SBlockTiles& entry : Entries())
        {
            if (entry.type == pType) return true;
        }
        return false;
    }
};

namespace BlockTileMapDetail
{
// Every entry names a distinct described type, so no row was forgotten or written twice.
constexpr bool EntriesAreDistinct()
{
    for (std::size_t i = 0; i < kEntries.size(); ++i)
    {
        if (kEntries[i].type == EBlockType::None) return false;
        for (std::size_t j = i + 1; j < kEntries.size(); ++j)
        {
            if (kEntries[i].type == kEntries[j].type) return false;
        }
    }
    return true;
}
static_assert(EntriesAreDistinct());
} // namespace BlockTileMapDetail

/// Tiles of the block atlas that the model templates map their parts onto.
namespace ModelTiles
{
// The flag's cloth is mapped onto tile (0, 0) and moved to its own tile by the Flag's atlas offset.
inline constexpr STile kFlagCloth{14, 1};
inline constexpr STile kFlagPole{10, 3};
inline constexpr STile kTableTop{12, 3};
inline constexpr STile kTableWood{7, 3};
inline constexpr STile kBedCover{13, 3};
inline constexpr STile kBedSheet{14, 3};
inline constexpr STile kBedWood{4, 3};
// The door is drawn from the iron door's two tiles; the other doors shift one column each.
inline constexpr STile kDoorLower{0, 14};
inline constexpr STile kDoorUpper{0, 15};
// Iron spikes; the wood, gold and diamond spikes shift one, two and three columns.
inline constexpr STile kSpikes{4, 14};
inline constexpr STile kFenceWood{7, 3};
inline constexpr STile kTorchStick{10, 3};
inline constexpr STile kTorchFlame{15, 4};
inline constexpr STile kToolHandle{11, 3};
// The stone head and blade; the iron, gold and diamond ones shift one, two and three columns.
inline constexpr STile kToolHead{10, 6};
inline constexpr int kToolMaterials = 4;
inline constexpr STile kBowString{14, 4};
} // namespace ModelTiles
