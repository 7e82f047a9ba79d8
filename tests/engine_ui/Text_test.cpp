/*
 * Checks font metrics, UTF-8 decoding, line breaking, alignment and glyph rendering. The default
 * font needs an installed face and is compared loosely, while the fixed font has simple known
 * widths that allow line counts and offsets to be worked out exactly. Text builds on both: it
 * measures characters through its font, breaks them at the width of its rectangle and places the
 * lines.
 */
#include "UiTestScene.h"

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

TEST(Font, DefaultFontHasRealCjkMetrics)
{
    auto font = Font::Default();
    // Stops the test here, as the checks below say nothing useful without a real face.
    ASSERT_TRUE(font->hasFace()) << "the CJK interface font is installed with the build dependencies";
    EXPECT_NEAR(font->Advance(U'世', 20), 20.0f, 1.0f) << "CJK glyphs are one em wide";
    EXPECT_LT(font->Advance(U'i', 20), font->Advance(U'W', 20));
    EXPECT_GT(font->LineHeight(20), 20.0f);
    // The width of a string is the plain sum of its advances, at least for these two characters.
    EXPECT_FLOAT_EQ(font->MeasureWidth(U"世界", 20), 2.0f * font->Advance(U'世', 20));
}

TEST(Font, Utf8DecodingReplacesMalformedBytes)
{
    struct Case
    {
        std::string bytes;
        std::u32string expected;
    };
    // Each byte that cannot be decoded gives one replacement character, so a sequence cut after
    // two bytes gives two and an encoded surrogate three. The literal with \xFF is split in two
    // because a hex escape would swallow the following b as another digit.
    const Case cases[] = {
        {"a世", U"a世"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xE4\xB8", U"\uFFFD\uFFFD"},      // cut short
        {"\xFF" "b", U"\uFFFDb"},
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}, // a surrogate
    };
    for (const Case& c : cases)
        EXPECT_EQ(Font::DecodeUtf8(c.bytes), c.expected);
}

TEST(Text, PreferredSizesWrapAtTheRectangleWidth)
{
    uitest::Scene scene;
    auto rt = scene.Widget("label", {0, 0}, {100, 100});
    rt->GetComponent<Image>()->SetEnabled(false);
    auto text = rt->gameObject()->AddComponent<Text>();
    text->font = Font::Fixed(); // 0.55 em Latin, 1 em CJK, 1.2 em lines
    text->fontSize = 20;
    struct Case
    {
        const char* text;
        float width;
        float preferredWidth;
        int lines;
    };
    const Case cases[] = {
        {"世界你好", 100, 80, 1},
        {"世界你好世界你好", 100, 160, 2},   // CJK breaks between any two characters
        {"aaaa bbbb", 70, 99, 2},            // wraps at the space, the space takes no room
        {"aaaaaaaaaa", 70, 110, 2},          // a long word breaks where it must
        {"ab\ncd\n", 100, 22, 3},            // explicit breaks, a trailing empty line counts
        {"<b>世界</b>", 100, 40, 1},          // rich-text tags take no room
    };
    for (const Case& c : cases)
    {
        rt->SetSizeDelta({c.width, 100});
        text->SetText(c.text);
        EXPECT_NEAR(text->preferredWidth(), c.preferredWidth, 1.0f) << c.text;
        EXPECT_NEAR(text->preferredHeight(), c.lines * 24.0f, 0.5f) << c.text;
    }
    text->SetText("");
    // Empty text has no lines at all, unlike the empty line after a trailing break, which counts.
    EXPECT_EQ(text->preferredHeight(), 0.0f);
}

TEST(Text, AlignmentPlacesLinesAndBestFitShrinks)
{
    uitest::Scene scene;
    auto rt = scene.Widget("label", {0, 0}, {100, 60});
    auto text = rt->gameObject()->AddComponent<Text>();
    text->font = Font::Fixed();
    text->fontSize = 20;
    text->SetText("世界");
    text->alignment = TextAnchor::MiddleCenter;
    auto lines = text->Layout();
    ASSERT_EQ(lines.size(), 1u);
    // The text measures 40 x 24 in a rectangle of 100 x 60, so centring leaves (100 - 40) / 2 = 30
    // and (60 - 24) / 2 = 18. Offsets run down from the top: the lower right alignment gives the
    // larger y, 60 - 24 = 36.
    EXPECT_NEAR(lines[0].offset.x, 30.0f, 1e-3f);
    EXPECT_NEAR(lines[0].offset.y, 18.0f, 1e-3f);
    text->alignment = TextAnchor::LowerRight;
    EXPECT_NEAR(text->Layout()[0].offset.x, 60.0f, 1e-3f);
    EXPECT_NEAR(text->Layout()[0].offset.y, 36.0f, 1e-3f);

    text->SetText("世界你好世界你好世界你好");
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 5;
    text->resizeTextMaxSize = 40;
    const int size = text->EffectiveFontSize();
    // At 20 px only five of the twelve characters fit on a line, which makes three lines or 72 px,
    // more than the 60 there are. At 16 px six fit, and two lines take 38.4 px.
    EXPECT_LT(size, 20);
    const auto fitted = text->Layout();
    EXPECT_LE(fitted.size() * Font::Fixed()->LineHeight(size), 60.0f);
}

TEST(Font, RendersGlyphCoverageForTheAtlas)
{
    auto font = Font::Default();
    ASSERT_TRUE(font->hasFace());
    const GlyphBitmap glyph = font->RenderGlyph(U'世', 32);
    EXPECT_GT(glyph.width, 16);
    EXPECT_GT(glyph.height, 16);
    EXPECT_GT(glyph.bearingY, 0);
    ASSERT_EQ(glyph.coverage.size(), static_cast<std::size_t>(glyph.width * glyph.height));
    EXPECT_GT(*std::max_element(glyph.coverage.begin(), glyph.coverage.end()), 200);
    const GlyphBitmap space = font->RenderGlyph(U' ', 32);
    // A blank glyph may come without a bitmap or with an empty one. The emptiness check has to
    // stay first, because max_element on an empty range returns the end, which must not be
    // dereferenced.
    EXPECT_TRUE(space.coverage.empty() || *std::max_element(space.coverage.begin(), space.coverage.end()) == 0);
    EXPECT_GT(space.advance, 0.0f);
    // The fixed font supplies metrics only and has nothing to draw.
    EXPECT_TRUE(Font::Fixed()->RenderGlyph(U'a', 32).coverage.empty());
}
