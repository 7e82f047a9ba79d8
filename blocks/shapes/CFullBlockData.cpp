/*
 * Writes the faces of a cube cell into mesh data, either one named face at a time or a whole set
 * at once. The single-face writers share one helper that turns the corners by the cell's
 * placement, while the set writer takes a six-bit mask and is only for cells that are not turned.
 * Both paths read the same constant corners and normals, and both ask the virtual FaceUVs for tile
 * coordinates, so a subclass that overrides it changes both alike. The constant tables build on
 * each other, so their order of definition matters.
 */
#include "blocks/shapes/CFullBlockData.h"

#include <array>
#include <bit>
#include <cstdint>
#include <limits>

#include "blocks/CMeshData.h"
#include "blocks/shapes/RotatedFaces.h"

using engine::Vector2;
using engine::Vector3;

namespace {

using SSide = CFullBlockData::SSide;

// Unturned cube corners differ by whole units wherever the cell is, so every unturned face of a side has the
// normal of these offsets.
SSide Side(const Vector3& pC1, const Vector3& pC2, const Vector3& pC3, const Vector3& pC4)
{
    // Three corners are enough for the normal, because the fourth lies in the same plane.
    return {pC1, pC2, pC3, pC4, CMeshData::FaceNormal(pC1, pC2, pC3)};
}

// The corner order sets which way a side faces: (c2 - c1) x (c3 - c1) points out of the cube. For
// kUp that is (0, 0, 1) x (1, 0, 1) = (0, 1, 0). Swapping two corners would flip the face.
const SSide kUp = Side({-0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, -0.5f});
const SSide kDown = Side({-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f});
const SSide kNorth = Side({-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, -0.5f, -0.5f});
const SSide kSouth = Side({0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f});
const SSide kEast = Side({0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f});
const SSide kWest = Side({-0.5f, -0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, -0.5f}, {-0.5f, -0.5f, -0.5f});

// The position here is the bit number in a set of sides, and it must match kTiles in
// UnturnedFaces. Bit 2, for example, is kNorth here and Front there.
const SSide* const kSides[6] = {&kUp, &kDown, &kNorth, &kSouth, &kEast, &kWest};

// The lowest and highest corner offsets of each set of sides (bit i for kSides[i]). Adding a cell's position
// keeps their order, so with it they give the box of those faces' corners.
struct SSpan
{
    Vector3 low, high;
};
// Must stay below kSides and the six sides: statics of one file that need code to run are set up
// in order of definition, and this table reads their corners.
const std::array<SSpan, 64> kSpans = [] {
    std::array<SSpan, 64> spans{};
    // Entry 0 stays zeroed, because an empty set has no box; UnturnedFaces does not read it.
    for (unsigned sides = 1; sides < 64; ++sides)
    {
        // Starting from infinities lets the first corner replace both bounds.
        const float far = std::numeric_limits<float>::infinity();
        SSpan span{{far, far, far}, {-far, -far, -far}};
        // c1 and c3 are diagonal corners, so the two of them span the whole side. For kUp alone
        // the result is low (-0.5, 0.5, -0.5) and high (0.5, 0.5, 0.5).
        for (int i = 0; i < 6; ++i)
            if (sides & (1u << i))
                for (const Vector3& corner : {kSides[i]->c1, kSides[i]->c3})
                {
                    span.low = Vector3::Min(span.low, corner);
                    span.high = Vector3::Max(span.high, corner);
                }
        spans[sides] = span;
    }
    return spans;
}();

} // namespace

void CFullBlockData::Face(EDirection pTile, const Vector3& pPos, CMeshData& pMeshData,
                          const SDirectionInfo& pDirections, bool pGenerateColliders, float pLight,
                          const SSide& pSide) const
{
    Vector2 uv1, uv2, uv3, uv4;
    FaceUVs(pTile, uv1, uv2, uv3, uv4);
    const RotatedFaces::SPlacement at(pDirections);
    if (!at.turned())
    {
        // The stored normal holds only while the corners keep their unturned directions, which is
        // why this call is limited to unturned placements.
        pMeshData.AddRectangle(pPos + pSide.c1, pPos + pSide.c2, pPos + pSide.c3, pPos + pSide.c4, pSide.normal,
                               pGenerateColliders, containsAlpha, uv1, uv2, uv3, uv4, pLight);
        return;
    }
    // Turned corners no longer match pSide.normal, so it is not passed on here.
    pMeshData.AddFace(at(pPos, pSide.c1), at(pPos, pSide.c2), at(pPos, pSide.c3), at(pPos, pSide.c4),
                      pGenerateColliders, containsAlpha, uv1, uv2, uv3, uv4, pLight);
}

unsigned CFullBlockData::FaceCount(unsigned pSides)
{
    // Bit counts worked out at compile time: the set 0b000101 (Up and North) gives 2.
    static constexpr auto kCounts = [] {
        std::array<std::uint8_t, 64> counts{};
        for (unsigned sides = 0; sides < 64; ++sides) counts[sides] = static_cast<std::uint8_t>(std::popcount(sides));
        return counts;
    }();
    // Bits above the sixth are dropped, as in UnturnedFaces, so the room asked for equals the
    // number of faces written.
    return kCounts[pSides & 63u];
}

void CFullBlockData::UnturnedFaces(const Vector3& pPos, CMeshData& pMeshData, unsigned pSides,
                                   bool pGenerateColliders, float pLight) const
{
    // The writer is sized for exactly the faces that the overload below adds.
    CMeshData::CRectangles out =
        pMeshData.AppendRectangles(FaceCount(pSides), pGenerateColliders, containsAlpha, pLight);
    UnturnedFaces(pPos, out, pSides);
}

void CFullBlockData::UnturnedFaces(const Vector3& pPos, CMeshData::CRectangles& pOut, unsigned pSides) const
{
    static constexpr EDirection kTiles[6] = {EDirection::Up,   EDirection::Down,  EDirection::Front,
                                             EDirection::Back, EDirection::Right, EDirection::Left};
    const Vector3 pos = pPos;
    // Gives the writer the box of all corners about to be added. Up alone at (10, 5, 3) gives
    // (9.5, 5.5, 2.5) to (10.5, 5.5, 3.5). An empty set is skipped, since its zeroed entry would
    // report the cell centre as a corner.
    if ((pSides & 63u) != 0) pOut.Take(pos + kSpans[pSides & 63u].low, pos + kSpans[pSides & 63u].high);
    // Each round handles the lowest set bit and then clears it, so 0b100101 writes Up, North and
    // West in that order.
    for (unsigned sides = pSides & 63u; sides != 0; sides &= sides - 1)
    {
        const int i = std::countr_zero(sides);
        const SSide& side = *kSides[i];
        // Add hands back the place for this face's four coordinates, which the next call fills in
        // corner order: uv[0] belongs to c1.
        Vector2* uv = pOut.Add(pos + side.c1, pos + side.c2, pos + side.c3, pos + side.c4, side.normal);
        FaceUVs(kTiles[i], uv[0], uv[1], uv[2], uv[3]);
    }
}

// The tile of a face follows its name (North shows Front), never the cell's rotation; only
// the corners turn.
void CFullBlockData::FaceDataUp(const Vector3& pPos, CMeshData& pMeshData, const SDirectionInfo& pDirections,
                                bool pGenerateColliders, float pLight) const
{
    Face(EDirection::Up, pPos, pMeshData, pDirections, pGenerateColliders, pLight, kUp);
}

void CFullBlockData::FaceDataDown(const Vector3& pPos, CMeshData& pMeshData,
                                  const SDirectionInfo& pDirections, bool pGenerateColliders,
                                  float pLight) const
{
    Face(EDirection::Down, pPos, pMeshData, pDirections, pGenerateColliders, pLight, kDown);
}

void CFullBlockData::FaceDataNorth(const Vector3& pPos, CMeshData& pMeshData,
                                   const SDirectionInfo& pDirections, bool pGenerateColliders,
                                   float pLight) const
{
    Face(EDirection::Front, pPos, pMeshData, pDirections, pGenerateColliders, pLight, kNorth);
}

void CFullBlockData::FaceDataSouth(const Vector3& pPos, CMeshData& pMeshData,
                                   const SDirectionInfo& pDirections, bool pGenerateColliders,
                                   float pLight) const
{
    Face(EDirection::Back, pPos, pMeshData, pDirections, pGenerateColliders, pLight, kSouth);
}

void CFullBlockData::FaceDataEast(const Vector3& pPos, CMeshData& pMeshData,
                                  const SDirectionInfo& pDirections, bool pGenerateColliders,
                                  float pLight) const
{
    Face(EDirection::Right, pPos, pMeshData, pDirections, pGenerateColliders, pLight, kEast);
}

void CFullBlockData::FaceDataWest(const Vector3& pPos, CMeshData& pMeshData,
                                  const SDirectionInfo& pDirections, bool pGenerateColliders,
                                  float pLight) const
{
    Face(EDirection::Left, pPos, pMeshData, pDirections, pGenerateColliders, pLight, kWest);
}

void CFullBlockData::FaceUVs(EDirection pDirection, Vector2& pUV1, Vector2& pUV2, Vector2& pUV3,
                             Vector2& pUV4) const
{
    CBlockDataBase::FaceUVs(pDirection, pUV1, pUV2, pUV3, pUV4);
}
