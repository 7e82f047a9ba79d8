/*
 * Builds the mesh for an item shown as a flat picture. The constructor stores the two tile
 * positions and the base class's block values; the south-face call then adds one upright quad and
 * its texture coordinates, without using the direction info.
 */
#include "blocks/shapes/C1BillboardBlockData.h"

#include "blocks/CMeshData.h"

using engine::Vector2;
using engine::Vector3;

// Both positions have the same type, so swapping them at a call still compiles; the texture
// position comes first.
C1BillboardBlockData::C1BillboardBlockData(CPosition2 pTexPos, CPosition2 pSpritePos, std::int16_t pMaxHealth,
                                           float pRange, EBlockCategory pCategory)
    : spritePos(pSpritePos), texPos(pTexPos)
{
    // These fields belong to the base class, which is why they are assigned in the body and not in
    // the initialiser list.
    maxHealth = pMaxHealth;
    range = pRange;
    category = pCategory;
}

void C1BillboardBlockData::FaceDataSouth(const Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo&,
                                         bool, float pLight) const
{
    // A picture is never part of a collider, whatever the caller asks.
    pMeshData.AddFace(pPos + Vector3(-0.5f, -0.5f, 0.0f), pPos + Vector3(-0.5f, 0.5f, 0.0f),
                      pPos + Vector3(0.5f, 0.5f, 0.0f), pPos + Vector3(0.5f, -0.5f, 0.0f), false,
                      containsAlpha);
    // Corners and texture coordinates are added by separate calls, so both must receive the same
    // containsAlpha and stay paired one to one.
    Vector2 uv1, uv2, uv3, uv4;
    FaceUVs(EDirection::Front, uv1, uv2, uv3, uv4);
    pMeshData.AddUVs(uv1, uv2, uv3, uv4, containsAlpha, pLight);
}
