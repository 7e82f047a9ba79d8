// The descriptions' lazily cut textures and sprites, taken from the game scene's sprite cache.
#include <gtest/gtest.h>

#include <memory>

#include "support/StubGameController.h"
#include "FakeBlockModels.h"
#include "blocks/CConfigBlocks.h"
#include "blocks/CSpriteCache.h"
#include "blocks/shapes/C1TextureBlockData.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"

namespace
{

using FakeGame = StubGameController;

// Each test gets its own game whose sprite cache starts with no atlas, so a test decides for
// itself when cutting a picture can succeed.
class DescriptionTextures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        game.cache = engine::GameObject::Create("Sprite cache")->AddComponent<CSpriteCache>();
        IGameController::SetCurrent(&game);
    }
    // The controller pointer is global and points at a member of the fixture, so it has to be
    // cleared before the fixture is destroyed.
    void TearDown() override { IGameController::SetCurrent(nullptr); }

    void GiveAtlases()
    {
        game.cache->atlasTexture = std::make_shared<engine::Texture2D>(512, 512);
        game.cache->atlasSpriteTexture = std::make_shared<engine::Texture2D>(512, 512);
    }

    FakeGame game;
};

TEST_F(DescriptionTextures, CutsOnceAndAgainAfterClearCache)
{
    GiveAtlases();
    // The second pair is the icon tile that the sprite is cut from: with tiles of 32 pixels, (2,
    // 3) starts at 2 * 32 = 64 and 3 * 32 = 96.
    C1TextureBlockData stone({0, 3}, {2, 3}, CBlockDataBase::SBlockInfo());
    const std::shared_ptr<engine::Sprite> first = stone.sprite();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(stone.sprite(), first);
    // Tile (2, 3) of a 512 x 512 icon atlas.
    EXPECT_EQ(first->rect(), engine::Rect(64, 96, 32, 32));
    const auto texture = stone.texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 32);
    EXPECT_NE(stone.textureIcon(), nullptr);

    // The test still holds the old sprite and texture here, so the new ones cannot land at the
    // same addresses and the inequality checks below are meaningful.
    stone.ClearCache();
    const std::shared_ptr<engine::Sprite> second = stone.sprite();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_NE(stone.texture(), texture);
}

TEST_F(DescriptionTextures, AFailedCutIsTriedAgainOnTheNextRead)
{
    C1TextureBlockData stone({0, 3}, {0, 3}, CBlockDataBase::SBlockInfo());
    EXPECT_EQ(stone.sprite(), nullptr); // no atlas loaded yet
    EXPECT_EQ(stone.sprite(), nullptr);
    EXPECT_EQ(stone.texture(), nullptr);
    // The same description object is read again without ClearCache, which proves that the earlier
    // null results were not remembered.
    GiveAtlases();
    EXPECT_NE(stone.sprite(), nullptr);
    EXPECT_NE(stone.texture(), nullptr);

    // The atlases are still loaded in the cache, but without a current controller the description
    // has no way to reach them, so sand yields null.
    IGameController::SetCurrent(nullptr); // outside the game scene
    C1TextureBlockData sand({8, 5}, {7, 10}, CBlockDataBase::SBlockInfo());
    EXPECT_EQ(sand.sprite(), nullptr);
}

TEST_F(DescriptionTextures, EveryRegisteredTypeCutsItsPicturesFromTheRealPack)
{
    blocktest::RegisterFakeBlockModels();
    game.cache->SetTexturePack(CTexturePackManager::ETexturePack::Normal);
    // Without both atlases every block type below would fail, so the test stops here with one
    // clear message.
    ASSERT_TRUE(game.cache->atlasTexture);
    ASSERT_TRUE(game.cache->atlasSpriteTexture);
    CConfigBlocks::Init();
    for (const auto& [type, data] : CConfigBlocks::blocks())
    {
        SCOPED_TRACE(ToString(type));
        EXPECT_NE(data->sprite(), nullptr);
        EXPECT_NE(data->texture(), nullptr);
    }
    EXPECT_NE(CConfigBlocks::GetBlockSprite(EBlockType::Grass), nullptr);
    EXPECT_EQ(CConfigBlocks::GetBlockSprite(EBlockType::None), nullptr);

    const auto before = CConfigBlocks::GetBlockSprite(EBlockType::Grass);
    CConfigBlocks::ClearCache();
    EXPECT_NE(CConfigBlocks::GetBlockSprite(EBlockType::Grass), before);
}

} // namespace
