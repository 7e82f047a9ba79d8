/*
 * Lets the chest menu work with the inventory grid's item cells instead of a second set. Awake and
 * Reload both go through TakeInventoryCells, and a selected cell sends its item type to the chest
 * menu manager.
 */
#include "player/CInventoryChestMenuScript.h"

#include "player/CChestMenuManager.h"
#include "player/CInventoryItemComponent.h"
#include "player/CInventoryManager.h"

void CInventoryChestMenuScript::Awake()
{
    CInventoryMenuScript::Awake();
    TakeInventoryCells();
}

void CInventoryChestMenuScript::TakeInventoryCells()
{
    // Leaving without an inventoryManager does not set m_tookCells, so a later Reload tries again.
    if (m_tookCells || !inventoryManager) return;
    // Without the inventory's grid this list keeps cells of its own.
    m_inventoryGrid = inventoryManager->inventoryMenuScript;
    if (m_inventoryGrid && m_inventoryGrid.Get() != this)
    {
        inventoryItemList = m_inventoryGrid->inventoryItemList;
        inventoryItemListInactive = m_inventoryGrid->inventoryItemListInactive;
        m_inventoryGrid->wasInitialized = true;
        m_tookCells = true;
    }
    wasInitialized = true;
    LoadItemCells();
}

void CInventoryChestMenuScript::Reload()
{
    // Has to precede ReloadGUI, so that the cells are in place if Awake could not take them.
    TakeInventoryCells();
    needToReloadGUI = true;
    ReloadGUI();
    // The cells now stand in this table.
    if (m_inventoryGrid && m_inventoryGrid.Get() != this) m_inventoryGrid->SetReloadGUI();
}

void CInventoryChestMenuScript::SelectedItem(const engine::Ref<CInventoryItemComponent>& pItem)
{
    if (!pItem) return;
    Highlight(pItem);
    if (chestMenuManager) chestMenuManager->MoveItemToChest(pItem->type);
}
