/*
 * Implements the shared part of a block description: copying attributes in, turning atlas tiles
 * into texture coordinates, and cutting textures and sprites on demand. A derived class picks a
 * tile through TexturePosition, and the UV helpers turn that tile into corners for its face
 * writers. The face writers here are empty defaults. Texture, icon and sprite are cut on first
 * read through the current game controller's sprite cache, then kept in the description until
 * ClearCache drops them. A failed cut is logged and gives null, so readers must handle null.
 */
#include "blocks/CBlockDataBase.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "blocks/CConfigBlocks.h"
#include "blocks/CObjectBlockData.h"
#include "blocks/CSpriteCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "framework/debug/CDebug.h"
#include "gamecore/IGameController.h"

using engine::Vector2;
using engine::Vector3;

// Five bool arguments stand in a row, so two swapped ones still compile. Check calls against this
// signature, not against the field order of the struct.
CBlockDataBase::SBlockInfo::SBlockInfo(std::int16_t pMaxHealth, bool pHasMeshCollider,
                                       bool pHasSameColliderGeometry, bool pHasBoxCollider, bool pTransparent,
                                       bool pRebuildable, float pRange, bool pContainsAlpha)
    : maxHealth(pMaxHealth), hasBoxCollider(pHasBoxCollider), hasMeshCollider(pHasMeshCollider),
      hasSameColliderGeometry(pHasSameColliderGeometry), transparent(pTransparent), rebuildable(pRebuildable),
      containsAlpha(pContainsAlpha), range(pRange)
{
}

// Like the setters below, this leaves the record it is called on unchanged and returns an altered
// copy. Calls can therefore be chained from one template record, but a call whose result is
// dropped has no effect.
CBlockDataBase::SBlockInfo CBlockDataBase::SBlockInfo::Health(std::int16_t pValue) const
{
    SBlockInfo copy = *this;
    copy.maxHealth = pValue;
    return copy;
}
CBlockDataBase::SBlockInfo CBlockDataBase::SBlockInfo::HasMeshCollider(bool pValue) const
{
    SBlockInfo copy = *this;
    copy.hasMeshCollider = pValue;
    return copy;
}
CBlockDataBase::SBlockInfo CBlockDataBase::SBlockInfo::HasSameColliderGeometry(bool pValue) const
{
    SBlockInfo copy = *this;
    copy.hasSameColliderGeometry = pValue;
    return copy;
}
CBlockDataBase::SBlockInfo CBlockDataBase::SBlockInfo::HasBoxCollider(bool pValue) const
{
    SBlockInfo copy = *this;
    copy.hasBoxCollider = pValue;
    return copy;
}
CBlockDataBase::SBlockInfo CBlockDataBase::SBlockInfo::Transparent(bool pValue) const
{
    SBlockInfo copy = *this;
    copy.transparent = pValue;
    return copy;
}
CBlockDataBase::SBlockInfo CBlockDataBase::SBlockInfo::Range(float pValue) const
{
    SBlockInfo copy = *this;
    copy.range = pValue;
    return copy;
}
CBlockDataBase::SBlockInfo CBlockDataBase::SBlockInfo::ContainsAlpha(bool pValue) const
{
    SBlockInfo copy = *this;
    copy.containsAlpha = pValue;
    return copy;
}

// Copies the record into the description's own fields, so later changes to the record do not reach
// it. With a take flag false, that field keeps the value it had, which is false on a fresh
// description.
void CBlockDataBase::TakeBlockInfo(const SBlockInfo& pInfo, bool pTakeContainsAlpha, bool pTakeRebuildable)
{
    maxHealth = pInfo.maxHealth;
    hasBoxCollider = pInfo.hasBoxCollider;
    hasMeshCollider = pInfo.hasMeshCollider;
    hasSameColliderGeometry = pInfo.hasSameColliderGeometry;
    range = pInfo.range;
    // The record's transparent lands in hasEmptySpaces, not in containsAlpha. A block can have
    // gaps without using alpha, and the other way round.
    hasEmptySpaces = pInfo.transparent;
    if (pTakeContainsAlpha) containsAlpha = pInfo.containsAlpha;
    if (pTakeRebuildable) rebuildable = pInfo.rebuildable;
}

// Tile (3, 2) gives x 0.1875 and y 0.125, with both sides 0.0625. Indices 0 to 15 stay inside the
// atlas; the range is not checked here.
engine::Rect CBlockDataBase::TileRect(const CPosition2& pTile)
{
    return {pTile.x * C_TILE_SIZE, pTile.y * C_TILE_SIZE, C_TILE_SIZE, C_TILE_SIZE};
}

// The base shapes have no faces; each shape class writes its own.
void CBlockDataBase::FaceDataUp(const Vector3&, CMeshData&, const SDirectionInfo&, bool, float) const {}
void CBlockDataBase::FaceDataDown(const Vector3&, CMeshData&, const SDirectionInfo&, bool, float) const {}
void CBlockDataBase::FaceDataNorth(const Vector3&, CMeshData&, const SDirectionInfo&, bool, float) const {}
void CBlockDataBase::FaceDataSouth(const Vector3&, CMeshData&, const SDirectionInfo&, bool, float) const {}
void CBlockDataBase::FaceDataEast(const Vector3&, CMeshData&, const SDirectionInfo&, bool, float) const {}
void CBlockDataBase::FaceDataWest(const Vector3&, CMeshData&, const SDirectionInfo&, bool, float) const {}
// The defaults are empty rather than pure virtual, so a shape overrides just the directions it
// draws, and a call for another direction adds nothing.
void CBlockDataBase::FaceDataLeftFrontDiagonal(const Vector3&, CMeshData&, const SDirectionInfo&, bool,
                                               float) const
{
}
void CBlockDataBase::FaceDataLeftBackDiagonal(const Vector3&, CMeshData&, const SDirectionInfo&, bool,
                                              float) const
{
}
void CBlockDataBase::FaceDataRightFrontDiagonal(const Vector3&, CMeshData&, const SDirectionInfo&, bool,
                                                float) const
{
}
void CBlockDataBase::FaceDataRightBackDiagonal(const Vector3&, CMeshData&, const SDirectionInfo&, bool,
                                               float) const
{
}
// A shape that clears hasSameColliderGeometry has to override the collider writers it needs,
// because these defaults add no geometry.
void CBlockDataBase::FaceDataUpCollider(const Vector3&, CMeshData&, const SDirectionInfo&, bool) const {}
void CBlockDataBase::FaceDataDownCollider(const Vector3&, CMeshData&, const SDirectionInfo&, bool) const {}
void CBlockDataBase::FaceDataNorthCollider(const Vector3&, CMeshData&, const SDirectionInfo&, bool) const {}
void CBlockDataBase::FaceDataSouthCollider(const Vector3&, CMeshData&, const SDirectionInfo&, bool) const {}
void CBlockDataBase::FaceDataEastCollider(const Vector3&, CMeshData&, const SDirectionInfo&, bool) const {}
void CBlockDataBase::FaceDataWestCollider(const Vector3&, CMeshData&, const SDirectionInfo&, bool) const {}

// Tile (2, 1) gives (0.125, 0.0625), (0.125, 0.125), (0.1875, 0.125) and (0.1875, 0.0625). The
// half and quarter versions keep this corner order, so a face writer can switch between them
// without reordering its vertices.
void CBlockDataBase::FaceUVs(EDirection pDirection, Vector2& pUV1, Vector2& pUV2, Vector2& pUV3,
                             Vector2& pUV4) const
{
    const CPosition2 tile = TexturePosition(pDirection);
    const float x = tile.x * C_TILE_SIZE, y = tile.y * C_TILE_SIZE;
    pUV1 = {x, y};
    pUV2 = {x, y + C_TILE_SIZE};
    pUV3 = {x + C_TILE_SIZE, y + C_TILE_SIZE};
    pUV4 = {x + C_TILE_SIZE, y};
}

void CBlockDataBase::FaceHalfHorizontalUVs(EDirection pDirection, Vector2& pUV1, Vector2& pUV2, Vector2& pUV3,
                                           Vector2& pUV4, bool pLeft) const
{
    const CPosition2 tile = TexturePosition(pDirection);
    const float x = tile.x * C_TILE_SIZE, y = tile.y * C_TILE_SIZE;
    // b is the right edge of the chosen half. For tile column 2 the left half runs from 0.125 to
    // 0.15625 and the right half from 0.15625 to 0.1875.
    const float b = x + (pLeft ? C_TILE_HALF_SIZE : C_TILE_SIZE);
    pUV1 = {b - C_TILE_HALF_SIZE, y};
    pUV2 = {b - C_TILE_HALF_SIZE, y + C_TILE_SIZE};
    pUV3 = {b, y + C_TILE_SIZE};
    pUV4 = {b, y};
}

void CBlockDataBase::FaceHalfVerticalUVs(EDirection pDirection, Vector2& pUV1, Vector2& pUV2, Vector2& pUV3,
                                         Vector2& pUV4, bool pBottom) const
{
    const CPosition2 tile = TexturePosition(pDirection);
    const float x = tile.x * C_TILE_SIZE, y = tile.y * C_TILE_SIZE;
    // c is the top edge of the chosen half, as V grows upwards within the tile. For row 1 the
    // bottom half ends at 0.09375 and the top half at 0.125.
    const float c = y + (pBottom ? C_TILE_HALF_SIZE : C_TILE_SIZE);
    pUV1 = {x, c - C_TILE_HALF_SIZE};
    pUV2 = {x, c};
    pUV3 = {x + C_TILE_SIZE, c};
    pUV4 = {x + C_TILE_SIZE, c - C_TILE_HALF_SIZE};
}

void CBlockDataBase::FaceQuarterUVs(EDirection pDirection, Vector2& pUV1, Vector2& pUV2, Vector2& pUV3,
                                    Vector2& pUV4, bool pLeft, bool pDown) const
{
    const CPosition2 tile = TexturePosition(pDirection);
    const float x = tile.x * C_TILE_SIZE, y = tile.y * C_TILE_SIZE;
    // Combines both half cuts: b is the quarter's right edge and c its top edge, and the lower
    // edges lie half a tile back.
    const float b = x + (pLeft ? C_TILE_HALF_SIZE : C_TILE_SIZE);
    const float c = y + (pDown ? C_TILE_HALF_SIZE : C_TILE_SIZE);
    pUV1 = {b - C_TILE_HALF_SIZE, c - C_TILE_HALF_SIZE};
    pUV2 = {b - C_TILE_HALF_SIZE, c};
    pUV3 = {b, c};
    pUV4 = {b, c - C_TILE_HALF_SIZE};
}

void CBlockDataBase::FaceTriangleUVs(EDirection pDirection, Vector2& pUV1, Vector2& pUV2, Vector2& pUV3,
                                     bool pLeft, bool pBottom, bool pClockWise) const
{
    const CPosition2 tile = TexturePosition(pDirection);
    const float x = tile.x * C_TILE_SIZE, y = tile.y * C_TILE_SIZE;
    // pLeft and pBottom choose the tile corner that holds the right angle. With both true and
    // pClockWise false the result is (x, y), (x + size, y), (x, y + size). Setting pClockWise
    // swaps the first and third corners and leaves the second in place.
    const float dx = pLeft ? 0.0f : C_TILE_SIZE, dy = pBottom ? 0.0f : C_TILE_SIZE;
    pUV1 = {x + dx, pClockWise ? y + C_TILE_SIZE - dy : y + dy};
    pUV2 = {x + C_TILE_SIZE - dx, y + dy};
    pUV3 = {x + dx, pClockWise ? y + dy : y + C_TILE_SIZE - dy};
}

namespace
{

// Runs one cut on the game scene's sprite cache; a failure is reported with the type's name and
// leaves the result empty, so the next read tries again.
template <typename TResult, typename TCut>
std::shared_ptr<TResult> TryCut(EBlockType pType, const char* pWhat, TCut&& pCut)
{
    // A missing controller, a missing cache and an empty result are all thrown, so they share one
    // reporting path with errors raised by the cut itself.
    try
    {
        IGameController* game = IGameController::Current();
        const engine::Ref<CSpriteCache> cache = game ? game->spriteCache() : engine::Ref<CSpriteCache>();
        if (!cache) throw std::runtime_error("no sprite cache");
        std::shared_ptr<TResult> result = pCut(*cache);
        if (!result) throw std::runtime_error("the atlas is missing");
        return result;
    }
    catch (const std::exception& e)
    {
        // The closing bracket matches the one opened at the end of pWhat, so each caller's text
        // must end with "(". While the cut keeps failing, every read logs again.
        TolvarEngine::CDebug::LogError(ToString(pType) + pWhat + e.what() + ")");
        return nullptr;
    }
}

} // namespace

// The rectangle and the flag belong together: texRect goes with false here, spriteRect with true
// for the icon. The member is filled without a lock, so first reads must not overlap on several
// threads.
std::shared_ptr<engine::Texture2D> CBlockDataBase::texture()
{
    if (!_texture)
    {
        const engine::Rect rect = texRect();
        _texture = TryCut<engine::Texture2D>(type, " ma zle definovanu texturu (",
                                             [&](const CSpriteCache& pCache)
                                             { return pCache.GetTexture(rect, false); });
    }
    return _texture;
}

std::shared_ptr<engine::Texture2D> CBlockDataBase::textureIcon()
{
    if (!_textureIcon)
    {
        const engine::Rect rect = spriteRect();
        _textureIcon = TryCut<engine::Texture2D>(type, " ma zle definovanu texturu icon (",
                                                 [&](const CSpriteCache& pCache)
                                                 { return pCache.GetTexture(rect, true); });
    }
    return _textureIcon;
}

// Uses the same rectangle as textureIcon but is cached separately, so one can be present while the
// other is still null.
std::shared_ptr<engine::Sprite> CBlockDataBase::sprite()
{
    if (!_sprite)
    {
        const engine::Rect rect = spriteRect();
        _sprite = TryCut<engine::Sprite>(type, " ma zle definovany sprite (",
                                         [&](const CSpriteCache& pCache)
                                         { return pCache.GetSprite(rect, ESpriteMeshType::FullRect); });
    }
    return _sprite;
}

// Releases this description's references only. A caller still holding a returned pointer keeps the
// old object alive.
void CBlockDataBase::ClearCache()
{
    _texture.reset();
    _textureIcon.reset();
    _sprite.reset();
}

// Use this instead of writing type directly, otherwise category stays that of the previous type.
void CBlockDataBase::SetType(EBlockType pType)
{
    type = pType;
    category = CConfigBlocks::GetBlockCategory(pType);
}

// The static_cast is unchecked and relies on mObjectBlock being set just for objects that really
// are CObjectBlockData. Setting the flag in any other class would make this cast undefined
// behaviour.
CObjectBlockData* CBlockDataBase::asObjectBlock()
{
    return mObjectBlock ? static_cast<CObjectBlockData*>(this) : nullptr;
}

const CObjectBlockData* CBlockDataBase::asObjectBlock() const
{
    return mObjectBlock ? static_cast<const CObjectBlockData*>(this) : nullptr;
}
