#include "player/CInventoryChestMenuScript.h"

#include "player/CChestMenuManager.h"
#include "player/CInventoryManager.h"

void CInventoryChestMenuScript::Reload()
{
    if (inventoryManager)
    {
        const CInventoryManager::Table& items = inventoryManager->itemsAll();
        const auto listed = [&](EBlockType pType)
        {
            for (const auto& [type, entry] : items)
                if (type == pType) return !entry.inBottomBar && !entry.isEquipped && entry.amount > 0;
            return false;
        };
        for (std::size_t i = inventoryItemList.size(); i-- > 0;)
            if (inventoryItemList[i] && !listed(inventoryItemList[i]->type))
                UnloadItemCell(inventoryItemList[i]->type);
        for (const auto& [type, entry] : items)
        {
            if (!listed(type)) continue;
            if (engine::Ref<CInventoryItemComponent> cell = ShownCell(type))
                cell->ChangeAmountText(entry.amount);
            else
                LoadItemCell(type, entry.amount);
        }
    }
    needToReloadGUI = true;
    ReloadGUI();
}

void CInventoryChestMenuScript::SelectedItem(const engine::Ref<CInventoryItemComponent>& pItem)
{
    if (!pItem) return;
    Highlight(pItem);
    if (chestMenuManager) chestMenuManager->MoveItemToChest(pItem->type);
}
