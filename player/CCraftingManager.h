#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "gamecore/CSceneComponent.h"
#include "player/CCraftingItemWaiting.h"
#include "player/CItemListLayout.h"
#include "player/CItemSource.h"
#include "player/crafting/CConfigCrafting.h"

class CInventoryManager;
class CUIItemPickedManager;

namespace engine
{
class Button;
class GameObject;
class Image;
class RectTransform;
class Scrollbar;
class Sprite;
class Text;
} // namespace engine

namespace TolvarEngine
{
class CTextTranslation;
class CTooltipController;
} // namespace TolvarEngine

class CCraftingManager;

/// One recipe row of the crafting page.
class CCraftingItemComponent : public CSceneComponent
{
public:
    /// The time text moves up by this when the row shows no source icon.
    static inline const engine::Vector3 timeVector1{0, 20, 0};

    // Set by the row's template.
    engine::Ref<engine::Image> itemImage;
    engine::Ref<TolvarEngine::CTextTranslation> itemName;
    engine::Ref<engine::Image> abilityIcon;
    engine::Ref<engine::Image> sourceIcon;
    engine::Ref<engine::Text> abilityNum;
    engine::Ref<engine::Text> productTime;
    engine::Ref<engine::Transform> timeTransform;
    /// [0] block health, [1] food, [2] armour, [3] weapon damage.
    std::array<std::shared_ptr<engine::Sprite>, 4> abilityIcons;
    /// [0] crafting table, [1] furnace.
    std::array<std::shared_ptr<engine::Sprite>, 2> sourceIcons;
    /// The row's own background.
    engine::Ref<engine::Image> image;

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

    const std::string& abilityLabel() const { return m_abilityLabel; }
    const std::string& timeLabel() const { return m_timeLabel; }

private:
    std::string m_abilityLabel;
    std::string m_timeLabel;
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
    engine::Ref<engine::RectTransform> craftTableTransform;
    /// Local position of the first row and the vertical distance between rows.
    engine::Vector2 startPos{0, 0};
    float craftItemSpace = 90;
    engine::Ref<engine::Scrollbar> scrollbar;
    /// Row backgrounds of craftable and greyed rows.
    std::shared_ptr<engine::Sprite> itemActive;
    std::shared_ptr<engine::Sprite> itemInActive;
    /// Tab button images and tab icons, by ECraftingTab.
    std::vector<engine::Ref<engine::Image>> tabs;
    std::vector<engine::Ref<engine::Image>> tabsIcon;
    /// [0] the frame of an unselected tab, [1] of the selected one.
    std::array<std::shared_ptr<engine::Sprite>, 2> tabsFrame;
    std::vector<std::shared_ptr<engine::Sprite>> tabsIconSelected;
    std::vector<std::shared_ptr<engine::Sprite>> tabsIconNonSelected;
    /// The icon on the favourite button.
    engine::Ref<engine::Image> favoriteImage;
    engine::Ref<engine::Button> favoriteButton;
    engine::Ref<engine::Button> craftButton;
    std::vector<engine::Ref<CItemSource>> resourceList;
    std::vector<engine::Ref<CCraftingItemWaiting>> productList;
    engine::Ref<CInventoryManager> blockManager;
    engine::Ref<TolvarEngine::CTooltipController> tooltips;
    /// Shows each finished product as a pick-up notice.
    engine::Ref<CUIItemPickedManager> uiItemPickedManager;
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
    CItemListLayout::Table RowLook() const;
};
