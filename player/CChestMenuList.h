#pragma once

#include <memory>
#include <vector>

#include "blocks/EBlockType.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "player/CInventoryItemComponent.h"
#include "player/CInventoryMenuScript.h"

namespace engine
{
class GameObject;
class RectTransform;
class Sprite;
} // namespace engine

/// One side of the chest menu: a grid of item cells, one per type, made from a template. The shown list is
/// laid out; the pool keeps switched-off cells for reuse.
class CChestMenuList : public CInventoryMenuScript
{
public:
    // Set by the scene.
    engine::Ref<engine::GameObject> inventoryItemTemplate;
    std::shared_ptr<engine::Sprite> defaultFrame;
    std::shared_ptr<engine::Sprite> selectedFrame;
    engine::Ref<engine::RectTransform> itemsTableTransform;

    /// The cells that can be shown, in creation order.
    std::vector<engine::Ref<CInventoryItemComponent>> inventoryItemList;
    /// Switched-off cells kept for reuse.
    std::vector<engine::Ref<CInventoryItemComponent>> inventoryItemListInactive;
    engine::Ref<CInventoryItemComponent> selectedItem;
    bool needToReloadGUI = true;
    bool wasWindowSet = false;

    /// A cell of the type in either list.
    bool ContainsType(EBlockType pType) const;
    engine::Ref<CInventoryItemComponent> ShownCell(EBlockType pType) const;
    engine::Ref<CInventoryItemComponent> PooledCell(EBlockType pType) const;
    /// Makes a switched-off cell of the type at the end of the shown list.
    engine::Ref<CInventoryItemComponent> LoadItemCell(EBlockType pItemType, int pAmount);
    /// Destroys the shown cells of the type.
    void UnloadItemCell(EBlockType pItemType);
    /// Writes the count on the type's cell; a pooled one comes back into the shown list.
    void RefreshItem(EBlockType pType, int pAmount);
    /// Lays the shown cells out in rows of the measured column count.
    void ReloadGUI();
    /// Measures the columns from the table's width (once the menu has its size).
    void SetSize();

protected:
    /// Moves the selection frame to the tapped cell.
    void Highlight(const engine::Ref<CInventoryItemComponent>& pItem);
};
