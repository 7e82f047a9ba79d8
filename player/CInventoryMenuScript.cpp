/*
 * Makes, moves and destroys the item cells of a grid and places them in rows. Cells stand in two
 * lists, one for the layout and one kept out of it; most changes only set needToReloadGUI, and
 * ReloadGUI does the placing once SetSize has measured the columns. A tap runs through
 * SelectedItem to the inventory's SwitchItems, which calls back into this grid and relies on
 * selectedItem being set already. Both lists may be shared with another grid, so they are changed
 * in place.
 */
#include "player/CInventoryMenuScript.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "player/CInventoryItemComponent.h"
#include "player/CInventoryManager.h"

namespace
{
using Cell = engine::Ref<CInventoryItemComponent>;

Cell FirstOf(const CInventoryMenuScript::CellList& pList, EBlockType pType)
{
    for (const Cell& cell : pList)
        if (cell && cell->type == pType) return cell;
    return {};
}

/// Takes the type's first cell out of pFrom and puts it at the end of pTo.
Cell MoveFirst(CInventoryMenuScript::CellList& pFrom, CInventoryMenuScript::CellList& pTo, EBlockType pType)
{
    const auto found =
        std::find_if(pFrom.begin(), pFrom.end(), [pType](const Cell& pCell) { return pCell && pCell->type == pType; });
    if (found == pFrom.end()) return {};
    // Copied out first, because erasing invalidates the iterator and drops the list's own
    // reference.
    Cell cell = *found;
    pFrom.erase(found);
    pTo.push_back(cell);
    return cell;
}
} // namespace

void CInventoryMenuScript::OnEnable()
{
    ReloadGUI();
}

void CInventoryMenuScript::Init()
{
    // Must be set before the call below, since LoadItemCells and LoadItemCell both do nothing
    // without it.
    wasInitialized = true;
    LoadItemCells();
}

void CInventoryMenuScript::LoadItemCells()
{
    // The flag lives in the inventory, not in the grid, so several grids on one inventory make its
    // cells only once between them.
    if (!inventoryManager || inventoryManager->cellsLoaded) return;
    // Before the grid may make cells nothing is loaded, so a later call still makes them.
    if (!wasInitialized) return;
    for (const auto& [type, item] : inventoryManager->itemsAll())
        if (!item.inBottomBar) LoadItemCell(type, item.isEquipped);
    inventoryManager->cellsLoaded = true;
}

engine::Ref<CInventoryItemComponent> CInventoryMenuScript::LoadItemCell(EBlockType pItemType, bool pEquiped)
{
    if (!wasInitialized) return {};
    return MakeCell(pItemType, inventoryManager ? inventoryManager->GetItemAmount(pItemType) : 0, pEquiped);
}

engine::Ref<CInventoryItemComponent> CInventoryMenuScript::MakeCell(EBlockType pItemType, int pAmount,
                                                                    bool pEquiped)
{
    const engine::Ref<engine::Transform> parent =
        itemsTableTransform ? engine::Ref<engine::Transform>(itemsTableTransform.Get()) : transform();
    engine::Ref<engine::GameObject> object =
        inventoryItemTemplate ? engine::Object::Instantiate(inventoryItemTemplate, parent, false)
                              : engine::GameObject::Create("", parent);
    object->SetName("Item" + ToString(pItemType));
    // Stays off until ReloadGUI has given it a place; shown earlier it would stand wherever the
    // template left it.
    object->SetActive(false);
    Cell cell = object->GetComponent<CInventoryItemComponent>();
    if (!cell) cell = object->AddComponent<CInventoryItemComponent>();
    cell->Init(engine::Ref<CInventoryMenuScript>(this), pItemType, pAmount, pEquiped);
    cell->SetFrameImage(defaultFrame);
    (pEquiped ? *inventoryItemListInactive : *inventoryItemList).push_back(cell);
    needToReloadGUI = true;
    return cell;
}

void CInventoryMenuScript::UnloadItemCell(EBlockType pItemType)
{
    // A worn piece's cell goes too: a type that ran out must leave no cell behind to come back later.
    for (CellList* list : {inventoryItemList.get(), inventoryItemListInactive.get()})
        for (std::size_t i = list->size(); i-- > 0;)
        {
            // Walking from the end means that an erase shifts only entries already looked at.
            // Empty references are dropped on the way too.
            const Cell cell = (*list)[i];
            if (cell && cell->type != pItemType) continue;
            // The selection is cleared before the cell is destroyed, so that a later Highlight
            // does not reach for it.
            if (cell && cell == selectedItem) selectedItem = {};
            if (cell) engine::Object::Destroy(cell->gameObject());
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
        }
    needToReloadGUI = true;
}

void CInventoryMenuScript::UnloadAllItemCells()
{
    for (CellList* list : {inventoryItemList.get(), inventoryItemListInactive.get()})
    {
        for (std::size_t i = list->size(); i-- > 0;)
            if ((*list)[i]) engine::Object::Destroy((*list)[i]->gameObject());
        // Emptying the shared vector, rather than replacing it, lets a grid that holds the same
        // list see the change.
        list->clear();
    }
    selectedItem = {};
    needToReloadGUI = true;
}

bool CInventoryMenuScript::ContainsType(EBlockType pType) const
{
    return ShownCell(pType) || InactiveCell(pType);
}

engine::Ref<CInventoryItemComponent> CInventoryMenuScript::ShownCell(EBlockType pType) const
{
    return FirstOf(*inventoryItemList, pType);
}

engine::Ref<CInventoryItemComponent> CInventoryMenuScript::InactiveCell(EBlockType pType) const
{
    return FirstOf(*inventoryItemListInactive, pType);
}

void CInventoryMenuScript::RefreshItem(EBlockType pType, int pAmount)
{
    // A worn piece's cell takes its count where it is: moved among the shown cells it would be found there
    // when the piece comes off again, and a second cell would be made beside it.
    if (Cell cell = ShownCell(pType) ? ShownCell(pType) : InactiveCell(pType))
        cell->ChangeAmountText(pAmount);
    else
        needToReloadGUI = true;
}

void CInventoryMenuScript::SetItemInBottomBar(EBlockType pType, bool pIsInBottomBar)
{
    Cell cell = ShownCell(pType);
    if (!cell) return;
    // Only the flag changes here; the next layout reads it and switches the cell off or places it
    // again.
    cell->isInInventory = !pIsInBottomBar;
    if (!pIsInBottomBar) needToReloadGUI = true;
}

void CInventoryMenuScript::SetGuiItemOnSelectedPlace(EBlockType pNewItem)
{
    // Without a tapped cell to reuse, the slot's former item gets a cell of its own, unless either
    // list has one.
    if (!selectedItem)
    {
        if (pNewItem != EBlockType::None && !ContainsType(pNewItem)) LoadItemCell(pNewItem, false);
        return;
    }
    if (pNewItem == EBlockType::None)
    {
        // A local reference keeps the tapped cell at hand after selectedItem is cleared, as its
        // type is still needed to unload it.
        const Cell tapped = selectedItem;
        tapped->Hide();
        selectedItem = {};
        UnloadItemCell(tapped->type);
        ReloadGUI();
        return;
    }
    selectedItem->gameObject()->SetName("Item" + ToString(pNewItem));
    // Init also sets isInInventory back to true. SwitchItems has just cleared it on this cell,
    // when the cell still stood for the tapped type; left false, the next layout would hide the
    // former item. The cell keeps its index, so the new item appears where the tapped one was.
    selectedItem->Init(engine::Ref<CInventoryMenuScript>(this), pNewItem,
                       inventoryManager ? inventoryManager->GetItemAmount(pNewItem) : 0, false);
}

void CInventoryMenuScript::EquipItem(EBlockType pType, bool pState)
{
    if (pState)
    {
        if (Cell cell = MoveFirst(*inventoryItemList, *inventoryItemListInactive, pType))
        {
            cell->Equip(true);
            // A hidden cell must not stay selected, or the next swap with the hotbar would rewrite
            // it instead of a shown one.
            if (cell == selectedItem) Highlight({});
            needToReloadGUI = true;
        }
        return;
    }
    // Three cases: the hidden cell comes back at the end of the shown list, a cell already shown
    // is just switched on, and a piece with no cell, such as one whose cell was never made, gets a
    // new one.
    if (Cell cell = MoveFirst(*inventoryItemListInactive, *inventoryItemList, pType))
        cell->Equip(false);
    else if (Cell shown = ShownCell(pType))
        shown->Equip(false);
    else
        LoadItemCell(pType, false);
    needToReloadGUI = true;
}

void CInventoryMenuScript::ReloadGUI()
{
    // An unmeasured grid keeps its mark, so a later call still does the layout.
    if (!wasWindowSet || !needToReloadGUI) return;
    // The table takes its height first: resizing it afterwards would move cells anchored to its middle.
    if (itemsTableTransform)
    {
        float parentY = 0;
        if (const auto* parent = dynamic_cast<const engine::RectTransform*>(itemsTableTransform->parent().Get()))
            parentY = parent->rect().y;
        itemsTableTransform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                                       TableHeight(static_cast<int>(inventoryItemList->size()), parentY));
    }
    int count = 0;
    for (const Cell& cell : *inventoryItemList)
    {
        if (!cell || cell->isEquiped) continue;
        // The chest menu's inventory side lays out these same cells; a tap answers to the last layout.
        cell->inventoryMenuScript = engine::Ref<CInventoryMenuScript>(this);
        cell->SetFrameImage(cell == selectedItem ? selectedFrame : defaultFrame);
        if (!cell->isInInventory)
        {
            cell->gameObject()->SetActive(false);
            continue;
        }
        const engine::Ref<engine::Transform> t = cell->transform();
        if (itemsTableTransform) t->SetParent(engine::Ref<engine::Transform>(itemsTableTransform.Get()), false);
        t->SetLocalScale(engine::Vector3::one());
        // The counter advances only for placed cells, so hidden ones leave no gap: with the second
        // of three cells in the hotbar, the third gets index 1.
        const engine::Vector2 at = CellPosition(count++);
        t->SetLocalPosition({at.x, at.y, 0});
        cell->gameObject()->SetActive(true);
    }
    needToReloadGUI = false;
}

void CInventoryMenuScript::SelectedItem(const engine::Ref<CInventoryItemComponent>& pItem)
{
    if (!pItem) return;
    needToReloadGUI = true;
    // Must come before SwitchItems, which leads back to SetGuiItemOnSelectedPlace, and that
    // rewrites whichever cell is selected.
    Highlight(pItem);
    if (inventoryManager) inventoryManager->SwitchItems(pItem->type);
}

void CInventoryMenuScript::HighlightItem(const engine::Ref<CInventoryItemComponent>& pItem,
                                         const std::shared_ptr<engine::Sprite>& pSprite)
{
    if (pItem) pItem->SetFrameImage(pSprite);
}

void CInventoryMenuScript::Highlight(const engine::Ref<CInventoryItemComponent>& pItem)
{
    // The old frame is reset before the new one is set, so tapping the selected cell again leaves
    // it highlighted. An empty pItem just clears the selection.
    if (selectedItem) HighlightItem(selectedItem, defaultFrame);
    selectedItem = pItem;
    if (pItem) HighlightItem(pItem, selectedFrame);
}

void CInventoryMenuScript::SetSize()
{
    float cellWidth = 0;
    if (inventoryItemTemplate)
        if (auto* rect = dynamic_cast<engine::RectTransform*>(inventoryItemTemplate->transform().Get()))
            cellWidth = rect->rect().width;
    // Without a usable template width, the cell is taken to be as wide as the spacing.
    if (cellWidth <= 0) cellWidth = inventoryItemSpace;
    const float tableWidth = itemsTableTransform ? itemsTableTransform->rect().width : 0;
    // The first cell at the start position, then one more for every space that still leaves a whole cell
    // before the right margin.
    const float room = tableWidth - startPos.x - endPosX - cellWidth;
    // With a spacing of 75, a room of 160 gives 2 + 1 = 3 columns and a room of 0 gives 1. A
    // negative room or a spacing of 0 also gives 1, which avoids dividing by zero.
    columns = room >= 0 && inventoryItemSpace > 0 ? static_cast<int>(std::floor(room / inventoryItemSpace)) + 1 : 1;
    wasWindowSet = true;
}

engine::Vector2 CInventoryMenuScript::CellPosition(int pIndex) const
{
    int column = 0;
    int row = 0;
    if (columns > 0)
    {
        // With 4 columns, index 6 is column 2 of row 1; at the default start and spacing that is x
        // = -300 + 150 = -150 and y = 240 - 75 = 165. Rows go down as y falls.
        column = pIndex % columns;
        row = pIndex / columns;
    }
    else if (columns == 0)
        column = pIndex;
    else
        row = pIndex;
    return {inventoryItemSpace * static_cast<float>(column) + startPos.x,
            startPos.y - inventoryItemSpace * static_cast<float>(row)};
}

float CInventoryMenuScript::TableHeight(int pCellCount, float pParentY) const
{
    // Before the page is measured there is no column count; one column keeps the height finite.
    const int perRow = columns > 0 ? columns : 1;
    // Integer division plus one always leaves at least one row: with 4 per row, 3 cells give 1
    // row, 6 give 2, and exactly 4 also give 2. For 6 cells and a pParentY of 0 the height is 2 *
    // 74 + 25 = 173.
    return static_cast<float>(pCellCount / perRow + 1) * 74.0f + pParentY + 25.0f;
}
