#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "gamecore/CSceneComponent.h"
#include "player/CItemListLayout.h"
#include "player/CItemSource.h"
#include "player/melting/CConfigMelting.h"
#include "player/melting/CMeltingItemWaiting.h"

class CInventoryManager;
class CUIItemPickedManager;
class CMeltingManager;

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

/// One row of the furnace page: a product with its time and energy cost, or a fuel with the energy it gives.
class CMeltingItemComponent : public CSceneComponent
{
public:
    // Set by the row's template.
    engine::Ref<engine::Image> itemImage;
    engine::Ref<TolvarEngine::CTextTranslation> itemName;
    engine::Ref<engine::Text> energyAmountText;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::GameObject> timeObject;
    engine::Ref<engine::Image> image;
    engine::Ref<CMeltingManager> meltingManager;

    EBlockType Type = EBlockType::None;
    float ProductTime = 0;
    /// Shown as usable.
    bool IsActive = false;

    void Init(const SProduct& pMeltingProduct, bool pIsEnergyItem);
    /// A row that is product and fuel at once switches between the two looks.
    void ChangeItemInfo(bool pIsEnergy);
    /// The row was tapped.
    void Select();
    void SetActive(bool pIsShown, bool pActive, float pIntensity);

    const std::string& energyLabel() const { return m_energyLabel; }
    const std::string& timeLabel() const { return m_timeLabel; }

private:
    void SetEnergyLabel(int pEnergy);
    std::string m_energyLabel;
    std::string m_timeLabel;
};

/// The furnace page: ores melt into metals on the Resource tab with fuel chosen on the Energy tab, through a
/// queue of six slots whose front slot runs on the player. Ore and fuel leave the inventory when queued;
/// each piece burns fuel for its energy when it starts.
class CMeltingManager : public CSceneComponent
{
public:
    static constexpr int NUM_WAITLIST = 6;

    /// Tooltip texts.
    static constexpr const char* C_NEAR_FURNACE = "你必须靠近熔炉";
    static constexpr const char* C_NO_RESOURCES = "你的材料不足";
    static constexpr const char* C_QUEUE_FULL = "熔炉队列已满";

    // Set by the scene.
    engine::Ref<engine::GameObject> meltingItemTemplate;
    /// Tab button images and tab icons, by EMeltingTab.
    std::vector<engine::Ref<engine::Image>> tabs;
    std::vector<engine::Ref<engine::Image>> tabsIcon;
    /// [0] the frame of an unselected tab, [1] of the selected one.
    std::array<std::shared_ptr<engine::Sprite>, 2> tabsFrame;
    std::vector<std::shared_ptr<engine::Sprite>> tabsIconSelected;
    std::vector<std::shared_ptr<engine::Sprite>> tabsIconNonSelected;
    engine::Ref<engine::RectTransform> meltingTableTransform;
    engine::Vector2 startPos{0, 0};
    /// Vertical distance between rows.
    float itemSpace = 90;
    engine::Ref<engine::Scrollbar> scrollbar;
    std::shared_ptr<engine::Sprite> itemActive;
    std::shared_ptr<engine::Sprite> itemInActive;
    engine::Ref<CItemSource> sourceObject;
    engine::Ref<CItemSource> energyObject;
    engine::Ref<CItemSource> productObject;
    /// The energy the chosen fuel gives "/" the energy the count needs.
    engine::Ref<engine::Text> energyNeededText;
    std::vector<engine::Ref<CMeltingItemWaiting>> productList;
    engine::Ref<engine::Button> meltingButton;
    engine::Ref<CInventoryManager> blockManager;
    engine::Ref<TolvarEngine::CTooltipController> tooltips;
    /// Shows each finished product as a pick-up notice.
    engine::Ref<CUIItemPickedManager> uiItemPickedManager;
    /// Runs the melting sequences (they end with it); the page itself when unset.
    engine::Ref<engine::Behaviour> routineHost;

    /// Rows that are a product and a fuel at once.
    std::vector<engine::Ref<CMeltingItemComponent>> multipleStateItems;
    EMeltingTab selectedIndex = EMeltingTab::Resource;
    std::vector<engine::Ref<CMeltingItemComponent>> meltingItemList;
    engine::Ref<CMeltingItemComponent> selectedItem;
    bool selectedItemActive = false;
    /// The selected product's ore per piece.
    SResource meltingResource;
    /// The chosen fuel and the pieces the count needs.
    SResource meltingEnergyResource;
    /// Energy one piece of the selected product costs.
    int meltingEnergy = 0;
    /// Energy one piece of the chosen fuel gives.
    int meltingEnergyMultiplier = 1;
    /// The count n, held twice as the two always move together.
    int meltingMultiplier = 1;
    int meltingProductMultiplier = 1;
    SProduct meltingProduct;
    /// Copied by the hotbar each time it opens the cross menu.
    bool IsNearFurnace = false;
    bool needToReloadGUI = true;

    /// Links the queue slots to the routine host and makes the rows, available products first.
    void Init();
    void OnEnable() override;
    void OnDisable() override;

    void MeltingMenuClick(int pTabIndex);
    void OnSelectItem(const engine::Ref<CMeltingItemComponent>& pItem);
    void MeltingButtonClick();
    /// Cancels queue slot pId: its ore and unburnt fuel go back.
    void MeltingItemWaitClick(int pId);
    void ResetMeltingPanel();
    void ResetMultipliers();
    /// The player died or leaves the world: every slot's ore and unburnt fuel go back.
    void ResetMeltingItems();
    /// The front slot's melt is frozen while the game is paused.
    void PauseMelting();
    void ResumeMelting();

    /// Ore and unburnt fuel the queue holds, counted as the player's at every save.
    std::vector<SResource> QueuedResources() const;

    bool CheckMeltingItem(EBlockType pType, EMeltingTab pTab) const;
    bool CheckNeedResources(bool pIgnoreEnergy) const;
    /// Queues the selection; false when all six slots hold other products (nothing is taken).
    bool StartCreating();
    /// Ends the front piece that has run out: delivers it, starts the next one.
    void OnItemMelted();
    void ReloadMeltingMenu();
    const std::string& energyText() const { return m_energyText; }

private:
    void LoadMeltingItems(const std::vector<EBlockType>& pProducts);
    void LoadEnergyItems(const std::vector<EBlockType>& pProducts, const std::vector<EBlockType>& pEnergies);
    void LoadMeltingItem(EBlockType pType, bool pIsEnergyItem);
    void ReloadMeltingItems();
    void ReloadMeltingPanel();
    void RecomputeEnergy();
    void ShowTooltipHelp();
    void AddMeltingProduct(EBlockType pType);
    void CheckMeltingButton();
    void ClearMeltingPanel(bool pResetEnergy);
    void SetEnergyText(std::string pText);
    void Tooltip(const std::string& pText);
    engine::Routine MeltingRoutine(float pTime);
    /// Starts the slot's next piece: its sequence and the energy it burns.
    void StartPiece(CMeltingItemWaiting& pSlot, float pTime);
    void RefundEnergy(const CMeltingItemWaiting& pSlot);
    void Refund(const CMeltingItemWaiting& pSlot);
    void CheckWaitList(int pId);
    bool MoveItem(int pTo, int pFrom);
    void CheckMeltingItems();
    bool IsInInventory(EBlockType pType) const;
    engine::Behaviour* Host();
    CItemListLayout::Table RowLook() const;

    std::string m_energyText = "0/0";
};
