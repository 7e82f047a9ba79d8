/*
 * Lets the player pick a product and a fuel, shows what the order costs and works orders off in a
 * queue of slots. OnSelectItem fills the panel state, MeltingButtonClick checks it against the
 * inventory, and StartCreating takes the items and fills or extends a slot. The first slot runs
 * through a coroutine ending in OnItemMelted, which pays out the piece and then starts another or
 * moves the queue up. Items are taken when an order is queued, so cancelling calls Refund before
 * the slot is reset.
 */
#include "player/CMeltingManager.h"

#include <algorithm>

#include "blocks/CConfigBlocks.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "framework/translation/CTextTranslation.h"
#include "framework/translation/CTranslation.h"
#include "framework/ui/CTooltipController.h"
#include "player/CInventoryManager.h"
#include "player/CItemListLayout.h"
#include "player/hud/CUIItemPickedManager.h"

namespace
{
constexpr float C_TOOLTIP_SECONDS = 2.0f;

void SetAlpha(const engine::Ref<engine::Image>& pImage, float pAlpha)
{
    if (pImage) pImage->SetAlpha(pAlpha);
}
} // namespace

// ---- row --------------------------------------------------------------------------------------------------

void CMeltingItemComponent::Init(const SProduct& pMeltingProduct, bool pIsEnergyItem)
{
    // Set first, because ChangeItemInfo looks up the energy by Type.
    Type = pMeltingProduct.product.blockType;
    if (itemImage) itemImage->sprite = CConfigBlocks::GetBlockSprite(Type);
    if (itemName)
    {
        const std::string name = "CrossMenu.MeltingItem." + ToString(Type);
        itemName->key = name;
        // A row made active has read its empty key already.
        if (itemName->isActiveAndEnabled())
            if (engine::Ref<TolvarEngine::CTranslation> translation = TolvarEngine::CTranslation::Instance())
                itemName->OnLanguageChanged(*translation);
    }
    ProductTime = pMeltingProduct.produceTime;
    m_timeLabel = CItemWaiting::TimeLabel(ProductTime);
    if (timeText) timeText->SetText(m_timeLabel);
    ChangeItemInfo(pIsEnergyItem);
}

void CMeltingItemComponent::ChangeItemInfo(bool pIsEnergy)
{
    // The number means energy given for a fuel and energy needed for a product; the melting time
    // only matters for a product, so a fuel hides it.
    if (timeObject) timeObject->SetActive(!pIsEnergy);
    SetEnergyLabel(pIsEnergy ? CConfigMelting::GetFuelEnergy(Type) : CConfigMelting::GetEnergyCost(Type));
}

void CMeltingItemComponent::SetEnergyLabel(int pEnergy)
{
    m_energyLabel = std::to_string(pEnergy);
    if (energyAmountText) energyAmountText->SetText(m_energyLabel);
}

void CMeltingItemComponent::Select()
{
    if (meltingManager) meltingManager->OnSelectItem(engine::Ref<CMeltingItemComponent>(this));
}

void CMeltingItemComponent::SetActive(bool pIsShown, bool pActive, float pIntensity)
{
    gameObject()->SetActive(pIsShown);
    // A hidden row keeps its old IsActive, so that flag means something only while the row is
    // shown.
    if (!pIsShown) return;
    IsActive = pActive;
    // A bad opacity is refused after the row is shown and marked, so only the fading is skipped.
    if (pIntensity < 0 || pIntensity > 1)
    {
        engine::log::Warning("Hodnota pruhlednosti musi byt v rozmezi 0 a 1", "CMeltingItemComponent");
        return;
    }
    SetAlpha(image, pIntensity);
    SetAlpha(itemImage, pIntensity);
}

// ---- page -------------------------------------------------------------------------------------------------

engine::Behaviour* CMeltingManager::Host()
{
    // Sequences start on this object and the slots get the same one as routineOwner, so a slot can
    // stop what the page started.
    return routineHost ? routineHost.Get() : this;
}

void CMeltingManager::Init()
{
    for (const auto& slot : productList)
        if (slot) slot->routineOwner = engine::Ref<engine::Behaviour>(Host());
    multipleStateItems.clear();
    meltingItemList.clear();
    selectedItem = {};
    meltingResource.blockType = EBlockType::None;
    meltingEnergyResource.blockType = EBlockType::None;
    selectedIndex = EMeltingTab::Resource;
    const std::vector<EBlockType> products = CConfigMelting::GetAllItems();
    LoadMeltingItems(products);
    LoadEnergyItems(products, CConfigMelting::GetAllEnergies());
    ReloadMeltingMenu();
}

void CMeltingManager::OnEnable()
{
    if (meltingProduct.product.blockType != EBlockType::None) ResetMultipliers();
    needToReloadGUI = true;
    ReloadMeltingMenu();
    CheckMeltingButton();
}

void CMeltingManager::OnDisable()
{
    // The queue slots are left alone: a melt may end while the page is closed, and OnItemMelted
    // has a branch for that.
    ResetMultipliers();
    selectedItem = {};
    ClearMeltingPanel(true);
}

void CMeltingManager::LoadMeltingItems(const std::vector<EBlockType>& pProducts)
{
    // Products whose ore is in the inventory get their rows first; the others follow, both groups
    // in the configured order.
    std::vector<EBlockType> later;
    for (EBlockType type : pProducts)
    {
        if (CConfigMelting::GetProduct(type).product.blockType == EBlockType::None) continue;
        if (CheckMeltingItem(type, EMeltingTab::Resource))
            LoadMeltingItem(type, false);
        else
            later.push_back(type);
    }
    for (EBlockType type : later)
        LoadMeltingItem(type, false);
}

void CMeltingManager::LoadEnergyItems(const std::vector<EBlockType>& pProducts,
                                      const std::vector<EBlockType>& pEnergies)
{
    for (EBlockType fuel : pEnergies)
    {
        if (fuel == EBlockType::None) continue;
        // A fuel that is also a product gets no second row; LoadMeltingItem notes the product's
        // row in multipleStateItems, and it changes its look with the tab.
        if (std::find(pProducts.begin(), pProducts.end(), fuel) != pProducts.end()) continue;
        LoadMeltingItem(fuel, true);
    }
}

void CMeltingManager::LoadMeltingItem(EBlockType pType, bool pIsEnergyItem)
{
    // Without a table the rows hang under the page itself.
    const engine::Ref<engine::Transform> parent =
        meltingTableTransform ? engine::Ref<engine::Transform>(meltingTableTransform.Get()) : transform();
    engine::Ref<engine::GameObject> row =
        meltingItemTemplate ? engine::Object::Instantiate(meltingItemTemplate, parent, false)
                            : engine::GameObject::Create("", parent);
    row->SetName("Item" + ToString(pType));
    row->SetActive(true);
    engine::Ref<CMeltingItemComponent> item = row->GetComponent<CMeltingItemComponent>();
    // A row made without a template, or from one lacking the component, gets it here.
    if (!item) item = row->AddComponent<CMeltingItemComponent>();
    item->meltingManager = engine::Ref<CMeltingManager>(this);
    // A fuel is not looked up as a product, so Init gets one made of just its own type.
    item->Init(pIsEnergyItem ? SProduct{{pType, 1}} : CConfigMelting::GetProduct(pType), pIsEnergyItem);
    meltingItemList.push_back(item);
    if (!pIsEnergyItem && CConfigMelting::CheckMeltingItemTab(pType, EMeltingTab::Energy))
        multipleStateItems.push_back(item);
    needToReloadGUI = true;
}

bool CMeltingManager::IsInInventory(EBlockType pType) const
{
    // Without an inventory nothing counts as owned.
    return blockManager && blockManager->IsInInventoryAmount(pType, 1);
}

bool CMeltingManager::CheckMeltingItem(EBlockType pType, EMeltingTab pTab) const
{
    // One piece makes a fuel usable, while a product needs the full ore amount of one melt.
    if (pTab == EMeltingTab::Energy)
        return CConfigMelting::CheckMeltingItemTab(pType, EMeltingTab::Energy) && IsInInventory(pType);
    const SResource* ore = CConfigMelting::GetResource(pType);
    return ore && blockManager && blockManager->IsInInventoryAmount(ore->blockType, ore->amount);
}

void CMeltingManager::ReloadMeltingItems()
{
    if (!needToReloadGUI) return;
    // The first test picks the tab's rows, the second the usable ones. Away from the furnace the
    // second fails for each row, so the whole tab is greyed but stays visible.
    CItemListLayout::StackRows(
        meltingItemList, RowLook(),
        [this](const CMeltingItemComponent& pRow)
        { return CConfigMelting::CheckMeltingItemTab(pRow.Type, selectedIndex); },
        [this](const CMeltingItemComponent& pRow)
        { return IsNearFurnace && CheckMeltingItem(pRow.Type, selectedIndex); });
}

CItemListLayout::Table CMeltingManager::RowLook() const
{
    return {meltingTableTransform, startPos, itemSpace, itemActive, itemInActive};
}

void CMeltingManager::ReloadMeltingMenu()
{
    ReloadMeltingItems();
    if (!selectedItem) return;
    // The selection is found again by type and pointed at the row in the list; with no match it
    // stays as it was.
    for (const auto& item : meltingItemList)
        if (item && item->Type == selectedItem->Type)
        {
            selectedItem = item;
            return;
        }
}

void CMeltingManager::MeltingMenuClick(int pTabIndex)
{
    // Checked before the cast, so selectedIndex can't hold a value outside the tabs.
    if (pTabIndex < 0 || pTabIndex > static_cast<int>(EMeltingTab::Energy)) return;
    const auto tab = static_cast<EMeltingTab>(pTabIndex);
    if (tab == selectedIndex) return;
    if (scrollbar) scrollbar->SetValue(1);
    // Needs the old tab, so it runs before selectedIndex changes. The reload below needs the new
    // one, since both row tests read it.
    CItemListLayout::SwapTabLook(tabs, tabsIcon, tabsFrame, tabsIconSelected, tabsIconNonSelected,
                                 static_cast<std::size_t>(selectedIndex), static_cast<std::size_t>(tab));
    selectedIndex = tab;
    for (const auto& item : multipleStateItems)
        if (item) item->ChangeItemInfo(tab == EMeltingTab::Energy);
    needToReloadGUI = true;
    ReloadMeltingMenu();
}

void CMeltingManager::OnSelectItem(const engine::Ref<CMeltingItemComponent>& pItem)
{
    if (!pItem) return;
    // On the energy tab a click sets the fuel. On the other tab a click on a new product selects
    // it, and another click on the same one adds a piece if its row is usable.
    if (selectedIndex == EMeltingTab::Energy)
    {
        // A fuel is chosen beside the product, which stays selected.
        meltingEnergyMultiplier = CConfigMelting::GetFuelEnergy(pItem->Type);
        meltingEnergyResource.blockType = pItem->Type;
        if (meltingEnergyResource.blockType != EBlockType::None) RecomputeEnergy();
        ReloadMeltingPanel();
        if (!pItem->IsActive) ShowTooltipHelp();
    }
    else if (!selectedItem || pItem->Type != selectedItem->Type)
    {
        // Counts made for the previous product must not carry over to the new one.
        if (selectedItem)
        {
            meltingMultiplier = 1;
            meltingProductMultiplier = 1;
            meltingEnergyResource.amount = 0;
            meltingEnergy = 0;
        }
        const SResource* ore = CConfigMelting::GetResource(pItem->Type);
        meltingResource = ore ? *ore : SResource{};
        meltingEnergy = CConfigMelting::GetEnergyCost(pItem->Type);
        meltingProduct = CConfigMelting::GetProduct(pItem->Type);
        selectedItem = pItem;
        // Kept as it was at the click; CheckMeltingButton reads this copy, not the row.
        selectedItemActive = pItem->IsActive;
        // A fuel chosen earlier stays and is counted again, which needs the meltingEnergy set
        // above.
        if (meltingEnergyResource.blockType != EBlockType::None) RecomputeEnergy();
        ReloadMeltingPanel();
        if (!pItem->IsActive) ShowTooltipHelp();
    }
    else if (pItem->IsActive)
    {
        AddMeltingProduct(pItem->Type);
    }
    CheckMeltingButton();
}

void CMeltingManager::RecomputeEnergy()
{
    if (meltingEnergyResource.blockType == EBlockType::None) return;
    const int needed = meltingMultiplier * meltingEnergy;
    // A fuel that gives no energy would cause a division by zero below.
    if (meltingEnergyMultiplier <= 0)
    {
        meltingEnergyResource.amount = 0;
        return;
    }
    // Rounds up to whole pieces of fuel: 3 products at 5 energy need 15, and a fuel giving 4 makes
    // that 3 with 3 left over, so 4.
    meltingEnergyResource.amount =
        needed / meltingEnergyMultiplier + (needed % meltingEnergyMultiplier > 0 ? 1 : 0);
}

void CMeltingManager::AddMeltingProduct(EBlockType pType)
{
    if (!CConfigMelting::GetResource(pType))
    {
        engine::log::Warning("Produkt neni v dictionary, ikdyz by mel byt", "CMeltingManager");
        return;
    }
    // Raised before the check because CheckNeedResources reads the members, and taken back if the
    // ore runs short. With 2 ore a piece and 5 owned, the third piece would need 6, so the count
    // stays 2.
    ++meltingMultiplier;
    ++meltingProductMultiplier;
    // Energy is ignored here so pieces can be added before a fuel is chosen; the button still asks
    // for it.
    if (CheckNeedResources(true))
    {
        RecomputeEnergy();
        ReloadMeltingPanel();
        return;
    }
    --meltingMultiplier;
    --meltingProductMultiplier;
}

void CMeltingManager::ReloadMeltingPanel()
{
    const auto show = [](const engine::Ref<CItemSource>& pSlot, EBlockType pType, int pAmount)
    {
        if (!pSlot) return;
        if (pType == EBlockType::None)
            pSlot->ResetResource();
        else
            pSlot->SetResource(pType, pAmount);
    };
    show(sourceObject, meltingResource.blockType, meltingResource.amount * meltingMultiplier);
    show(energyObject, meltingEnergyResource.blockType, meltingEnergyResource.amount);
    show(productObject, meltingProduct.product.blockType,
         meltingProduct.product.amount * meltingProductMultiplier);
    // Energy supplied against energy needed: 4 fuels giving 4 each for 3 products at 5 read 16/15.
    SetEnergyText(std::to_string(meltingEnergyResource.amount * meltingEnergyMultiplier) + "/" +
                  std::to_string(meltingEnergy * meltingMultiplier));
}

void CMeltingManager::ClearMeltingPanel(bool pResetEnergy)
{
    if (sourceObject) sourceObject->ResetResource();
    meltingResource.blockType = EBlockType::None;
    // With false the chosen fuel stays for the next order and only its amount drops to 0.
    if (pResetEnergy)
    {
        if (energyObject) energyObject->ResetResource();
        meltingEnergyResource.blockType = EBlockType::None;
    }
    else
    {
        meltingEnergyResource.amount = 0;
        if (energyObject) energyObject->SetResource(meltingEnergyResource.blockType, 0);
    }
    if (productObject) productObject->ResetResource();
    // Only the type is cleared; None is what marks the panel as empty, and OnEnable tests for it.
    meltingProduct.product.blockType = EBlockType::None;
    SetEnergyText("0/0");
}

void CMeltingManager::SetEnergyText(std::string pText)
{
    m_energyText = std::move(pText);
    if (energyNeededText) energyNeededText->SetText(m_energyText);
}

bool CMeltingManager::CheckNeedResources(bool pIgnoreEnergy) const
{
    if (!blockManager) return false;
    if (!blockManager->IsInInventoryAmount(meltingResource.blockType,
                                           meltingResource.amount * meltingMultiplier))
        return false;
    if (pIgnoreEnergy) return true;
    if (meltingEnergyResource.blockType == EBlockType::None) return false;
    // A fuel must be chosen even when none of it is needed, but an amount of 0 is not looked up in
    // the inventory.
    return meltingEnergyResource.amount <= 0 ||
           blockManager->IsInInventoryAmount(meltingEnergyResource.blockType, meltingEnergyResource.amount);
}

void CMeltingManager::CheckMeltingButton()
{
    if (meltingButton)
        meltingButton->SetInteractable(selectedItem && selectedItemActive && CheckNeedResources(false));
}

void CMeltingManager::Tooltip(const std::string& pText)
{
    if (tooltips) tooltips->AddTooltip(pText, C_TOOLTIP_SECONDS);
}

void CMeltingManager::ShowTooltipHelp()
{
    // Decided by the furnace alone: what else waits in the tooltip queue says nothing about this row.
    Tooltip(IsNearFurnace ? C_NO_RESOURCES : C_NEAR_FURNACE);
}

void CMeltingManager::MeltingButtonClick()
{
    // Asked again at the click, since the inventory can change after the button was last updated.
    if (!selectedItem || !CheckNeedResources(false)) return;
    if (!StartCreating())
    {
        // Nothing was taken: the selection and the panel stay for another try once a slot empties.
        Tooltip(C_QUEUE_FULL);
        return;
    }
    // The order has just taken items, so the rows are stacked again to grey those that no longer
    // have enough.
    ReloadMeltingMenu();
    selectedItem = {};
    ResetMultipliers();
    CheckMeltingButton();
    // Comes after ResetMultipliers, which counts the fuel for one piece again; this puts the
    // amount back to 0.
    ClearMeltingPanel(false);
}

void CMeltingManager::ResetMultipliers()
{
    meltingMultiplier = 1;
    meltingProductMultiplier = 1;
    meltingEnergyResource.amount = 0;
    // With a fuel chosen this replaces the 0 by the amount for a single piece; without one the 0
    // stays.
    RecomputeEnergy();
}

void CMeltingManager::ResetMeltingPanel()
{
    ResetMultipliers();
    ClearMeltingPanel(true);
    selectedItem = {};
    CheckMeltingButton();
}

bool CMeltingManager::StartCreating()
{
    const EBlockType product = meltingProduct.product.blockType;
    int index = -1;
    for (int i = 0; i < static_cast<int>(productList.size()) && i < NUM_WAITLIST; ++i)
    {
        const CMeltingItemWaiting& slot = *productList[static_cast<std::size_t>(i)];
        // Takes the first slot that is free or already makes this product. With A, B and an empty
        // slot, another B joins slot 1 and a C goes to slot 2.
        if (!slot.IsSetTimer() || slot.ProductType == product)
        {
            index = i;
            break;
        }
    }
    // Leaves before anything is removed, so a full queue costs the player nothing.
    if (index < 0) return false;
    CMeltingItemWaiting& slot = *productList[static_cast<std::size_t>(index)];
    if (blockManager)
    {
        if (meltingResource.blockType != EBlockType::None)
            blockManager->RemoveItemAmount(meltingResource.blockType,
                                           meltingResource.amount * meltingMultiplier);
        if (meltingEnergyResource.blockType != EBlockType::None && meltingEnergyResource.amount > 0)
            blockManager->RemoveItemAmount(meltingEnergyResource.blockType, meltingEnergyResource.amount);
    }
    // An order joining a taken slot starts no sequence: the slot is either running already or
    // waiting its turn.
    if (slot.IsSetTimer())
    {
        slot.AddMultiplier(meltingEnergyResource.blockType, meltingEnergyResource.amount, meltingMultiplier);
        return true;
    }
    slot.routineOwner = engine::Ref<engine::Behaviour>(Host());
    slot.SetParams(meltingEnergyResource.blockType, meltingEnergyResource.amount, meltingProduct,
                   meltingProductMultiplier);
    // Later slots wait without a sequence until CheckWaitList moves them to the front.
    if (index == 0) StartPiece(slot, meltingProduct.produceTime);
    return true;
}

engine::Routine CMeltingManager::MeltingRoutine(float pTime)
{
    // No slot index is carried over the wait, as the queue can move meanwhile; OnItemMelted looks
    // for the finished slot itself.
    co_await engine::Seconds{pTime};
    OnItemMelted();
}

void CMeltingManager::StartPiece(CMeltingItemWaiting& pSlot, float pTime)
{
    // The slot keeps the handle so that pausing or cancelling can stop this sequence.
    pSlot.SetTimer(Host()->StartRoutine(MeltingRoutine(pTime)));
    pSlot.MeltItem();
}

void CMeltingManager::OnItemMelted()
{
    int index = -1;
    for (int i = 0; i < static_cast<int>(productList.size()); ++i)
    {
        const CMeltingItemWaiting& slot = *productList[static_cast<std::size_t>(i)];
        // IsSetTimer is needed as well, because an empty slot has a ProduceTime of 0 and would
        // count as done.
        if (slot.IsSetTimer() && slot.IsTimerDone())
        {
            index = i;
            break;
        }
    }
    if (index < 0) return;
    CMeltingItemWaiting& slot = *productList[static_cast<std::size_t>(index)];
    // Paid out first, while the slot still holds this product; below it may be reset and filled
    // from the next one.
    if (uiItemPickedManager) uiItemPickedManager->PickedItem(slot.ProductType, slot.Amount);
    if (blockManager) blockManager->AddItem(slot.ProductType, slot.Amount, false);
    // The count still includes the finished piece, so from 2 up at least one remains: 3x goes on
    // as 2x.
    if (slot.GetMultiplier() >= 2)
    {
        const engine::RoutineHandle next = Host()->StartRoutine(MeltingRoutine(slot.ProduceTime));
        slot.SubMultiplier(1);
        slot.SetTimer(next);
        slot.MeltItem();
    }
    else
    {
        // Fuel still listed in the slot goes back before the reset, then the queue closes the gap.
        RefundEnergy(slot);
        slot.ResetTimer(true);
        CheckWaitList(index);
    }
    needToReloadGUI = true;
    // With the page closed its rows need no update, but an open inventory has to show the new
    // items.
    if (isActiveAndEnabled())
    {
        ReloadMeltingMenu();
        CheckMeltingButton();
    }
    else if (blockManager && blockManager->isActiveAndEnabled())
    {
        blockManager->ReloadGUI(false);
    }
}

void CMeltingManager::RefundEnergy(const CMeltingItemWaiting& pSlot)
{
    if (!blockManager) return;
    for (const SResource& fuel : pSlot.InsertedEnergy)
        if (fuel.blockType != EBlockType::None && fuel.amount > 0)
            blockManager->AddItem(fuel.blockType, fuel.amount, false);
}

void CMeltingManager::Refund(const CMeltingItemWaiting& pSlot)
{
    // An empty slot has a multiplier of -1, which would make the ore amount negative.
    if (!pSlot.IsSetTimer()) return;
    const SResource* ore = CConfigMelting::GetResource(pSlot.ProductType);
    // The piece being melted is still in the count, so its ore comes back whole: 2 ore at 3x
    // returns 6.
    if (ore && blockManager)
        blockManager->AddItem(ore->blockType, ore->amount * pSlot.GetMultiplier(), false);
    RefundEnergy(pSlot);
}

void CMeltingManager::CheckWaitList(int pId)
{
    // Pulls the slots forward one by one and stops at the first empty one, so no gap is left: A,
    // B, C without A becomes B, C, empty.
    for (int p = pId; p < NUM_WAITLIST - 1 && p + 1 < static_cast<int>(productList.size()); ++p)
    {
        if (!MoveItem(p, p + 1)) return;
        // What arrives at the front was only waiting, so it starts now with its full time.
        if (p == 0) StartPiece(*productList[0], productList[0]->ProduceTime);
    }
}

bool CMeltingManager::MoveItem(int pTo, int pFrom)
{
    CMeltingItemWaiting& from = *productList[static_cast<std::size_t>(pFrom)];
    if (!from.IsSetTimer()) return false;
    productList[static_cast<std::size_t>(pTo)]->SetItem(from);
    // False, because the target slot now holds the same handle and stopping it here would end its
    // sequence too.
    from.ResetTimer(false);
    return true;
}

void CMeltingManager::MeltingItemWaitClick(int pId)
{
    if (pId < 0 || pId >= static_cast<int>(productList.size())) return;
    CMeltingItemWaiting& slot = *productList[static_cast<std::size_t>(pId)];
    if (!slot.IsSetTimer()) return;
    // Refund reads the product, count and fuel, so it has to run before the reset wipes the slot.
    Refund(slot);
    slot.ResetTimer(true);
    CheckWaitList(pId);
    CheckMeltingItems();
    CheckMeltingButton();
}

void CMeltingManager::CheckMeltingItems()
{
    for (const auto& item : meltingItemList)
    {
        // A refund only adds items, so usable rows stay usable and just the shown, greyed ones are
        // checked again.
        if (!item || !item->gameObject()->activeSelf() || item->IsActive) continue;
        // Changes the look in place; the row moves up among the usable ones at the next reload.
        CItemListLayout::ShowRow(item, CheckMeltingItem(item->Type, EMeltingTab::Resource), RowLook());
    }
}

void CMeltingManager::ResetMeltingItems()
{
    for (const auto& slot : productList)
    {
        if (!slot) continue;
        // Each slot is refunded and emptied in turn, so no waiting order is left to move up.
        Refund(*slot);
        slot->ResetTimer(true);
    }
}

std::vector<SResource> CMeltingManager::QueuedResources() const
{
    // Lists what Refund would give back, without changing a slot. The same type can appear more
    // than once, as entries are not added up.
    std::vector<SResource> held;
    for (const auto& slot : productList)
    {
        if (!slot || !slot->IsSetTimer()) continue;
        if (const SResource* ore = CConfigMelting::GetResource(slot->ProductType))
            held.emplace_back(ore->blockType, ore->amount * slot->GetMultiplier());
        for (const SResource& fuel : slot->InsertedEnergy)
            if (fuel.blockType != EBlockType::None && fuel.amount > 0) held.push_back(fuel);
    }
    return held;
}

void CMeltingManager::PauseMelting()
{
    // Only the front slot is paused, as the waiting ones have no sequence to stop.
    if (productList.empty() || !productList[0] || !productList[0]->IsSetTimer()) return;
    productList[0]->PauseTimer();
}

void CMeltingManager::ResumeMelting()
{
    // The isPaused test keeps a second sequence from starting beside one that still runs.
    if (productList.empty() || !productList[0] || !productList[0]->IsSetTimer() ||
        !productList[0]->isPaused())
        return;
    // Waits only for the time left, and ResumeTimer shifts the start to match, so IsTimerDone
    // agrees when the sequence ends.
    productList[0]->ResumeTimer(Host()->StartRoutine(MeltingRoutine(productList[0]->RestTime)));
}
