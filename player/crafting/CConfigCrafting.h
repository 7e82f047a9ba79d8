#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "player/crafting/ECraftingCombo.h"
#include "player/crafting/SCraftingCategory.h"
#include "player/crafting/SResource.h"

/// A table keyed by recipe id that enumerates in insertion order.
template <typename T> class CComboTable
{
public:
    using Entry = std::pair<ECraftingCombo, T>;

    CComboTable(std::initializer_list<Entry> pRows) : mEntries(pRows)
    {
        mIndex.fill(-1);
        for (std::size_t i = 0; i < mEntries.size(); ++i)
            mIndex[Slot(mEntries[i].first)] = static_cast<std::int16_t>(i);
    }

    const T* Find(ECraftingCombo pCombo) const
    {
        if (!InRange(pCombo)) return nullptr;
        const std::int16_t i = mIndex[Slot(pCombo)];
        return i < 0 ? nullptr : &mEntries[static_cast<std::size_t>(i)].second;
    }
    T* Find(ECraftingCombo pCombo) { return const_cast<T*>(std::as_const(*this).Find(pCombo)); }
    bool Contains(ECraftingCombo pCombo) const { return Find(pCombo) != nullptr; }

    const std::vector<Entry>& entries() const { return mEntries; }
    std::size_t size() const { return mEntries.size(); }

private:
    static bool InRange(ECraftingCombo pCombo)
    {
        const auto v = static_cast<std::int32_t>(pCombo);
        return v >= 0 && v < kCraftingComboCount;
    }
    static std::size_t Slot(ECraftingCombo pCombo) { return static_cast<std::size_t>(pCombo); }

    std::vector<Entry> mEntries;
    std::array<std::int16_t, kCraftingComboCount> mIndex{};
};

/// The crafting rules: what each recipe consumes, what it yields and where it is listed. Built
/// in code on first use; only the favourite flags change afterwards, for the life of the process.
/// Main thread only.
class CConfigCrafting
{
public:
    CConfigCrafting() = delete;

    /// Pieces one craft consumes, resource slot 0 first (105 recipes).
    static const CComboTable<std::vector<SResource>>& craftingCombosResources();
    /// What one craft yields, in the order the crafting page makes its rows (92 recipes).
    static const CComboTable<SProduct>& craftingCombosProducts();
    /// Tab, source and favourite flag (97 recipes).
    static const CComboTable<SCraftingCategory>& categories();

    /// The recipe's resource list; nullptr when it has none.
    static const std::vector<SResource>* GetResources(ECraftingCombo pCraftCombo);
    /// The recipe's product; all zero when it has none.
    static SProduct GetProduct(ECraftingCombo pCraftCombo);

    /// Every recipe with a product, in table order.
    static std::vector<ECraftingCombo> GetAllItems();
    /// Every recipe whose stored category matches pCategory, favourites not compared.
    static std::vector<ECraftingCombo> GetItemsByCategory(const SCraftingCategory& pCategory);
    /// The recipe's tab; Other without a category.
    static ECraftingTab GetComboCategoryTab(ECraftingCombo pCraftCombo);
    /// Whether the tab lists the recipe: its own tab, or Favorite while it is a favourite.
    static bool CheckCraftComboTab(ECraftingCombo pCraftCombo, ECraftingTab pTab);
    /// Where the recipe can be made; None without a category.
    static ECraftingSource GetComboSource(ECraftingCombo pCraftCombo);
    static bool GetComboFavoriteInfo(ECraftingCombo pCraftCombo);
    /// Changes the favourite flag of a recipe with a category; others stay as they are.
    static void SetCraftComboFavorite(ECraftingCombo pCraftCombo, bool pFavoriteState);

private:
    static CComboTable<SCraftingCategory>& MutableCategories();
};
