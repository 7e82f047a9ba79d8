// The block shapes turn their corners exactly as the world turns a placed cell.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "blocks/ShapeTestKit.h"
#include "blocks/shapes/C1HalfTextureBlockData.h"
#include "blocks/shapes/C1MidTextureBlockData.h"
#include "blocks/shapes/C1ObliqueTextureBlockData.h"
#include "blocks/shapes/C1StairTextureBlockData.h"
#include "blocks/shapes/C1TextureBlockData.h"
#include "world/CUtility.h"

namespace
{

using namespace shapetest;

// Each shape writes its six faces once unplaced and once per placement at kPos, and every placed
// corner must equal the plain one turned by CUtility::Rotate and then moved by kPos. The plain
// faces are the reference, so a change to a shape's own outline leaves the test passing while a
// different turn does not.
TEST(PlacedFaces, EveryShapeTurnsItsCornersByTheCellsPlacement)
{
    const C1TextureBlockData cube({0, 3}, {0, 3}, SolidInfo());
    const C1StairTextureBlockData stair({0, 3}, {7, 3}, ShapeInfo(false));
    const C1HalfTextureBlockData slab({0, 3}, {2, 3}, ShapeInfo(), true);
    const C1ObliqueTextureBlockData slope({0, 3}, {13, 3}, ShapeInfo());
    const C1MidTextureBlockData panel({8, 1}, {15, 0}, ShapeInfo(), 0.49f);
    // The second direction is Front throughout, so what differs from the plain corners comes from
    // the first direction and the two rotations alone.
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
            // The loop below reads both lists with one index, so a differing count has to end the
            // test here.
            ASSERT_EQ(placed.vertices.size(), plain.vertices.size());
            for (std::size_t i = 0; i < plain.vertices.size(); ++i)
                ExpectNear(placed.vertices[i], kPos + CUtility::Rotate(plain.vertices[i], d),
                           d.ToString().c_str());
        }
    }
}

} // namespace
