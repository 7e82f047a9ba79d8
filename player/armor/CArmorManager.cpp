/*
 * Keeps the armour page in step with the inventory: a cell per unworn piece, a slot per body part
 * and the armour total of the slots. A tap goes from the cell to the page, which at once puts the
 * piece on, takes it off or swaps it, records that in the inventory, sums the armour again and
 * lays the cells out. Counts belong to the inventory; cells only show them. New cells stay
 * inactive until the next layout, which needs SetSize to have run once.
 */
#include "player/armor/CArmorManager.h"

#include <cmath>

#include "blocks/CConfigBlocks.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/translation/CTranslation.h"
#include "gamecore/IGameController.h"
#include "player/CInventoryManager.h"
#include "player/CPlayerManager.h"

namespace
{
constexpr float C_POP_SCALE = 1.2f;
constexpr float C_POP_SECONDS = 0.1f;

// Without a game controller the page counts as survival, so amounts are still shown.
bool Survival()
{
    const IGameController* game = IGameController::Current();
    return !game || game->gameMode() == EGameMode::SurvivalMode;
}
} // namespace

// ---- cell -------------------------------------------------------------------------------------------------

void CArmorItemComponent::Init(const engine::Ref<CArmorManager>& pParent, EBlockType pType, int pItemAmount)
{
    armorManager = pParent;
    Type = pType;
    if (itemImage) itemImage->sprite = CConfigBlocks::GetBlockSprite(pType);
    if (pItemAmount < 0)
    {
        SetAmountText("");
        if (itemAmountText) itemAmountText->gameObject()->SetActive(false);
        return;
    }
    // A cell whose counter was hidden earlier must show it again. Zero is written as 0 here, while
    // ChangeAmountText would leave the old text.
    if (itemAmountText) itemAmountText->gameObject()->SetActive(true);
    SetAmountText(Survival() ? std::to_string(pItemAmount) : "");
}

void CArmorItemComponent::Select()
{
    if (!armorManager)
    {
        engine::log::Warning("Armour cell " + gameObject()->name() + " has no page", "CArmorItemComponent");
        return;
    }
    armorManager->SelectedItem(engine::Ref<CArmorItemComponent>(this));
    // The page may just have hidden this cell (piece put on) or emptied this slot (piece taken
    // off); only a cell that still shows a piece pops, as after a swap.
    if (!isActiveAndEnabled() || Type == EBlockType::None) return;
    tween.Cancel();
    // The callback holds the game object, not this, and tests it, because the cell can be
    // destroyed while it is still growing.
    const engine::Ref<engine::GameObject> object = gameObject();
    tween =
        engine::tween::Scale(object, engine::Vector3(C_POP_SCALE, C_POP_SCALE, C_POP_SCALE), C_POP_SECONDS)
            .OnComplete(
                [object]
                {
                    if (object) engine::tween::Scale(object, engine::Vector3::one(), C_POP_SECONDS);
                });
}

void CArmorItemComponent::Reset()
{
    SetAmountText("");
    if (itemImage) itemImage->sprite = defaultIcon;
    Type = EBlockType::None;
}

void CArmorItemComponent::SetFrameImage(const std::shared_ptr<engine::Sprite>& pSprite)
{
    if (frameImage) frameImage->sprite = pSprite;
}

void CArmorItemComponent::Hide()
{
    gameObject()->SetActive(false);
}

void CArmorItemComponent::ChangeAmountText(int pAmount)
{
    if (pAmount > 0) SetAmountText(Survival() ? std::to_string(pAmount) : "");
}

void CArmorItemComponent::SetAmountText(std::string pText)
{
    m_amountText = std::move(pText);
    if (itemAmountText) itemAmountText->SetText(m_amountText);
}

// ---- page -------------------------------------------------------------------------------------------------

int CArmorManager::Amount(EBlockType pType) const
{
    return blockManager ? blockManager->GetItemAmount(pType) : 0;
}

void CArmorManager::OnEnable()
{
    ReloadGUI(false);
    RecalculateArmor(false);
}

// Can run again on a filled page: types that already have a cell are skipped and a worn type is
// written into its slot again. Layout and total are left to OnEnable.
void CArmorManager::Init()
{
    if (!blockManager) return;
    std::vector<EBlockType> owned;
    for (const auto& [type, entry] : blockManager->itemsAll())
    {
        // Only true armour pieces: a type without a body part has no place on this page.
        const std::optional<EArmorType> part = CConfigArmor::GetArmorType(type);
        if (!part || OwnedCell(type)) continue;
        const engine::Ref<CArmorItemComponent>& slot = playerArmor[static_cast<std::size_t>(*part)];
        if (entry.isEquipped && slot && (slot->Type == EBlockType::None || slot->Type == type))
        {
            slot->Init(engine::Ref<CArmorManager>(this), type, entry.amount);
            continue;
        }
        // A second worn piece of one body part (a damaged record) is taken off.
        if (entry.isEquipped) blockManager->EquipItem(type, false);
        owned.push_back(type);
    }
    for (EBlockType type : owned)
        LoadItemCell(type);
}

void CArmorManager::SetSize()
{
    float cellWidth = 0;
    if (armorItemTemplate)
        if (auto* rect = dynamic_cast<engine::RectTransform*>(armorItemTemplate->transform().Get()))
            cellWidth = rect->rect().width;
    const float tableWidth = itemsTableTransform ? itemsTableTransform->rect().width : 0;
    // Uses one column fewer than would fit: a table 400 wide, endPosX 10 and cells 75 wide give
    // 390 / 75 = 5.2, cut to 5, less 1 is 4. An unknown cell width gives 0, a table too narrow for
    // one cell -1.
    columns = cellWidth > 0 ? static_cast<int>(std::trunc((tableWidth - endPosX) / cellWidth)) - 1 : 0;
    wasWindowSet = true;
}

engine::Ref<CArmorItemComponent> CArmorManager::OwnedCell(EBlockType pType) const
{
    for (const auto& cell : armorItems)
        if (cell && cell->Type == pType) return cell;
    return {};
}

engine::Ref<CArmorItemComponent> CArmorManager::WornSlot(EBlockType pType) const
{
    // Empty slots hold None, so None must be refused or it would match the first empty slot.
    for (const auto& slot : playerArmor)
        if (slot && pType != EBlockType::None && slot->Type == pType) return slot;
    return {};
}

// Without a template a bare object gets the component added, and Init copes with its missing image
// and text. The cell stays inactive until ReloadGUI gives it a place.
void CArmorManager::LoadItemCell(EBlockType pItemType)
{
    const engine::Ref<engine::Transform> parent =
        itemsTableTransform ? engine::Ref<engine::Transform>(itemsTableTransform.Get()) : transform();
    engine::Ref<engine::GameObject> object =
        armorItemTemplate ? engine::Object::Instantiate(armorItemTemplate, parent, false)
                          : engine::GameObject::Create("", parent);
    object->SetName("ItemA" + ToString(pItemType));
    object->SetActive(false);
    engine::Ref<CArmorItemComponent> cell = object->GetComponent<CArmorItemComponent>();
    if (!cell) cell = object->AddComponent<CArmorItemComponent>();
    cell->IsEquiped = false;
    cell->Init(engine::Ref<CArmorManager>(this), pItemType, Amount(pItemType));
    armorItems.push_back(cell);
}

void CArmorManager::UnloadItemCell(EBlockType pItemType)
{
    // Counting down means an erase shifts only entries already checked; testing before the
    // decrement ends the unsigned loop after index 0.
    for (std::size_t i = armorItems.size(); i-- > 0;)
    {
        if (!armorItems[i] || armorItems[i]->Type != pItemType) continue;
        if (armorItems[i] == selectedItem) selectedItem = {};
        engine::Object::Destroy(armorItems[i]->gameObject());
        armorItems.erase(armorItems.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// The count is read from the inventory, which must therefore be updated before this call. A type
// already shown only gets its new number.
void CArmorManager::AddItem(EBlockType pArmor)
{
    if (!CConfigArmor::GetArmorType(pArmor)) return;
    const int amount = Amount(pArmor);
    if (engine::Ref<CArmorItemComponent> slot = WornSlot(pArmor); slot && amount >= 1)
    {
        slot->ChangeAmountText(amount);
        return;
    }
    if (engine::Ref<CArmorItemComponent> cell = OwnedCell(pArmor); cell && amount >= 1)
    {
        cell->ChangeAmountText(amount);
        return;
    }
    LoadItemCell(pArmor);
    needToReloadGUI = true;
}

// Also runs after the inventory has changed. Going from 3 pieces to 2 changes the number; at 0 the
// slot is emptied or the cell destroyed.
void CArmorManager::RemoveItem(EBlockType pArmor)
{
    if (!CConfigArmor::GetArmorType(pArmor)) return;
    const int amount = Amount(pArmor);
    if (engine::Ref<CArmorItemComponent> slot = WornSlot(pArmor))
    {
        if (amount >= 1)
        {
            slot->ChangeAmountText(amount);
            return;
        }
        // The worn piece is gone (lost at a respawn): it no longer protects.
        slot->Reset();
        RecalculateArmor(false);
        return;
    }
    if (engine::Ref<CArmorItemComponent> cell = OwnedCell(pArmor); cell && amount >= 1)
    {
        cell->ChangeAmountText(amount);
        return;
    }
    UnloadItemCell(pArmor);
    needToReloadGUI = true;
}

void CArmorManager::SelectedItem(const engine::Ref<CArmorItemComponent>& pItem)
{
    if (!pItem) return;
    // Default frame first, then the selected one: when the same cell is tapped twice, this order
    // leaves it marked.
    if (selectedItem) selectedItem->SetFrameImage(defaultFrame);
    selectedItem = pItem;
    pItem->SetFrameImage(selectedFrame);
    const std::optional<EArmorType> part = CConfigArmor::GetArmorType(pItem->Type);
    if (!part) return;
    SetGuiSelectedItem(playerArmor[static_cast<std::size_t>(*part)]);
}

// The target slot decides: empty means put on, the tapped cell itself means take off, another
// piece means swap. With an iron helmet worn, tapping a gold one leaves gold in the slot and iron
// in the tapped cell, and the total rises by 5.
void CArmorManager::SetGuiSelectedItem(const engine::Ref<CArmorItemComponent>& pSlot)
{
    const engine::Ref<CArmorItemComponent> sel = selectedItem;
    if (!pSlot || !sel) return;
    // Set early so that ReloadGUI(false) at the end does lay out.
    needToReloadGUI = true;
    const EBlockType type = sel->Type;
    const int amount = Amount(type);
    if (pSlot->Type == EBlockType::None)
    {
        if (sel->IsEquiped) return;
        // Putting a piece on.
        pSlot->Init(engine::Ref<CArmorManager>(this), type, amount);
        if (blockManager) blockManager->EquipItem(type, true);
        sel->Hide();
        UnloadItemCell(type);
        selectedItem = {};
    }
    else if (sel == pSlot)
    {
        // Taking the worn piece off.
        if (blockManager) blockManager->EquipItem(type, false);
        LoadItemCell(type);
        pSlot->Reset();
    }
    else
    {
        // Swapping: the tapped cell becomes the old piece's.
        const EBlockType old = pSlot->Type;
        if (blockManager)
        {
            // The old piece comes off before the new one goes on, so the inventory is not asked to
            // hold two worn pieces for one body part.
            blockManager->EquipItem(old, false);
            blockManager->EquipItem(type, true);
        }
        pSlot->Init(engine::Ref<CArmorManager>(this), type, amount);
        sel->gameObject()->SetName("ItemA" + ToString(old));
        sel->Init(engine::Ref<CArmorManager>(this), old, Amount(old));
    }
    RecalculateArmor(true);
    ReloadGUI(false);
}

// An empty slot adds 0, as None has no entry in the power table. A slot counts once, however many
// pieces of its type are owned.
int CArmorManager::Total() const
{
    int total = 0;
    for (const auto& slot : playerArmor)
        if (slot) total += CConfigArmor::GetArmorPower(slot->Type);
    return total;
}

void CArmorManager::RecalculateArmor(bool pPulse)
{
    const int total = Total();
    std::string label;
    if (engine::Ref<TolvarEngine::CTranslation> translation = TolvarEngine::CTranslation::Instance())
        label = translation->GetText("CrossMenu.Armor.Armor");
    m_armorLabel = label + std::to_string(total) + " %";
    if (armorText) armorText->SetText(m_armorLabel);
    if (playerManager) playerManager->UpdateArmor(total, false);
    if (pulseArmor) pulseArmor(pPulse);
}

void CArmorManager::ReloadGUI(bool pReloadAnyway)
{
    // Before SetSize has run even a forced reload returns here; needToReloadGUI stays set, so a
    // waiting layout is postponed, not lost.
    if (!wasWindowSet || !(pReloadAnyway || needToReloadGUI)) return;
    int row = -1;
    for (std::size_t i = 0; i < armorItems.size(); ++i)
    {
        const engine::Ref<CArmorItemComponent>& cell = armorItems[i];
        if (!cell) continue;
        const int index = static_cast<int>(i);
        // With 4 columns and spacing 75, index 5 lands in column 1 of row 1, at x 75 and y -75.
        // Zero columns puts all cells in one row, a negative count gives each its own row.
        const int column = columns == 0 ? index : columns < 0 ? 0 : index % columns;
        if (column == 0) ++row;
        const engine::Ref<engine::Transform> t = cell->transform();
        if (itemsTableTransform)
            t->SetParent(engine::Ref<engine::Transform>(itemsTableTransform.Get()), false);
        t->SetLocalScale(engine::Vector3::one());
        t->SetLocalPosition({inventoryItemSpace * static_cast<float>(column),
                             -inventoryItemSpace * static_cast<float>(row), 0});
        cell->gameObject()->SetActive(true);
    }
    if (itemsTableTransform)
    {
        float parentY = 0;
        if (const auto* parent =
                dynamic_cast<const engine::RectTransform*>(itemsTableTransform->parent().Get()))
            parentY = parent->rect().y;
        // Without a measured column count every cell stands in one row.
        const int perRow = columns > 0 ? columns : 1;
        // For the height, 9 cells in 4 columns make 9 / 4 + 1 = 3 rows, so 3 * 74 + 25 = 247 plus
        // parentY. 8 cells also make 3, since the 1 is added to full rows too.
        const int count = static_cast<int>(armorItems.size());
        itemsTableTransform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                                       static_cast<float>(count / perRow + 1) * 74.0f +
                                                           parentY + 25.0f);
    }
    needToReloadGUI = false;
}
