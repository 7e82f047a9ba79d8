/*
 * Checks the rectangles that row, column and grid layouts give to their children against figures
 * worked out by hand. A container gets a layout group, and its children either state their wishes
 * through layout elements or take the cell size of the grid. A rebuild, forced at once or reached
 * by stepping a frame, then writes the rectangles, so they may be read only after it.
 */
#include "UiTestScene.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{
Ref<LayoutElement> Wants(const Ref<RectTransform>& pRect, float pPreferred, float pFlexible)
{
    auto e = pRect->gameObject()->AddComponent<LayoutElement>();
    // Both axes get the same figures, so one helper serves the row and the column alike.
    e->preferredWidthValue = e->preferredHeightValue = pPreferred;
    e->flexibleWidthValue = e->flexibleHeightValue = pFlexible;
    return e;
}
} // namespace

TEST(Layout, RowSharesExtraSpaceByFlexibility)
{
    uitest::Scene scene;
    auto row = scene.Widget("row", {0, 0}, {400, 50});
    auto group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->padding = {10, 10, 5, 5};
    group->spacing = 20;
    // With this off, a child of flexibility 0 such as a stays at its preferred 50, and the extra
    // space goes to b and c alone.
    group->childForceExpandWidth = false;
    auto a = scene.Widget("a", {0, 0}, {1, 1}, row);
    auto b = scene.Widget("b", {0, 0}, {1, 1}, row);
    auto c = scene.Widget("c", {0, 0}, {1, 1}, row);
    Wants(a, 50, 0);
    Wants(b, 50, 1);
    Wants(c, 50, 3);
    UISystem::ForceRebuildLayoutImmediate(row);
    // 400 - 20 padding - 40 spacing - 150 preferred = 190 extra, shared 1:3.
    EXPECT_NEAR(a->worldRect().x, 10.0f, 1e-3f);
    EXPECT_NEAR(a->worldRect().width, 50.0f, 1e-3f);
    // b starts at 10 + 50 + 20 = 80 and is 50 + 190 / 4 = 97.5 wide. c starts at 80 + 97.5 + 20 =
    // 197.5 and is 50 + 142.5 = 192.5 wide, so it ends at 390, just where the right padding
    // begins.
    EXPECT_NEAR(b->worldRect().x, 80.0f, 1e-3f);
    EXPECT_NEAR(b->worldRect().width, 97.5f, 1e-3f);
    EXPECT_NEAR(c->worldRect().x, 197.5f, 1e-3f);
    EXPECT_NEAR(c->worldRect().width, 192.5f, 1e-3f);
    EXPECT_NEAR(a->worldRect().y, 5.0f, 1e-3f) << "children fill the height inside the padding";
    // The row is 50 high less 5 of padding on either side, so a gets 40 although it prefers 50.
    EXPECT_NEAR(a->worldRect().height, 40.0f, 1e-3f);
}

TEST(Layout, ColumnWithSizeFitterGrowsWithItsChildren)
{
    uitest::Scene scene;
    auto column = scene.Widget("column", {0, 500}, {100, 10});
    // The anchored position stays (0, 500) but now means the top edge, so the column grows
    // downwards.
    column->SetPivot({0, 1});
    auto group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->spacing = 5;
    group->childForceExpandHeight = false;
    auto fitter = column->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i)
        Wants(scene.Widget("item" + std::to_string(i), {0, 0}, {1, 1}, column), 30, 0);
    scene.runner.Step(); // layouts run after LateUpdate
    // Three items of 30 and two gaps of 5 make 100, in place of the height of 10 set above.
    EXPECT_NEAR(column->rect().height, 100.0f, 1e-3f);
    EXPECT_NEAR(column->worldRect().yMax(), 500.0f, 1e-3f) << "the top stays where the pivot is";
    auto last = column->GetChild(2).As<RectTransform>();
    EXPECT_NEAR(last->worldRect().y, 400.0f, 1e-3f);
    column->GetChild(1)->gameObject()->SetActive(false);
    scene.runner.Step();
    // The hidden item takes one gap with it: 2 * 30 + 5 = 65.
    EXPECT_NEAR(column->rect().height, 65.0f, 1e-3f) << "inactive children leave the layout";
}

TEST(Layout, GridFillsRowsOfFixedCells)
{
    uitest::Scene scene;
    auto grid = scene.Widget("grid", {0, 0}, {230, 500});
    auto layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
    // The width of 230 less 20 of padding leaves 210, exactly two cells of 100 and a gap of 10, so
    // every third cell starts a new row.
    layout->cellSize = {100, 40};
    layout->spacing = {10, 10};
    layout->padding = {10, 10, 10, 10};
    std::vector<Ref<RectTransform>> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(scene.Widget("cell" + std::to_string(i), {0, 0}, {1, 1}, grid));
    UISystem::ForceRebuildLayoutImmediate(grid);
    struct Case
    {
        int index;
        float x, top;
    };
    // Rows run down from the top: the first is at 500 - 10 = 490 and each next one is 40 + 10
    // lower. Cell 4 opens the third row at 490 - 2 * 50 = 390.
    for (const Case c : {Case{0, 10, 490}, Case{1, 120, 490}, Case{2, 10, 440}, Case{4, 10, 390}})
    {
        EXPECT_NEAR(cells[c.index]->worldRect().x, c.x, 1e-3f) << c.index;
        EXPECT_NEAR(cells[c.index]->worldRect().yMax(), c.top, 1e-3f) << c.index;
        EXPECT_NEAR(cells[c.index]->worldRect().width, 100.0f, 1e-3f);
    }
    // Padding, three rows and two gaps make 160, whatever the grid's own height of 500.
    EXPECT_NEAR(layout->preferredHeight(), 20 + 3 * 40 + 2 * 10, 1e-3f);
}
