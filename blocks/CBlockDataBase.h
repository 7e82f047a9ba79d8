#pragma once

#include <cstdint>
#include <memory>

#include "blocks/EBlockCategory.h"
#include "blocks/EBlockType.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "gamecore/CPosition2.h"
#include "gamecore/EDirection.h"
#include "gamecore/SDirectionInfo.h"

class CMeshData;
class CObjectBlockData;

namespace engine
{
class Sprite;
class Texture2D;
} // namespace engine

/// The one shared description of a block type: its category, health, collider and transparency
/// flags, reach and atlas tiles, and the operations that write one cell's faces into the mesh
/// build buffer. The chunk builder and the hand-held block call the face operations.
class CBlockDataBase
{
public:
    /// The attributes a description is built from.
    struct SBlockInfo
    {
        std::int16_t maxHealth = 0;
        bool hasBoxCollider = false;
        bool hasMeshCollider = false;
        bool hasSameColliderGeometry = true;
        bool transparent = false;
        bool rebuildable = false;
        bool containsAlpha = false;
        float range = 9.0f;

        SBlockInfo() = default;
        /// Note the argument order, which differs from the field order.
        SBlockInfo(std::int16_t pMaxHealth, bool pHasMeshCollider, bool pHasSameColliderGeometry,
                   bool pHasBoxCollider, bool pTransparent, bool pRebuildable, float pRange,
                   bool pContainsAlpha);

        SBlockInfo Health(std::int16_t pValue) const;
        SBlockInfo HasMeshCollider(bool pValue) const;
        SBlockInfo HasSameColliderGeometry(bool pValue) const;
        SBlockInfo HasBoxCollider(bool pValue) const;
        SBlockInfo Transparent(bool pValue) const;
        SBlockInfo Range(float pValue) const;
        SBlockInfo ContainsAlpha(bool pValue) const;
    };

    /// One tile of a 16 x 16 atlas in texture units, and half of it.
    static constexpr float C_TILE_SIZE = 0.0625f;
    static constexpr float C_TILE_HALF_SIZE = 0.03125f;

    EBlockType type = EBlockType::None;
    EBlockCategory category = EBlockCategory::None;
    std::int16_t maxHealth = 0;
    /// The block does not fill its cell: it hides no neighbour faces and all its faces are drawn.
    bool hasEmptySpaces = false;
    bool hasBoxCollider = false;
    bool hasMeshCollider = false;
    /// The drawn faces are the collider; when false the collider-face operations give it.
    bool hasSameColliderGeometry = true;
    /// The faces go into the transparent part of the chunk mesh.
    bool containsAlpha = false;
    /// Building against this block replaces it instead of filling the cell in front of it.
    bool rebuildable = false;
    /// Reach in blocks when held.
    float range = 9.0f;

    CBlockDataBase() = default;
    virtual ~CBlockDataBase() = default;
    CBlockDataBase(const CBlockDataBase&) = delete;
    CBlockDataBase& operator=(const CBlockDataBase&) = delete;

    /// This description as a model block, or null; a flag test, as placement asks it for every cell.
    CObjectBlockData* asObjectBlock();
    const CObjectBlockData* asObjectBlock() const;
    /// Whether this is a cube description (CFullBlockData or one derived from it).
    bool isFullBlock() const { return mFullBlock; }

    /// Rectangle of the block atlas (texture units) that `texture` is cut from.
    virtual engine::Rect texRect() const = 0;
    /// Rectangle of the icon atlas (texture units) that `sprite` and `textureIcon` are cut from.
    virtual engine::Rect spriteRect() const = 0;
    /// Block-atlas tile drawn on the face of that direction.
    virtual CPosition2 TexturePosition(EDirection pDirection) const = 0;

    // Face writers: pPos is the cell's chunk-local centre; the faces are turned by pDirections.
    virtual void FaceDataUp(const engine::Vector3& pPos, CMeshData& pMeshData,
                            const SDirectionInfo& pDirections, bool pGenerateColliders, float pLight) const;
    virtual void FaceDataDown(const engine::Vector3& pPos, CMeshData& pMeshData,
                              const SDirectionInfo& pDirections, bool pGenerateColliders, float pLight) const;
    virtual void FaceDataNorth(const engine::Vector3& pPos, CMeshData& pMeshData,
                               const SDirectionInfo& pDirections, bool pGenerateColliders,
                               float pLight) const;
    virtual void FaceDataSouth(const engine::Vector3& pPos, CMeshData& pMeshData,
                               const SDirectionInfo& pDirections, bool pGenerateColliders,
                               float pLight) const;
    virtual void FaceDataEast(const engine::Vector3& pPos, CMeshData& pMeshData,
                              const SDirectionInfo& pDirections, bool pGenerateColliders, float pLight) const;
    virtual void FaceDataWest(const engine::Vector3& pPos, CMeshData& pMeshData,
                              const SDirectionInfo& pDirections, bool pGenerateColliders, float pLight) const;
    virtual void FaceDataLeftFrontDiagonal(const engine::Vector3& pPos, CMeshData& pMeshData,
                                           const SDirectionInfo& pDirections, bool pGenerateColliders,
                                           float pLight) const;
    virtual void FaceDataLeftBackDiagonal(const engine::Vector3& pPos, CMeshData& pMeshData,
                                          const SDirectionInfo& pDirections, bool pGenerateColliders,
                                          float pLight) const;
    virtual void FaceDataRightFrontDiagonal(const engine::Vector3& pPos, CMeshData& pMeshData,
                                            const SDirectionInfo& pDirections, bool pGenerateColliders,
                                            float pLight) const;
    virtual void FaceDataRightBackDiagonal(const engine::Vector3& pPos, CMeshData& pMeshData,
                                           const SDirectionInfo& pDirections, bool pGenerateColliders,
                                           float pLight) const;
    // Collider-only geometry, asked for when hasSameColliderGeometry is false.
    virtual void FaceDataUpCollider(const engine::Vector3& pPos, CMeshData& pMeshData,
                                    const SDirectionInfo& pDirections, bool pGenerateColliders) const;
    virtual void FaceDataDownCollider(const engine::Vector3& pPos, CMeshData& pMeshData,
                                      const SDirectionInfo& pDirections, bool pGenerateColliders) const;
    virtual void FaceDataNorthCollider(const engine::Vector3& pPos, CMeshData& pMeshData,
                                       const SDirectionInfo& pDirections, bool pGenerateColliders) const;
    virtual void FaceDataSouthCollider(const engine::Vector3& pPos, CMeshData& pMeshData,
                                       const SDirectionInfo& pDirections, bool pGenerateColliders) const;
    virtual void FaceDataEastCollider(const engine::Vector3& pPos, CMeshData& pMeshData,
                                      const SDirectionInfo& pDirections, bool pGenerateColliders) const;
    virtual void FaceDataWestCollider(const engine::Vector3& pPos, CMeshData& pMeshData,
                                      const SDirectionInfo& pDirections, bool pGenerateColliders) const;

    /// The whole tile of TexturePosition(pDirection): bottom left, top left, top right, bottom right.
    virtual void FaceUVs(EDirection pDirection, engine::Vector2& pUV1, engine::Vector2& pUV2,
                         engine::Vector2& pUV3, engine::Vector2& pUV4) const;

    // The lazy cuts come from the game scene's sprite cache (IGameController::spriteCache).
    /// The face texture cut from the block atlas on first read; null while it cannot be cut.
    std::shared_ptr<engine::Texture2D> texture();
    /// The icon texture cut from the icon atlas on first read; null while it cannot be cut.
    std::shared_ptr<engine::Texture2D> textureIcon();
    /// The icon sprite cut from the icon atlas on first read; null while it cannot be cut.
    std::shared_ptr<engine::Sprite> sprite();
    /// Forgets the cut texture, icon texture and sprite; the next reads cut new ones.
    void ClearCache();
    /// Sets the type and, from the registry, its category.
    void SetType(EBlockType pType);

    /// The left (pLeft) or right half of the tile.
    void FaceHalfHorizontalUVs(EDirection pDirection, engine::Vector2& pUV1, engine::Vector2& pUV2,
                               engine::Vector2& pUV3, engine::Vector2& pUV4, bool pLeft) const;
    /// The bottom (pBottom) or top half of the tile.
    void FaceHalfVerticalUVs(EDirection pDirection, engine::Vector2& pUV1, engine::Vector2& pUV2,
                             engine::Vector2& pUV3, engine::Vector2& pUV4, bool pBottom) const;
    /// One quarter of the tile.
    void FaceQuarterUVs(EDirection pDirection, engine::Vector2& pUV1, engine::Vector2& pUV2,
                        engine::Vector2& pUV3, engine::Vector2& pUV4, bool pLeft, bool pDown) const;
    /// Three corners of the tile for a triangular face.
    void FaceTriangleUVs(EDirection pDirection, engine::Vector2& pUV1, engine::Vector2& pUV2,
                         engine::Vector2& pUV3, bool pLeft, bool pBottom, bool pClockWise) const;

    /// The rectangle (texture units) of a tile.
    static engine::Rect TileRect(const CPosition2& pTile);

protected:
    /// Takes the record's attributes; rebuildable only for the classes that use it.
    void TakeBlockInfo(const SBlockInfo& pInfo, bool pTakeContainsAlpha, bool pTakeRebuildable);

    std::shared_ptr<engine::Texture2D> _texture;
    std::shared_ptr<engine::Texture2D> _textureIcon;
    std::shared_ptr<engine::Sprite> _sprite;
    /// Set by the constructors of the model and cube descriptions.
    bool mObjectBlock = false;
    bool mFullBlock = false;
};
