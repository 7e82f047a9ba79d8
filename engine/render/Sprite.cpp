/*
 * Cuts sprites out of textures and derives their texture coordinates and local box from a
 * rectangle kept in texels. Create validates its input before it fills in a sprite, and the
 * resource loader goes through it too, with a rectangle covering the whole image. uvRect and
 * bounds are worked out afresh on each call.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Texture2D.h"

#include <stdexcept>

namespace engine
{

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> pTexture, Rect pRect, Vector2 pPivot,
                                       float pPixelsPerUnit, SpriteMeshType pMeshType)
{
    if (!pTexture) throw std::invalid_argument("Sprite::Create: no texture");
    if (pPixelsPerUnit <= 0) throw std::invalid_argument("Sprite::Create: pixels per unit must be positive");
    // The far edges may equal the texture size, so a rect covering the whole texture passes.
    if (pRect.xMin() < 0 || pRect.yMin() < 0 || pRect.xMax() > static_cast<float>(pTexture->width()) ||
        pRect.yMax() > static_cast<float>(pTexture->height()))
        throw std::out_of_range("Sprite::Create: rect outside the texture");
    auto sprite = std::make_shared<Sprite>();
    sprite->mTexture = std::move(pTexture);
    sprite->mRect = pRect;
    // From here on the pivot is in texels: (0.5, 0.5) in a 64x32 rect is stored as (32, 16).
    sprite->mPivot = Vector2(pPivot.x * pRect.width, pPivot.y * pRect.height);
    sprite->mPixelsPerUnit = pPixelsPerUnit;
    sprite->mMeshType = pMeshType;
    return sprite;
}

Rect Sprite::uvRect() const
{
    const float w = static_cast<float>(mTexture->width());
    const float h = static_cast<float>(mTexture->height());
    // A rect with x 64 and width 32 in a texture 128 wide gives x 0.5 and width 0.25.
    return Rect(mRect.x / w, mRect.y / h, mRect.width / w, mRect.height / h);
}

Bounds Sprite::bounds() const
{
    const Vector2 size(mRect.width / mPixelsPerUnit, mRect.height / mPixelsPerUnit);
    const Vector2 pivotUnits = mPivot / mPixelsPerUnit;
    // The pivot is the local origin, so the centre is half the size minus the pivot. At 100 texels
    // per unit, a 64x32 rect with its pivot in the corner is centred at (0.32, 0.16); with a
    // central pivot, at (0, 0). The box has no depth.
    return Bounds(Vector3(size.x * 0.5f - pivotUnits.x, size.y * 0.5f - pivotUnits.y, 0), Vector3(size.x, size.y, 0));
}

std::shared_ptr<Sprite> ResourceLoader<Sprite>::Load(const std::filesystem::path& pFile)
{
    auto texture = Texture2D::LoadPNG(pFile);
    if (!texture) return nullptr;
    auto sprite = Sprite::Create(texture,
                                 Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
                                 Vector2(0.5f, 0.5f));
    sprite->name = texture->name;
    return sprite;
}

} // namespace engine
