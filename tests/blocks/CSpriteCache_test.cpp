/*
 * Builds two small texture packs on disk and checks how CSpriteCache loads their atlases and cuts
 * sprites and textures from them. The fixture writes the PNG files, points the asset root at them
 * and registers a loader that counts loads per file, so a test can tell a fresh load from a reused
 * atlas. Since the texels carry their position and pack, reading back one or two pixels of a cut
 * proves where it was taken. The last tests leave the fixture aside and give CTexturePackManager
 * and COutlineCube an engine runner and an object of their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "blocks/COutlineCube.h"
#include "blocks/CSpriteCache.h"
#include "blocks/CTexturePackManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "support/TempDir.h"

using engine::Color32;
using engine::Rect;
using engine::Texture2D;
using ETexturePack = CTexturePackManager::ETexturePack;

namespace
{

// Each texel encodes its own position (red = x / 4, green = y / 4) and the pack (blue), so a cut
// shows where it came from.
std::shared_ptr<Texture2D> MakeAtlas(int pSize, std::uint8_t pPackMark)
{
    auto atlas = std::make_shared<Texture2D>(pSize, pSize);
    // The cast comes before the multiplication, so the product is computed in size_t and not in
    // int.
    std::vector<Color32> texels(static_cast<std::size_t>(pSize) * pSize);
    // Texels go in row by row, so texel (x, y) sits at y * pSize + x. The quarter position must
    // fit one byte: 511 / 4 = 127 does, and sizes up to 1024 would.
    for (int y = 0; y < pSize; ++y)
        for (int x = 0; x < pSize; ++x)
            texels[static_cast<std::size_t>(y) * pSize + x] =
                Color32(static_cast<std::uint8_t>(x / 4), static_cast<std::uint8_t>(y / 4), pPackMark, 255);
    atlas->SetPixels32(texels);
    return atlas;
}

// Packaged atlases in a temporary asset root: small block atlases, 512 x 512 icon atlases.
class SpriteCacheTest : public testing::Test
{
protected:
    // The files come first, then the asset root and the loader, then the component, so everything
    // is in place before a test calls SetTexturePack. Only Normal and Realistic are written; tests
    // use Savanna as the pack with no files.
    void SetUp() override
    {
        for (const char* pack : {"Normal", "Realistic"})
        {
            // The mark ends up in the blue channel of every texel: 1 means Normal, 2 means
            // Realistic.
            const std::uint8_t mark = pack[0] == 'N' ? 1 : 2;
            const auto folder = mRoot.path() / "Resources" / "TexturePacks" / pack;
            // fopen does not create folders, so the whole path has to exist before WritePng runs.
            std::filesystem::create_directories(folder);
            WritePng(*MakeAtlas(64, mark), folder / "AtlasBlocks.png");
            WritePng(*MakeAtlas(512, mark), folder / "AtlasIcons.png");
        }
        engine::Application::SetAssetRoots({mRoot.path()});
        // The loader replaces nothing but the counting: it notes the file and then decodes it with
        // LoadPNG. It captures this, so it must not outlive the fixture.
        engine::Resources::RegisterLoader<Texture2D>(
            {".png"},
            [this](const std::filesystem::path& pFile)
            {
                // The key is the pack folder and the file name without extension, so
                // .../TexturePacks/Normal/AtlasBlocks.png counts under "Normal/AtlasBlocks".
                ++mLoads[pFile.parent_path().filename().string() + "/" + pFile.stem().string()];
                return Texture2D::LoadPNG(pFile);
            });

        auto object = engine::GameObject::Create("SpriteCache");
        mCache = object->AddComponent<CSpriteCache>();
        // Four separate materials, so a test can see that each one receives the block atlas by
        // itself.
        mCache->chunkMaterialNonTransparent = std::make_shared<engine::Material>();
        mCache->chunkMaterialTransparent = std::make_shared<engine::Material>();
        mCache->inHandMaterialNonTransparent = std::make_shared<engine::Material>();
        mCache->inHandMaterialTransparent = std::make_shared<engine::Material>();
    }

    // Loader and asset roots are set through static calls and would carry over into the next test.
    // The loader also writes to mLoads of this fixture, which is about to be destroyed.
    void TearDown() override
    {
        engine::Resources::UnregisterLoader<Texture2D>();
        engine::Application::ResetAssetRoots();
    }

    // The ASSERT leaves only this helper when the file cannot be opened; SetUp goes on with the
    // next file. Binary mode keeps the PNG bytes free of newline translation.
    static void WritePng(const Texture2D& pTexture, const std::filesystem::path& pFile)
    {
        const auto bytes = pTexture.EncodeToPNG();
        std::FILE* file = std::fopen(pFile.string().c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }

    // Summing over all keys also catches loads of files a test did not think to name.
    int TotalLoads() const
    {
        int total = 0;
        for (const auto& [path, count] : mLoads)
            total += count;
        return total;
    }

    // Members are destroyed in reverse order, so the runner declared first outlives mCache and the
    // temporary folder.
    engine::TestRunner mRunner;
    vmtest::TempDir mRoot;
    std::map<std::string, int> mLoads;
    engine::Ref<CSpriteCache> mCache;
};

TEST_F(SpriteCacheTest, StartsWithoutPackAndLoadsEachPackOnce)
{
    EXPECT_EQ(mCache->ActualTexturePack, ETexturePack::None);
    mCache->SetTexturePack(ETexturePack::Normal);
    // Asking for the current pack again must load nothing, which is why both counts stay at 1 and
    // the total at 2.
    mCache->SetTexturePack(ETexturePack::Normal);
    EXPECT_EQ(mLoads["Normal/AtlasBlocks"], 1);
    EXPECT_EQ(mLoads["Normal/AtlasIcons"], 1);
    EXPECT_EQ(TotalLoads(), 2);
    ASSERT_TRUE(mCache->atlasTexture);
    ASSERT_TRUE(mCache->atlasSpriteTexture);
    EXPECT_EQ(mCache->atlasTexture->width(), 64);
    EXPECT_EQ(mCache->atlasSpriteTexture->width(), 512);
    EXPECT_EQ(mCache->ActualTexturePack, ETexturePack::Normal);

    // The block atlas goes on all four materials; the icon atlas on none.
    for (const auto& material : {mCache->chunkMaterialNonTransparent, mCache->chunkMaterialTransparent,
                                 mCache->inHandMaterialNonTransparent, mCache->inHandMaterialTransparent})
        EXPECT_EQ(material->mainTexture(), mCache->atlasTexture);
}

TEST_F(SpriteCacheTest, SwitchingPacksKeepsEarlierCutsOnTheOldAtlas)
{
    mCache->SetTexturePack(ETexturePack::Normal);
    // 0.0625 is 1/16, one tile of the atlas. This sprite holds the Normal icon atlas across the
    // coming switches.
    const auto icon = mCache->GetSprite(Rect(0, 0, 0.0625f, 0.0625f));
    ASSERT_TRUE(icon);

    mCache->SetTexturePack(ETexturePack::Realistic);
    EXPECT_EQ(mLoads["Realistic/AtlasBlocks"], 1);
    EXPECT_EQ(mCache->ActualTexturePack, ETexturePack::Realistic);
    // Blue 2 is the mark of Realistic, so the cache shows the texels of the new pack and not
    // merely its name.
    EXPECT_EQ(mCache->atlasTexture->GetPixel32(0, 0).b, 2);
    EXPECT_EQ(mCache->chunkMaterialTransparent->mainTexture(), mCache->atlasTexture);
    // The icon cut before the switch still shows the first pack.
    EXPECT_EQ(icon->texture()->GetPixel32(0, 0).b, 1);

    // Switching back reloads the block atlas, which nothing held any more; the icon atlas the
    // early sprite still holds was kept.
    mCache->SetTexturePack(ETexturePack::Normal);
    EXPECT_EQ(mLoads["Normal/AtlasBlocks"], 2);
    EXPECT_EQ(mLoads["Normal/AtlasIcons"], 1);
    // The same texture object has to come back, not a second copy with equal texels.
    EXPECT_EQ(mCache->atlasSpriteTexture, icon->texture());
}

TEST_F(SpriteCacheTest, SpriteRectInPixelsOfTheIconAtlas)
{
    mCache->SetTexturePack(ETexturePack::Normal);
    // The rectangle is in fractions of the atlas. On 512 pixels, 2/16 gives x = 64, 3/16 gives y =
    // 96 and 1/16 gives a size of 32, so the far corner is (96, 128) and the centred pivot (16,
    // 16).
    const auto sprite = mCache->GetSprite(Rect(2.0f / 16, 3.0f / 16, 1.0f / 16, 1.0f / 16));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture(), mCache->atlasSpriteTexture);
    EXPECT_FLOAT_EQ(sprite->rect().x, 64.0f);
    EXPECT_FLOAT_EQ(sprite->rect().y, 96.0f);
    EXPECT_FLOAT_EQ(sprite->rect().xMax(), 96.0f);
    EXPECT_FLOAT_EQ(sprite->rect().yMax(), 128.0f);
    EXPECT_FLOAT_EQ(sprite->pivot().x, 16.0f);
    EXPECT_FLOAT_EQ(sprite->pivot().y, 16.0f);
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 100.0f);
    // Every call makes a new sprite.
    EXPECT_NE(mCache->GetSprite(Rect(0, 0, 0.0625f, 0.0625f)),
              mCache->GetSprite(Rect(0, 0, 0.0625f, 0.0625f)));
}

TEST_F(SpriteCacheTest, SpriteKeepsTheMeshKindAskedFor)
{
    mCache->SetTexturePack(ETexturePack::Normal);
    for (const ESpriteMeshType kind : {ESpriteMeshType::FullRect, ESpriteMeshType::Tight})
    {
        const auto sprite = mCache->GetSprite(Rect(0, 0, 0.0625f, 0.0625f), kind);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->meshType(), kind);
    }
}

TEST_F(SpriteCacheTest, TextureCutsCountRowsFromTheBottom)
{
    mCache->SetTexturePack(ETexturePack::Normal);
    struct SCase
    {
        Rect rect;
        // True cuts from the 512-pixel icon atlas, false from the 64-pixel block atlas, so the
        // same fraction gives a different size.
        bool icons;
        int width, height;
        int firstX, firstY; // atlas texel of the cut's texel (0, 0)
        std::uint8_t pack;
    };
    const SCase cases[] = {
        // Tile (1, 2) of the 64-texel block atlas: 4 x 4 texels from (4, 8).
        {Rect(1.0f / 16, 2.0f / 16, 1.0f / 16, 1.0f / 16), false, 4, 4, 4, 8, 1},
        // Top-right tile of the icon atlas.
        {Rect(15.0f / 16, 15.0f / 16, 1.0f / 16, 1.0f / 16), true, 32, 32, 480, 480, 1},
        // Half a tile: sizes truncate.
        {Rect(0, 0, 1.0f / 32, 1.0f / 32), false, 2, 2, 0, 0, 1},
    };
    // Both opposite corners are checked, which fixes origin and extent. For the first case the
    // texel at (0, 0) reads 4 / 4 = 1 and 8 / 4 = 2, and the last one (4 + 3) / 4 = 1 and (8 + 3)
    // / 4 = 2.
    for (const auto& c : cases)
    {
        const auto texture = mCache->GetTexture(c.rect, c.icons);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->width(), c.width);
        EXPECT_EQ(texture->height(), c.height);
        const Color32 first = texture->GetPixel32(0, 0);
        EXPECT_EQ(first.r, c.firstX / 4);
        EXPECT_EQ(first.g, c.firstY / 4);
        const Color32 last = texture->GetPixel32(c.width - 1, c.height - 1);
        EXPECT_EQ(last.r, (c.firstX + c.width - 1) / 4);
        EXPECT_EQ(last.g, (c.firstY + c.height - 1) / 4);
        EXPECT_GT(texture->appliedVersion(), 0u);
    }
}

TEST_F(SpriteCacheTest, CutsBelongToTheirHoldersAlone)
{
    mCache->SetTexturePack(ETexturePack::Normal);
    auto texture = mCache->GetTexture(Rect(0, 0, 0.0625f, 0.0625f), true);
    auto sprite = mCache->GetSprite(Rect(0, 0, 0.0625f, 0.0625f));
    // Weak pointers watch the objects without owning them, so they expire exactly when the last
    // owner lets go.
    const std::weak_ptr<Texture2D> textureWatch = texture;
    const std::weak_ptr<engine::Sprite> spriteWatch = sprite;
    texture.reset();
    sprite.reset();
    // Dropping the description's copies frees them: nothing else keeps cut pieces alive.
    EXPECT_TRUE(textureWatch.expired());
    EXPECT_TRUE(spriteWatch.expired());
}

TEST_F(SpriteCacheTest, MissingAtlasesOrRectanglesOutsideGiveNothing)
{
    // The capture has to exist before the failing load, or the error would not be recorded.
    engine::log::ScopedCapture log;
    EXPECT_EQ(mCache->GetSprite(Rect(0, 0, 0.0625f, 0.0625f)), nullptr);
    EXPECT_EQ(mCache->GetTexture(Rect(0, 0, 0.0625f, 0.0625f), false), nullptr);

    mCache->SetTexturePack(ETexturePack::Savanna);
    // The pack counts as selected even though its atlases are missing; the textures are then null,
    // and so are the cuts.
    EXPECT_EQ(mCache->ActualTexturePack, ETexturePack::Savanna);
    EXPECT_EQ(mCache->atlasTexture, nullptr);
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "TexturePacks/Savanna/AtlasBlocks"));
    EXPECT_EQ(mCache->GetTexture(Rect(0, 0, 0.0625f, 0.0625f), true), nullptr);

    mCache->SetTexturePack(ETexturePack::Normal);
    // Each rectangle breaks one rule: 0.99 * 64 + 4 runs past the right edge at 64, the next
    // starts left of zero, and the last has a negative width.
    EXPECT_EQ(mCache->GetTexture(Rect(0.99f, 0, 0.0625f, 0.0625f), false), nullptr);
    EXPECT_EQ(mCache->GetSprite(Rect(-0.1f, 0, 0.0625f, 0.0625f)), nullptr);
    EXPECT_EQ(mCache->GetTexture(Rect(0, 0, -0.0625f, 0.0625f), false), nullptr);
}

TEST(CTexturePackManagerTest, PicksWrapAtBothEnds)
{
    engine::TestRunner runner;
    auto manager = engine::GameObject::Create("Packs")->AddComponent<CTexturePackManager>();
    manager->texturePacks = {{ETexturePack::Normal, nullptr},
                             {ETexturePack::Realistic, nullptr},
                             {ETexturePack::Savanna, nullptr}};
    struct SCase
    {
        // The index stored in the manager, and the step that is added to it for one lookup.
        int actual;
        int offset;
        ETexturePack expected;
    };
    // With three packs, 2 + 1 wraps to index 0 and 0 - 1 wraps to index 2.
    const SCase cases[] = {
        {2, 1, ETexturePack::Normal},  {0, -1, ETexturePack::Savanna}, {1, 0, ETexturePack::Realistic},
        {1, 1, ETexturePack::Savanna}, {1, -1, ETexturePack::Normal},  {0, 0, ETexturePack::Normal},
        {7, 0, ETexturePack::Normal}, // a selection past the end reads as the first entry
    };
    for (const auto& c : cases)
    {
        manager->actualPack = c.actual;
        const CTexturePack* pack = manager->GetActualTexturePack(c.offset);
        ASSERT_NE(pack, nullptr);
        EXPECT_EQ(pack->namePack, c.expected) << c.actual << " " << c.offset;
    }

    // Unlike the lookup with an offset, these calls change actualPack itself: 2 goes to 0, back to
    // 2, then to 1.
    manager->actualPack = 2;
    manager->ActualPackNext();
    EXPECT_EQ(manager->actualPack, 0);
    manager->ActualPackPrev();
    EXPECT_EQ(manager->actualPack, 2);
    manager->ActualPackPrev();
    EXPECT_EQ(manager->actualPack, 1);
    EXPECT_EQ(manager->GetTextureCount(), 3);

    // The result points into the list itself, so replacing or growing texturePacks makes earlier
    // results invalid.
    EXPECT_EQ(manager->GetTexturePack(ETexturePack::Savanna), &manager->texturePacks[2]);
    EXPECT_EQ(manager->GetTexturePack(ETexturePack::None), nullptr);
}

TEST(CTexturePackManagerTest, EmptyListWarnsAndGivesNothing)
{
    engine::TestRunner runner;
    engine::log::ScopedCapture log;
    auto manager = engine::GameObject::Create("Packs")->AddComponent<CTexturePackManager>();
    EXPECT_EQ(manager->GetActualTexturePack(0), nullptr);
    EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "Spatne nasatvene textury."));
    // Stepping with no packs must simply return; a wrap that took the remainder by the count would
    // divide by zero here.
    manager->ActualPackNext();
    manager->ActualPackPrev();
    EXPECT_EQ(manager->GetTextureCount(), 0);
}

TEST(COutlineCubeTest, ShowsOnTheCellAndHides)
{
    engine::TestRunner runner;
    auto outline = engine::GameObject::Create("Outline")->AddComponent<COutlineCube>();
    outline->Hide();
    EXPECT_FALSE(outline->gameObject()->activeSelf());
    // Show both reactivates the hidden object and moves it; the position equals the cell
    // coordinates with no half-cell shift.
    outline->Show({3, 4, -5});
    EXPECT_TRUE(outline->gameObject()->activeSelf());
    EXPECT_EQ(outline->transform()->position(), engine::Vector3(3, 4, -5));
    outline->Hide();
    EXPECT_FALSE(outline->gameObject()->activeSelf());
}

} // namespace
