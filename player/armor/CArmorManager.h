#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "blocks/EBlockType.h"
#include "engine/scene/Ref.h"
#include <functional>

#include "engine/tween/Tween.h"
#include "gamecore/CSceneComponent.h"
#include "player/armor/CConfigArmor.h"

class CArmorManager;
class CInventoryManager;
class CPlayerManager;

namespace engine
{
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
} // namespace engine

/// One cell of the armour page: an equipment slot (worn piece or empty) or an owned piece not worn.
class CArmorItemComponent : public CSceneComponent
{
public:
    // Set by the scene or the cell's template.
    engine::Ref<engine::Image> frameImage;
    engine::Ref<engine::Image> itemImage;
    /// The icon of an empty slot.
    std::shared_ptr<engine::Sprite> defaultIcon;
    engine::Ref<engine::Text> itemAmountText;
    engine::Ref<CArmorManager> armorManager;
    /// True on the four equipment slots, false on the owned-piece template.
    bool IsEquiped = false;

    EBlockType Type = EBlockType::None;

    /// A negative amount hides the counter; outside survival it stays empty.
    void Init(const engine::Ref<CArmorManager>& pParent, EBlockType pType, int pItemAmount);
    /// The cell was tapped.
    void Select();
    /// An empty slot: no counter, the empty icon, no type.
    void Reset();
    void SetFrameImage(const std::shared_ptr<engine::Sprite>& pSprite);
    void Hide();
    /// Writes the number only when it is above 0.
    void ChangeAmountText(int pAmount);

    const std::string& amountText() const { return m_amountText; }

private:
    void SetAmountText(std::string pText);
    std::string m_amountText;
    engine::Tween tween;
};

/// The armour page: four equipment slots by body part and, below them, a cell per owned piece not worn.
/// The worn pieces' power is the player's armour (0..80).
class CArmorManager : public CSceneComponent
{
public:
    // Set by the scene.
    engine::Ref<CInventoryManager> blockManager;
    engine::Ref<CPlayerManager> playerManager;
    engine::Ref<engine::GameObject> armorItemTemplate;
    std::shared_ptr<engine::Sprite> defaultFrame;
    std::shared_ptr<engine::Sprite> selectedFrame;
    /// Distance between owned-piece cells, both directions.
    float inventoryItemSpace = 75;
    /// Right margin used when counting columns.
    float endPosX = 10;
    engine::Ref<engine::RectTransform> itemsTableTransform;
    /// The equipment slots, by EArmorType.
    std::array<engine::Ref<CArmorItemComponent>, CConfigArmor::C_SLOTS> playerArmor;
    engine::Ref<engine::Text> armorText;
    /// Told when the total changed on the page, so the HUD's armour icon pulses as the menu closes.
    std::function<void(bool)> pulseArmor;

    bool needToReloadGUI = true;
    bool wasWindowSet = false;
    int columns = 0;
    std::vector<engine::Ref<CArmorItemComponent>> armorItems;
    engine::Ref<CArmorItemComponent> selectedItem;

    void OnEnable() override;

    /// Fills the page from the inventory: worn pieces into their slots, a cell per other piece.
    void Init();
    /// Measures the columns of the owned-piece table from its width (once the page has its size).
    void SetSize();
    /// The inventory gained pieces of the type.
    void AddItem(EBlockType pArmor);
    /// The inventory lost pieces of the type.
    void RemoveItem(EBlockType pArmor);
    void SelectedItem(const engine::Ref<CArmorItemComponent>& pItem);
    /// Sums the worn pieces into the player's armour and the page's text.
    void RecalculateArmor(bool pPulse);
    void ReloadGUI(bool pReloadAnyway);

    /// The power of the four worn pieces.
    int Total() const;
    const std::string& armorLabel() const { return m_armorLabel; }
    /// The owned-piece cell of the type, or none.
    engine::Ref<CArmorItemComponent> OwnedCell(EBlockType pType) const;

private:
    void LoadItemCell(EBlockType pItemType);
    void UnloadItemCell(EBlockType pItemType);
    engine::Ref<CArmorItemComponent> WornSlot(EBlockType pType) const;
    void SetGuiSelectedItem(const engine::Ref<CArmorItemComponent>& pSlot);
    int Amount(EBlockType pType) const;

    std::string m_armorLabel;
};
