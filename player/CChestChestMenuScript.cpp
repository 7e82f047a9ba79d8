/*
 * Fits the cells of the chest side to one chest by moving them between a shown and an inactive
 * list, so a cell is made only for a type that neither list has. For example, going from a chest
 * with A and B to one with B and C, a pooled C returns, A is switched off and B only gets a new
 * amount.
 */
#include "player/CChestChestMenuScript.h"

#include "engine/scene/GameObject.h"
#include "player/CChestMenuManager.h"
#include "player/CInventoryItemComponent.h"
#include "world/CObjectChest.h"

void CChestChestMenuScript::LoadItemsToMenu(const CObjectChest& pChest)
{
    CellList& shown = *inventoryItemList;
    CellList& pool = *inventoryItemListInactive;
    // Walks backwards, so erasing entry i does not shift the entries still to be visited.
    for (std::size_t i = pool.size(); i-- > 0;)
    {
        const engine::Ref<CInventoryItemComponent> cell = pool[i];
        if (!cell || !pChest.Holds(cell->type)) continue;
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
        shown.push_back(cell);
        cell->gameObject()->SetActive(true);
    }
    for (std::size_t i = shown.size(); i-- > 0;)
    {
        const engine::Ref<CInventoryItemComponent> cell = shown[i];
        if (!cell || pChest.Holds(cell->type)) continue;
        // The selection must not stay on a cell that is about to be hidden.
        if (cell == selectedItem) selectedItem = {};
        shown.erase(shown.begin() + static_cast<std::ptrdiff_t>(i));
        pool.push_back(cell);
        cell->gameObject()->SetActive(false);
    }
    for (const ChestItem& stack : pChest.items)
    {
        engine::Ref<CInventoryItemComponent> cell = ShownCell(stack.type);
        if (!cell) cell = MakeCell(stack.type, stack.amount, false);
        // A reused cell still shows the amount from when it was last updated.
        cell->ChangeAmountText(stack.amount);
    }
    needToReloadGUI = true;
    ReloadGUI();
}

void CChestChestMenuScript::OnItemAdded(const CObjectChest& pChest, EBlockType pType)
{
    const ChestItem* stack = pChest.GetItemOfType(pType);
    // The chest holds no stack of the type, so there is no amount to show.
    if (!stack) return;
    if (engine::Ref<CInventoryItemComponent> cell = ShownCell(pType))
        cell->ChangeAmountText(stack->amount);
    else if (engine::Ref<CInventoryItemComponent> pooled = InactiveCell(pType))
    {
        // A pooled cell of the type comes back into the shown list.
        pooled->ChangeAmountText(stack->amount);
        std::erase(*inventoryItemListInactive, pooled);
        inventoryItemList->push_back(pooled);
        // Only marks the layout as outdated; the returned cell gets its place at a later
        // ReloadGUI.
        needToReloadGUI = true;
    }
    else
        MakeCell(pType, stack->amount, false);
}

void CChestChestMenuScript::SelectedItem(const engine::Ref<CInventoryItemComponent>& pItem)
{
    if (!pItem) return;
    needToReloadGUI = true;
    Highlight(pItem);
    if (chestMenuManager) chestMenuManager->MoveItemFromChest(pItem->type);
}
