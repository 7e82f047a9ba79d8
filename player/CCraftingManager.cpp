/*
 * Runs the crafting page: recipe rows, the panel of the selected recipe and the queue of items
 * being made. A tap on a row selects it, further taps raise the number of pieces, and the craft
 * button hands the recipe to StartCreating, which takes the resources and fills a queue slot. Only
 * slot 0 has a running routine; when it ends, OnItemCrafted delivers one piece and either starts
 * the next or moves the queue forward. The multipliers belong to the current selection, while each
 * slot keeps its own count, so closing the page drops the selection but not the queue.
 */
#include "player/CCraftingManager.h"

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
#include "world/CBlock.h"

namespace
{
constexpr float C_TOOLTIP_SECONDS = 2.0f;
} // namespace

// ---- recipe row -------------------------------------------------------------------------------------------

void CCraftingItemComponent::Init(ECraftingCombo pCraftCombo, EBlockType pType)
{
    CraftCombo = pCraftCombo;
    if (itemImage) itemImage->sprite = CConfigBlocks::GetBlockSprite(pType);
    if (itemName)
    {
        const std::string name = "CrossMenu.CraftItem." + ToString(pType);
        itemName->key = name;
        // A row made active has read its empty key already.
        if (itemName->isActiveAndEnabled())
            if (engine::Ref<TolvarEngine::CTranslation> translation = TolvarEngine::CTranslation::Instance())
                itemName->OnLanguageChanged(*translation);
    }

    int ability = 0;
    // Stays -1 for a tab without an ability, and the row then keeps the icon and number it came
    // with. A weapon's damage comes from a service that may be unset, in which case 0 is shown.
    int abilityIndex = -1;
    const CBlockDataBase* data = CConfigBlocks::GetBlockData(pType);
    switch (CConfigCrafting::GetComboCategoryTab(pCraftCombo))
    {
    case ECraftingTab::Block:
        abilityIndex = 0;
        ability = data ? data->maxHealth : 0;
        break;
    case ECraftingTab::Weapon:
        abilityIndex = 3;
        if (const auto& weapon = CBlock::services().GetWeaponInfo) ability = weapon(pType).damage;
        break;
    case ECraftingTab::Armor:
        abilityIndex = 2;
        ability = data ? data->maxHealth : 0;
        break;
    case ECraftingTab::Food:
        abilityIndex = 1;
        ability = CConfigBlocks::GetFoodData(pType);
        break;
    default:
        break;
    }
    if (abilityIndex >= 0)
    {
        if (abilityIcon) abilityIcon->sprite = abilityIcons[static_cast<std::size_t>(abilityIndex)];
        m_abilityLabel = std::to_string(ability);
        if (abilityNum) abilityNum->SetText(m_abilityLabel);
    }

    ProductTime = CConfigCrafting::GetProduct(pCraftCombo).produceTime;
    m_timeLabel = CItemWaiting::TimeLabel(ProductTime);
    if (productTime) productTime->SetText(m_timeLabel);

    switch (CConfigCrafting::GetComboSource(pCraftCombo))
    {
    case ECraftingSource::CraftingTable:
        if (sourceIcon) sourceIcon->sprite = sourceIcons[0];
        break;
    case ECraftingSource::Furnace:
        if (sourceIcon) sourceIcon->sprite = sourceIcons[1];
        break;
    default:
        if (sourceIcon) sourceIcon->gameObject()->SetActive(false);
        // The time label moves when there is no source icon beside it. The shift is added to the
        // present position, so Init counts on running once per row, as LoadCraftItem does.
        if (timeTransform) timeTransform->SetLocalPosition(timeTransform->localPosition() + timeVector1);
        break;
    }
    Type = pType;
    IsFavorite = CConfigCrafting::GetComboFavoriteInfo(pCraftCombo);
}

void CCraftingItemComponent::Select()
{
    if (craftingManager) craftingManager->OnSelectItem(engine::Ref<CCraftingItemComponent>(this));
}

// Hiding a row returns before IsActive is written, so a hidden row keeps its old value and
// IsActive means something only while the row is shown. An intensity outside 0 to 1 leaves the
// pictures as they were, though IsActive has been set by then.
void CCraftingItemComponent::SetActive(bool pIsShown, bool pActive, float pIntensity)
{
    gameObject()->SetActive(pIsShown);
    if (!pIsShown) return;
    IsActive = pActive;
    if (pIntensity < 0 || pIntensity > 1)
    {
        engine::log::Warning("Hodnota pruhlednosti musi byt v rozmezi 0 a 1", "CCraftingItemComponent");
        return;
    }
    for (const engine::Ref<engine::Image>& picture : {image, itemImage, abilityIcon})
        if (picture) picture->SetAlpha(pIntensity);
}

// ---- page -------------------------------------------------------------------------------------------------

engine::Behaviour* CCraftingManager::Host()
{
    // Production can be carried by another behaviour than the page, which lets a routine end while
    // the page is closed; OnItemCrafted handles that case.
    return routineHost ? routineHost.Get() : this;
}

void CCraftingManager::Init()
{
    for (const auto& slot : productList)
        if (slot) slot->routineOwner = engine::Ref<engine::Behaviour>(Host());
    craftingBlocks = nullptr;
    selectedItem = {};
    selectedIndex = ECraftingTab::Favorite;
    LoadCraftItems();
    ReloadCraftMenu();
}

void CCraftingManager::OnEnable()
{
    SetFavoriteInteractable(false);
    ReloadCraftMenu();
}

// The multipliers go back first, while the recipe is still known. With the selection gone, the
// next tap on any row counts as a first tap. The queue slots are left alone.
void CCraftingManager::OnDisable()
{
    ResetMultipliers();
    selectedItem = {};
    ClearCraftPanel();
}

// Rows are made in two passes: recipes the player has the resources for come first, the rest after
// them, each group in the order of GetAllItems. With recipes A, B and C and resources only for B,
// the rows are B, A, C. Whether a table or furnace is near plays no part here. Rows are appended
// to the list without clearing it.
void CCraftingManager::LoadCraftItems()
{
    std::vector<ECraftingCombo> later;
    for (ECraftingCombo combo : CConfigCrafting::GetAllItems())
    {
        const EBlockType type = CConfigCrafting::GetProduct(combo).product.blockType;
        if (type == EBlockType::None) continue;
        if (CheckCraftItem(combo))
            LoadCraftItem(combo, type);
        else
            later.push_back(combo);
    }
    for (ECraftingCombo combo : later)
        LoadCraftItem(combo, CConfigCrafting::GetProduct(combo).product.blockType);
}

void CCraftingManager::LoadCraftItem(ECraftingCombo pCraftCombo, EBlockType pType)
{
    const engine::Ref<engine::Transform> parent =
        craftTableTransform ? engine::Ref<engine::Transform>(craftTableTransform.Get()) : transform();
    // Without a template the row starts as a bare object, and the component is added below; Init
    // skips the pictures and texts that are not set.
    engine::Ref<engine::GameObject> row = craftItemTemplate
                                              ? engine::Object::Instantiate(craftItemTemplate, parent, false)
                                              : engine::GameObject::Create("", parent);
    row->SetName("Item" + ToString(pType));
    row->SetActive(true);
    engine::Ref<CCraftingItemComponent> item = row->GetComponent<CCraftingItemComponent>();
    if (!item) item = row->AddComponent<CCraftingItemComponent>();
    item->craftingManager = engine::Ref<CCraftingManager>(this);
    item->Init(pCraftCombo, pType);
    craftingItemList.push_back(item);
    needToReloadGUI = true;
}

// Tests the resources for a single piece, whatever count is selected. Entries of type None are
// skipped, and an unknown recipe or an unset inventory counts as not craftable.
bool CCraftingManager::CheckCraftItem(ECraftingCombo pCraftCombo) const
{
    const std::vector<SResource>* resources = CConfigCrafting::GetResources(pCraftCombo);
    if (!resources || !blockManager) return false;
    for (const SResource& r : *resources)
        if (r.blockType != EBlockType::None && !blockManager->IsInInventoryAmount(r.blockType, r.amount))
            return false;
    return true;
}

// Recipes with neither source can be made anywhere, so they pass without a test.
bool CCraftingManager::CheckCraftComboSource(ECraftingCombo pCraftCombo) const
{
    switch (CConfigCrafting::GetComboSource(pCraftCombo))
    {
    case ECraftingSource::CraftingTable:
        return IsNearCraftingTable;
    case ECraftingSource::Furnace:
        return IsNearFurnace;
    default:
        return true;
    }
}

// Unlike CheckCraftItem this looks at the selected recipe at its raised count: 4 planks a piece
// with a multiplier of 3 needs 12 in the inventory.
bool CCraftingManager::CheckNeedResources() const
{
    if (!craftingBlocks || !blockManager) return false;
    for (std::size_t i = 0; i < craftingBlocks->size() && i < NUM_RESOURCES; ++i)
    {
        const SResource& r = (*craftingBlocks)[i];
        if (r.blockType == EBlockType::None) continue;
        if (!blockManager->IsInInventoryAmount(r.blockType, r.amount * craftingBlocksMultiplier[i]))
            return false;
    }
    return true;
}

void CCraftingManager::ReloadCraftItems()
{
    if (!needToReloadGUI) return;
    // The first test picks the rows of the open tab. The second tells which of them can be made
    // right now, which takes both the resources for one piece and the source nearby.
    CItemListLayout::StackRows(
        craftingItemList, RowLook(),
        [this](const CCraftingItemComponent& pRow)
        { return CConfigCrafting::CheckCraftComboTab(pRow.CraftCombo, selectedIndex); },
        [this](const CCraftingItemComponent& pRow)
        { return CheckCraftItem(pRow.CraftCombo) && CheckCraftComboSource(pRow.CraftCombo); });
}

CItemListLayout::Table CCraftingManager::RowLook() const
{
    return {craftTableTransform, startPos, craftItemSpace, itemActive, itemInActive};
}

void CCraftingManager::ReloadCraftMenu()
{
    ReloadCraftItems();
    if (!selectedItem) return;
    // The selection is matched by recipe, not by row, and stays as it is when no row has that
    // recipe.
    for (const auto& item : craftingItemList)
        if (item && item->CraftCombo == selectedItem->CraftCombo)
        {
            selectedItem = item;
            return;
        }
}

// This only turns rows off. A row whose resources have come back has to wait for ReloadCraftItems,
// and nearness to the source is not tested again here.
void CCraftingManager::CheckCraftItems()
{
    for (const auto& item : craftingItemList)
        if (item && item->gameObject()->activeSelf() && item->IsActive && !CheckCraftItem(item->CraftCombo))
            CItemListLayout::ShowRow(item, false, RowLook());
}

void CCraftingManager::OnSelectItem(const engine::Ref<CCraftingItemComponent>& pItem)
{
    if (!pItem) return;
    // In the Favorite tab the button removes a recipe, so it is usable for each row there; in
    // other tabs it adds one, so it is off for recipes that are favorites already.
    SetFavoriteInteractable(selectedIndex == ECraftingTab::Favorite || !pItem->IsFavorite);
    if (!selectedItem || pItem->CraftCombo != selectedItem->CraftCombo)
    {
        // The reset has to come before craftingBlocks changes, because it covers only as many
        // entries as the old recipe has resources. After a recipe with three resources at 4
        // pieces, resetting by a new one with two would leave the third multiplier at 4.
        ResetMultipliers();
        craftingBlocks = CConfigCrafting::GetResources(pItem->CraftCombo);
        craftingProduct = CConfigCrafting::GetProduct(pItem->CraftCombo);
        selectedItem = pItem;
        ReloadCraftPanel();
        if (!pItem->IsActive) ShowTooltipHelp();
    }
    else if (pItem->IsActive)
    {
        // A second tap on the same row asks for one more piece, but only if the row can be made.
        AddCraftProduct(pItem->CraftCombo);
    }
    CheckCraftButton();
}

// Raises the count first, tests it, and takes it back if the inventory can't cover it. With 4
// planks a piece and 10 in stock, the second piece needs 8 and is accepted; the third needs 12, so
// the count returns to 2 and the panel stays as it was.
void CCraftingManager::AddCraftProduct(ECraftingCombo pCraftCombo)
{
    if (!CConfigCrafting::GetResources(pCraftCombo) || !craftingBlocks)
    {
        engine::log::Warning("Produkt neni v dictionary, ikdyz by mel byt", "CCraftingManager");
        return;
    }
    const std::size_t used = std::min<std::size_t>(craftingBlocks->size(), NUM_RESOURCES);
    for (std::size_t i = 0; i < used; ++i)
        ++craftingBlocksMultiplier[i];
    ++craftingProductMultiplier;
    if (CheckNeedResources())
    {
        ReloadCraftPanel();
        return;
    }
    for (std::size_t i = 0; i < used; ++i)
        --craftingBlocksMultiplier[i];
    --craftingProductMultiplier;
}

void CCraftingManager::ResetMultipliers()
{
    if (!craftingBlocks) return;
    for (std::size_t i = 0; i < craftingBlocks->size() && i < NUM_RESOURCES; ++i)
        craftingBlocksMultiplier[i] = 1;
    craftingProductMultiplier = 1;
}

void CCraftingManager::ReloadCraftPanel()
{
    if (!craftingBlocks)
    {
        ClearCraftPanel();
        engine::log::Warning("Craft produkt neni v dictionary!", "CCraftingManager");
        return;
    }
    const std::size_t used = std::min<std::size_t>(craftingBlocks->size(), NUM_RESOURCES);
    for (std::size_t i = 0; i < used && i < resourceList.size(); ++i)
        if (resourceList[i])
            resourceList[i]->SetResource((*craftingBlocks)[i].blockType,
                                         (*craftingBlocks)[i].amount * craftingBlocksMultiplier[i]);
    // Clears the resource slots that a longer recipe shown before may have left filled.
    ResetResources(used);
    if (PRODUCT_POS < static_cast<int>(resourceList.size()) && resourceList[PRODUCT_POS])
        resourceList[PRODUCT_POS]->SetResource(craftingProduct.product.blockType,
                                               craftingProduct.product.amount * craftingProductMultiplier);
}

void CCraftingManager::ResetResources(std::size_t pFrom)
{
    for (std::size_t i = pFrom; i < NUM_RESOURCES && i < resourceList.size(); ++i)
        if (resourceList[i]) resourceList[i]->ResetResource();
}

void CCraftingManager::ClearCraftPanel()
{
    for (const auto& slot : resourceList)
        if (slot) slot->ResetResource();
}

void CCraftingManager::ResetCraftPanel()
{
    ResetMultipliers();
    ClearCraftPanel();
    selectedItem = {};
    CheckCraftButton();
}

// IsActive covers the source as of the last layout of the rows, and CheckNeedResources covers the
// resources for the whole selected count, so both are needed.
void CCraftingManager::CheckCraftButton()
{
    if (craftButton)
        craftButton->SetInteractable(selectedItem && selectedItem->IsActive && CheckNeedResources());
}

void CCraftingManager::SetFavoriteInteractable(bool pOn)
{
    if (favoriteButton) favoriteButton->SetInteractable(pOn);
}

void CCraftingManager::Tooltip(const std::string& pText)
{
    if (tooltips) tooltips->AddTooltip(pText, C_TOOLTIP_SECONDS);
}

// A missing source is named before missing resources; when both are lacking, the player sees only
// the hint about the source.
void CCraftingManager::ShowTooltipHelp()
{
    if (!selectedItem) return;
    const ECraftingSource source = CConfigCrafting::GetComboSource(selectedItem->CraftCombo);
    if (source == ECraftingSource::CraftingTable && !IsNearCraftingTable)
        Tooltip(C_NEAR_TABLE);
    else if (source == ECraftingSource::Furnace && !IsNearFurnace)
        Tooltip(C_NEAR_FURNACE);
    else
        Tooltip(C_NO_RESOURCES);
}

void CCraftingManager::CraftingButtonClick()
{
    if (!selectedItem || !CheckNeedResources()) return;
    if (!StartCreating(selectedItem->CraftCombo))
    {
        // Nothing was taken: the selection stays for another try once a slot empties.
        Tooltip(C_QUEUE_FULL);
        return;
    }
    // The resources are already taken, so the rows are laid out anew before the selection is
    // dropped. The multipliers keep their values here; the next selection resets them, since
    // selectedItem is empty by then.
    needToReloadGUI = true;
    ReloadCraftMenu();
    selectedItem = {};
    SetFavoriteInteractable(false);
    CheckCraftButton();
    ClearCraftPanel();
}

bool CCraftingManager::StartCreating(ECraftingCombo pCraftCombo)
{
    // A slot is joined only by the same recipe: two recipes of one product differ in pieces and resources.
    int index = -1;
    for (int i = 0; i < static_cast<int>(productList.size()) && i < NUM_WAITLIST; ++i)
    {
        const CCraftingItemWaiting& slot = *productList[static_cast<std::size_t>(i)];
        // Takes the first slot that is empty or holds this recipe. With A, B and an empty slot,
        // more of B joins slot 1, while C opens slot 2. Filled slots stay packed at the front, so
        // an empty one has no waiting recipe behind it.
        if (!slot.IsSetTimer() || slot.CraftCombo == pCraftCombo)
        {
            index = i;
            break;
        }
    }
    // This return has to stay ahead of the removal below, or a full queue would cost the player
    // the resources.
    if (index < 0) return false;
    CCraftingItemWaiting& slot = *productList[static_cast<std::size_t>(index)];
    const std::vector<SResource>* resources = CConfigCrafting::GetResources(pCraftCombo);
    if (resources && blockManager)
        for (std::size_t i = 0; i < resources->size() && i < NUM_RESOURCES; ++i)
            if ((*resources)[i].blockType != EBlockType::None)
                blockManager->RemoveItemAmount((*resources)[i].blockType,
                                               (*resources)[i].amount * craftingBlocksMultiplier[i]);
    // A joined slot only gets a higher count; a routine already running for it goes on
    // undisturbed.
    if (slot.IsSetTimer())
    {
        slot.AddMultiplier(craftingProductMultiplier);
        return true;
    }
    const SProduct product = CConfigCrafting::GetProduct(pCraftCombo);
    slot.routineOwner = engine::Ref<engine::Behaviour>(Host());
    slot.SetParams(pCraftCombo, product, craftingProductMultiplier);
    // Only the front slot produces. The others wait without a routine until CheckWaitList moves
    // them to slot 0, so IsSetTimer is read in this class as the slot being taken.
    if (index == 0) slot.SetTimer(StartProduction(product.produceTime));
    return true;
}

// One routine stands for one piece. The time is the full production time, or the rest of it after
// a pause.
engine::Routine CCraftingManager::CraftingRoutine(float pTime)
{
    co_await engine::Seconds{pTime};
    OnItemCrafted();
}

engine::RoutineHandle CCraftingManager::StartProduction(float pTime)
{
    return Host()->StartRoutine(CraftingRoutine(pTime));
}

// Delivers one piece from the first slot whose timer has run out, and does nothing when there is
// none. A slot with a count of 3 delivers, starts a new routine and goes to 2; at 1 it delivers,
// is emptied and the queue moves up.
void CCraftingManager::OnItemCrafted()
{
    int index = -1;
    for (int i = 0; i < static_cast<int>(productList.size()); ++i)
    {
        const CCraftingItemWaiting& slot = *productList[static_cast<std::size_t>(i)];
        if (slot.IsSetTimer() && slot.IsTimerDone())
        {
            index = i;
            break;
        }
    }
    if (index < 0) return;
    CCraftingItemWaiting& slot = *productList[static_cast<std::size_t>(index)];
    // The product has to be handed over before the slot is reset below, because ResetTimer clears
    // ProductType.
    if (uiItemPickedManager) uiItemPickedManager->PickedItem(slot.ProductType, slot.Amount);
    if (blockManager) blockManager->AddItem(slot.ProductType, slot.Amount, false);
    if (slot.GetMultiplier() >= 2)
    {
        const engine::RoutineHandle next = StartProduction(slot.ProduceTime);
        slot.SubMultiplier(1);
        slot.SetTimer(next);
    }
    else
    {
        slot.ResetTimer(true);
        CheckWaitList(index);
    }
    needToReloadGUI = true;
    // A piece can be finished while the page is closed. The page then skips its own rows, and the
    // inventory is redrawn instead if it is the one showing.
    if (isActiveAndEnabled())
    {
        ReloadCraftMenu();
        CheckCraftButton();
    }
    else if (blockManager && blockManager->isActiveAndEnabled())
    {
        blockManager->ReloadGUI(true);
    }
}

// Closes the gap left at the given slot by moving each later one forward, and stops at the first
// empty one. With slot 0 emptied and B and C behind it, B moves to 0 and starts its full
// production time, then C moves to 1. When a later slot is emptied, slot 0 keeps its running
// routine.
void CCraftingManager::CheckWaitList(int pId)
{
    for (int p = pId; p < NUM_WAITLIST - 1 && p + 1 < static_cast<int>(productList.size()); ++p)
    {
        if (!MoveItem(p, p + 1)) return;
        if (p == 0) productList[0]->SetTimer(StartProduction(productList[0]->ProduceTime));
    }
}

bool CCraftingManager::MoveItem(int pTo, int pFrom)
{
    CCraftingItemWaiting& from = *productList[static_cast<std::size_t>(pFrom)];
    if (!from.IsSetTimer()) return false;
    // The copy comes before the reset, since the reset clears the recipe and product of the source
    // slot.
    productList[static_cast<std::size_t>(pTo)]->SetItem(from);
    from.ResetTimer(false);
    return true;
}

// Gives back the resources for the pieces not yet delivered. The count drops only on delivery, so
// the piece in production is included: of 3 pieces at 4 planks with one delivered, 8 planks
// return. It must run before ResetTimer, which clears the recipe it looks up.
void CCraftingManager::Refund(const CCraftingItemWaiting& pSlot)
{
    if (!pSlot.IsSetTimer() || !blockManager) return;
    const std::vector<SResource>* resources = CConfigCrafting::GetResources(pSlot.CraftCombo);
    if (!resources) return;
    const int count = pSlot.GetMultiplier();
    for (const SResource& r : *resources)
        if (r.blockType != EBlockType::None) blockManager->AddItem(r.blockType, r.amount * count, false);
}

// Cancels the whole slot, not one piece. The refund needs the recipe, so it comes before the
// reset, and the queue can close up only once the slot is empty.
void CCraftingManager::CraftingItemWaitClick(int pId)
{
    if (pId < 0 || pId >= static_cast<int>(productList.size())) return;
    CCraftingItemWaiting& slot = *productList[static_cast<std::size_t>(pId)];
    if (!slot.IsSetTimer()) return;
    Refund(slot);
    slot.ResetTimer(true);
    CheckWaitList(pId);
    CheckCraftItems();
    CheckCraftButton();
}

// Each taken slot is refunded and emptied, so nothing is left to move up and CheckWaitList isn't
// needed.
void CCraftingManager::ResetCraftingItems()
{
    for (const auto& slot : productList)
    {
        if (!slot) continue;
        Refund(*slot);
        slot->ResetTimer(true);
    }
}

// Counts what Refund would give back, without changing the queue or the inventory. Each slot adds
// its own entries, so a type used by two recipes appears twice and the reader has to add them up.
std::vector<SResource> CCraftingManager::QueuedResources() const
{
    std::vector<SResource> held;
    for (const auto& slot : productList)
    {
        if (!slot || !slot->IsSetTimer()) continue;
        const std::vector<SResource>* resources = CConfigCrafting::GetResources(slot->CraftCombo);
        if (!resources) continue;
        for (const SResource& r : *resources)
            if (r.blockType != EBlockType::None)
                held.emplace_back(r.blockType, r.amount * slot->GetMultiplier());
    }
    return held;
}

// Only slot 0 is paused, as no other slot has a routine running.
void CCraftingManager::PauseCrafting()
{
    if (productList.empty() || !productList[0] || !productList[0]->IsSetTimer()) return;
    productList[0]->PauseTimer();
}

void CCraftingManager::ResumeCrafting()
{
    // The isPaused test keeps a second routine from starting beside one that is still running.
    if (productList.empty() || !productList[0] || !productList[0]->IsSetTimer() ||
        !productList[0]->isPaused())
        return;
    // A new routine runs for RestTime and not for the whole ProduceTime, so the time before the
    // pause still counts.
    productList[0]->ResumeTimer(StartProduction(productList[0]->RestTime));
}

void CCraftingManager::SetFavorite()
{
    if (!selectedItem) return;
    // The open tab decides the direction: in Favorite the recipe is removed, in any other tab it
    // is added.
    const bool favorite = selectedIndex != ECraftingTab::Favorite;
    CConfigCrafting::SetCraftComboFavorite(selectedItem->CraftCombo, favorite);
    needToReloadGUI = true;
    // Only a removal changes the rows of the open tab, so only then are they laid out at once.
    if (!favorite) ReloadCraftMenu();
    selectedItem->IsFavorite = favorite;
    SetFavoriteInteractable(false);
}

void CCraftingManager::CraftingMenuClick(int pTabIndex)
{
    const auto tab = static_cast<ECraftingTab>(pTabIndex);
    // The range is tested before the number is used as an index for the tab pictures below; a tap
    // on the open tab changes nothing and keeps the selection.
    if (tab == selectedIndex || pTabIndex < 0 || pTabIndex > static_cast<int>(ECraftingTab::Other)) return;
    SetFavoriteInteractable(false);
    ResetCraftPanel();
    if (scrollbar) scrollbar->SetValue(1);
    // Needs both the old and the new tab, so selectedIndex may change only after this call.
    CItemListLayout::SwapTabLook(tabs, tabsIcon, tabsFrame, tabsIconSelected, tabsIconNonSelected,
                                 static_cast<std::size_t>(selectedIndex), static_cast<std::size_t>(tab));
    selectedIndex = tab;
    if (favoriteImage)
    {
        // The button's picture shows the state a tap leads to: the unselected icon in the Favorite
        // tab, where it removes, and the selected one elsewhere, where it adds.
        const auto& icons = tab == ECraftingTab::Favorite ? tabsIconNonSelected : tabsIconSelected;
        if (!icons.empty()) favoriteImage->sprite = icons[0];
    }
    needToReloadGUI = true;
    ReloadCraftMenu();
}
