#include "player/CInventoryMenuScript.h"

engine::Vector2 CInventoryMenuScript::CellPosition(int pIndex) const
{
    int column = 0;
    int row = 0;
    if (columns > 0)
    {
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
    return static_cast<float>(pCellCount / perRow + 1) * 74.0f + pParentY + 25.0f;
}
