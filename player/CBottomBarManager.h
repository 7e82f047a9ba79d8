#pragma once

#include <array>
#include <memory>
#include <vector>

#include "blocks/EBlockType.h"
#include "engine/scene/Ref.h"
#include "gamecore/CSceneComponent.h"

namespace engine
{
class Image;
class Sprite;
class Text;
} // namespace engine

class CCraftingManager;
class CCrossMenuManager;
class CHandPicker;
class CInventoryManager;
class CMeltingManager;
class CNonPauseMenuManagerVN;
class CPlayerManager;

/// The hotbar: seven item slots at the bottom of the HUD, one selected, whose item the hand holds. A type
/// stands either in one slot or in the inventory grid, never both (the inventory entry's hotbar flag says
/// which); in survival a slot shows its count and empties when its type runs out. It also carries the
/// button of the cross menu.
class CBottomBarManager : public CSceneComponent
{
public:
    static constexpr int C_BOTTOMBAR_ITEMS = 7;

    /// Frames of an unselected and of the selected slot; set by the scene.
    std::shared_ptr<engine::Sprite> defaultBarItemImage;
    std::shared_ptr<engine::Sprite> selectedBarItemImage;
    /// Each slot's frame, icon and counter; set by the scene (a missing one is not drawn).
    std::array<engine::Ref<engine::Image>, C_BOTTOMBAR_ITEMS> barItemFrames;
    std::array<engine::Ref<engine::Image>, C_BOTTOMBAR_ITEMS> barItemImages;
    std::array<engine::Ref<engine::Text>, C_BOTTOMBAR_ITEMS> barItemCounters;
    /// Set by the scene.
    engine::Ref<CInventoryManager> inventoryManager;
    engine::Ref<CCraftingManager> craftingManager;
    engine::Ref<CMeltingManager> meltingManager;
    engine::Ref<CPlayerManager> playerManager;
    engine::Ref<CCrossMenuManager> crossMenuManager;
    engine::Ref<CNonPauseMenuManagerVN> nonPauseMenuManager;
    engine::Ref<CHandPicker> handPicker;
    /// How far from the player a crafting table or a furnace counts as near.
    int sourceSearchRadius = 8;

    /// The item type of each slot, None for an empty one.
    std::array<EBlockType, C_BOTTOMBAR_ITEMS> barItems{};
    int SelectedIndex = 0;

    void Awake() override;

    /// Puts type i of the list into slot i where the inventory holds it (a type it does not hold is logged
    /// and refused, and the slot keeps what it held), draws every slot and selects pSelectedItem.
    void Init(const std::vector<EBlockType>& pBackpackItems, int pSelectedItem);
    /// The same with the current selection.
    void Init(const std::vector<EBlockType>& pBackpackItems) { Init(pBackpackItems, SelectedIndex); }
    /// Selects a slot (clamped into the slots) and puts its item into the hand; on the cross menu's
    /// inventory page a filled slot gives its item back to the grid instead. Nothing while the chest menu is
    /// open.
    void SelectItem(int pIndex);
    void ItemClick(int pIndex) { SelectItem(pIndex); }
    /// The cross menu's button: measures what stands near the player when the menu opens, then opens or
    /// closes it.
    void ItemInventoryClick();
    /// Draws the selected slot and puts its item into the hand.
    void ReloadSelectedGuiItem();
    /// Puts the type into the selected slot unless it already stands in one.
    void SetItemOnSelectedPlace(EBlockType pType);
    /// The inventory gained or lost pieces of the type: its slot, if any, is drawn again (and emptied, with
    /// the hand, when none is left).
    void OnAddedPiece(EBlockType pType);
    void OnRemovedPiece(EBlockType pType);
    /// A worn armour piece leaves its slot for the worn list; false when it stood in none.
    bool EquipItem(EBlockType pType);
    void LoadGuiItem(int pItemIndex);
    /// Draws the first slot holding the type.
    void LoadGuiItem(EBlockType pItemType);
    void ReloadGUI();
    /// Puts a type that stands in no slot into the first empty one, without drawing.
    void AddToPanelOnFreePlace(EBlockType pType);
    /// Clears every slot's icon and counter and selects slot 0.
    void RemoveAllItems();

    EBlockType SelectedItemType() const { return barItems[static_cast<std::size_t>(SelectedIndex)]; }
    const std::array<EBlockType, C_BOTTOMBAR_ITEMS>& BackpackItems() const { return barItems; }
    /// The item type in the slot, None when empty or out of range.
    EBlockType ItemInSlot(int pSlot) const;
    /// The slot holding the type, or -1.
    int SlotOf(EBlockType pType) const;

private:
    void PutInHand(EBlockType pType);
};
