#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace engine
{
class RectTransform;
class Sprite;
class Transform;
} // namespace engine

/// The row layout shared by the crafting and furnace lists: rows stacked downwards from the top of the
/// scrolled table, each as wide as the table, usable rows first and greyed ones after them.
class CItemListLayout
{
public:
    CItemListLayout() = delete;

    /// Opacity of a row that cannot be used now.
    static constexpr float C_GREYED_INTENSITY = 0.3f;

    /// Where the rows go and how they look.
    struct Table
    {
        engine::Ref<engine::RectTransform> table;
        engine::Vector2 startPos;
        float space = 0;
        /// Row backgrounds of usable and greyed rows.
        std::shared_ptr<engine::Sprite> active;
        std::shared_ptr<engine::Sprite> inactive;
    };

    /// Puts the row at index k: under the table, scale 1, at (start.x, start.y - space x k), full width.
    static void PlaceRow(const engine::Ref<engine::Transform>& pRow,
                         const engine::Ref<engine::RectTransform>& pTable, engine::Vector2 pStartPos,
                         float pSpace, int pIndex);
    /// The table keeps its width and gets the height of the shown rows plus the y of its parent's rectangle
    /// (its lower edge measured from the parent's pivot).
    static void SetTableHeight(const engine::Ref<engine::RectTransform>& pTable, float pSpace,
                               int pShownRows);

    /// Shows a row as usable (full opacity, active background) or greyed.
    template <class Row> static void ShowRow(const Row& pRow, bool pUsable, const Table& pLook)
    {
        if (pRow->image) pRow->image->sprite = pUsable ? pLook.active : pLook.inactive;
        pRow->SetActive(true, pUsable, pUsable ? 1.0f : C_GREYED_INTENSITY);
    }

    /// Lays out the rows of the current tab, usable ones first and the rest greyed under them, each group in
    /// list order; rows outside the tab hide. The table takes the height of what is shown.
    template <class Row, class InTab, class Usable>
    static void StackRows(const std::vector<engine::Ref<Row>>& pRows, const Table& pLook, InTab pInTab,
                          Usable pUsable)
    {
        std::vector<engine::Ref<Row>> greyed;
        int shown = 0;
        for (const auto& row : pRows)
        {
            if (!row) continue;
            if (!pInTab(*row))
                row->SetActive(false, false, 1);
            else if (pUsable(*row))
                Show(row, true, pLook, shown++);
            else
                greyed.push_back(row);
        }
        for (const auto& row : greyed)
            Show(row, false, pLook, shown++);
        SetTableHeight(pLook.table, pLook.space, shown);
    }

    /// Moves the selected frame and icon look from tab pOld to tab pNew.
    static void SwapTabLook(const std::vector<engine::Ref<engine::Image>>& pTabs,
                            const std::vector<engine::Ref<engine::Image>>& pTabIcons,
                            const std::array<std::shared_ptr<engine::Sprite>, 2>& pFrames,
                            const std::vector<std::shared_ptr<engine::Sprite>>& pIconsSelected,
                            const std::vector<std::shared_ptr<engine::Sprite>>& pIconsNonSelected,
                            std::size_t pOld, std::size_t pNew);

private:
    template <class Row> static void Show(const Row& pRow, bool pUsable, const Table& pLook, int pIndex)
    {
        PlaceRow(pRow->transform(), pLook.table, pLook.startPos, pLook.space, pIndex);
        ShowRow(pRow, pUsable, pLook);
    }
};
