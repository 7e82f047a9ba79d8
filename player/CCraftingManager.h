#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "gamecore/CSceneComponent.h"
#include "player/CCraftingItemWaiting.h"
#include "player/CItemSource.h"
#include "player/crafting/CConfigCrafting.h"

class CInventoryManager;

namespace engine
{
class Button;
class GameObject;
} // namespace engine

namespace TolvarEngine
{
class CTooltipController;
}

class CCraftingManager;

/// One recipe row of the crafting page.
class CCraftingItemComponent : public CSceneComponent
{
public:
    ECraftingCombo CraftCombo = ECraftingCombo::None;
    bool IsFavorite = false;
    EBlockType Type = EBlockType::None;
    float ProductTime = 0;
    /// Shown as craftable.
    bool IsActive = false;
    engine::Ref<CCraftingManager> craftingManager;

    void Init(ECraftingCombo pCraftCombo, EBlockType pType);
    /// The row was tapped.
    void Select();
    void SetActive(bool pIsShown, bool pActive, float pIntensity);
};

/// The crafting page: recipe rows by tab, the panel of the selected recipe times a repeat count, and the
/// production queue of six slots whose front slot runs on the player.
class CCraftingManager : public CSceneComponent
{
public:
    static constexpr int NUM_WAITLIST = 6;
    static constexpr int NUM_RESOURCES = 4;
    static constexpr int PRODUCT_POS = 4;

    /// Tooltip texts.
    static constexpr const char* C_NEAR_TABLE = "你必须靠近制作台";
    static constexpr const char* C_NEAR_FURNACE = "你必须靠近熔炉";
    static constexpr const char* C_NO_RESOURCES = "你的材料不足";
    static constexpr const char* C_QUEUE_FULL = "制作队列已满";

    // Set by the scene.
    engine::Ref<engine::GameObject> craftItemTemplate;
    engine::Ref<engine::Transform> craftTableTransform;
    engine::Ref<engine::Button> favoriteButton;
    engine::Ref<engine::Button> craftButton;
    std::vector<engine::Ref<CItemSource>> resourceList;
    std::vector<engine::Ref<CCraftingItemWaiting>> productList;
    engine::Ref<CInventoryManager> blockManager;
    engine::Ref<TolvarEngine::CTooltipController> tooltips;
    /// Runs the production sequences (they end with it); the page itself when unset.
    engine::Ref<engine::Behaviour> routineHost;

    ECraftingTab selectedIndex = ECraftingTab::Favorite;
    std::vector<engine::Ref<CCraftingItemComponent>> craftingItemList;
    engine::Ref<CCraftingItemComponent> selectedItem;
    const std::vector<SResource>* craftingBlocks = nullptr;
    std::array<int, NUM_RESOURCES> craftingBlocksMultiplier{1, 1, 1, 1};
    SProduct craftingProduct;
    int craftingProductMultiplier = 1;
    bool needToReloadGUI = true;
    bool IsNearCraftingTable = false;
    bool IsNearFurnace = false;

    /// Links the queue slots to the routine host and makes the recipe rows, payable ones first.
    void Init();
    void OnEnable() override;
    void OnDisable() override;

    void CraftingMenuClick(int pTabIndex);
    void OnSelectItem(const engine::Ref<CCraftingItemComponent>& pItem);
    void CraftingButtonClick();
    void SetFavorite();
    /// Cancels queue slot pId with the refund of all its productions.
    void CraftingItemWaitClick(int pId);
    /// The player died or leaves the world: every queued resource goes back to the inventory.
    void ResetCraftingItems();
    /// The front slot's production is frozen while the game is paused.
    void PauseCrafting();
    void ResumeCrafting();

    /// The resources the queue holds, counted as the player's at every save.
    std::vector<SResource> QueuedResources() const;

    bool CheckCraftItem(ECraftingCombo pCraftCombo) const;
    bool CheckCraftComboSource(ECraftingCombo pCraftCombo) const;
    bool CheckNeedResources() const;
    /// Queues the selection; false when all six slots hold other recipes (nothing is taken).
    bool StartCreating(ECraftingCombo pCraftCombo);
    /// Ends the front production that has run out: delivers it, starts the next one.
    void OnItemCrafted();
    void ReloadCraftMenu();

private:
    void LoadCraftItems();
    void LoadCraftItem(ECraftingCombo pCraftCombo, EBlockType pType);
    void ReloadCraftItems();
    void CheckCraftItems();
    void ReloadCraftPanel();
    void ResetResources(std::size_t pFrom);
    void ClearCraftPanel();
    void ResetCraftPanel();
    void ResetMultipliers();
    void AddCraftProduct(ECraftingCombo pCraftCombo);
    void CheckCraftButton();
    void ShowTooltipHelp();
    void Tooltip(const std::string& pText);
    engine::Routine CraftingRoutine(float pTime);
    engine::RoutineHandle StartProduction(float pTime);
    void CheckWaitList(int pId);
    bool MoveItem(int pTo, int pFrom);
    void Refund(const CCraftingItemWaiting& pSlot);
    void SetFavoriteInteractable(bool pOn);
    engine::Behaviour* Host();
};
