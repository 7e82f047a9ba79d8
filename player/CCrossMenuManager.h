#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "gamecore/CSceneComponent.h"
#include "player/CCraftingManager.h"
#include "player/CInventoryManager.h"
#include "player/CMeltingManager.h"

/// The cross menu with its crafting, furnace, inventory and armour pages.
class CCrossMenuManager : public CSceneComponent
{
public:
    /// Set by the scene.
    engine::Ref<CInventoryManager> inventoryManager;
    engine::Ref<CCraftingManager> craftingManager;
    engine::Ref<CMeltingManager> meltingManager;

    /// Warms the menu's pages up while the world loads, one step per frame.
    engine::Routine CacheMenu();
    /// Closes the menu when it is open.
    void CloseMenu() { ++closes; }

    bool cached = false;
    int closes = 0;
};
