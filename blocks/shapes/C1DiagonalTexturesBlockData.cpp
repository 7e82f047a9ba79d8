/*
 * Builds the mesh of a block drawn as two upright planes that cross on the cell's diagonals. Each
 * plane is kept as two constant quads, one per side, with corners relative to the cell centre and
 * a normal worked out once. The four diagonal overrides each pick one quad and hand it to a shared
 * method, which moves it to the cell and adds it to the mesh with texture coordinates cached at
 * construction. That method takes a shorter path when the cell position lets the stored normal be
 * reused exactly.
 */
#include "blocks/shapes/C1DiagonalTexturesBlockData.h"

#include "blocks/CMeshData.h"
#include "blocks/shapes/TileCoordinates.h"
#include "engine/core/Log.h"

using engine::Vector3;

// The texture coordinates are worked out here once from the tile position. Changing tex afterwards
// would not move them, so the drawn picture would stay the old one.
C1DiagonalTexturesBlockData::C1DiagonalTexturesBlockData(CPosition2 pTex, CPosition2 pSpritePos,
                                                         const SBlockInfo& pBlockInfo)
    : tex(pTex), spritePos(pSpritePos), cachedTexPos(TileCoordinates::Whole(pTex))
{
    TakeBlockInfo(pBlockInfo, true, true);
}

CPosition2 C1DiagonalTexturesBlockData::TexturePosition(EDirection) const
{
    // The answer is the same tile for every direction; the warning points out callers that take
    // this route instead of the cached coordinates.
    engine::log::Warning("Using non-optimized TexturePosition()");
    return tex;
}

namespace {

using SPlane = C1DiagonalTexturesBlockData::SPlane;

// Three corners fix the normal because the four lie in one plane. Offsets are enough, since moving
// a quad does not turn it.
SPlane Plane(const Vector3& pC1, const Vector3& pC2, const Vector3& pC3, const Vector3& pC4)
{
    return {pC1, pC2, pC3, pC4, CMeshData::FaceNormal(pC1, pC2, pC3)};
}

// This diagonal runs from x 0.5, z -0.5 to x -0.5, z 0.5. The corners go bottom, top, top, bottom,
// the order in which the cached texture coordinates are applied.
const SPlane kLeftFront = Plane({0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f});
// The same quad started from its other end, which reverses the winding so that it faces the
// opposite way.
const SPlane kLeftBack = Plane({-0.5f, -0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, -0.5f, -0.5f});
// The other diagonal, where x equals z, again given once for each winding.
const SPlane kRightFront = Plane({0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, -0.5f}, {-0.5f, -0.5f, -0.5f});
const SPlane kRightBack = Plane({-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f});

// Whole coordinates well inside float's exact integers: corners half a unit off them differ exactly.
bool Whole(const Vector3& pPos)
{
    // The limit is 2 to the power 22. Below it neighbouring floats are at most 0.25 apart, so
    // adding or subtracting 0.5 is exact. The range test must come first: converting a float too
    // large for int is undefined, and NaN fails the comparisons before it gets there. A value such
    // as 2.5 is cut to 2 and no longer matches.
    const auto whole = [](float pV) {
        return pV > -4194304.0f && pV < 4194304.0f && static_cast<float>(static_cast<int>(pV)) == pV;
    };
    return whole(pPos.x) && whole(pPos.y) && whole(pPos.z);
}

} // namespace

// Plants ignore the cell's placement: the planes stand the same way in every cell. At a whole position (every
// cell of a chunk) a plane's corners differ exactly as its offsets do, so it has their normal and, being a
// rectangle whose first and third corners are opposite, their box.
void C1DiagonalTexturesBlockData::Plane(const Vector3& pPos, CMeshData& pMeshData, bool pGenerateColliders,
                                        float pLight, const SPlane& pPlane) const
{
    // Away from whole positions, adding the offsets can round, so the stored normal might not fit
    // the resulting corners exactly; such cells take the general path below.
    if (Whole(pPos))
    {
        // The stored normal is passed along, so it need not be worked out again for each plant in
        // a chunk.
        pMeshData.AddRectangle(pPos + pPlane.c1, pPos + pPlane.c2, pPos + pPlane.c3, pPos + pPlane.c4, pPlane.normal,
                               pGenerateColliders, containsAlpha, cachedTexPos[0], cachedTexPos[1], cachedTexPos[2],
                               cachedTexPos[3], pLight);
        return;
    }
    // No normal is passed here; the mesh receives just the four moved corners. Texture coordinates
    // keep the same pairing, entry 0 with the first corner through entry 3 with the last.
    pMeshData.AddFace(pPos + pPlane.c1, pPos + pPlane.c2, pPos + pPlane.c3, pPos + pPlane.c4, pGenerateColliders,
                      containsAlpha, cachedTexPos[0], cachedTexPos[1], cachedTexPos[2], cachedTexPos[3], pLight);
}

// The four overrides differ in nothing but the constant they pass, so a change to how planes are
// placed or lit belongs in Plane.
void C1DiagonalTexturesBlockData::FaceDataLeftFrontDiagonal(const Vector3& pPos, CMeshData& pMeshData,
                                                            const SDirectionInfo&, bool pGenerateColliders,
                                                            float pLight) const
{
    Plane(pPos, pMeshData, pGenerateColliders, pLight, kLeftFront);
}

// Covers the other side of the left diagonal; leaving it out would leave that plane with one
// winding.
void C1DiagonalTexturesBlockData::FaceDataLeftBackDiagonal(const Vector3& pPos, CMeshData& pMeshData,
                                                           const SDirectionInfo&, bool pGenerateColliders,
                                                           float pLight) const
{
    Plane(pPos, pMeshData, pGenerateColliders, pLight, kLeftBack);
}

void C1DiagonalTexturesBlockData::FaceDataRightFrontDiagonal(const Vector3& pPos, CMeshData& pMeshData,
                                                             const SDirectionInfo&, bool pGenerateColliders,
                                                             float pLight) const
{
    Plane(pPos, pMeshData, pGenerateColliders, pLight, kRightFront);
}

void C1DiagonalTexturesBlockData::FaceDataRightBackDiagonal(const Vector3& pPos, CMeshData& pMeshData,
                                                            const SDirectionInfo&, bool pGenerateColliders,
                                                            float pLight) const
{
    // With all four overrides called, a block adds four quads: two diagonals, each in both
    // windings. Colliders, when asked for, are requested for each of them.
    Plane(pPos, pMeshData, pGenerateColliders, pLight, kRightBack);
}
