#include "player/CChestChestMenuScript.h"

#include "player/CChestMenuManager.h"
#include "world/CObjectChest.h"

void CChestChestMenuScript::LoadItemsToMenu(const CObjectChest& pChest)
{
    for (std::size_t i = inventoryItemListInactive.size(); i-- > 0;)
    {
        const engine::Ref<CInventoryItemComponent> cell = inventoryItemListInactive[i];
        if (!cell || !pChest.Holds(cell->type)) continue;
        inventoryItemListInactive.erase(inventoryItemListInactive.begin() + static_cast<std::ptrdiff_t>(i));
        inventoryItemList.push_back(cell);
        cell->gameObject()->SetActive(true);
    }
    for (std::size_t i = inventoryItemList.size(); i-- > 0;)
    {
        const engine::Ref<CInventoryItemComponent> cell = inventoryItemList[i];
        if (!cell || pChest.Holds(cell->type)) continue;
        if (cell == selectedItem) selectedItem = {};
        inventoryItemList.erase(inventoryItemList.begin() + static_cast<std::ptrdiff_t>(i));
        inventoryItemListInactive.push_back(cell);
        cell->gameObject()->SetActive(false);
    }
    for (const ChestItem& stack : pChest.items)
    {
        engine::Ref<CInventoryItemComponent> cell = ShownCell(stack.type);
        if (!cell) cell = LoadItemCell(stack.type, stack.amount);
        cell->ChangeAmountText(stack.amount);
    }
    needToReloadGUI = true;
    ReloadGUI();
}

void CChestChestMenuScript::OnItemAdded(const CObjectChest& pChest, EBlockType pType)
{
    const ChestItem* stack = pChest.GetItemOfType(pType);
    if (!stack) return;
    if (!ContainsType(pType))
        LoadItemCell(pType, stack->amount);
    else
        RefreshItem(pType, stack->amount);
}

void CChestChestMenuScript::SelectedItem(const engine::Ref<CInventoryItemComponent>& pItem)
{
    if (!pItem) return;
    needToReloadGUI = true;
    Highlight(pItem);
    if (chestMenuManager) chestMenuManager->MoveItemFromChest(pItem->type);
}
