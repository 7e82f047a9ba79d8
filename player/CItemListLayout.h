#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"

namespace engine
{
class RectTransform;
class Transform;
} // namespace engine

/// The row layout shared by the crafting and furnace lists: rows stacked downwards from the top of the
/// scrolled table, each as wide as the table.
class CItemListLayout
{
public:
    CItemListLayout() = delete;

    /// Puts the row at index k: under the table, scale 1, at (start.x, start.y - space x k), full width.
    static void PlaceRow(const engine::Ref<engine::Transform>& pRow,
                         const engine::Ref<engine::RectTransform>& pTable, engine::Vector2 pStartPos,
                         float pSpace, int pIndex);
    /// The table keeps its width and gets the height of the shown rows plus the y of its parent's rectangle
    /// (its lower edge measured from the parent's pivot).
    static void SetTableHeight(const engine::Ref<engine::RectTransform>& pTable, float pSpace,
                               int pShownRows);
};
