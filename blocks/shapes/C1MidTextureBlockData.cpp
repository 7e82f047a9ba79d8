/*
 * Builds a flat panel from two full-size quads facing opposite ways and a thin strip along the
 * top. The constructor and later callers both set the plane through the ZPos setter, so its limits
 * hold from the start, and the face methods work out their z from _zPos on each call.
 */
#include "blocks/shapes/C1MidTextureBlockData.h"

#include <algorithm>

#include "blocks/shapes/RotatedFaces.h"

using engine::Vector2;
using engine::Vector3;
using RotatedFaces::Quad;

C1MidTextureBlockData::C1MidTextureBlockData(CPosition2 pTexPos, CPosition2 pSpritePos,
                                             const SBlockInfo& pBlockInfo, float pZPos)
    : texPos(pTexPos), spritePos(pSpritePos)
{
    ZPos(pZPos);
    TakeBlockInfo(pBlockInfo, true, false);
}

void C1MidTextureBlockData::ZPos(float pValue)
{
    // Out-of-range input is limited without any report: 0.7 is stored as 0.5. The faces then lie
    // at z = 0.502 and 0.498, so the north one reaches slightly past the cell.
    _zPos = std::clamp(pValue, -0.5f, 0.5f);
}

// The two faces stand 0.002 off the plane so they never fight for the same depth.
void C1MidTextureBlockData::FaceDataNorth(const Vector3& pPos, CMeshData& pMeshData,
                                          const SDirectionInfo& pDirections, bool pGenerateColliders,
                                          float pLight) const
{
    const float z = _zPos + 0.002f;
    Vector2 uv1, uv2, uv3, uv4;
    // The direction is fixed here and not taken from pDirections; TexturePosition gives the same
    // tile for either.
    FaceUVs(EDirection::Front, uv1, uv2, uv3, uv4);
    Quad(pMeshData, pPos, pDirections, {0.5f, -0.5f, z}, {0.5f, 0.5f, z}, {-0.5f, 0.5f, z}, {-0.5f, -0.5f, z},
         pGenerateColliders, containsAlpha, uv1, uv2, uv3, uv4, pLight);
}

void C1MidTextureBlockData::FaceDataSouth(const Vector3& pPos, CMeshData& pMeshData,
                                          const SDirectionInfo& pDirections, bool pGenerateColliders,
                                          float pLight) const
{
    const float z = _zPos - 0.002f;
    Vector2 uv1, uv2, uv3, uv4;
    FaceUVs(EDirection::Back, uv1, uv2, uv3, uv4);
    Quad(pMeshData, pPos, pDirections, {-0.5f, -0.5f, z}, {-0.5f, 0.5f, z}, {0.5f, 0.5f, z}, {0.5f, -0.5f, z},
         pGenerateColliders, containsAlpha, uv1, uv2, uv3, uv4, pLight);
}

void C1MidTextureBlockData::FaceDataUp(const Vector3& pPos, CMeshData& pMeshData,
                                       const SDirectionInfo& pDirections, bool pGenerateColliders,
                                       float pLight) const
{
    Vector2 uv1, uv2, uv3, uv4;
    FaceUVs(EDirection::Back, uv1, uv2, uv3, uv4);
    // The strip is 1 wide and only 0.002 deep, and the south face's UV set is squeezed into that
    // depth.
    Quad(pMeshData, pPos, pDirections, {0.5f, 0.5f, _zPos + 0.001f}, {0.5f, 0.5f, _zPos - 0.001f},
         {-0.5f, 0.5f, _zPos - 0.001f}, {-0.5f, 0.5f, _zPos + 0.001f}, pGenerateColliders, containsAlpha, uv1,
         uv2, uv3, uv4, pLight);
}
