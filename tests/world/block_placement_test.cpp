// The block shapes turn their corners exactly as the world turns a placed cell.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "blocks/CMeshData.h"
#include "blocks/shapes/C1HalfTextureBlockData.h"
#include "blocks/shapes/C1MidTextureBlockData.h"
#include "blocks/shapes/C1ObliqueTextureBlockData.h"
#include "blocks/shapes/C1StairTextureBlockData.h"
#include "blocks/shapes/C1TextureBlockData.h"
#include "world/CUtility.h"

namespace
{

using engine::Vector3;
using Info = CBlockDataBase::SBlockInfo;

constexpr float kEps = 1e-5f;
const SDirectionInfo kFront = SDirectionInfo::defaultDirection;
const Vector3 kPos{2, 3, 4};

void ExpectNear(const Vector3& pActual, const Vector3& pExpected, const char* pWhat)
{
    EXPECT_NEAR(pActual.x, pExpected.x, kEps) << pWhat;
    EXPECT_NEAR(pActual.y, pExpected.y, kEps) << pWhat;
    EXPECT_NEAR(pActual.z, pExpected.z, kEps) << pWhat;
}

// Mesh-collider cube of the Stones row, tile (0, 3).
Info SolidInfo()
{
    return Info(20, true, true, false, false, false, 9, false);
}
// A shape row: box and mesh collider, empty spaces.
Info ShapeInfo(bool pSameCollider = true)
{
    return Info(10, true, pSameCollider, true, true, false, 9, false);
}

using FaceCall = void (CBlockDataBase::*)(const Vector3&, CMeshData&, const SDirectionInfo&, bool,
                                          float) const;

// Calls the six faces as the chunk builder does, each with its face code.
void AllSixFaces(const CBlockDataBase& pData, CMeshData& pMesh, SDirectionInfo pDirections, bool pColliders,
                 const Vector3& pPos = Vector3(0, 0, 0))
{
    const std::vector<std::pair<FaceCall, EDirection>> order = {
        {&CBlockDataBase::FaceDataUp, EDirection::Up},
        {&CBlockDataBase::FaceDataDown, EDirection::Down},
        {&CBlockDataBase::FaceDataNorth, EDirection::Front},
        {&CBlockDataBase::FaceDataSouth, EDirection::Back},
        {&CBlockDataBase::FaceDataEast, EDirection::Right},
        {&CBlockDataBase::FaceDataWest, EDirection::Left},
    };
    for (const auto& [face, code] : order)
    {
        pDirections.textureDirection = code;
        (pData.*face)(pPos, pMesh, pDirections, pColliders, 1);
    }
}

TEST(PlacedFaces, EveryShapeTurnsItsCornersByTheCellsPlacement)
{
    const C1TextureBlockData cube({0, 3}, {0, 3}, SolidInfo());
    const C1StairTextureBlockData stair({0, 3}, {7, 3}, ShapeInfo(false));
    const C1HalfTextureBlockData slab({0, 3}, {2, 3}, ShapeInfo(), true);
    const C1ObliqueTextureBlockData slope({0, 3}, {13, 3}, ShapeInfo());
    const C1MidTextureBlockData panel({8, 1}, {15, 0}, ShapeInfo(), 0.49f);
    const std::vector<SDirectionInfo> placements = {
        SDirectionInfo(EDirection::Back, EDirection::Front),
        SDirectionInfo(EDirection::Left, EDirection::Front),
        SDirectionInfo(EDirection::Up, EDirection::Front, ERotation::R90, ERotation::R0),
        SDirectionInfo(EDirection::Right, EDirection::Front, ERotation::R0, ERotation::R45),
        SDirectionInfo(EDirection::Front, EDirection::Front, ERotation::R315, ERotation::R0),
    };
    for (const CBlockDataBase* data :
         std::vector<const CBlockDataBase*>{&cube, &stair, &slab, &slope, &panel})
    {
        CMeshData plain;
        AllSixFaces(*data, plain, kFront, false);
        for (const SDirectionInfo& d : placements)
        {
            CMeshData placed;
            AllSixFaces(*data, placed, d, false, kPos);
            ASSERT_EQ(placed.vertices.size(), plain.vertices.size());
            for (std::size_t i = 0; i < plain.vertices.size(); ++i)
                ExpectNear(placed.vertices[i], kPos + CUtility::Rotate(plain.vertices[i], d),
                           d.ToString().c_str());
        }
    }
}

} // namespace
