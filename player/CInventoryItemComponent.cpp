/*
 * Keeps a cell's icon, count text and state flags in step with its item type, and turns a tap into
 * a call on the list held in inventoryMenuScript. Init may run again on a living cell to give it
 * another type, so it rewrites both flags and the counter. The image and text references may be
 * empty and are tested before use.
 */
#include "player/CInventoryItemComponent.h"

#include "blocks/CConfigBlocks.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/CInventoryManager.h"
#include "player/CInventoryMenuScript.h"

namespace
{
constexpr float C_POP_SCALE = 1.2f;
constexpr float C_POP_SECONDS = 0.1f;
} // namespace

void CInventoryItemComponent::Init(const engine::Ref<CInventoryMenuScript>& pParent, EBlockType pType,
                                   int pItemAmount, bool pEquiped)
{
    inventoryMenuScript = pParent;
    type = pType;
    if (itemImage) itemImage->sprite = CConfigBlocks::GetBlockSprite(pType);
    isInInventory = true;
    isEquiped = pEquiped;
    if (pItemAmount < 0)
    {
        SetAmountText("");
        if (itemAmountText) itemAmountText->gameObject()->SetActive(false);
        return;
    }
    // Switched on again because an earlier Init with a negative amount may have switched it off.
    if (itemAmountText) itemAmountText->gameObject()->SetActive(true);
    SetAmountText(CInventoryManager::CurrentMode() == EGameMode::SurvivalMode ? std::to_string(pItemAmount)
                                                                              : "");
}

void CInventoryItemComponent::Select()
{
    // The list acts first and may hide this cell, as a swap with an empty hotbar slot does; the
    // pop is then skipped.
    if (inventoryMenuScript) inventoryMenuScript->SelectedItem(engine::Ref<CInventoryItemComponent>(this));
    if (!isActiveAndEnabled()) return;
    tween.Cancel();
    const engine::Ref<engine::GameObject> object = gameObject();
    tween =
        engine::tween::Scale(object, engine::Vector3(C_POP_SCALE, C_POP_SCALE, C_POP_SCALE), C_POP_SECONDS)
            .OnComplete(
                [object]
                {
                    // The callback holds the object, not the component, and tests it before
                    // shrinking; growing and shrinking take 0.1 s each.
                    if (object) engine::tween::Scale(object, engine::Vector3::one(), C_POP_SECONDS);
                });
}

void CInventoryItemComponent::SetFrameImage(const std::shared_ptr<engine::Sprite>& pSprite)
{
    if (frameImage) frameImage->sprite = pSprite;
}

void CInventoryItemComponent::Hide()
{
    gameObject()->SetActive(false);
    isInInventory = false;
}

void CInventoryItemComponent::Equip(bool pValue)
{
    gameObject()->SetActive(!pValue);
    isEquiped = pValue;
}

void CInventoryItemComponent::ChangeAmountText(int pAmount)
{
    if (pAmount > 0)
        SetAmountText(CInventoryManager::CurrentMode() == EGameMode::SurvivalMode ? std::to_string(pAmount)
                                                                                  : "");
}

void CInventoryItemComponent::SetAmountText(std::string pText)
{
    m_amountText = std::move(pText);
    if (itemAmountText) itemAmountText->SetText(m_amountText);
}
