/*
 * Checks textures, sprites and materials on the CPU side. Most texture tests use a generated image
 * whose colours encode the pixel position, so a flipped row or shifted block shows up as a wrong
 * colour. Images pass through PNG data and files in the test data folder, then return through
 * direct loading or the resource lookup. Sampling, sprite geometry and material properties are
 * checked against small values worked out by hand.
 */
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include "engine/platform/Application.h"
#include "engine/platform/Resources.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <fstream>

using namespace engine;

namespace
{
// Red encodes the column and green the row. At width 8 the last column wraps, 7 * 40 = 280
// becoming 24, but the columns stay distinct.
Texture2D Numbered(int pWidth, int pHeight)
{
    Texture2D texture(pWidth, pHeight);
    for (int y = 0; y < pHeight; ++y)
        for (int x = 0; x < pWidth; ++x)
            texture.SetPixel(x, y, Color32(static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 60), 7, 255));
    return texture;
}
} // namespace

TEST(Texture2D, PngRoundTripKeepsRowsFromTheBottom)
{
    const Texture2D original = Numbered(4, 3);
    const auto png = original.EncodeToPNG();
    ASSERT_FALSE(png.empty());

    // In the file the first row is the top one, which is our row 2.
    int w = 0, h = 0, n = 0;
    // Four channels are requested whatever the file holds, so raw[1] is the green of the first
    // pixel, here 120 for row 2.
    stbi_uc* raw = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 4);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw[1], 2 * 60);
    stbi_image_free(raw);

    const auto file = vmtest::TestDataFolder() / "numbered.png";
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded. Binary mode keeps the bytes from being translated as text.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                static_cast<std::streamsize>(png.size()));
    auto loaded = Texture2D::LoadPNG(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name, "numbered");
    EXPECT_EQ(loaded->width(), 4);
    EXPECT_EQ(loaded->height(), 3);
    EXPECT_EQ(loaded->GetPixels32(), original.GetPixels32());

    // Both a missing file and unreadable content give an empty result rather than an exception.
    EXPECT_FALSE(Texture2D::LoadPNG(vmtest::TestDataFolder() / "missing.png"));
    std::ofstream(vmtest::TestDataFolder() / "broken.png") << "not an image";
    EXPECT_FALSE(Texture2D::LoadPNG(vmtest::TestDataFolder() / "broken.png"));
}

TEST(Texture2D, ResourcesFindPngTexturesAndSprites)
{
    const auto root = vmtest::TestDataFolder() / "assets";
    std::filesystem::create_directories(root / "Resources" / "Icons");
    const auto png = Numbered(8, 4).EncodeToPNG();
    std::ofstream(root / "Resources" / "Icons" / "pick.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // The roots are global state, so the test restores them at its end. Lookup paths are relative
    // to the Resources folder and carry no extension.
    Application::SetAssetRoots({root});
    auto texture = Resources::Load<Texture2D>("Icons/pick");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 8);
    EXPECT_EQ(texture->GetPixel32(3, 2), Numbered(8, 4).GetPixel32(3, 2));
    // The same file also loads as a sprite, which then covers the full image.
    auto sprite = Resources::Load<Sprite>("Icons/pick");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect(), Rect(0, 0, 8, 4));
    EXPECT_FALSE(Resources::Load<Texture2D>("Icons/none"));
    Application::ResetAssetRoots();
}

TEST(Texture2D, PixelBlockCopyLandsAtTheTarget)
{
    const Texture2D source = Numbered(4, 4);
    Texture2D target(3, 3);
    // Takes columns 1 and 2 of rows 2 and 3, row by row from the lower one: (1,2), (2,2), (1,3),
    // (2,3).
    const auto block = source.GetPixels(1, 2, 2, 2);
    ASSERT_EQ(block.size(), 4u);
    EXPECT_EQ(Color32(block[0]), source.GetPixel32(1, 2));
    EXPECT_EQ(Color32(block[3]), source.GetPixel32(2, 3)) << "rows of a block run upwards";
    target.SetPixels(1, 0, 2, 2, block);
    EXPECT_EQ(target.GetPixel32(1, 0), source.GetPixel32(1, 2));
    EXPECT_EQ(target.GetPixel32(2, 1), source.GetPixel32(2, 3));
    EXPECT_EQ(target.GetPixel32(0, 0), Color32(0, 0, 0, 0)) << "outside the block nothing changes";

    // Columns 3 and 4 are asked of a texture 4 wide, so the block sticks out by one.
    EXPECT_THROW(source.GetPixels(3, 3, 2, 1), std::out_of_range);
    EXPECT_THROW(target.SetPixels(2, 2, 2, 2, block), std::out_of_range);
    // The area fits but holds 2 pixels while the block has 4 colours, which is a different error
    // from a bad position.
    EXPECT_THROW(target.SetPixels(0, 0, 1, 2, block), std::invalid_argument);
    EXPECT_THROW((void)source.GetPixel32(-1, 0), std::out_of_range);
}

// With two pixels across, the centres lie at u = 0.25 and 0.75. Point sampling at 0.49 still takes
// the left pixel, while bilinear sampling at 0.5 mixes both equally.
TEST(Texture2D, FilterModeDecidesSampling)
{
    Texture2D texture(2, 1);
    texture.SetPixel(0, 0, Color::black());
    texture.SetPixel(1, 0, Color::white());
    texture.wrapMode = TextureWrapMode::Clamp;
    texture.filterMode = FilterMode::Point;
    EXPECT_EQ(texture.Sample(0.49f, 0.5f), Color::black());
    texture.filterMode = FilterMode::Bilinear;
    EXPECT_NEAR(texture.Sample(0.5f, 0.5f).r, 0.5f, 1e-3f);
    EXPECT_NEAR(texture.Sample(0.25f, 0.5f).r, 0.0f, 1e-3f);
    // Half a pixel left of the first centre; wrapping around instead of clamping would blend in
    // white.
    EXPECT_NEAR(texture.Sample(0.0f, 0.5f).r, 0.0f, 1e-3f) << "clamped at the edge";
}

TEST(Sprite, RectPivotAndTextureCoordinates)
{
    auto texture = std::make_shared<Texture2D>(64, 32);
    // The pivot is given as a fraction of the rect and read back in pixels: 0.5 * 16 = 8. At 16
    // pixels per unit the sprite is 1 unit high, and a pivot on its bottom edge puts the centre at
    // y = 0.5.
    auto sprite = Sprite::Create(texture, Rect(16, 0, 16, 16), Vector2(0.5f, 0.0f), 16);
    EXPECT_EQ(sprite->pivot(), Vector2(8, 0));
    EXPECT_EQ(sprite->uvRect(), Rect(0.25f, 0.0f, 0.25f, 0.5f));
    EXPECT_EQ(sprite->bounds().center, Vector3(0, 0.5f, 0));
    // The rect would end at 60 + 16 = 76, beyond the width of 64.
    EXPECT_THROW(Sprite::Create(texture, Rect(60, 0, 16, 16), Vector2(), 16), std::out_of_range);
}

TEST(Material, PropertiesByNameAndIdWithDefaults)
{
    Material material("Unlit/Texture");
    EXPECT_EQ(material.color(), Color::white());
    EXPECT_EQ(material.GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(material.GetTextureScale("_LightMap"), Vector2(1, 1));
    // A name maps to the same id on each call, so values set by id can be read by name and the
    // other way round.
    const int id = Shader::PropertyToID("_Cutoff");
    EXPECT_EQ(id, Shader::PropertyToID("_Cutoff"));
    material.SetFloat(id, 0.5f);
    EXPECT_EQ(material.GetFloat("_Cutoff"), 0.5f);
    material.SetTextureOffset("_LightMap", Vector2(0.25f, 0));
    EXPECT_EQ(material.GetTextureOffset(Shader::PropertyToID("_LightMap")), Vector2(0.25f, 0));
    EXPECT_TRUE(material.HasProperty("_LightMap"));
    EXPECT_FALSE(material.HasProperty("_Other"));

    Material copy(material);
    copy.SetFloat("_Cutoff", 0.9f);
    copy.color(Color::red());
    EXPECT_EQ(material.GetFloat("_Cutoff"), 0.5f) << "a copy is its own instance";
    EXPECT_EQ(material.color(), Color::white());
    EXPECT_NE(copy.GetInstanceID(), material.GetInstanceID());
}
