#pragma once

#include <memory>
#include <string>

#include "blocks/EBlockType.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "gamecore/CSceneComponent.h"

class CInventoryMenuScript;

namespace engine
{
class Image;
class Sprite;
class Text;
} // namespace engine

/// One item cell of an item grid (the inventory page, the chest menu's two sides): the type's icon and, in
/// survival, its count.
class CInventoryItemComponent : public CSceneComponent
{
public:
    // Set by the cell's template.
    engine::Ref<engine::Image> frameImage;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Text> itemAmountText;

    EBlockType type = EBlockType::None;
    /// The cell stands in its list's table.
    bool isInInventory = true;
    /// The cell belongs to a worn armour piece.
    bool isEquiped = false;
    /// The list whose SelectedItem a tap calls.
    engine::Ref<CInventoryMenuScript> inventoryMenuScript;

    /// A negative amount hides the counter; outside survival it stays empty.
    void Init(const engine::Ref<CInventoryMenuScript>& pParent, EBlockType pType, int pItemAmount,
              bool pEquiped);
    /// The cell was tapped.
    void Select();
    void SetFrameImage(const std::shared_ptr<engine::Sprite>& pSprite);
    void Hide();
    void Equip(bool pValue);
    /// Writes the number only when it is above 0.
    void ChangeAmountText(int pAmount);

    const std::string& amountText() const { return m_amountText; }

private:
    void SetAmountText(std::string pText);
    std::string m_amountText;
    engine::Tween tween;
};
