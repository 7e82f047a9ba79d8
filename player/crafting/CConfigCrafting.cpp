/*
 * Holds the crafting recipes in three tables keyed by ECraftingCombo: what a recipe needs, what it
 * yields and where it is listed. The tables are joined only by that key, so each lookup decides
 * for itself what a recipe missing from its table gives. Ingredients and products stay as built;
 * the category table can change, because it also carries the favourite marks. Nothing here checks
 * or spends an inventory: callers get the data and act on it.
 */
#include "player/crafting/CConfigCrafting.h"

namespace
{

using C = ECraftingCombo;
using T = EBlockType;
using Tab = ECraftingTab;
using Src = ECraftingSource;

} // namespace

// Each recipe needs one or two resources, given as block type and amount. An ingredient can itself
// be crafted, so costs add up along the chain: StairStoneBrick takes 1 StoneBrick, and
// StoneBrick01 takes 4 Stones for 1 StoneBrick, so the stair costs 4 Stones in all. Recipe keys
// and block types are separate enums with similar names: C::BowlEmpty is a recipe, T::BowlEmpty
// the item that BowlMushroom asks for.
const CComboTable<std::vector<SResource>>& CConfigCrafting::craftingCombosResources()
{
    // Built once, on the first call, and shared from then on. C++ lets one thread build it while
    // others wait, and the returned reference stays valid while the program runs.
    static const CComboTable<std::vector<SResource>> table{
        {C::Glass01, {{T::Grass, 2}}},
        {C::Glass02, {{T::Ground, 2}}},
        {C::PlankWood01, {{T::Birch, 1}}},
        {C::PlankWood02, {{T::BigOak, 1}}},
        {C::PlankWood03, {{T::Spruce, 1}}},
        {C::PlankWood04, {{T::Oak, 1}}},
        {C::PlankWood05, {{T::TreeJungle, 1}}},
        {C::ObliquePlank, {{T::PlankSpruce, 1}}},
        {C::ObliqueBigOak, {{T::PlankBigOak, 1}}},
        {C::ObliqueBirch, {{T::PlankBirch, 1}}},
        {C::ObliqueJungle, {{T::PlankJungle, 1}}},
        {C::ObliqueOak, {{T::PlankOak, 1}}},
        {C::ObliqueStone, {{T::Stones, 1}}},
        {C::ObliqueStoneBrick, {{T::StoneBrick, 1}}},
        {C::ObliquePlankWood, {{T::PlankWood, 1}}},
        {C::StairStone01, {{T::Stones, 1}}},
        {C::StairStoneBrick, {{T::StoneBrick, 1}}},
        {C::HalfStone01, {{T::Stones, 1}}},
        {C::HalfPlankWood, {{T::PlankWood, 1}}},
        {C::StairPlankWood, {{T::PlankWood, 1}}},
        {C::StoneShovel01, {{T::Stones, 1}, {T::PlankWood, 4}}},
        {C::IronShovel, {{T::PureIron, 5}, {T::PlankWood, 4}}},
        {C::GoldShovel, {{T::PureGold, 5}, {T::PlankWood, 4}}},
        {C::DiaShovel, {{T::PureDiamond, 5}, {T::PlankWood, 4}}},
        {C::StoneAxe01, {{T::Stones, 1}, {T::PlankWood, 4}}},
        {C::IronAxe, {{T::PureIron, 5}, {T::PlankWood, 4}}},
        {C::GoldAxe, {{T::PureGold, 5}, {T::PlankWood, 4}}},
        {C::DiaAxe, {{T::PureDiamond, 5}, {T::PlankWood, 4}}},
        {C::StonePickAxe01, {{T::Stones, 2}, {T::PlankWood, 2}}},
        {C::IronPickAxe, {{T::PureIron, 5}, {T::PlankWood, 2}}},
        {C::GoldPickAxe, {{T::PureGold, 5}, {T::PlankWood, 2}}},
        {C::DiaPickAxe, {{T::PureDiamond, 5}, {T::PlankWood, 2}}},
        {C::StoneHammer01, {{T::Stones, 1}, {T::PlankWood, 4}}},
        {C::IronHammer, {{T::PureIron, 5}, {T::PlankWood, 4}}},
        {C::GoldHammer, {{T::PureGold, 5}, {T::PlankWood, 4}}},
        {C::DiaHammer, {{T::PureDiamond, 5}, {T::PlankWood, 4}}},
        {C::StoneSpear, {{T::Stones, 2}, {T::PlankWood, 4}}},
        {C::IronSpear, {{T::PureIron, 5}, {T::PlankWood, 4}}},
        {C::GoldSpear, {{T::PureGold, 5}, {T::PlankWood, 4}}},
        {C::DiaSpear, {{T::PureDiamond, 5}, {T::PlankWood, 4}}},
        {C::StoneSword, {{T::Stones, 3}, {T::PlankWood, 4}}},
        {C::IronSword, {{T::PureIron, 5}, {T::PlankWood, 4}}},
        {C::GoldSword, {{T::PureGold, 5}, {T::PlankWood, 4}}},
        {C::DiaSword, {{T::PureDiamond, 5}, {T::PlankWood, 4}}},
        {C::StoneBow, {{T::PlankWood, 5}}},
        {C::IronBow, {{T::PureIron, 5}, {T::PlankWood, 5}}},
        {C::GoldBow, {{T::PureGold, 5}, {T::PlankWood, 5}}},
        {C::DiaBow, {{T::PureDiamond, 5}, {T::PlankWood, 5}}},
        {C::Arrow, {{T::PlankWood, 1}}},
        {C::IronArrow, {{T::PureIron, 1}, {T::PlankWood, 1}}},
        {C::GoldArrow, {{T::PureGold, 1}, {T::PlankWood, 1}}},
        {C::DiaArrow, {{T::PureDiamond, 1}, {T::PlankWood, 1}}},
        {C::WoodSpikes, {{T::PlankWood, 1}}},
        {C::IronSpikes, {{T::PureIron, 1}, {T::PlankWood, 1}}},
        {C::GoldSpikes, {{T::PureGold, 1}, {T::PlankWood, 1}}},
        {C::DiaSpikes, {{T::PureDiamond, 1}, {T::PlankWood, 1}}},
        {C::StoneBrick01, {{T::Stones, 4}}},
        {C::Bed01, {{T::PlankWood, 1}}},
        {C::BowlEmpty, {{T::PlankWood, 1}}},
        {C::BowlMushroom, {{T::BowlEmpty, 1}, {T::MushroomBrown, 6}}},
        {C::Hat, {{T::WheatStage4, 10}}},
        {C::Helmet, {{T::WheatStage4, 10}}},
        {C::IronHelmet, {{T::PureIron, 10}}},
        {C::GoldHelmet, {{T::PureGold, 10}}},
        {C::DiaHelmet, {{T::PureDiamond, 10}}},
        {C::Vest, {{T::WheatStage4, 10}}},
        {C::IronVest, {{T::PureIron, 10}}},
        {C::GoldVest, {{T::PureGold, 10}}},
        {C::DiaVest, {{T::PureDiamond, 10}}},
        {C::Pants, {{T::WheatStage4, 10}}},
        {C::IronPants, {{T::PureIron, 10}}},
        {C::GoldPants, {{T::PureGold, 10}}},
        {C::DiaPants, {{T::PureDiamond, 10}}},
        {C::Boots, {{T::WheatStage4, 10}}},
        {C::IronBoots, {{T::PureIron, 10}}},
        {C::GoldBoots, {{T::PureGold, 10}}},
        {C::DiaBoots, {{T::PureDiamond, 10}}},
        {C::RoastedMeat, {{T::Meat, 1}, {T::PureCoal, 1}}},
        {C::Torch, {{T::PureCoal, 1}, {T::PlankWood, 1}}},
        {C::DoorIron, {{T::PlankWood, 50}, {T::PureIron, 1}}},
        {C::DoorWood, {{T::PlankWood, 5}}},
        {C::DoorGold, {{T::PlankWood, 50}, {T::PureGold, 1}}},
        {C::DoorDia, {{T::PlankWood, 50}, {T::PureDiamond, 1}}},
        {C::CraftingTable, {{T::PlankWood, 5}}},
        {C::Chest, {{T::PlankWood, 10}}},
        {C::Furnace, {{T::Stones, 5}}},
        {C::Bookshelf, {{T::PlankWood, 5}}},
        {C::WoodLadder, {{T::PlankWood, 1}}},
        {C::MetalBar, {{T::PureIron, 1}}},
        {C::Fence01, {{T::PlankWood, 2}}},
        {C::Flag, {{T::PlankWood, 5}}},
        {C::Table, {{T::PlankWood, 10}}},
        {C::PlankBirch01, {{T::Birch, 4}}},
        {C::PlankBigOak01, {{T::BigOak, 4}}},
        {C::PlankOak01, {{T::Oak, 4}}},
        {C::PlankJungle01, {{T::TreeJungle, 4}}},
        {C::PlankSpruce01, {{T::Spruce, 4}}},
        {C::StairBigOak, {{T::PlankBigOak, 1}}},
        {C::StairBirch, {{T::PlankBirch, 1}}},
        {C::StairMossy, {{T::StoneBrickMossy, 1}}},
        {C::GoldKnife, {{T::PureGold, 5}, {T::PlankWood, 4}}},
        {C::DiaKnife, {{T::PureDiamond, 5}, {T::PlankWood, 4}}},
        {C::StoneKnife, {{T::Stones, 1}, {T::PlankWood, 4}}},
        {C::IronKnife, {{T::PureIron, 5}, {T::PlankWood, 4}}},
        {C::ObliqueGreyBrick, {{T::GreyBrick, 1}}},
    };
    // Amounts follow families, which a change to one entry can break: iron, gold and diamond
    // pickaxes each take 5 of their material and 2 PlankWood. An armour piece takes 10 of one
    // material whatever it covers, so a full iron set of four needs 40 PureIron.
    return table;
}

// An entry is a block type and amount, then one more number that this code stores and hands out
// but does not read. The amount sets what a log is worth: 1 Birch gives 2 PlankWood, 1 Oak 4, 1
// Spruce 8, 1 TreeJungle 16 and 1 BigOak 32. A DiaAxe needs 4 PlankWood, so 2 Birch or 1 Oak cover
// its wood.
const CComboTable<SProduct>& CConfigCrafting::craftingCombosProducts()
{
    // Several recipes share a product type: five logs of different trees all give planks, in
    // different numbers, and grass and ground both melt into glass.
    static const CComboTable<SProduct> table{
        {C::Glass01, {{T::Glass, 1}, 5}},
        {C::Glass02, {{T::Glass, 1}, 5}},
        {C::PlankWood01, {{T::PlankWood, 2}, 3}},
        {C::PlankWood02, {{T::PlankWood, 32}, 3}},
        {C::PlankWood03, {{T::PlankWood, 8}, 3}},
        {C::PlankWood04, {{T::PlankWood, 4}, 3}},
        {C::PlankWood05, {{T::PlankWood, 16}, 3}},
        {C::ObliquePlank, {{T::ObliquePlank, 2}, 5}},
        {C::ObliqueBigOak, {{T::ObliqueBigOak, 2}, 5}},
        {C::ObliqueBirch, {{T::ObliqueBirch, 2}, 5}},
        {C::ObliqueJungle, {{T::ObliqueJungle, 2}, 5}},
        {C::ObliqueOak, {{T::ObliqueOak, 2}, 5}},
        {C::ObliqueStone, {{T::ObliqueStone, 2}, 5}},
        {C::ObliqueStoneBrick, {{T::ObliqueStoneBrick, 2}, 5}},
        {C::ObliquePlankWood, {{T::ObliquePlankWood, 2}, 5}},
        {C::StairStone01, {{T::StairStone, 1}, 5}},
        {C::StairStoneBrick, {{T::StairStoneBrick, 1}, 5}},
        {C::HalfStone01, {{T::HalfStone, 2}, 5}},
        {C::HalfPlankWood, {{T::HalfPlankWood, 2}, 5}},
        {C::StairPlankWood, {{T::StairPlankWood, 1}, 5}},
        {C::StoneShovel01, {{T::StoneShovel, 1}, 10}},
        {C::IronShovel, {{T::IronShovel, 1}, 15}},
        {C::GoldShovel, {{T::GoldShovel, 1}, 20}},
        {C::DiaShovel, {{T::DiaShovel, 1}, 30}},
        {C::StoneAxe01, {{T::StoneAxe, 1}, 10}},
        {C::IronAxe, {{T::IronAxe, 1}, 15}},
        {C::GoldAxe, {{T::GoldAxe, 1}, 20}},
        {C::DiaAxe, {{T::DiaAxe, 1}, 30}},
        {C::StonePickAxe01, {{T::StonePickAxe, 1}, 10}},
        {C::IronPickAxe, {{T::IronPickAxe, 1}, 15}},
        {C::GoldPickAxe, {{T::GoldPickAxe, 1}, 20}},
        {C::DiaPickAxe, {{T::DiaPickAxe, 1}, 30}},
        {C::StoneHammer01, {{T::StoneHammer, 1}, 10}},
        {C::IronHammer, {{T::IronHammer, 1}, 15}},
        {C::GoldHammer, {{T::GoldHammer, 1}, 20}},
        {C::DiaHammer, {{T::DiaHammer, 1}, 30}},
        {C::StoneSpear, {{T::StoneSpear, 1}, 10}},
        {C::IronSpear, {{T::IronSpear, 1}, 15}},
        {C::GoldSpear, {{T::GoldSpear, 1}, 20}},
        {C::DiaSpear, {{T::DiaSpear, 1}, 30}},
        {C::StoneSword, {{T::StoneSword, 1}, 10}},
        {C::IronSword, {{T::IronSword, 1}, 15}},
        {C::GoldSword, {{T::GoldSword, 1}, 20}},
        {C::DiaSword, {{T::DiaSword, 1}, 30}},
        {C::StoneBow, {{T::StoneBow, 1}, 10}},
        {C::IronBow, {{T::IronBow, 1}, 15}},
        {C::GoldBow, {{T::GoldBow, 1}, 20}},
        {C::DiaBow, {{T::DiaBow, 1}, 30}},
        {C::Arrow, {{T::StoneArrow, 1}, 2}},
        {C::IronArrow, {{T::IronArrow, 1}, 2}},
        {C::GoldArrow, {{T::GoldArrow, 1}, 2}},
        {C::DiaArrow, {{T::DiaArrow, 1}, 2}},
        {C::WoodSpikes, {{T::WoodSpikes, 1}, 5}},
        {C::IronSpikes, {{T::IronSpikes, 1}, 5}},
        {C::GoldSpikes, {{T::GoldSpikes, 1}, 5}},
        {C::DiaSpikes, {{T::DiaSpikes, 1}, 5}},
        {C::StoneBrick01, {{T::StoneBrick, 1}, 5}},
        {C::Bed01, {{T::Bed, 1}, 5}},
        {C::BowlEmpty, {{T::BowlEmpty, 1}, 5}},
        {C::BowlMushroom, {{T::BowlMushroom, 1}, 5}},
        {C::Hat, {{T::Hat, 1}, 5}},
        {C::Helmet, {{T::Helmet, 1}, 20}},
        {C::IronHelmet, {{T::IronHelmet, 1}, 30}},
        {C::GoldHelmet, {{T::GoldHelmet, 1}, 40}},
        {C::DiaHelmet, {{T::DiaHelmet, 1}, 50}},
        {C::Vest, {{T::Vest, 1}, 20}},
        {C::IronVest, {{T::IronVest, 1}, 30}},
        {C::GoldVest, {{T::GoldVest, 1}, 40}},
        {C::DiaVest, {{T::DiaVest, 1}, 50}},
        {C::Pants, {{T::Pants, 1}, 20}},
        {C::IronPants, {{T::IronPants, 1}, 30}},
        {C::GoldPants, {{T::GoldPants, 1}, 40}},
        {C::DiaPants, {{T::DiaPants, 1}, 50}},
        {C::Boots, {{T::Boots, 1}, 20}},
        {C::IronBoots, {{T::IronBoots, 1}, 30}},
        {C::GoldBoots, {{T::GoldBoots, 1}, 40}},
        {C::DiaBoots, {{T::DiaBoots, 1}, 50}},
        {C::RoastedMeat, {{T::RoastedMeat, 1}, 10}},
        {C::Torch, {{T::Torch, 1}, 5}},
        {C::DoorIron, {{T::DoorIron, 1}, 5}},
        {C::DoorWood, {{T::DoorWood, 1}, 5}},
        {C::DoorGold, {{T::DoorGold, 1}, 5}},
        {C::DoorDia, {{T::DoorDia, 1}, 5}},
        {C::CraftingTable, {{T::CraftingTable, 1}, 10}},
        {C::Chest, {{T::Chest, 1}, 10}},
        {C::Furnace, {{T::Furnace, 1}, 10}},
        {C::Bookshelf, {{T::Bookshelf, 1}, 15}},
        {C::WoodLadder, {{T::WoodLadder, 1}, 5}},
        {C::MetalBar, {{T::MetalBar, 1}, 5}},
        {C::Fence01, {{T::Fence01, 1}, 5}},
        {C::Flag, {{T::Flag, 1}, 5}},
        {C::Table, {{T::Table, 1}, 10}},
    };
    // Keys and product types need not share a name: C::Arrow yields T::StoneArrow and C::Bed01
    // yields T::Bed. Since five recipes yield T::PlankWood, a product type cannot be turned back
    // into a single recipe. Slopes and half blocks come out 2 at a time, stairs 1, so 1 Stones
    // becomes 2 HalfStone but only 1 StairStone.
    return table;
}

// The one copy of the categories, read by the lookups below and written by SetCraftComboFavorite.
// It has to be static: a table built anew on each call would lose a favourite mark as soon as it
// was set. An entry holds tab, source and starting favourite mark, in that order, so Torch begins
// as a favourite in the Block tab with no source.
CComboTable<SCraftingCategory>& CConfigCrafting::MutableCategories()
{
    // Recipes without an entry here (the glass, the oblique planks, the grey-brick slope) are
    // listed under no tab.
    static CComboTable<SCraftingCategory> table{
        {C::PlankWood01, {Tab::Block, Src::None, false}},
        {C::PlankWood02, {Tab::Block, Src::None, false}},
        {C::PlankWood03, {Tab::Block, Src::None, false}},
        {C::PlankWood04, {Tab::Block, Src::None, false}},
        {C::PlankWood05, {Tab::Block, Src::None, false}},
        {C::ObliqueStone, {Tab::Block, Src::Furnace, false}},
        {C::ObliqueStoneBrick, {Tab::Block, Src::Furnace, false}},
        {C::ObliquePlankWood, {Tab::Block, Src::None, false}},
        {C::StairStone01, {Tab::Block, Src::Furnace, false}},
        {C::StairStoneBrick, {Tab::Block, Src::Furnace, false}},
        {C::HalfStone01, {Tab::Block, Src::Furnace, false}},
        {C::HalfPlankWood, {Tab::Block, Src::None, false}},
        {C::StairPlankWood, {Tab::Block, Src::None, false}},
        {C::StoneShovel01, {Tab::Weapon, Src::CraftingTable, false}},
        {C::IronShovel, {Tab::Weapon, Src::CraftingTable, false}},
        {C::GoldShovel, {Tab::Weapon, Src::CraftingTable, false}},
        {C::DiaShovel, {Tab::Weapon, Src::CraftingTable, false}},
        {C::StoneAxe01, {Tab::Weapon, Src::CraftingTable, false}},
        {C::IronAxe, {Tab::Weapon, Src::CraftingTable, false}},
        {C::GoldAxe, {Tab::Weapon, Src::CraftingTable, false}},
        {C::DiaAxe, {Tab::Weapon, Src::CraftingTable, false}},
        {C::StonePickAxe01, {Tab::Weapon, Src::CraftingTable, false}},
        {C::IronPickAxe, {Tab::Weapon, Src::CraftingTable, false}},
        {C::GoldPickAxe, {Tab::Weapon, Src::CraftingTable, false}},
        {C::DiaPickAxe, {Tab::Weapon, Src::CraftingTable, false}},
        {C::StoneHammer01, {Tab::Weapon, Src::CraftingTable, false}},
        {C::IronHammer, {Tab::Weapon, Src::CraftingTable, false}},
        {C::GoldHammer, {Tab::Weapon, Src::CraftingTable, false}},
        {C::DiaHammer, {Tab::Weapon, Src::CraftingTable, false}},
        {C::StoneSpear, {Tab::Weapon, Src::CraftingTable, false}},
        {C::IronSpear, {Tab::Weapon, Src::CraftingTable, false}},
        {C::GoldSpear, {Tab::Weapon, Src::CraftingTable, false}},
        {C::DiaSpear, {Tab::Weapon, Src::CraftingTable, false}},
        {C::StoneSword, {Tab::Weapon, Src::CraftingTable, false}},
        {C::IronSword, {Tab::Weapon, Src::CraftingTable, false}},
        {C::GoldSword, {Tab::Weapon, Src::CraftingTable, false}},
        {C::DiaSword, {Tab::Weapon, Src::CraftingTable, false}},
        {C::StoneBow, {Tab::Weapon, Src::CraftingTable, false}},
        {C::IronBow, {Tab::Weapon, Src::CraftingTable, false}},
        {C::GoldBow, {Tab::Weapon, Src::CraftingTable, false}},
        {C::DiaBow, {Tab::Weapon, Src::CraftingTable, false}},
        {C::Arrow, {Tab::Weapon, Src::CraftingTable, false}},
        {C::IronArrow, {Tab::Weapon, Src::CraftingTable, false}},
        {C::GoldArrow, {Tab::Weapon, Src::CraftingTable, false}},
        {C::DiaArrow, {Tab::Weapon, Src::CraftingTable, false}},
        {C::WoodSpikes, {Tab::Weapon, Src::CraftingTable, false}},
        {C::IronSpikes, {Tab::Weapon, Src::CraftingTable, false}},
        {C::GoldSpikes, {Tab::Weapon, Src::CraftingTable, false}},
        {C::DiaSpikes, {Tab::Weapon, Src::CraftingTable, false}},
        {C::StoneBrick01, {Tab::Block, Src::Furnace, false}},
        {C::Bed01, {Tab::Block, Src::None, true}},
        {C::BowlEmpty, {Tab::Food, Src::None, false}},
        {C::BowlMushroom, {Tab::Food, Src::None, false}},
        {C::Hat, {Tab::Armor, Src::None, false}},
        {C::Helmet, {Tab::Armor, Src::None, false}},
        {C::IronHelmet, {Tab::Armor, Src::Furnace, false}},
        {C::GoldHelmet, {Tab::Armor, Src::Furnace, false}},
        {C::DiaHelmet, {Tab::Armor, Src::Furnace, false}},
        {C::Vest, {Tab::Armor, Src::None, false}},
        {C::IronVest, {Tab::Armor, Src::Furnace, false}},
        {C::GoldVest, {Tab::Armor, Src::Furnace, false}},
        {C::DiaVest, {Tab::Armor, Src::Furnace, false}},
        {C::Pants, {Tab::Armor, Src::None, false}},
        {C::IronPants, {Tab::Armor, Src::Furnace, false}},
        {C::GoldPants, {Tab::Armor, Src::Furnace, false}},
        {C::DiaPants, {Tab::Armor, Src::Furnace, false}},
        {C::Boots, {Tab::Armor, Src::None, false}},
        {C::IronBoots, {Tab::Armor, Src::Furnace, false}},
        {C::GoldBoots, {Tab::Armor, Src::Furnace, false}},
        {C::DiaBoots, {Tab::Armor, Src::Furnace, false}},
        {C::RoastedMeat, {Tab::Food, Src::Furnace, false}},
        {C::Torch, {Tab::Block, Src::None, true}},
        {C::DoorIron, {Tab::Block, Src::Furnace, false}},
        {C::DoorWood, {Tab::Block, Src::None, true}},
        {C::DoorGold, {Tab::Block, Src::Furnace, false}},
        {C::DoorDia, {Tab::Block, Src::Furnace, false}},
        {C::CraftingTable, {Tab::Block, Src::None, true}},
        {C::Chest, {Tab::Block, Src::None, true}},
        {C::Furnace, {Tab::Block, Src::None, true}},
        {C::Bookshelf, {Tab::Block, Src::None, false}},
        {C::WoodLadder, {Tab::Block, Src::None, false}},
        {C::MetalBar, {Tab::Block, Src::Furnace, false}},
        {C::Fence01, {Tab::Block, Src::None, false}},
        {C::Flag, {Tab::Block, Src::CraftingTable, true}},
        {C::Table, {Tab::Block, Src::CraftingTable, false}},
        {C::PlankBirch01, {Tab::Block, Src::None, false}},
        {C::PlankBigOak01, {Tab::Block, Src::None, false}},
        {C::PlankOak01, {Tab::Block, Src::None, false}},
        {C::PlankJungle01, {Tab::Block, Src::None, false}},
        {C::PlankSpruce01, {Tab::Block, Src::None, false}},
        {C::StairBigOak, {Tab::Block, Src::None, false}},
        {C::StairBirch, {Tab::Block, Src::None, false}},
        {C::StairMossy, {Tab::Block, Src::None, false}},
        {C::GoldKnife, {Tab::Weapon, Src::CraftingTable, false}},
        {C::DiaKnife, {Tab::Weapon, Src::CraftingTable, false}},
        {C::StoneKnife, {Tab::Weapon, Src::CraftingTable, false}},
        {C::IronKnife, {Tab::Weapon, Src::CraftingTable, false}},
    };
    // The recipes that start as favourites are all Block entries: Bed01, Torch, DoorWood,
    // CraftingTable, Chest, Furnace and Flag. Every Weapon entry has the crafting table as its
    // source, arrows and spikes included. Armour made of WheatStage4 has source None, while iron,
    // gold and diamond pieces have the furnace. The CraftingTable and Furnace recipes have source
    // None, so neither station is tied to another one.
    return table;
}

// Gives a read-only view of the live table, not a snapshot: a caller that keeps the reference sees
// favourite marks change later.
const CComboTable<SCraftingCategory>& CConfigCrafting::categories()
{
    return MutableCategories();
}

// Points into the shared table, or is null for a recipe with no entry there. The table does not
// change after it is built, so the pointer stays valid; the caller must test for null and must not
// delete it. Arrow gives a list of one resource, IronArrow a list of two.
const std::vector<SResource>* CConfigCrafting::GetResources(ECraftingCombo pCraftCombo)
{
    return craftingCombosResources().Find(pCraftCombo);
}

// Returns a copy, so a caller can change the result without touching the table. A recipe with no
// entry gives a default-built SProduct, with no separate sign that the key was missing;
// GetAllItems() lists the keys that do have an entry.
SProduct CConfigCrafting::GetProduct(ECraftingCombo pCraftCombo)
{
    const SProduct* product = craftingCombosProducts().Find(pCraftCombo);
    return product ? *product : SProduct();
}

// Takes its keys from the product table alone, so ingredients or a tab are not enough to put a
// recipe on this list. Glass01 is on it although it has no category.
std::vector<ECraftingCombo> CConfigCrafting::GetAllItems()
{
    std::vector<ECraftingCombo> items;
    items.reserve(craftingCombosProducts().size());
    for (const auto& [combo, product] : craftingCombosProducts().entries())
        items.push_back(combo);
    return items;
}

// Walks the category table, so a recipe without a category is not found here even if it has a
// product. What counts as a match is left to SCraftingCategory::Compare, called on the stored
// entry with false as its second argument. No match gives an empty list.
std::vector<ECraftingCombo> CConfigCrafting::GetItemsByCategory(const SCraftingCategory& pCategory)
{
    std::vector<ECraftingCombo> items;
    for (const auto& [combo, category] : categories().entries())
        if (category.Compare(pCategory, false)) items.push_back(combo);
    return items;
}

// A recipe without a category reports Other, so Glass01 gives Other and DiaBoots gives Armor. The
// favourite mark plays no part here; CheckCraftComboTab takes it into account.
ECraftingTab CConfigCrafting::GetComboCategoryTab(ECraftingCombo pCraftCombo)
{
    const SCraftingCategory* category = categories().Find(pCraftCombo);
    return category ? category->tab : ECraftingTab::Other;
}

// Favorite works as a second tab on top of the recipe's own. Torch is a Block entry that starts
// marked, so Block and Favorite both give true and Weapon gives false; StoneAxe01 starts unmarked,
// so it is found under Weapon alone.
bool CConfigCrafting::CheckCraftComboTab(ECraftingCombo pCraftCombo, ECraftingTab pTab)
{
    const SCraftingCategory* category = categories().Find(pCraftCombo);
    // No category means no tab at all, Other included, although GetComboCategoryTab() reports
    // Other for the same recipe.
    if (!category) return false;
    if (category->tab == pTab) return true;
    return pTab == ECraftingTab::Favorite && category->isFavorite;
}

// None has two meanings: the recipe is listed with no source, like Chest, or has no category, like
// Glass01. A caller that must tell them apart has to look for the entry in categories().
ECraftingSource CConfigCrafting::GetComboSource(ECraftingCombo pCraftCombo)
{
    const SCraftingCategory* category = categories().Find(pCraftCombo);
    return category ? category->source : ECraftingSource::None;
}

// Reads the current mark, not the starting one, so a change made by SetCraftComboFavorite shows at
// once. A recipe without a category gives false.
bool CConfigCrafting::GetComboFavoriteInfo(ECraftingCombo pCraftCombo)
{
    const SCraftingCategory* category = categories().Find(pCraftCombo);
    return category && category->isFavorite;
}

// Changes the mark and leaves tab and source alone. Once StoneAxe01 is set to true,
// CheckCraftComboTab accepts it for Favorite as well as Weapon. The mark is held in memory only,
// so keeping it for the next start is up to the caller.
void CConfigCrafting::SetCraftComboFavorite(ECraftingCombo pCraftCombo, bool pFavoriteState)
{
    // A recipe without a category is passed over and gets no new entry, so marking Glass01 has no
    // effect.
    if (SCraftingCategory* category = MutableCategories().Find(pCraftCombo))
        category->isFavorite = pFavoriteState;
}
