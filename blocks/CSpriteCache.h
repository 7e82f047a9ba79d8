#pragma once

#include <memory>

#include "blocks/CTexturePackManager.h"
#include "engine/core/Rect.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "gamecore/CSceneComponent.h"

/// How a cut sprite is meshed when drawn.
using ESpriteMeshType = engine::SpriteMeshType;

/// The game scene's atlases: loads the block and icon atlases of a texture pack, puts the block
/// atlas on the chunk and held-block materials, and cuts sprites and textures for the block
/// descriptions. Cut pieces belong to whoever asked for them; the cache keeps none.
class CSpriteCache : public CSceneComponent
{
public:
    using ETexturePack = CTexturePackManager::ETexturePack;

    /// The pack whose atlases are loaded; None until SetTexturePack.
    ETexturePack ActualTexturePack = ETexturePack::None;
    /// Block atlas of the loaded pack (16 x 16 tiles).
    std::shared_ptr<engine::Texture2D> atlasTexture;
    /// Icon atlas of the loaded pack (16 x 16 tiles).
    std::shared_ptr<engine::Texture2D> atlasSpriteTexture;
    /// Set by the scene.
    std::shared_ptr<engine::Material> chunkMaterialNonTransparent;
    std::shared_ptr<engine::Material> chunkMaterialTransparent;
    std::shared_ptr<engine::Material> inHandMaterialNonTransparent;
    std::shared_ptr<engine::Material> inHandMaterialTransparent;

    void Awake() override;

    /// Loads "TexturePacks/<pack>/AtlasBlocks" and ".../AtlasIcons" unless that pack is loaded already,
    /// and puts the block atlas on the four materials. Chunk meshes keep their coordinates.
    void SetTexturePack(ETexturePack pPack);

    /// A new sprite on the icon atlas meshed as pMeshType; pRect in texture units (0..1), pivot at its
    /// centre, 100 pixels per unit. Null when no icon atlas is loaded or the rectangle leaves it.
    std::shared_ptr<engine::Sprite> GetSprite(const engine::Rect& pRect,
                                              ESpriteMeshType pMeshType = ESpriteMeshType::FullRect) const;
    /// A new texture copied from the rectangle (texture units) of the icon atlas when
    /// pUseSpriteAtlas, else of the block atlas; rows count from the bottom. Null when that atlas
    /// is missing or the rectangle leaves it.
    virtual std::shared_ptr<engine::Texture2D> GetTexture(const engine::Rect& pRect,
                                                          bool pUseSpriteAtlas) const;

    /// Pixel rectangle of pRect (texture units) on a texture of that size.
    static engine::Rect ToPixels(const engine::Rect& pRect, int pWidth, int pHeight);
};
