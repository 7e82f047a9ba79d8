#pragma once

#include <memory>

#include "blocks/EBlockType.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "gamecore/CPosition3.h"
#include "gamecore/CSceneComponent.h"

class CChestChestMenuScript;
class CInventoryChestMenuScript;
class CUIHud;
class CInventoryManager;
class CObjectChest;
class CWorld;

namespace TolvarEngine
{
class CMenuManager;
}

/// The chest menu: the shown chest's stacks beside the player's items; a tap moves a whole stack across.
/// The hand opens it on a chest block with OpenChestAt.
class CChestMenuManager : public CSceneComponent
{
public:
    /// The chest menu's id on the non-pausing menu manager.
    static constexpr int C_MENU_ID = 2;

    // Set by the scene.
    engine::Ref<CChestChestMenuScript> chestChestMenuScript;
    engine::Ref<CInventoryChestMenuScript> inventoryChestMenuScript;
    engine::Ref<CInventoryManager> inventoryManager;
    engine::Ref<CWorld> world;
    /// The non-pausing menu manager that shows the menu.
    engine::Ref<TolvarEngine::CMenuManager> inGameManager;
    /// The HUD, which steps aside while the menu shows, and its hotbar element.
    engine::Ref<CUIHud> hud;
    engine::Ref<engine::GameObject> bottomBarGo;

    void OnEnable() override;
    void OnDisable() override;

    /// The hand tapped the chest block at the cell: toggles the menu, showing that chest. A chest block
    /// without a chest (one that came with a structure) gets an empty one first.
    void OpenChestAt(const CPosition3& pCell);
    void ToogleMenu();
    /// Closes the menu when it is open.
    void Close();
    bool IsOpen() const;

    /// The inventory's whole stack of the type goes into the current chest.
    void MoveItemToChest(EBlockType pItemType);
    /// The current chest's stack of the type goes into the inventory.
    void MoveItemFromChest(EBlockType pItemType);
    /// Every stack, last first, leaves the chest for the inventory.
    void MoveAllItemsFromChest(CObjectChest& pChest);
    /// Lays both sides out.
    void ReloadGUI();
    /// Warms the menu up while the world loads: both sides measure their columns.
    engine::Routine CacheMenu();

    /// The chest the menu shows (the world's current chest).
    std::shared_ptr<CObjectChest> CurrentChest() const;
    bool cached = false;
};
