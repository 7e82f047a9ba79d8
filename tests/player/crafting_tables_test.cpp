/*
 * Checks the static crafting tables behind CConfigCrafting: their sizes and order, the lookups by
 * combo, and the filters by tab, source and favourite. Resources, products and categories are
 * separate tables joined by the ECraftingCombo id, and an id may have a row in one and none in
 * another, so much of the checking is about what a lookup answers for a missing row. The favourite
 * flag can be changed while the program runs and is shared by the tests of one process, so a test
 * that changes it has to put it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "player/crafting/CConfigCrafting.h"

namespace
{

using C = ECraftingCombo;
using T = EBlockType;

TEST(CraftingTables, HoldEveryRecipeOnceInTableOrder)
{
    // The tables share ids but not coverage. Since products also have resources, 105 recipes
    // against 92 products leaves 13 with resources alone, GoldKnife among them. Adding a recipe
    // means changing the matching counts here.
    EXPECT_EQ(CConfigCrafting::craftingCombosResources().size(), 105u);
    EXPECT_EQ(CConfigCrafting::craftingCombosProducts().size(), 92u);
    EXPECT_EQ(CConfigCrafting::categories().size(), 97u);

    const std::vector<C> all = CConfigCrafting::GetAllItems();
    // Has to stop the test on failure: the next lines step three places in from both ends, which
    // would leave the range of a shorter vector.
    ASSERT_EQ(all.size(), 92u);
    EXPECT_EQ(std::vector<C>(all.begin(), all.begin() + 3),
              (std::vector<C>{C::Glass01, C::Glass02, C::PlankWood01}));
    EXPECT_EQ(std::vector<C>(all.end() - 3, all.end()), (std::vector<C>{C::Fence01, C::Flag, C::Table}));
    // A set drops duplicates, so equal sizes mean that no combo is listed twice.
    EXPECT_EQ(std::set<C>(all.begin(), all.end()).size(), all.size());

    // Every id but None and IronSpikes01 has resources; every product has resources too.
    for (int v = 0; v < kCraftingComboCount; ++v)
    {
        const C combo = static_cast<C>(v);
        const bool standsNowhere = combo == C::None || combo == C::IronSpikes01;
        // A missing row reads as a null pointer. The streamed number names the id that failed, as
        // the loop walks the plain enum values.
        EXPECT_EQ(CConfigCrafting::GetResources(combo) != nullptr, !standsNowhere) << v;
        if (CConfigCrafting::craftingCombosProducts().Contains(combo))
        {
            const std::vector<SResource>* resources = CConfigCrafting::GetResources(combo);
            // Guards the dereference on the next line; an EXPECT would carry on and read through
            // null.
            ASSERT_NE(resources, nullptr) << v;
            EXPECT_TRUE(resources->size() == 1 || resources->size() == 2) << v;
        }
    }
}

TEST(CraftingTables, ProductsAndResourcesKeepTheirOrderAndAmounts)
{
    const std::vector<SResource>* door = CConfigCrafting::GetResources(C::DoorIron);
    ASSERT_NE(door, nullptr);
    // Vectors compare element by element, so wood and iron in swapped order would fail just as a
    // wrong amount would.
    EXPECT_EQ(*door, (std::vector<SResource>{{T::PlankWood, 50}, {T::PureIron, 1}}));
    EXPECT_EQ(CConfigCrafting::GetProduct(C::PlankWood02), SProduct({T::PlankWood, 32}, 3));
    EXPECT_EQ(CConfigCrafting::GetProduct(C::DiaBoots), SProduct({T::DiaBoots, 1}, 50));
    EXPECT_EQ(CConfigCrafting::GetProduct(C::Arrow), SProduct({T::StoneArrow, 1}, 2));
    // A recipe without a product reads as the all-zero product and gets no row.
    EXPECT_EQ(CConfigCrafting::GetProduct(C::GoldKnife), SProduct());
    EXPECT_EQ(CConfigCrafting::GetProduct(C::IronSpikes01), SProduct());
    // The two lookups report a missing row differently: GetResources gives null, which a caller
    // has to test before use, while GetProduct gives a default product that can be read at once.
    EXPECT_EQ(CConfigCrafting::GetResources(C::None), nullptr);
    // A resource built from a lone number equals the default one, so the 7 leaves no trace in what
    // the comparison sees.
    EXPECT_EQ(SResource(7), SResource());
}

// One combo with the answers expected from the three category getters, which are asked separately
// and must agree on the same row.
struct CategoryCase
{
    C combo;
    ECraftingTab tab;
    ECraftingSource source;
    bool favorite;
};

TEST(CraftingTables, CategoryLookups)
{
    const std::vector<CategoryCase> cases = {
        {C::RoastedMeat, ECraftingTab::Food, ECraftingSource::Furnace, false},
        {C::Arrow, ECraftingTab::Weapon, ECraftingSource::CraftingTable, false},
        {C::Torch, ECraftingTab::Block, ECraftingSource::None, true},
        {C::IronHelmet, ECraftingTab::Armor, ECraftingSource::Furnace, false},
        {C::StairMossy, ECraftingTab::Block, ECraftingSource::None, false},
        // Without a category: tab Other, source None, no favourite.
        {C::Glass01, ECraftingTab::Other, ECraftingSource::None, false},
        {C::ObliqueOak, ECraftingTab::Other, ECraftingSource::None, false},
        {C::ObliqueGreyBrick, ECraftingTab::Other, ECraftingSource::None, false},
        {C::None, ECraftingTab::Other, ECraftingSource::None, false},
    };
    for (const CategoryCase& c : cases)
    {
        EXPECT_EQ(CConfigCrafting::GetComboCategoryTab(c.combo), c.tab) << static_cast<int>(c.combo);
        EXPECT_EQ(CConfigCrafting::GetComboSource(c.combo), c.source) << static_cast<int>(c.combo);
        EXPECT_EQ(CConfigCrafting::GetComboFavoriteInfo(c.combo), c.favorite) << static_cast<int>(c.combo);
    }
    // The tab check needs a real category row. GetComboCategoryTab answers Other for Glass01 as a
    // fallback, yet the check refuses Other too, so the two calls cannot stand in for each other.
    EXPECT_FALSE(CConfigCrafting::CheckCraftComboTab(C::Glass01, ECraftingTab::Block));
    EXPECT_FALSE(CConfigCrafting::CheckCraftComboTab(C::Glass01, ECraftingTab::Other));
}

TEST(CraftingTables, SevenFavouritesAtStartAndTheFlagChangesOnlyWithACategory)
{
    std::vector<C> favourites;
    for (const auto& [combo, category] : CConfigCrafting::categories().entries())
        if (category.isFavorite) favourites.push_back(combo);
    // Both lists are sorted before comparing, so the order of the rows in the category table does
    // not matter here.
    std::sort(favourites.begin(), favourites.end());
    std::vector<C> expected = {C::Bed01,   C::DoorWood, C::CraftingTable, C::Chest,
                               C::Furnace, C::Torch,    C::Flag};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(favourites, expected);

    // Favorite is matched by the flag and not by the stored tab. Bed01 therefore shows under
    // Favorite and under its own tab Block at once, and clearing the flag takes it out of Favorite
    // alone.
    EXPECT_TRUE(CConfigCrafting::CheckCraftComboTab(C::Bed01, ECraftingTab::Favorite));
    EXPECT_TRUE(CConfigCrafting::CheckCraftComboTab(C::Bed01, ECraftingTab::Block));
    EXPECT_FALSE(CConfigCrafting::CheckCraftComboTab(C::Bed01, ECraftingTab::Weapon));
    CConfigCrafting::SetCraftComboFavorite(C::Bed01, false);
    EXPECT_FALSE(CConfigCrafting::CheckCraftComboTab(C::Bed01, ECraftingTab::Favorite));
    EXPECT_TRUE(CConfigCrafting::CheckCraftComboTab(C::Bed01, ECraftingTab::Block));
    // Puts the starting state back. The table outlives the test, so without this a repeated run in
    // the same process would find six favourites instead of seven.
    CConfigCrafting::SetCraftComboFavorite(C::Bed01, true);
    EXPECT_TRUE(CConfigCrafting::CheckCraftComboTab(C::Bed01, ECraftingTab::Favorite));

    // Setting the flag on a combo without a category must not create a row, or the count of 97
    // would no longer hold.
    CConfigCrafting::SetCraftComboFavorite(C::Glass01, true);
    EXPECT_FALSE(CConfigCrafting::GetComboFavoriteInfo(C::Glass01));
    EXPECT_FALSE(CConfigCrafting::CheckCraftComboTab(C::Glass01, ECraftingTab::Favorite));
}

TEST(CraftingTables, CategoryCompare)
{
    using Tab = ECraftingTab;
    using Src = ECraftingSource;
    // stored is the row in the table and asked is the filter. The two sides are not
    // interchangeable, because Compare treats a source of None differently on each.
    struct Case
    {
        SCraftingCategory stored, asked;
        bool controlFavorite, expected;
    };
    // The tabs must match. A stored source of None fits a request for Furnace, but a stored
    // CraftingTable does not fit a request for None. The favourite flags count only when
    // controlFavorite is set: rows two and three differ in nothing else, and the result turns from
    // true to false.
    const std::vector<Case> cases = {
        {{Tab::Weapon, Src::CraftingTable, false}, {Tab::Weapon, Src::None, true}, false, false},
        {{Tab::Block, Src::None, false}, {Tab::Block, Src::Furnace, true}, false, true},
        {{Tab::Block, Src::None, false}, {Tab::Block, Src::Furnace, true}, true, false},
        {{Tab::Block, Src::None, true}, {Tab::Block, Src::Furnace, true}, true, true},
        {{Tab::Block, Src::Furnace, false}, {Tab::Block, Src::Furnace, false}, false, true},
        {{Tab::Food, Src::None, false}, {Tab::Block, Src::None, false}, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.stored.Compare(c.asked, c.controlFavorite), c.expected);

    const std::vector<C> weaponsAnywhere =
        CConfigCrafting::GetItemsByCategory({Tab::Weapon, Src::CraftingTable, false});
    // The result takes in combos that have no product, so a caller may get the all-zero product
    // for some of these items.
    EXPECT_EQ(weaponsAnywhere.size(), 40u); // 36 with a product, four knives without
    EXPECT_EQ(weaponsAnywhere.front(), C::StoneShovel01);
}

} // namespace
