#pragma once

#include <memory>
#include <vector>

#include "blocks/EBlockType.h"
#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"
#include "gamecore/CSceneComponent.h"
#include "player/CInventoryItemComponent.h"

class CInventoryManager;

namespace engine
{
class GameObject;
class RectTransform;
class Sprite;
} // namespace engine

/// A grid of item cells made from a template, one per item type: the inventory page's grid, and the base of
/// the chest menu's two lists. Cells are made once and then one by one as types arrive, destroyed when their
/// type runs out, and laid out only when marked and shown.
class CInventoryMenuScript : public CSceneComponent
{
public:
    using CellList = std::vector<engine::Ref<CInventoryItemComponent>>;

    // Set by the scene.
    engine::Ref<engine::GameObject> inventoryItemTemplate;
    std::shared_ptr<engine::Sprite> defaultFrame;
    std::shared_ptr<engine::Sprite> selectedFrame;
    /// The scrolled table that holds the cells.
    engine::Ref<engine::RectTransform> itemsTableTransform;
    /// The inventory whose table this grid shows; may be empty (the chest's own list).
    engine::Ref<CInventoryManager> inventoryManager;

    /// Distance between cells, both directions.
    float inventoryItemSpace = 75.0f;
    /// Position of the first cell in the table.
    engine::Vector2 startPos{-300.0f, 240.0f};
    /// Right margin used when counting columns.
    float endPosX = 10.0f;

    /// The cells that can be shown, in creation order. Shared objects: the chest menu's inventory side
    /// shows the very cells of the inventory page, so each type has one cell wherever it stands.
    std::shared_ptr<CellList> inventoryItemList = std::make_shared<CellList>();
    /// Cells kept out of the layout: worn armour pieces in the inventory's grid, the pool of the chest's list.
    std::shared_ptr<CellList> inventoryItemListInactive = std::make_shared<CellList>();
    engine::Ref<CInventoryItemComponent> selectedItem;
    /// Cells may be made.
    bool wasInitialized = false;
    bool needToReloadGUI = true;
    /// The columns were measured.
    bool wasWindowSet = false;
    /// Cells per row: 0 puts every cell in one row, -1 every cell in one column.
    int columns = 0;

    /// A newly shown grid lays out what changed while it was hidden.
    void OnEnable() override;

    /// Marks the grid initialised and makes the cells.
    void Init();
    /// Makes a cell for every entry not in the hotbar, once per scene.
    void LoadItemCells();
    /// Makes a switched-off cell of the type with its inventory amount (nothing before the grid is
    /// initialised); a worn piece's cell goes to the inactive list.
    engine::Ref<CInventoryItemComponent> LoadItemCell(EBlockType pItemType, bool pEquiped);
    /// Destroys the type's cells.
    void UnloadItemCell(EBlockType pItemType);
    void UnloadAllItemCells();
    /// A cell of the type in either list.
    bool ContainsType(EBlockType pType) const;
    engine::Ref<CInventoryItemComponent> ShownCell(EBlockType pType) const;
    engine::Ref<CInventoryItemComponent> InactiveCell(EBlockType pType) const;
    /// Writes the count on the type's cell, wherever it is.
    void RefreshItem(EBlockType pType, int pAmount);
    /// The type's cell leaves the grid for the hotbar, or comes back.
    void SetItemInBottomBar(EBlockType pType, bool pIsInBottomBar);
    /// After a swap with the hotbar the tapped cell becomes the cell of the slot's former item; with an
    /// empty slot the tapped type's cells go.
    void SetGuiItemOnSelectedPlace(EBlockType pNewItem);
    /// A piece put on hides its cell among the inactive ones; taken off, the same cell comes back at the end.
    void EquipItem(EBlockType pType, bool pState);
    /// Lays the shown cells out in rows when marked and measured.
    void ReloadGUI();
    void SetReloadGUI() { needToReloadGUI = true; }
    /// A cell of this grid was tapped: it is highlighted and swapped with the hotbar's selected slot.
    virtual void SelectedItem(const engine::Ref<CInventoryItemComponent>& pItem);
    void HighlightItem(const engine::Ref<CInventoryItemComponent>& pItem,
                       const std::shared_ptr<engine::Sprite>& pSprite);
    /// Measures the columns: as many whole cells as fit in the table from the first cell's place to the
    /// right margin. The table has its size once it was shown.
    void SetSize();

    /// Where the cell laid out as the pIndex-th one of the grid stands.
    engine::Vector2 CellPosition(int pIndex) const;
    /// Height of the table for that many cells under a parent rectangle at pParentY.
    float TableHeight(int pCellCount, float pParentY) const;

protected:
    /// Makes a switched-off cell at the end of the list its worn flag chooses.
    engine::Ref<CInventoryItemComponent> MakeCell(EBlockType pItemType, int pAmount, bool pEquiped);
    /// Moves the selection frame to the tapped cell.
    void Highlight(const engine::Ref<CInventoryItemComponent>& pItem);
};
