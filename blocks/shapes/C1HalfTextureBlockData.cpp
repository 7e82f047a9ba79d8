/*
 * Builds the mesh of a half-height block: each method picks texture coordinates for its side, then
 * passes them with four corners to Quad, or leaves the underside to FullBottom. Corners are given
 * around the cell centre, with y running from -0.5 up to 0.0, so the top lies on the cell's middle
 * plane. The methods read the members set at construction and change none of them; their only
 * output is pMeshData.
 */
#include "blocks/shapes/C1HalfTextureBlockData.h"

#include "blocks/shapes/RotatedFaces.h"

using engine::Vector2;
using engine::Vector3;
using RotatedFaces::Quad;

// bottomUV comes from the argument, so the default of true in the class never takes effect through
// this constructor.
C1HalfTextureBlockData::C1HalfTextureBlockData(CPosition2 pTexPos, CPosition2 pSpritePos,
                                               const SBlockInfo& pBlockInfo, bool pBottomUV)
    : texPos(pTexPos), spritePos(pSpritePos), bottomUV(pBottomUV)
{
    TakeBlockInfo(pBlockInfo, true, false);
}

void C1HalfTextureBlockData::FaceDataUp(const Vector3& pPos, CMeshData& pMeshData,
                                        const SDirectionInfo& pDirections, bool pGenerateColliders,
                                        float pLight) const
{
    Vector2 uv1, uv2, uv3, uv4;
    FaceUVs(pDirections.textureDirection, uv1, uv2, uv3, uv4);
    // The top is lowered to y = 0.0 but still spans a full 1 x 1 square, so it takes FaceUVs and
    // not a half-tile set.
    Quad(pMeshData, pPos, pDirections, {0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, -0.5f},
         {-0.5f, 0.0f, 0.5f}, pGenerateColliders, containsAlpha, uv1, uv2, uv3, uv4, pLight);
}

void C1HalfTextureBlockData::FaceDataDown(const Vector3& pPos, CMeshData& pMeshData,
                                          const SDirectionInfo& pDirections, bool pGenerateColliders,
                                          float pLight) const
{
    RotatedFaces::FullBottom(*this, pMeshData, pPos, pDirections, pGenerateColliders, pLight);
}

// The slab's North writes its +z side and its South the -z side; all six are always drawn.
void C1HalfTextureBlockData::FaceDataNorth(const Vector3& pPos, CMeshData& pMeshData,
                                           const SDirectionInfo& pDirections, bool pGenerateColliders,
                                           float pLight) const
{
    Vector2 uv1, uv2, uv3, uv4;
    // The side is 1 wide and 0.5 high, so half a tile keeps its proportions where a whole one
    // would be squashed.
    FaceHalfVerticalUVs(pDirections.textureDirection, uv1, uv2, uv3, uv4, bottomUV);
    // The corners go bottom, top, top, bottom, and uv1 to uv4 pair with them in that order. The
    // order also sets the winding: the first two edges, (0, 0.5, 0) and (-1, 0, 0), have a cross
    // product along +z, out of the slab.
    Quad(pMeshData, pPos, pDirections, {0.5f, -0.5f, 0.5f}, {0.5f, 0.0f, 0.5f}, {-0.5f, 0.0f, 0.5f},
         {-0.5f, -0.5f, 0.5f}, pGenerateColliders, containsAlpha, uv1, uv2, uv3, uv4, pLight);
}

void C1HalfTextureBlockData::FaceDataSouth(const Vector3& pPos, CMeshData& pMeshData,
                                           const SDirectionInfo& pDirections, bool pGenerateColliders,
                                           float pLight) const
{
    Vector2 uv1, uv2, uv3, uv4;
    FaceHalfVerticalUVs(pDirections.textureDirection, uv1, uv2, uv3, uv4, bottomUV);
    // Starts at -x where the +z side starts at +x; the same x order on both would turn this one
    // into the slab.
    Quad(pMeshData, pPos, pDirections, {-0.5f, -0.5f, -0.5f}, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, -0.5f},
         {0.5f, -0.5f, -0.5f}, pGenerateColliders, containsAlpha, uv1, uv2, uv3, uv4, pLight);
}

void C1HalfTextureBlockData::FaceDataEast(const Vector3& pPos, CMeshData& pMeshData,
                                          const SDirectionInfo& pDirections, bool pGenerateColliders,
                                          float pLight) const
{
    Vector2 uv1, uv2, uv3, uv4;
    FaceHalfVerticalUVs(pDirections.textureDirection, uv1, uv2, uv3, uv4, bottomUV);
    // z runs from -0.5 to 0.5 here and the other way on the west side, so that both face outward.
    Quad(pMeshData, pPos, pDirections, {0.5f, -0.5f, -0.5f}, {0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f},
         {0.5f, -0.5f, 0.5f}, pGenerateColliders, containsAlpha, uv1, uv2, uv3, uv4, pLight);
}

void C1HalfTextureBlockData::FaceDataWest(const Vector3& pPos, CMeshData& pMeshData,
                                          const SDirectionInfo& pDirections, bool pGenerateColliders,
                                          float pLight) const
{
    Vector2 uv1, uv2, uv3, uv4;
    FaceHalfVerticalUVs(pDirections.textureDirection, uv1, uv2, uv3, uv4, bottomUV);
    Quad(pMeshData, pPos, pDirections, {-0.5f, -0.5f, 0.5f}, {-0.5f, 0.0f, 0.5f}, {-0.5f, 0.0f, -0.5f},
         {-0.5f, -0.5f, -0.5f}, pGenerateColliders, containsAlpha, uv1, uv2, uv3, uv4, pLight);
}
