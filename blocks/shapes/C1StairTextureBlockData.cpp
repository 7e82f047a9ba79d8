/*
 * Draws a two-step stair and writes a simpler ramp for its collider. The visible shape is a lower
 * step 0.5 high over the whole base and an upper one over z = 0.0 to 0.5. The Collider methods use
 * the wedge's corners, the same as those in C1ObliqueTextureBlockData. Methods that draw several
 * quads refill the same uv1 to uv4, so each UV call must come before its own Quad and after the
 * previous one.
 */
#include "blocks/shapes/C1StairTextureBlockData.h"

#include "blocks/shapes/RotatedFaces.h"

using engine::Vector2;
using engine::Vector3;
using RotatedFaces::ColliderQuad;
using RotatedFaces::ColliderTriangle;
using RotatedFaces::Quad;

C1StairTextureBlockData::C1StairTextureBlockData(CPosition2 pTexPos, CPosition2 pSpritePos,
                                                 const SBlockInfo& pBlockInfo)
    : texPos(pTexPos), spritePos(pSpritePos)
{
    TakeBlockInfo(pBlockInfo, true, false);
}

void C1StairTextureBlockData::FaceDataUp(const Vector3& pPos, CMeshData& pMeshData,
                                         const SDirectionInfo& pDirections, bool pGenerateColliders,
                                         float pLight) const
{
    // The riser is written here although it faces -z, because it lies inside the cell at z = 0.0
    // and not on the outer front that North writes. Leaving out the Up face therefore drops the
    // riser along with both treads.
    Vector2 uv1, uv2, uv3, uv4;
    // Upper tread.
    FaceHalfHorizontalUVs(EDirection::Down, uv1, uv2, uv3, uv4, false);
    // The tread is 1 wide and 0.5 deep, so it takes half a tile. Going along +x first and then
    // toward -z makes the winding face up: (1, 0, 0) x (0, 0, -0.5) = (0, 0.5, 0).
    Quad(pMeshData, pPos, pDirections, {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.0f},
         {-0.5f, 0.5f, 0.0f}, pGenerateColliders, containsAlpha, uv1, uv2, uv3, uv4, pLight);
    // Riser: the tile runs across the step.
    FaceHalfHorizontalUVs(pDirections.textureDirection, uv1, uv2, uv3, uv4, true);
    // x runs as on the treads while y drops from 0.5 to 0.0, which turns the quad toward -z, over
    // the lower step.
    Quad(pMeshData, pPos, pDirections, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {0.5f, 0.0f, 0.0f},
         {-0.5f, 0.0f, 0.0f}, pGenerateColliders, containsAlpha, uv1, uv2, uv3, uv4, pLight);
    // Lower tread.
    FaceHalfHorizontalUVs(pDirections.textureDirection, uv1, uv2, uv3, uv4, false);
    // The back edge is the riser's foot and the front edge is the top of the North wall. A new
    // step height has to be changed in those quads and in the east and west sides too, or gaps
    // open.
    Quad(pMeshData, pPos, pDirections, {-0.5f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}, {0.5f, 0.0f, -0.5f},
         {-0.5f, 0.0f, -0.5f}, pGenerateColliders, containsAlpha, uv1, uv2, uv3, uv4, pLight);
}

void C1StairTextureBlockData::FaceDataDown(const Vector3& pPos, CMeshData& pMeshData,
                                           const SDirectionInfo& pDirections, bool pGenerateColliders,
                                           float pLight) const
{
    RotatedFaces::FullBottom(*this, pMeshData, pPos, pDirections, pGenerateColliders, pLight);
}

void C1StairTextureBlockData::FaceDataNorth(const Vector3& pPos, CMeshData& pMeshData,
                                            const SDirectionInfo& pDirections, bool pGenerateColliders,
                                            float pLight) const
{
    Vector2 uv1, uv2, uv3, uv4;
    // The wall fills y = -0.5 to 0.0, so true selects the matching lower half of the tile.
    FaceHalfVerticalUVs(pDirections.textureDirection, uv1, uv2, uv3, uv4, true);
    // North is the -z side here, the reverse of the slab. It covers the lower step's front only.
    Quad(pMeshData, pPos, pDirections, {-0.5f, -0.5f, -0.5f}, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, -0.5f},
         {0.5f, -0.5f, -0.5f}, pGenerateColliders, containsAlpha, uv1, uv2, uv3, uv4, pLight);
}

void C1StairTextureBlockData::FaceDataSouth(const Vector3& pPos, CMeshData& pMeshData,
                                            const SDirectionInfo& pDirections, bool pGenerateColliders,
                                            float pLight) const
{
    Vector2 uv1, uv2, uv3, uv4;
    FaceUVs(pDirections.textureDirection, uv1, uv2, uv3, uv4);
    // The high step stands against this side, so the wall has the full cell height and takes
    // whole-tile UVs.
    Quad(pMeshData, pPos, pDirections, {0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f},
         {-0.5f, -0.5f, 0.5f}, pGenerateColliders, containsAlpha, uv1, uv2, uv3, uv4, pLight);
}

void C1StairTextureBlockData::FaceDataEast(const Vector3& pPos, CMeshData& pMeshData,
                                           const SDirectionInfo& pDirections, bool pGenerateColliders,
                                           float pLight) const
{
    Vector2 uv1, uv2, uv3, uv4;
    FaceHalfHorizontalUVs(pDirections.textureDirection, uv1, uv2, uv3, uv4, true);
    // The L-shaped side is split at z = 0.0. This piece is 0.5 deep and 1 high, the next one 0.5
    // by 0.5, so together they cover 0.75 of the cell's side without overlapping.
    Quad(pMeshData, pPos, pDirections, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.5f},
         {0.5f, -0.5f, 0.5f}, pGenerateColliders, containsAlpha, uv1, uv2, uv3, uv4, pLight);
    // The piece under the low tread is half a cell both ways, so it takes a quarter of the tile at
    // the same scale.
    FaceQuarterUVs(pDirections.textureDirection, uv1, uv2, uv3, uv4, false, true);
    Quad(pMeshData, pPos, pDirections, {0.5f, -0.5f, -0.5f}, {0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.0f},
         {0.5f, -0.5f, 0.0f}, pGenerateColliders, containsAlpha, uv1, uv2, uv3, uv4, pLight);
}

void C1StairTextureBlockData::FaceDataWest(const Vector3& pPos, CMeshData& pMeshData,
                                           const SDirectionInfo& pDirections, bool pGenerateColliders,
                                           float pLight) const
{
    // Each quad starts at its upper edge, so the tile runs upside down compared with the east side.
    Vector2 uv1, uv2, uv3, uv4;
    FaceHalfHorizontalUVs(pDirections.textureDirection, uv1, uv2, uv3, uv4, false);
    // The downward first edge keeps the winding outward: (0, -1, 0) x (0, 0, 0.5) = (-0.5, 0, 0).
    // The east side's order with x negated would face into the stair.
    Quad(pMeshData, pPos, pDirections, {-0.5f, 0.5f, 0.0f}, {-0.5f, -0.5f, 0.0f}, {-0.5f, -0.5f, 0.5f},
         {-0.5f, 0.5f, 0.5f}, pGenerateColliders, containsAlpha, uv1, uv2, uv3, uv4, pLight);
    FaceQuarterUVs(pDirections.textureDirection, uv1, uv2, uv3, uv4, false, true);
    // The upper edge is y = 0.0 for this piece, and starting there keeps its tile turned the same
    // way as the one beside it.
    Quad(pMeshData, pPos, pDirections, {-0.5f, 0.0f, -0.5f}, {-0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.0f},
         {-0.5f, 0.0f, 0.0f}, pGenerateColliders, containsAlpha, uv1, uv2, uv3, uv4, pLight);
}

// The collider is a ramp from the top back edge to the bottom front edge, so walkers slide up
// the step instead of bumping into it.
void C1StairTextureBlockData::FaceDataUpCollider(const Vector3& pPos, CMeshData& pMeshData,
                                                 const SDirectionInfo& pDirections,
                                                 bool pGenerateColliders) const
{
    // The ramp stays within the drawn steps: at z = -0.25 it is at y = -0.25 while the tread is at
    // 0.0, and at z = 0.0 it touches the riser's foot.
    ColliderQuad(pMeshData, pPos, pDirections, pGenerateColliders, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, -0.5f},
                 {-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f});
}

void C1StairTextureBlockData::FaceDataDownCollider(const Vector3& pPos, CMeshData& pMeshData,
                                                   const SDirectionInfo& pDirections,
                                                   bool pGenerateColliders) const
{
    // This order faces down: (1, 0, 0) x (0, 0, 1) = (0, -1, 0).
    ColliderQuad(pMeshData, pPos, pDirections, pGenerateColliders, {-0.5f, -0.5f, -0.5f},
                 {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f});
}

void C1StairTextureBlockData::FaceDataSouthCollider(const Vector3& pPos, CMeshData& pMeshData,
                                                    const SDirectionInfo& pDirections,
                                                    bool pGenerateColliders) const
{
    // Matches the drawn wall corner for corner, because ramp and high step both reach y = 0.5 on
    // this side.
    ColliderQuad(pMeshData, pPos, pDirections, pGenerateColliders, {0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f},
                 {-0.5f, 0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f});
}

void C1StairTextureBlockData::FaceDataEastCollider(const Vector3& pPos, CMeshData& pMeshData,
                                                   const SDirectionInfo& pDirections,
                                                   bool pGenerateColliders) const
{
    // One triangle stands in for the two drawn quads. Its slanted edge joins (0.5, -0.5, -0.5) to
    // (0.5, 0.5, 0.5), exactly the ramp's side edge, so the two meet without a gap.
    ColliderTriangle(pMeshData, pPos, pDirections, pGenerateColliders, {0.5f, -0.5f, 0.5f},
                     {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
}

void C1StairTextureBlockData::FaceDataWestCollider(const Vector3& pPos, CMeshData& pMeshData,
                                                   const SDirectionInfo& pDirections,
                                                   bool pGenerateColliders) const
{
    // The right angle comes last here and first on the east side, which keeps this triangle facing
    // -x.
    ColliderTriangle(pMeshData, pPos, pDirections, pGenerateColliders, {-0.5f, 0.5f, 0.5f},
                     {-0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f});
}
