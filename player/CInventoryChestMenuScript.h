#pragma once

#include "player/CChestMenuList.h"

class CChestMenuManager;
class CInventoryManager;

/// The inventory side of the chest menu: a cell per item type of the inventory that is neither in the
/// hotbar nor worn, kept in step with the inventory each time it is laid out.
class CInventoryChestMenuScript : public CChestMenuList
{
public:
    engine::Ref<CChestMenuManager> chestMenuManager;
    engine::Ref<CInventoryManager> inventoryManager;

    /// Makes, refreshes and removes cells to match the inventory, then lays them out.
    void Reload();
    /// A tap moves the whole stack into the current chest.
    void SelectedItem(const engine::Ref<CInventoryItemComponent>& pItem) override;
};
