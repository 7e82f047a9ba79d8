#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"
#include "gamecore/CSceneComponent.h"

class CInventoryItemComponent;

/// The grid of item cells on the inventory page: where each cell stands and how tall the scrolled table is.
class CInventoryMenuScript : public CSceneComponent
{
public:
    /// Distance between cells, both directions.
    float inventoryItemSpace = 75.0f;
    /// Position of the first cell in the table.
    engine::Vector2 startPos{-300.0f, 240.0f};
    /// Right margin used when counting columns.
    float endPosX = 10.0f;
    /// Cells per row, measured once the page has its size: 0 puts every cell in one row, -1 every cell in one
    /// column.
    int columns = 0;

    /// Where the cell laid out as the pIndex-th one of the grid stands.
    engine::Vector2 CellPosition(int pIndex) const;
    /// Height of the table for that many cells under a parent rectangle at pParentY.
    float TableHeight(int pCellCount, float pParentY) const;
    /// A cell of this grid was tapped.
    virtual void SelectedItem(const engine::Ref<CInventoryItemComponent>& /*pItem*/) {}
};
