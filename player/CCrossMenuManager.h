#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "gamecore/CSceneComponent.h"
#include "player/CCraftingManager.h"
#include "player/CInventoryManager.h"
#include "player/CMeltingManager.h"
#include "player/armor/CArmorManager.h"
#include "player/hud/CUIHud.h"

namespace engine
{
class CanvasScaler;
class GameObject;
class RectTransform;
} // namespace engine

namespace TolvarEngine
{
class CBookmarks;
}

class CInfoPlayerManager;
class CNonPauseMenuManagerVN;

enum class ECrossmenuTab : std::int32_t
{
    Armor = 0,
    Crafting = 1,
    Inventory = 2,
    Melting = 3,
};

/// The cross menu: the armour, crafting, inventory and furnace pages behind four tabs, over the running
/// game. Only the inventory page shows the hotbar; the menu remembers its tab between openings.
class CCrossMenuManager : public CSceneComponent
{
public:
    // Set by the scene.
    engine::Ref<engine::RectTransform> hudRectTransform;
    engine::Ref<engine::CanvasScaler> hudCanvasScaler;
    /// The page of each tab, in ECrossmenuTab order.
    std::vector<engine::Ref<engine::GameObject>> tabsObject;
    engine::Ref<CInventoryManager> inventoryManager;
    engine::Ref<CCraftingManager> craftingManager;
    engine::Ref<CMeltingManager> meltingManager;
    engine::Ref<CArmorManager> armorManager;
    engine::Ref<TolvarEngine::CBookmarks> tabsManager;
    /// The manager the menu opens on, the HUD whose hotbar element it switches, and the HUD icons that pulse.
    engine::Ref<CNonPauseMenuManagerVN> nonPauseMenuManager;
    engine::Ref<CUIHud> hud;
    engine::Ref<CInfoPlayerManager> infoPlayerManager;
    /// The hotbar's object.
    engine::Ref<engine::GameObject> bottomBarGo;
    /// Pulse the armour icon when the menu next closes; the armour page sets it.
    bool DoPulseArmor = false;
    /// The warm-up ran.
    bool cached = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Opens the menu when closed, closes it when open.
    void ToogleMenu();
    /// Closes the menu when it is open (death).
    void Close();
    void ButtonBackToGameAction() { ToogleMenu(); }
    void ArmorClick() { TabClick(ECrossmenuTab::Armor); }
    void CraftClick() { TabClick(ECrossmenuTab::Crafting); }
    void BlockClick() { TabClick(ECrossmenuTab::Inventory); }
    void MeltingClick() { TabClick(ECrossmenuTab::Melting); }
    /// The cross menu is the open non-pausing menu and shows the inventory page.
    bool IsInventoryOpen() const;
    bool IsOpen() const;
    ECrossmenuTab ActiveTab() const;

    /// Shows each page once while the world loads, so its layout can be measured; ends on the inventory.
    engine::Routine CacheMenu();

    engine::Ref<CCraftingManager> GetCraftManager() const { return craftingManager; }
    engine::Ref<CInventoryManager> GetBlockManager() const { return inventoryManager; }
    engine::Ref<CMeltingManager> GetMeltingManager() const { return meltingManager; }

    /// The hotbar's state on each tab: shown only with the inventory.
    static CUIHud::EVisibleState BottomBarStateOf(ECrossmenuTab pTab);

private:
    void TabClick(ECrossmenuTab pTab);
    void SelectTab(ECrossmenuTab pTab);
    void SetBottomBarVisibility(CUIHud::EVisibleState pState, bool pLockObject);
    void CheckBottomBarVisibility();

    /// The menu opens on the inventory until another tab was chosen, even before its object first woke.
    ECrossmenuTab m_tab = ECrossmenuTab::Inventory;
};
