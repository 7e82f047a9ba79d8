/*
 * Keeps item cells in a shown and an inactive list and lays the shown ones out as a table. Adding,
 * removing or reviving a cell only changes the lists and sets needToReloadGUI; ReloadGUI then does
 * the placing. SetSize must run first, because it works out the column count and sets
 * wasWindowSet, without which ReloadGUI does nothing.
 */
#include "player/CChestMenuList.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

bool CChestMenuList::ContainsType(EBlockType pType) const
{
    // A pooled cell counts too, so true does not mean that the type is on screen.
    return ShownCell(pType) || PooledCell(pType);
}

engine::Ref<CInventoryItemComponent> CChestMenuList::ShownCell(EBlockType pType) const
{
    for (const auto& cell : inventoryItemList)
        if (cell && cell->type == pType) return cell;
    return {};
}

engine::Ref<CInventoryItemComponent> CChestMenuList::PooledCell(EBlockType pType) const
{
    for (const auto& cell : inventoryItemListInactive)
        if (cell && cell->type == pType) return cell;
    return {};
}

engine::Ref<CInventoryItemComponent> CChestMenuList::LoadItemCell(EBlockType pItemType, int pAmount)
{
    const engine::Ref<engine::Transform> parent =
        itemsTableTransform ? engine::Ref<engine::Transform>(itemsTableTransform.Get()) : transform();
    // Without a template a bare object is made, and the component missing from it is added below.
    engine::Ref<engine::GameObject> object =
        inventoryItemTemplate ? engine::Object::Instantiate(inventoryItemTemplate, parent, false)
                              : engine::GameObject::Create("", parent);
    object->SetName("Item" + ToString(pItemType));
    // Stays switched off until ReloadGUI has given it a position in the table.
    object->SetActive(false);
    engine::Ref<CInventoryItemComponent> cell = object->GetComponent<CInventoryItemComponent>();
    if (!cell) cell = object->AddComponent<CInventoryItemComponent>();
    cell->Init(engine::Ref<CInventoryMenuScript>(this), pItemType, pAmount, false);
    cell->SetFrameImage(defaultFrame);
    inventoryItemList.push_back(cell);
    needToReloadGUI = true;
    return cell;
}

void CChestMenuList::UnloadItemCell(EBlockType pItemType)
{
    for (std::size_t i = inventoryItemList.size(); i-- > 0;)
    {
        const engine::Ref<CInventoryItemComponent> cell = inventoryItemList[i];
        // Only live cells of other types are kept, so empty references are cleared out along the
        // way.
        if (cell && cell->type != pItemType) continue;
        if (cell == selectedItem) selectedItem = {};
        if (cell) engine::Object::Destroy(cell->gameObject());
        inventoryItemList.erase(inventoryItemList.begin() + static_cast<std::ptrdiff_t>(i));
    }
    needToReloadGUI = true;
}

void CChestMenuList::RefreshItem(EBlockType pType, int pAmount)
{
    if (engine::Ref<CInventoryItemComponent> cell = ShownCell(pType))
    {
        // A new amount does not move any cell, so no reload is requested.
        cell->ChangeAmountText(pAmount);
        return;
    }
    const auto pooled = std::find_if(inventoryItemListInactive.begin(), inventoryItemListInactive.end(),
                                     [&](const auto& pCell) { return pCell && pCell->type == pType; });
    if (pooled != inventoryItemListInactive.end())
    {
        (*pooled)->ChangeAmountText(pAmount);
        // Copied into the shown list before the erase, which invalidates the iterator. If neither
        // list has the type, no cell is made here.
        inventoryItemList.push_back(*pooled);
        inventoryItemListInactive.erase(pooled);
    }
    needToReloadGUI = true;
}

void CChestMenuList::ReloadGUI()
{
    // Leaving early keeps needToReloadGUI set, so a change made before SetSize is laid out by the
    // first call after it.
    if (!wasWindowSet || !needToReloadGUI) return;
    int count = 0;
    for (const auto& cell : inventoryItemList)
    {
        if (!cell || cell->isEquiped) continue;
        cell->inventoryMenuScript = engine::Ref<CInventoryMenuScript>(this);
        if (!cell->isInInventory) continue;
        const engine::Ref<engine::Transform> t = cell->transform();
        if (itemsTableTransform)
            t->SetParent(engine::Ref<engine::Transform>(itemsTableTransform.Get()), false);
        t->SetLocalScale(engine::Vector3::one());
        // The counter advances only for placed cells, so skipped ones leave no gap: if the second
        // of three is worn, the third takes position 1.
        const engine::Vector2 at = CellPosition(count++);
        t->SetLocalPosition({at.x, at.y, 0});
        cell->gameObject()->SetActive(true);
    }
    if (itemsTableTransform)
    {
        float parentY = 0;
        // The cast gives null when the parent is missing or is not a RectTransform, and parentY
        // then stays 0.
        if (const auto* parent =
                dynamic_cast<const engine::RectTransform*>(itemsTableTransform->parent().Get()))
            parentY = parent->rect().y;
        itemsTableTransform->SetSizeWithCurrentAnchors(
            engine::RectTransform::Axis::Vertical,
            TableHeight(static_cast<int>(inventoryItemList.size()), parentY));
    }
    needToReloadGUI = false;
}

void CChestMenuList::SetSize()
{
    float cellWidth = 0;
    if (inventoryItemTemplate)
        if (auto* rect = dynamic_cast<engine::RectTransform*>(inventoryItemTemplate->transform().Get()))
            cellWidth = rect->rect().width;
    const float tableWidth = itemsTableTransform ? itemsTableTransform->rect().width : 0;
    // As many whole cells as the table holds beside its right margin.
    columns =
        cellWidth > 0 ? std::max(1, static_cast<int>(std::trunc((tableWidth - endPosX) / cellWidth))) : 1;
    wasWindowSet = true;
}

void CChestMenuList::Highlight(const engine::Ref<CInventoryItemComponent>& pItem)
{
    // The old frame is reset before the new one is set, so choosing the same cell again leaves it
    // highlighted. An empty pItem just clears the selection.
    if (selectedItem) selectedItem->SetFrameImage(defaultFrame);
    selectedItem = pItem;
    if (pItem) pItem->SetFrameImage(selectedFrame);
}
