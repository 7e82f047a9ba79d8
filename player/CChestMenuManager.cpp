/*
 * Opens and closes the chest menu and moves whole stacks between the world's current chest and the
 * player's inventory. Whether the menu is open is not stored here but asked from inGameManager,
 * and the shown chest is read from the world. OpenChestAt settles which chest is current and fills
 * the chest side before ToogleMenu shows it. The move methods take a stack off one side before
 * adding it to the other, then have both sides laid out again.
 */
#include "player/CChestMenuManager.h"

#include "engine/platform/Resources.h"
#include "engine/scene/GameObject.h"
#include "framework/menus/CMenuManager.h"
#include "player/CChestChestMenuScript.h"
#include "player/CInventoryChestMenuScript.h"
#include "player/CInventoryManager.h"
#include "player/hud/CUIHud.h"
#include "world/CObjectChest.h"
#include "world/CWorld.h"

std::shared_ptr<CObjectChest> CChestMenuManager::CurrentChest() const
{
    return world ? world->currentChest : nullptr;
}

bool CChestMenuManager::IsOpen() const
{
    return inGameManager && inGameManager->IsMenuActive(C_MENU_ID);
}

void CChestMenuManager::OnEnable()
{
    engine::Resources::UnloadUnusedAssets();
    // The chest menu has its own inventory side: the hotbar stays out of the way, unlocked.
    if (hud && bottomBarGo) hud->SetHudObject(bottomBarGo, CUIHud::EVisibleState::Invisible, false);
    ReloadGUI();
}

void CChestMenuManager::OnDisable()
{
    // A scene being torn down has no HUD left to restore.
    if (hud && bottomBarGo) hud->SetHudObject(bottomBarGo, CUIHud::EVisibleState::Visible, false);
    engine::Resources::UnloadUnusedAssets();
}

void CChestMenuManager::OpenChestAt(const CPosition3& pCell)
{
    if (!world) return;
    std::shared_ptr<CObjectChest> chest = world->GetChest(pCell);
    if (!chest)
    {
        // Without a chest object the menu would show nothing and a stack moved in would be lost.
        chest = std::make_shared<CObjectChest>(pCell.ToVector3());
        world->chestMap[pCell] = chest;
    }
    // While the menu is open the call only closes it, so the current chest stays. When the same
    // chest is opened again its cells are kept; a chest made just above always differs from the
    // current one and is loaded.
    if (!IsOpen() && chest != world->currentChest)
    {
        world->currentChest = chest;
        if (chestChestMenuScript) chestChestMenuScript->LoadItemsToMenu(*chest);
    }
    ToogleMenu();
}

void CChestMenuManager::ToogleMenu()
{
    if (!inGameManager) return;
    if (IsOpen())
    {
        if (hud) hud->LoadHudState(true);
        inGameManager->CloseMenu(C_MENU_ID, true);
        return;
    }
    inGameManager->OpenMenu(C_MENU_ID, false, true);
    if (hud) hud->HideHud();
    if (inventoryChestMenuScript) inventoryChestMenuScript->needToReloadGUI = true;
}

void CChestMenuManager::Close()
{
    if (IsOpen()) ToogleMenu();
}

void CChestMenuManager::MoveItemToChest(EBlockType pItemType)
{
    const std::shared_ptr<CObjectChest> chest = CurrentChest();
    if (!chest || !inventoryManager || pItemType == EBlockType::None) return;
    // The amount is read before the removal because the same number goes into the chest: 30
    // torches leave the inventory and 30 arrive.
    const int amount = inventoryManager->GetItemAmount(pItemType);
    if (amount <= 0) return;
    inventoryManager->RemoveItemAmount(pItemType, amount);
    chest->AddItem({pItemType, amount});
    if (chestChestMenuScript) chestChestMenuScript->OnItemAdded(*chest, pItemType);
    ReloadGUI();
}

void CChestMenuManager::MoveItemFromChest(EBlockType pItemType)
{
    const std::shared_ptr<CObjectChest> chest = CurrentChest();
    if (!chest) return;
    const ChestItem* stack = chest->GetItemOfType(pItemType);
    if (!stack) return;
    // A copy, because the pointer leads into the chest's own data and RemoveItem may end the entry
    // it points to, while type and amount are still needed below.
    const ChestItem item = *stack;
    chest->RemoveItem(item);
    if (chestChestMenuScript) chestChestMenuScript->UnloadItemCell(item.type);
    if (inventoryManager) inventoryManager->AddItem(item.type, item.amount, false);
    ReloadGUI();
}

void CChestMenuManager::MoveAllItemsFromChest(CObjectChest& pChest)
{
    // RemoveItem has to shorten the list on each pass, since an empty list is the only way out.
    while (!pChest.items.empty())
    {
        const ChestItem item = pChest.items.back();
        pChest.RemoveItem(item);
        // Only the current chest has cells in the menu, so emptying another one must leave the
        // shown cells alone.
        if (chestChestMenuScript && world && world->currentChest.get() == &pChest)
            chestChestMenuScript->UnloadItemCell(item.type);
        if (inventoryManager) inventoryManager->AddItem(item.type, item.amount, false);
    }
}

void CChestMenuManager::ReloadGUI()
{
    if (inventoryChestMenuScript) inventoryChestMenuScript->Reload();
    if (chestChestMenuScript)
    {
        chestChestMenuScript->needToReloadGUI = true;
        chestChestMenuScript->ReloadGUI();
    }
}

// The menu has to stay active across the frame change, as both SetSize calls measure the laid-out
// width. The cached flag rises only after the menu is hidden again.
engine::Routine CChestMenuManager::CacheMenu()
{
    gameObject()->SetActive(true);
    // Both sides have their size in the frame after they were first shown.
    co_await engine::NextFrame{};
    if (inventoryChestMenuScript) inventoryChestMenuScript->SetSize();
    if (chestChestMenuScript) chestChestMenuScript->SetSize();
    gameObject()->SetActive(false);
    cached = true;
}
