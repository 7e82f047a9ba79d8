#pragma once

#include <cstdint>

/// Tabs of the crafting page. No recipe's category names Favorite or Other: Favorite lists the
/// favourites, Other answers for a recipe without a category.
enum class ECraftingTab : std::int32_t
{
    Favorite = 0,
    Block = 1,
    Weapon = 2,
    Armor = 3,
    Food = 4,
    Other = 5,
};

/// What the player must stand near to craft a recipe.
enum class ECraftingSource : std::int32_t
{
    None = 0,
    CraftingTable = 1,
    Furnace = 2,
};

/// Where a recipe is listed and where it can be made.
struct SCraftingCategory
{
    ECraftingTab tab = ECraftingTab::Other;
    ECraftingSource source = ECraftingSource::None;
    bool isFavorite = false;

    constexpr SCraftingCategory() = default;
    constexpr SCraftingCategory(ECraftingTab pTab, ECraftingSource pSource, bool pIsFavorite)
        : tab(pTab), source(pSource), isFavorite(pIsFavorite)
    {
    }

    /// Asked of a stored category: same tab, and a source of None matches any source; with
    /// pControlFavorite the favourite flags must agree too.
    constexpr bool Compare(const SCraftingCategory& pCategory, bool pControlFavorite) const
    {
        if (tab != pCategory.tab) return false;
        if (source != ECraftingSource::None && source != pCategory.source) return false;
        return !pControlFavorite || isFavorite == pCategory.isFavorite;
    }
};
