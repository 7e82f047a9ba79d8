#pragma once

#include "player/CInventoryMenuScript.h"

class CChestMenuManager;

/// The inventory side of the chest menu: the inventory page's own cells (what is neither in the hotbar nor
/// worn), laid out in the chest menu's table while it is shown.
class CInventoryChestMenuScript : public CInventoryMenuScript
{
public:
    engine::Ref<CChestMenuManager> chestMenuManager;

    void Awake() override;
    /// Lays the shared cells out here; the inventory page lays them out again when next shown.
    void Reload();
    /// A tap moves the whole stack into the current chest.
    void SelectedItem(const engine::Ref<CInventoryItemComponent>& pItem) override;

private:
    /// Takes the inventory page's cell lists as its own and makes the cells if nobody has yet.
    void TakeInventoryCells();
    engine::Ref<CInventoryMenuScript> m_inventoryGrid;
    bool m_tookCells = false;
};
