/*
 * Swaps the atlases when the texture pack changes and cuts sprites and textures out of them.
 * SetTexturePack must have loaded a pack before the cutting methods return anything but null. Both
 * cutting methods scale the rectangle to pixels and check it against the atlas before they read
 * from it.
 */
#include "blocks/CSpriteCache.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "framework/debug/CAssert.h"

void CSpriteCache::Awake()
{
    TolvarEngine::CAssert::AutoCheck(*this, TolvarEngine::EObjectsToCheck::NotFromParent,
                                     TolvarEngine::EPublicFieldsSettings::SerializeFieldOnly);
    // Makes the next request for a real pack load its atlases, even if one was loaded before this
    // ran.
    ActualTexturePack = ETexturePack::None;
}

void CSpriteCache::SetTexturePack(ETexturePack pPack)
{
    if (pPack == ActualTexturePack) return;

    // Recorded before the resets below, because the unload at the end is needed only if something
    // was replaced.
    const bool hadAtlases = atlasTexture || atlasSpriteTexture;
    atlasTexture.reset();
    atlasSpriteTexture.reset();

    const char* packName = ToString(pPack);
    // A value without a name falls back to its number, so 42 gives "TexturePacks/42".
    const std::string folder = std::string("TexturePacks/") +
                               (packName != nullptr ? packName : std::to_string(static_cast<int>(pPack)));
    atlasTexture = engine::Resources::Load<engine::Texture2D>(folder + "/AtlasBlocks");
    atlasSpriteTexture = engine::Resources::Load<engine::Texture2D>(folder + "/AtlasIcons");
    if (!atlasTexture) engine::log::Error("Missing block atlas " + folder + "/AtlasBlocks", name());
    if (!atlasSpriteTexture) engine::log::Error("Missing icon atlas " + folder + "/AtlasIcons", name());
    // Set even when an atlas is missing, so asking for the same pack again does not retry the
    // load.
    ActualTexturePack = pPack;

    // A null atlas is assigned too; otherwise the materials would keep the old pack's atlas after
    // a failed load.
    for (const auto* material : {&chunkMaterialNonTransparent, &chunkMaterialTransparent,
                                 &inHandMaterialNonTransparent, &inHandMaterialTransparent})
    {
        if (*material) (*material)->mainTexture(atlasTexture);
    }

    // The old atlases go once the materials let go of them too; sprites and textures cut from
    // them keep what they hold.
    if (hadAtlases) engine::Resources::UnloadUnusedAssets();
}

engine::Rect CSpriteCache::ToPixels(const engine::Rect& pRect, int pWidth, int pHeight)
{
    // On a 256 x 256 atlas, (0.25, 0.5, 0.0625, 0.0625) becomes (64, 128, 16, 16).
    const auto w = static_cast<float>(pWidth);
    const auto h = static_cast<float>(pHeight);
    return engine::Rect(pRect.x * w, pRect.y * h, pRect.width * w, pRect.height * h);
}

namespace
{

// The cut must lie inside the atlas: the texture copy would read outside its texels otherwise.
// A hundredth of a texel of slack absorbs float error of tile fractions such as 15/16 + 1/16.
bool InsideAtlas(const engine::Rect& pPixels, const engine::Texture2D& pAtlas)
{
    // On an atlas 256 wide, a right edge at 256.005 passes and one at 256.02 is refused.
    constexpr float slack = 0.01f;
    return pPixels.x >= -slack && pPixels.y >= -slack && pPixels.width >= 0.0f && pPixels.height >= 0.0f &&
           pPixels.x + pPixels.width <= static_cast<float>(pAtlas.width()) + slack &&
           pPixels.y + pPixels.height <= static_cast<float>(pAtlas.height()) + slack;
}

} // namespace

std::shared_ptr<engine::Sprite> CSpriteCache::GetSprite(const engine::Rect& pRect, ESpriteMeshType pMeshType) const
{
    if (!atlasSpriteTexture) return nullptr;
    const engine::Rect pixels = ToPixels(pRect, atlasSpriteTexture->width(), atlasSpriteTexture->height());
    if (!InsideAtlas(pixels, *atlasSpriteTexture))
    {
        engine::log::Error("Sprite rectangle outside the icon atlas", name());
        return nullptr;
    }
    return engine::Sprite::Create(atlasSpriteTexture, pixels, engine::Vector2(0.5f, 0.5f), 100.0f, pMeshType);
}

std::shared_ptr<engine::Texture2D> CSpriteCache::GetTexture(const engine::Rect& pRect,
                                                            bool pUseSpriteAtlas) const
{
    const std::shared_ptr<engine::Texture2D>& atlas = pUseSpriteAtlas ? atlasSpriteTexture : atlasTexture;
    if (!atlas) return nullptr;
    const engine::Rect pixels = ToPixels(pRect, atlas->width(), atlas->height());
    if (!InsideAtlas(pixels, *atlas))
    {
        engine::log::Error("Texture rectangle outside the atlas", name());
        return nullptr;
    }
    // The casts drop fractions: a start of -0.005, let through by the slack, becomes 0, and a
    // width of 16.005 becomes 16. The minimum below keeps the copied block within the atlas.
    const int x = static_cast<int>(pixels.x);
    const int y = static_cast<int>(pixels.y);
    const int width = std::min(static_cast<int>(pixels.width), atlas->width() - x);
    const int height = std::min(static_cast<int>(pixels.height), atlas->height() - y);
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    // A rectangle less than one texel wide or high passes the check but ends up with a zero side,
    // so there is nothing to copy.
    if (width > 0 && height > 0) texture->SetPixels(atlas->GetPixels(x, y, width, height));
    texture->Apply();
    return texture;
}
