/*
 * Builds a wedge whose sloping surface follows y = z, from -0.5 at the low edge to 0.5 at the high
 * one. The slope, base and back wall are four-cornered, while the two ends are triangles. The low
 * edge has no height, so no method here writes a wall for it. Each method fetches its UVs before
 * handing them on with the corners, and none changes a member.
 */
#include "blocks/shapes/C1ObliqueTextureBlockData.h"

#include "blocks/shapes/RotatedFaces.h"

using engine::Vector2;
using engine::Vector3;
using RotatedFaces::Quad;
using RotatedFaces::Triangle;

C1ObliqueTextureBlockData::C1ObliqueTextureBlockData(CPosition2 pTexPos, CPosition2 pSpritePos,
                                                     const SBlockInfo& pBlockInfo)
    : texPos(pTexPos), spritePos(pSpritePos)
{
    TakeBlockInfo(pBlockInfo, true, false);
}

void C1ObliqueTextureBlockData::FaceDataUp(const Vector3& pPos, CMeshData& pMeshData,
                                           const SDirectionInfo& pDirections, bool pGenerateColliders,
                                           float pLight) const
{
    Vector2 uv1, uv2, uv3, uv4;
    FaceUVs(EDirection::Up, uv1, uv2, uv3, uv4);
    // Rise and run are both 1, so the surface is about 1.414 long and the tile is stretched along
    // it. The middle of the slope, z = 0.0, lies at y = 0.0.
    Quad(pMeshData, pPos, pDirections, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, -0.5f},
         {-0.5f, 0.5f, 0.5f}, pGenerateColliders, containsAlpha, uv1, uv2, uv3, uv4, pLight);
}

void C1ObliqueTextureBlockData::FaceDataDown(const Vector3& pPos, CMeshData& pMeshData,
                                             const SDirectionInfo& pDirections, bool pGenerateColliders,
                                             float pLight) const
{
    RotatedFaces::FullBottom(*this, pMeshData, pPos, pDirections, pGenerateColliders, pLight);
}

void C1ObliqueTextureBlockData::FaceDataSouth(const Vector3& pPos, CMeshData& pMeshData,
                                              const SDirectionInfo& pDirections, bool pGenerateColliders,
                                              float pLight) const
{
    Vector2 uv1, uv2, uv3, uv4;
    FaceUVs(pDirections.textureDirection, uv1, uv2, uv3, uv4);
    // South is the +z side here, whereas the slab's South is its -z side.
    Quad(pMeshData, pPos, pDirections, {0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f},
         {-0.5f, -0.5f, 0.5f}, pGenerateColliders, containsAlpha, uv1, uv2, uv3, uv4, pLight);
}

void C1ObliqueTextureBlockData::FaceDataEast(const Vector3& pPos, CMeshData& pMeshData,
                                             const SDirectionInfo& pDirections, bool pGenerateColliders,
                                             float pLight) const
{
    Vector2 uv1, uv2, uv3;
    // The flags go with the corner order of the Triangle call below: here the right angle at (0.5,
    // -0.5, 0.5) comes first, while the west end puts it last and passes other flags. Change the
    // two together.
    FaceTriangleUVs(pDirections.textureDirection, uv1, uv2, uv3, false, true, false);
    Triangle(pMeshData, pPos, pDirections, {0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f},
             pGenerateColliders, containsAlpha, uv1, uv2, uv3, pLight);
}

void C1ObliqueTextureBlockData::FaceDataWest(const Vector3& pPos, CMeshData& pMeshData,
                                             const SDirectionInfo& pDirections, bool pGenerateColliders,
                                             float pLight) const
{
    Vector2 uv1, uv2, uv3;
    FaceTriangleUVs(pDirections.textureDirection, uv1, uv2, uv3, true, true, true);
    // Top, low tip, then right angle gives a winding that faces -x. Reusing the east end's order
    // with x negated would face the triangle into the wedge.
    Triangle(pMeshData, pPos, pDirections, {-0.5f, 0.5f, 0.5f}, {-0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f},
             pGenerateColliders, containsAlpha, uv1, uv2, uv3, pLight);
}
