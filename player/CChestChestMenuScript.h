#pragma once

#include "player/CInventoryMenuScript.h"

class CChestMenuManager;
class CObjectChest;

/// The chest side of the chest menu: a cell per stack of the shown chest. Cells of types that earlier
/// chests held wait switched off in the inactive list and come back when a chest holds their type again.
class CChestChestMenuScript : public CInventoryMenuScript
{
public:
    engine::Ref<CChestMenuManager> chestMenuManager;

    /// Shows the chest: pooled cells of its types come back, cells of other types go to the pool, missing
    /// ones are made, each shows its stack.
    void LoadItemsToMenu(const CObjectChest& pChest);
    /// The chest gained pieces of the type: its cell shows the stack.
    void OnItemAdded(const CObjectChest& pChest, EBlockType pType);
    /// A tap moves the cell's stack out of the current chest.
    void SelectedItem(const engine::Ref<CInventoryItemComponent>& pItem) override;

    engine::Ref<CInventoryItemComponent> PooledCell(EBlockType pType) const { return InactiveCell(pType); }
};
