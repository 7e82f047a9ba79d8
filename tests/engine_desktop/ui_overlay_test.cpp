/*
 * Checks the interface drawing path at three depths: the triangles UiOverlay makes for filled
 * images, the glyphs GlyphAtlas packs, and the pixels read back after GlRenderer has drawn a
 * frame. The pixel tests need a display and skip without one. They open the window first, then
 * initialise the renderer, fill frame.flat, draw, and read back.
 */
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/GlBackend.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/desktop/UiOverlay.h"
#include "engine/render/Texture2D.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

using namespace engine;

namespace
{
// Minimal scene with one canvas at a given resolution. The runner is declared first, so it exists
// before the canvas is created in the constructor body and is destroyed after the canvas reference
// is released.
struct UiScene
{
    TestRunner runner;
    Ref<Canvas> canvas;

    explicit UiScene(int pWidth = 64, int pHeight = 64)
    {
        Screen::SetResolution(pWidth, pHeight, false);
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }

    template <class T> Ref<T> Widget(Vector2 pPosition, Vector2 pSize)
    {
        Ref<GameObject> go = GameObject::Create("widget", canvas->transform());
        auto rt = go->AddComponent<RectTransform>();
        // With both anchors and the pivot at (0, 0), the size delta is the full size and the
        // anchored position is the bottom-left corner, so tests can give plain pixel rectangles.
        rt->SetAnchors(Vector2(0, 0), Vector2(0, 0));
        rt->SetPivot(Vector2(0, 0));
        rt->SetSizeDelta(pSize);
        rt->SetAnchoredPosition(pPosition);
        return go->AddComponent<T>();
    }
};

// Area of screen-pixel triangles.
float Area(const std::vector<FlatBatch::Vertex>& pVertices)
{
    float area = 0;
    // Every three vertices form one triangle; an incomplete tail is ignored.
    for (size_t i = 0; i + 2 < pVertices.size(); i += 3)
    {
        Vector3 a = pVertices[i].position, b = pVertices[i + 1].position, c = pVertices[i + 2].position;
        // Half the absolute cross product of two edges, so winding does not matter. Overlapping
        // triangles would count twice, which lets the sum reveal a fill that draws a region more
        // than once.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}
} // namespace

TEST(UiOverlay, FillsCoverTheirShareOfTheRectangle)
{
    UiScene scene(400, 400);
    auto image = scene.Widget<Image>({10, 10}, {100, 50});
    image->type = Image::Type::Filled;
    struct Case
    {
        Image::FillMethod method;
        int origin;
        float amount;
        float area;
    };
    // The rectangle is 100 x 50 = 5000 pixels, so the expected area is 5000 times the amount: 0.2
    // gives 1000 and 0.25 gives 1250, whatever the method or origin.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.5f, 2500},
        {Image::FillMethod::Vertical, 1, 0.2f, 1000},
        {Image::FillMethod::Radial360, 0, 0.5f, 2500},
        {Image::FillMethod::Radial360, 2, 0.25f, 1250},
        {Image::FillMethod::Radial360, 1, 1.0f, 5000},
        {Image::FillMethod::Radial180, 0, 0.5f, 2500},
        {Image::FillMethod::Radial90, 0, 1.0f, 5000},
        {Image::FillMethod::Radial360, 0, 0.0f, 0},
    };
    for (const Case& c : cases)
    {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->SetFillAmount(c.amount);
        std::vector<FlatBatch::Vertex> out;
        UiOverlay::ImageTriangles(*image, out, Color::white());
        // One percent plus one pixel of slack: 2500 may be off by 26, while the empty fill may be
        // off by only 1.
        EXPECT_NEAR(Area(out), c.area, c.area * 0.01f + 1.0f)
            << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
    }
}

TEST(UiOverlay, ImagesAndTextReachTheScreen)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    DesktopWindow window;
    GlRenderer renderer;
    std::string error;
    ASSERT_TRUE(window.Open(64, 64, "ui", false, error)) << error;
    ASSERT_TRUE(renderer.Init(error)) << error;

    UiScene scene;
    auto red = scene.Widget<Image>({0, 0}, {32, 64});
    red->color = Color(1, 0, 0);
    auto label = scene.Widget<Text>({32, 0}, {32, 64});
    label->SetText("木W");
    label->fontSize = 24;
    label->color = Color(1, 1, 1);

    UiOverlay overlay;
    RenderFrame frame;
    frame.clearColor = Color(0, 0, 0);
    overlay.Build(frame.flat, 64, 64);
    // One flat entry for the image and one for the label.
    ASSERT_EQ(frame.flat.size(), 2u);
    renderer.Draw(frame, 64, 64);

    int w = 0, h = 0;
    auto pixels = window.ReadPixels(w, h);
    // Four bytes per pixel in rows of 64, so at(10, 30) starts at byte (30 * 64 + 10) * 4 = 7720.
    auto at = [&](int x, int y) { return &pixels[(static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4]; };
    EXPECT_EQ(at(10, 30)[0], 255);
    EXPECT_EQ(at(10, 30)[1], 0);
    // Counts bright green-channel pixels in the right half, where the white label lies. The red
    // image has no green and could not be mistaken for text.
    int lit = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 32; x < 64; ++x) lit += at(x, y)[1] > 128;
    // Without an interface font there are no glyphs to look for, so only the image is checked.
    if (overlay.glyphs().hasFace())
    {
        EXPECT_GT(lit, 20);
    }
}

TEST(GlyphAtlas, PacksEveryCharacterOfTheTranslationTable)
{
    GlyphAtlas atlas;
    if (!atlas.hasFace()) GTEST_SKIP() << "interface font not installed";
    std::ifstream file(std::string(VM_ASSET_SOURCE_DIR) + "/Resources/Localizations/zh.txt");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    // The set removes duplicates, which the glyph count below relies on.
    std::set<char32_t> characters;
    for (char32_t c : Font::DecodeUtf8(text.str()))
        if (c > U' ') characters.insert(c);
    ASSERT_GT(characters.size(), 300u);
    // The label sizes the interface uses; nothing may be dropped or start the atlas over.
    for (int size : {14, 20, 28})
        for (char32_t c : characters) EXPECT_TRUE(atlas.Get(c, size).valid) << static_cast<uint32_t>(c);
    // Each character has its own glyph per size, hence three times the set. A smaller count would
    // mean that entries were lost or the atlas was restarted on the way.
    EXPECT_EQ(atlas.glyphCount(), characters.size() * 3);
    const GlyphAtlas::Glyph& wood = atlas.Get(U'木', 20);
    EXPECT_GT(wood.size.x, 10);
    EXPECT_GT(wood.advance, 15);
    EXPECT_LE(wood.uv.xMax(), 1.0f);
    EXPECT_LE(wood.uv.yMax(), 1.0f);
}

TEST(UiOverlay, ImmediateTexturesCoverTheirRectangleWithTheirTint)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    DesktopWindow window;
    GlRenderer renderer;
    std::string error;
    ASSERT_TRUE(window.Open(64, 64, "gui", false, error)) << error;
    ASSERT_TRUE(renderer.Init(error)) << error;

    // A single white texel leaves the tint alone to decide the drawn colour.
    auto white = std::make_shared<Texture2D>(1, 1);
    white->SetPixel(0, 0, Color(1, 1, 1, 1));
    white->Apply();
    RenderFrame frame;
    frame.clearColor = Color(1, 1, 1);
    // A half-transparent black over the left half (origin bottom-left).
    GlBackend::AppendGui({{Rect(0, 0, 32, 64), white, Color(0, 0, 0, 0.5f), 0}}, 64, 64, frame.flat);
    ASSERT_EQ(frame.flat.size(), 1u);
    renderer.Draw(frame, 64, 64);

    int w = 0, h = 0;
    auto pixels = window.ReadPixels(w, h);
    auto at = [&](int x, int y) { return &pixels[(static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4]; };
    // Half-transparent black over white gives 255 * 0.5 = 127.5; the tolerance of 2 absorbs
    // rounding. The right half stays at the clear colour.
    EXPECT_NEAR(at(10, 30)[0], 128, 2);
    EXPECT_EQ(at(50, 30)[0], 255);
}
