/*
 * Holds the table of owned item types and passes its changes on to the grid, the armour page and
 * the hotbar, each of which may be absent. Adding and removing change the table first, then tell
 * the grid, then the armour page for armour types, and the hotbar last. That order matters because
 * the grid reads counts back from the table when it makes a cell. Loading and saving turn the
 * table from and into two parallel lists of types and entries.
 */
#include "player/CInventoryManager.h"

#include <algorithm>
#include <string>

#include "blocks/CConfigBlocks.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "gamecore/IGameController.h"
#include "player/CBottomBarManager.h"
#include "player/CInventoryMenuScript.h"
#include "player/armor/CArmorManager.h"

namespace
{
void LogAbsent(EBlockType pType)
{
    engine::log::Error(ToString(pType) + " nenajdeny v inventari (inventoryItems)");
}
} // namespace

EGameMode CInventoryManager::CurrentMode()
{
    const IGameController* game = IGameController::Current();
    return game ? game->gameMode() : EGameMode::SurvivalMode;
}

// The pointer leads into the vector, so adding or erasing an entry can invalidate it; use it
// before the table next changes its size. An absent type gives null.
SInventoryItem* CInventoryManager::Find(EBlockType pType)
{
    for (auto& [type, item] : inventoryItems)
        if (type == pType) return &item;
    return nullptr;
}

const SInventoryItem* CInventoryManager::Find(EBlockType pType) const
{
    // Casting const away is sound here: the other overload changes nothing, and its result is
    // handed out as const again.
    return const_cast<CInventoryManager*>(this)->Find(pType);
}

void CInventoryManager::Erase(EBlockType pType)
{
    std::erase_if(inventoryItems, [pType](const auto& pEntry) { return pEntry.first == pType; });
}

void CInventoryManager::Init(const Table& pInventoryItems, const std::vector<EBlockType>* pBackpackItems)
{
    inventoryItems.clear();
    for (const auto& [type, item] : pInventoryItems)
    {
        // A type listed twice keeps its first entry.
        if (Find(type)) continue;
        SInventoryItem copy = item;
        if (pBackpackItems)
            copy.inBottomBar =
                std::find(pBackpackItems->begin(), pBackpackItems->end(), type) != pBackpackItems->end();
        inventoryItems.emplace_back(type, copy);
    }
    if (inventoryMenuScript)
    {
        // The grid reads the table through this link, so both the link and the filled table must
        // be in place before its Init makes cells.
        if (!inventoryMenuScript->inventoryManager)
            inventoryMenuScript->inventoryManager = engine::Ref<CInventoryManager>(this);
        inventoryMenuScript->Init();
    }
}

void CInventoryManager::OnEnable()
{
    ReloadGUI(false);
}

void CInventoryManager::AddItem(EBlockType pType, int pAmount, bool pEquiped)
{
    if (pAmount <= 0)
    {
        engine::log::Info("Nic k pridani.");
        return;
    }
    if (CurrentMode() != EGameMode::SurvivalMode || pType == EBlockType::None) return;
    if (SInventoryItem* item = Find(pType))
    {
        // For a type already present only the count grows; pEquiped is used just for a new entry.
        item->amount += pAmount;
        if (inventoryMenuScript) inventoryMenuScript->RefreshItem(pType, item->amount);
    }
    else
    {
        // The entry goes in before the cell is made, because LoadItemCell asks this table for the
        // count and would otherwise show 0.
        inventoryItems.emplace_back(pType, SInventoryItem{false, pEquiped, pAmount});
        if (inventoryMenuScript) inventoryMenuScript->LoadItemCell(pType, pEquiped);
    }
    if (armorManager && CConfigBlocks::GetBlockCategory(pType) == EBlockCategory::Armor) armorManager->AddItem(pType);
    if (bottomBarManager) bottomBarManager->OnAddedPiece(pType);
}

void CInventoryManager::RemoveItemAmount(EBlockType pType, int pAmount)
{
    if (CurrentMode() != EGameMode::SurvivalMode) return;
    SInventoryItem* item = Find(pType);
    if (!item)
    {
        engine::log::Info("Tento blok neni v inventari!");
        return;
    }
    // With 5 held, removing 3 leaves 2 and rewrites the count; removing 5 or 8 gives 0 or -3, and
    // the entry and its cells go.
    const int remainder = item->amount - pAmount;
    if (remainder > 0)
    {
        item->amount = remainder;
        if (inventoryMenuScript) inventoryMenuScript->RefreshItem(pType, remainder);
    }
    else
    {
        Erase(pType);
        if (inventoryMenuScript) inventoryMenuScript->UnloadItemCell(pType);
    }
    if (armorManager && CConfigBlocks::GetBlockCategory(pType) == EBlockCategory::Armor)
        armorManager->RemoveItem(pType);
    if (bottomBarManager) bottomBarManager->OnRemovedPiece(pType);
}

void CInventoryManager::RemoveItem(EBlockType pType)
{
    const SInventoryItem* item = Find(pType);
    // Passing the full count makes the remainder 0, which erases the entry. An absent type passes
    // 0 and ends in the log message of RemoveItemAmount.
    RemoveItemAmount(pType, item ? item->amount : 0);
}

void CInventoryManager::RemoveRandomItems(float pPercentToRemove, bool pRemoveAtLeastOne)
{
    // The cast truncates: 7 types at 0.5 give 3.5, so 3 are lost; 3 types at 0.25 give 0, raised
    // to 1 when at least one is asked for.
    int count = static_cast<int>(static_cast<float>(inventoryItems.size()) * pPercentToRemove);
    if (count == 0 && pRemoveAtLeastOne) count = 1;
    if (count <= 0) return;
    std::vector<EBlockType> types;
    for (const auto& entry : inventoryItems)
        types.push_back(entry.first);
    for (int i = 0; i < count && !types.empty(); ++i)
    {
        const auto index = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(types.size())));
        const EBlockType type = types[index];
        // Each drawn type leaves the list of candidates, so no type is drawn twice and the loop
        // ends when none is left.
        types.erase(types.begin() + static_cast<std::ptrdiff_t>(index));
        RemoveItem(type);
        // Outside survival RemoveItem returns without touching the table, so this call is what
        // drops the entry there; in survival the entry is already gone.
        Erase(type);
    }
}

int CInventoryManager::GetItemAmount(EBlockType pType) const
{
    const SInventoryItem* item = Find(pType);
    return item ? item->amount : 0;
}

bool CInventoryManager::IsInInventory(EBlockType pType) const
{
    return pType != EBlockType::None && Find(pType) != nullptr;
}

bool CInventoryManager::IsInInventoryAmount(EBlockType pType, int pAmount) const
{
    // An absent type counts as 0, so asking for 0 pieces of it is true, except for None.
    return pType != EBlockType::None && GetItemAmount(pType) >= pAmount;
}

SInventoryItem CInventoryManager::GetItem(EBlockType pType) const
{
    const SInventoryItem* item = Find(pType);
    return item ? *item : SInventoryItem{};
}

void CInventoryManager::SetItemState(EBlockType pType, bool pInBottomBar)
{
    // None is an ordinary argument here: SwitchItems passes it when the selected slot is empty,
    // and that must not be logged as an absent type.
    if (pType == EBlockType::None) return;
    if (SInventoryItem* item = Find(pType))
    {
        item->inBottomBar = pInBottomBar;
        if (inventoryMenuScript) inventoryMenuScript->SetItemInBottomBar(pType, pInBottomBar);
    }
    else
        LogAbsent(pType);
}

void CInventoryManager::SwitchItems(EBlockType pInventoryItemType)
{
    // The slot's former type is read first, since the last call below overwrites the slot. The
    // flags change next, and the grid then turns the tapped cell into one for the former type,
    // which resets the cell's own flag.
    const EBlockType old = bottomBarManager ? bottomBarManager->SelectedItemType() : EBlockType::None;
    SetItemState(old, false);
    SetItemState(pInventoryItemType, true);
    if (inventoryMenuScript) inventoryMenuScript->SetGuiItemOnSelectedPlace(old);
    if (bottomBarManager) bottomBarManager->SetItemOnSelectedPlace(pInventoryItemType);
}

void CInventoryManager::EquipItem(EBlockType pType, bool pEquiped)
{
    SInventoryItem* item = Find(pType);
    if (!item) return;
    item->isEquipped = pEquiped;
    // A piece put on from a hotbar slot has no grid cell yet; the hotbar gives it one among the worn.
    if (pEquiped && bottomBarManager && bottomBarManager->EquipItem(pType)) return;
    if (inventoryMenuScript) inventoryMenuScript->EquipItem(pType, pEquiped);
}

void CInventoryManager::AddCell(EBlockType pType, bool pIsEquiped)
{
    if (!Find(pType))
    {
        LogAbsent(pType);
        return;
    }
    // ContainsType looks in both cell lists, so a worn piece with a hidden cell gets no second
    // one.
    if (inventoryMenuScript && !inventoryMenuScript->ContainsType(pType))
        inventoryMenuScript->LoadItemCell(pType, pIsEquiped);
}

void CInventoryManager::ReloadGUI(bool pReloadAnyway)
{
    if (!inventoryMenuScript) return;
    // This only sets the mark; the grid still waits until its columns were measured.
    if (pReloadAnyway) inventoryMenuScript->SetReloadGUI();
    inventoryMenuScript->ReloadGUI();
}

CInventoryManager::Table CInventoryManager::GetItems(bool pInBottomBar) const
{
    Table result;
    for (const auto& entry : inventoryItems)
        if (entry.second.inBottomBar == pInBottomBar) result.push_back(entry);
    return result;
}

std::vector<EBlockType> CInventoryManager::GetAllItemsType(bool pIgnoreBottomBar) const
{
    std::vector<EBlockType> types;
    for (const auto& [type, item] : inventoryItems)
        if (!pIgnoreBottomBar || !item.inBottomBar) types.push_back(type);
    return types;
}

void CInventoryManager::Load(const CSerializedPlayer& pData)
{
    const std::size_t keys = pData.inventoryItemsKeys.size();
    const std::size_t values = pData.inventoryItemsValues.size();
    if (keys != values)
        engine::log::Warning("CInventoryManager: the player record holds " + std::to_string(keys) +
                             " item types and " + std::to_string(values) + " item entries; " +
                             std::to_string(std::min(keys, values)) + " are read");
    Table items;
    for (std::size_t i = 0; i < std::min(keys, values); ++i)
        if (pData.inventoryItemsKeys[i] != EBlockType::None && pData.inventoryItemsValues[i].amount > 0)
            items.emplace_back(pData.inventoryItemsKeys[i], pData.inventoryItemsValues[i]);
    // Without a backpack list the stored hotbar flags are kept; Init also drops repeated types and
    // lets the grid make its cells.
    Init(items, nullptr);
}

void CInventoryManager::Save(CSerializedPlayer& pData, const std::vector<SResource>& pHeldElsewhere) const
{
    // Works on a copy, so the pieces held elsewhere reach the record but not the live table. With
    // 5 in the table and 3 held, 8 are written; a type found only elsewhere gets a new entry with
    // both flags off.
    Table items = inventoryItems;
    for (const SResource& held : pHeldElsewhere)
    {
        if (held.blockType == EBlockType::None || held.amount <= 0) continue;
        const auto it = std::find_if(items.begin(), items.end(),
                                     [&held](const auto& pEntry) { return pEntry.first == held.blockType; });
        if (it != items.end())
            it->second.amount += held.amount;
        else
            items.emplace_back(held.blockType, SInventoryItem{false, false, held.amount});
    }
    pData.inventoryItemsKeys.clear();
    pData.inventoryItemsValues.clear();
    for (const auto& [type, item] : items)
    {
        // Both lists grow together, which keeps a type and its entry at the same index, as Load
        // expects.
        pData.inventoryItemsKeys.push_back(type);
        pData.inventoryItemsValues.push_back(item);
    }
}
