/*
 * Checks how anchors, pivot, position and size delta combine into a rectangle on the screen, and
 * how that rectangle follows a parent, a canvas scale or a rotation. Widgets are placed through
 * the setters under test and read back as world rectangles, which equal screen pixels here, with y
 * growing upwards. The setters take effect at once, so no frame is run except where the canvas
 * scaler has to work out its factor.
 */
#include "UiTestScene.h"

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{
// The label names the case in a failure, which matters in table loops where all cases fail on the
// same lines.
void ExpectRect(const Rect& pActual, const Rect& pExpected, const char* pWhat)
{
    EXPECT_NEAR(pActual.x, pExpected.x, 1e-3f) << pWhat;
    EXPECT_NEAR(pActual.y, pExpected.y, 1e-3f) << pWhat;
    EXPECT_NEAR(pActual.width, pExpected.width, 1e-3f) << pWhat;
    EXPECT_NEAR(pActual.height, pExpected.height, 1e-3f) << pWhat;
}
} // namespace

TEST(RectTransform, AnchorsPivotAndPositionGiveScreenRectangles)
{
    struct Case
    {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect screen;
    };
    // The parent panel covers (100, 100)-(500, 300) on a 1280 x 720 screen.
    const Case cases[] = {
        {"centre anchor, centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {280, 190, 40, 20}},
        {"bottom-left anchor and pivot", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {40, 20}, {110, 105, 40, 20}},
        {"top-right anchor, top-right pivot", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {40, 20}, {450, 270, 40, 20}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 120, 380, 160}},
        {"stretched across, fixed height at the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 30}, {100, 100, 400, 30}},
        {"pivot in a corner moves the rectangle", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {0, 0}, {40, 20}, {260, 200, 40, 20}},
    };
    // The size is the anchor span plus the size delta. The pivot point lies at the anchor point
    // plus the position, and the rectangle is laid around it. For the top-right case the anchor is
    // (500, 300), the pivot lands on (490, 290), and taking off the full 40 x 20 gives (450, 270).
    // For the insets case the span of 400 x 200 with a delta of (-20, -40) gives 380 x 160.
    for (const Case& c : cases)
    {
        uitest::Scene scene;
        auto panel = scene.Widget("panel", {100, 100}, {400, 200});
        auto child = scene.Widget("child", {0, 0}, {1, 1}, panel);
        // These four setters replace everything Widget put in, so the placeholder position and
        // size above have no effect on the result.
        child->SetAnchors(c.anchorMin, c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetSizeDelta(c.sizeDelta);
        child->SetAnchoredPosition(c.position);
        ExpectRect(child->worldRect(), c.screen, c.name);
    }
}

TEST(RectTransform, ChildrenFollowWhenTheParentResizesOrMoves)
{
    uitest::Scene scene;
    auto panel = scene.Widget("panel", {0, 0}, {200, 100});
    auto bar = scene.Widget("bar", {0, 0}, {1, 1}, panel);
    // The bar hangs from the top edge of the panel and stretches across it. The size delta of -10
    // leaves 5 px free on each side, and the pivot at the top makes the 20 px of height reach
    // downwards.
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({-10, 20});
    bar->SetAnchoredPosition({0, 0});
    ExpectRect(bar->worldRect(), {5, 80, 190, 20}, "before");
    // The panel's pivot is its bottom-left corner, so it grows up and to the right. Nothing is set
    // on the bar: its width becomes 400 - 10 and its bottom 300 - 20.
    panel->SetSizeDelta({400, 300});
    ExpectRect(bar->worldRect(), {5, 280, 390, 20}, "after the parent grew");
    panel->transform()->SetPosition(Vector3(50, 60, 0));
    ExpectRect(bar->worldRect(), {55, 340, 390, 20}, "after the parent moved by its transform");
    // The panel is anchored to the bottom-left corner of the canvas, so here its position and its
    // anchored position are the same numbers.
    EXPECT_EQ(panel->anchoredPosition(), Vector2(50, 60)) << "a moved transform is the new anchored position";
}

TEST(RectTransform, OffsetsAndParentEdgeInsets)
{
    uitest::Scene scene;
    auto panel = scene.Widget("panel", {0, 0}, {200, 100});
    auto child = scene.Widget("child", {0, 0}, {1, 1}, panel);
    child->SetAnchors({0, 0}, {1, 1});
    // Offsets are measured from the matching anchor corner, so insets at the top and right are
    // negative. The width is 200 - 10 - 30 = 160 and the height 100 - 20 - 5 = 75.
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -5});
    ExpectRect(child->worldRect(), {10, 20, 160, 75}, "offsets");
    EXPECT_EQ(child->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(child->offsetMax(), Vector2(-30, -5));
    // The left edge comes out at 200 - 15 - 50 = 135, and the vertical placement must stay as it
    // was.
    child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 15, 50);
    ExpectRect(child->worldRect(), {135, 20, 50, 75}, "inset from the right edge");
    // The child is stretched over the panel's height of 100, so a height of 10 means a size delta
    // of -90 and not of 10.
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 10);
    EXPECT_NEAR(child->rect().height, 10.0f, 1e-4f);
}

TEST(RectTransform, CanvasScalerFitsTheReferenceResolution)
{
    struct Case
    {
        int width, height;
        float match;
        float expectedScale;
    };
    // A match of 0 follows the width and 1 the height. The last case has the ratios 1600 / 800 = 2
    // and 600 / 600 = 1, and halfway between them is the square root of 2, not 1.5, because the
    // blend is geometric.
    for (const Case c : {Case{1600, 1200, 0, 2.0f}, Case{800, 1200, 1, 2.0f}, Case{1600, 600, 0.5f, 1.41421f}})
    {
        uitest::Scene scene;
        // This must come after the scene is built, since its constructor sets 1280 x 720.
        Screen::SetResolution(c.width, c.height, false);
        auto scaler = scene.canvas->gameObject()->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = Vector2(800, 600);
        scaler->matchWidthOrHeight = c.match;
        // The scaler gets one frame to apply its factor to the canvas before anything is read from
        // it.
        scene.runner.Step();
        EXPECT_NEAR(scene.canvas->scaleFactor(), c.expectedScale, 1e-4f);
        auto full = scene.Widget("full", {0, 0}, {0, 0});
        full->SetAnchors({0, 0}, {1, 1});
        ExpectRect(full->worldRect(), {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)},
                   "a stretched child covers the screen");
        auto fixed = scene.Widget("fixed", {10, 10}, {100, 50});
        EXPECT_NEAR(fixed->worldRect().width, 100 * c.expectedScale, 1e-2f);
        EXPECT_NEAR(fixed->worldRect().x, 10 * c.expectedScale, 1e-2f);
    }
}

TEST(RectTransform, PointInRectangleIncludesEdgesAndFollowsRotation)
{
    uitest::Scene scene;
    auto box = scene.Widget("box", {100, 100}, {100, 20});
    struct Case
    {
        Vector2 point;
        bool inside;
    };
    // The box covers (100, 100) to (200, 120). Both its lowest and its highest corner count as
    // inside, while one pixel beyond an edge does not.
    for (const Case c : {Case{{100, 100}, true}, Case{{200, 120}, true}, Case{{150, 110}, true}, Case{{99, 110}, false},
                         Case{{150, 121}, false}})
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(box, c.point), c.inside)
            << c.point.x << "," << c.point.y;
    box->SetLocalEulerAngles(Vector3(0, 0, 90)); // turned about its bottom-left pivot: now covers x 80..100
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {90, 150}));
    // This point was inside before the turn. The box now reaches from y 100 to y 200 but only up
    // to x = 100, so a test against the old upright rectangle would wrongly accept it.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {150, 110}));
}
