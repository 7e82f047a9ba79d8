// Geometry of the block descriptions: the exact corners, coordinates and collider faces each
// shape writes into the mesh build buffer.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "ShapeTestKit.h"
#include "blocks/CEmptyBlockData.h"
#include "blocks/CMeshData.h"
#include "blocks/shapes/C1BillboardBlockData.h"
#include "blocks/shapes/C1DiagonalTexturesBlockData.h"
#include "blocks/shapes/C1HalfTextureBlockData.h"
#include "blocks/shapes/C1MidTextureBlockData.h"
#include "blocks/shapes/C1ObliqueTextureBlockData.h"
#include "blocks/shapes/C1StairTextureBlockData.h"
#include "blocks/shapes/C1TextureBlockData.h"
#include "blocks/shapes/C3TexturesBlockData.h"
#include "blocks/shapes/C4TexturesBlockData.h"
#include "blocks/shapes/C6TexturesBlockData.h"
#include "engine/core/Log.h"

namespace
{

using namespace shapetest;

// One row of the face table. The corners are offsets from the cell position, listed in the order
// the face must write them, and the name appears only in failure messages.
struct CubeFaceCase
{
    const char* name;
    // Pointer to a member function of the base class, so one loop can run every face on any shape
    // through (object.*face)(...).
    FaceCall face;
    std::vector<Vector3> corners;
};

// Runs the six face writers of a one-tile cube through a table. Each case gets its own mesh, so
// positions, tile coordinates, light, indices and collider corners can be compared from index 0.
TEST(CubeFaces, EachFaceWritesTheFixedCornersAndTheWholeTile)
{
    // Corner order fixes the side a face looks to: (c1 - c0) x (c2 - c0) points out of the cube in
    // each row. For Up that is (0, 0, 1) x (1, 0, 1) = (0, 1, 0). Side faces go bottom, top, top,
    // bottom, which keeps the tile upright. Changing the start corner would turn the picture, and
    // reversing the order would flip the face.
    const std::vector<CubeFaceCase> cases = {
        {"Up",
         &CBlockDataBase::FaceDataUp,
         {{-0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, -0.5f}}},
        {"Down",
         &CBlockDataBase::FaceDataDown,
         {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}}},
        {"North",
         &CBlockDataBase::FaceDataNorth,
         {{-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}}},
        {"South",
         &CBlockDataBase::FaceDataSouth,
         {{0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}}},
        {"East",
         &CBlockDataBase::FaceDataEast,
         {{0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}}},
        {"West",
         &CBlockDataBase::FaceDataWest,
         {{-0.5f, -0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, -0.5f}, {-0.5f, -0.5f, -0.5f}}},
    };
    const C1TextureBlockData stone({0, 3}, {0, 3}, SolidInfo());
    // A tile is 1/16 of the sheet wide and high. Tile (0, 3) therefore spans u from 0 to 0.0625
    // and v from 3/16 = 0.1875 to 4/16 = 0.25, listed as bottom left, top left, top right, bottom
    // right.
    const std::vector<Vector2> tile = {{0, 0.1875f}, {0, 0.25f}, {0.0625f, 0.25f}, {0.0625f, 0.1875f}};
    for (const CubeFaceCase& c : cases)
    {
        CMeshData mesh;
        (stone.*c.face)(kPos, mesh, kFront, true, 0.7f);
        // A fatal check, because the loop below indexes four entries. A wrong count ends the whole
        // test here, and the remaining faces are not tried.
        ASSERT_EQ(mesh.vertices.size(), 4u) << c.name;
        for (std::size_t i = 0; i < 4; ++i)
        {
            ExpectNear(mesh.vertices[i], kPos + c.corners[i], c.name);
            ExpectNear(mesh.uv[i], tile[i], c.name);
            // The light value passed to the face lands in the first light coordinate of all four
            // corners; the second stays at 0.5.
            ExpectNear(mesh.uvLight[i], {0.7f, 0.5f}, c.name);
        }
        // The quad is split along the diagonal from corner 0 to corner 2. The indices start at 0
        // only because the mesh was empty before the call.
        EXPECT_EQ(mesh.triangles, (std::vector<std::int32_t>{0, 1, 2, 0, 2, 3})) << c.name;
        EXPECT_EQ(mesh.colVertices.size(), 4u) << c.name;
        EXPECT_TRUE(mesh.verticesTransparent.empty()) << c.name;
    }
}

// The cell's direction moves the corners, while the tile is still picked by the face that was
// asked for, here north.
TEST(CubeFaces, AFaceTurnsItsCornersButNotItsTileWithTheCell)
{
    const C4TexturesBlockData chest({9, 8}, {9, 6}, {9, 7}, {8, 7}, {13, 6}, SolidInfo());
    const SDirectionInfo right(EDirection::Right, EDirection::Front);
    CMeshData mesh;
    chest.FaceDataNorth(kPos, mesh, right, false, 1);
    // A quarter turn about y takes (x, z) to (z, -x): the north face now lies on the -x side.
    const std::vector<Vector3> expected = {
        {-0.5f, -0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, -0.5f}, {-0.5f, -0.5f, -0.5f}};
    // Corner 0 of the unturned north face is (-0.5, -0.5, -0.5). With (x, z) = (-0.5, -0.5) the
    // turn gives (-0.5, 0.5), hence (-0.5, -0.5, 0.5) as the first expected corner.
    for (std::size_t i = 0; i < 4; ++i)
        ExpectNear(mesh.vertices[i], kPos + expected[i], "turned north face");
    ExpectNear(mesh.uv[0], {9 / 16.0f, 7 / 16.0f}, "front tile stays on the north face");
}

TEST(CubeFaces, TransparentBlocksWriteIntoTheTransparentStream)
{
    // The fifth argument, transparent, is false and the last, containsAlpha, is true. So it is
    // containsAlpha that sends the face to the transparent lists, not the flag called transparent.
    const C1TextureBlockData water({7, 1}, {14, 0}, Info(20, false, true, true, false, false, 3, true));
    CMeshData mesh;
    water.FaceDataUp(kPos, mesh, kFront, false, 1);
    EXPECT_TRUE(mesh.vertices.empty());
    EXPECT_EQ(mesh.verticesTransparent.size(), 4u);
    EXPECT_EQ(mesh.uvTransparent.size(), 4u);
}

TEST(CubeTiles, EachCubeClassShowsItsTilesOnTheRightFaces)
{
    const C3TexturesBlockData grass({1, 1}, {0, 0}, {1, 0}, {0, 0}, SolidInfo());
    // All seven tiles differ, so a face that takes its neighbour's tile gives a visibly different
    // number: Back shows (4, 4), Left (5, 5) and Right (6, 6).
    const C6TexturesBlockData six({1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, SolidInfo());
    struct Case
    {
        const CBlockDataBase* data;
        EDirection direction;
        Vector2 uv1;
    };
    const std::vector<Case> cases = {
        {&grass, EDirection::Up, {1 / 16.0f, 1 / 16.0f}},
        {&grass, EDirection::Down, {1 / 16.0f, 0}},
        {&grass, EDirection::Front, {0, 0}},
        {&grass, EDirection::Right, {0, 0}},
        {&six, EDirection::Left, {5 / 16.0f, 5 / 16.0f}},
        {&six, EDirection::Right, {6 / 16.0f, 6 / 16.0f}},
        {&six, EDirection::Back, {4 / 16.0f, 4 / 16.0f}},
        {&six, EDirection::LeftFrontDiag, {0, 0}},
    };
    for (const Case& c : cases)
    {
        Vector2 uv1, uv2, uv3, uv4;
        c.data->FaceUVs(c.direction, uv1, uv2, uv3, uv4);
        ExpectNear(uv1, c.uv1, ToString(c.direction));
        // uv3 is the corner opposite uv1, so this pins the tile's size as well as its place. For
        // LeftFrontDiag, which a cube has no face for, the result is the full tile (0, 0) and not
        // an empty rectangle.
        ExpectNear(uv3, c.uv1 + Vector2(0.0625f, 0.0625f), ToString(c.direction));
    }
}

TEST(CubeTiles, CachedClassesWarnWhenAskedForATilePosition)
{
    const C3TexturesBlockData grass({1, 1}, {0, 0}, {1, 0}, {0, 0}, SolidInfo());
    const C4TexturesBlockData chest({9, 8}, {9, 6}, {9, 7}, {8, 7}, {13, 6}, SolidInfo());
    // The capture has to exist before the first TexturePosition call, since the counts below are
    // of messages logged while it is alive.
    engine::log::ScopedCapture capture;
    EXPECT_EQ(grass.TexturePosition(EDirection::Front), CPosition2(0, 0));
    EXPECT_EQ(capture.Count(engine::log::Level::Warning), 1u);
    EXPECT_TRUE(capture.Contains(engine::log::Level::Warning, "Using non-optimized TexturePosition()"));
    EXPECT_EQ(chest.TexturePosition(EDirection::Back), CPosition2(8, 7));
    // The count is still 1 after the call on the chest, so that second query returned its tile
    // without adding a warning.
    EXPECT_EQ(capture.Count(engine::log::Level::Warning), 1u);
}

// Checks the helpers that cut a tile into parts. The same four variables receive each result, so
// every call has to be checked before the next one overwrites them.
TEST(TileHelpers, HalvesQuartersAndTrianglesOfATile)
{
    const C1StairTextureBlockData stair({0, 3}, {7, 3}, ShapeInfo(false));
    Vector2 a, b, c, d;
    // The last argument picks the half: true is the bottom, false the top. Tile (0, 3) starts at v
    // = 0.1875 and half a tile is 0.03125, so the halves meet at 0.21875.
    stair.FaceHalfVerticalUVs(EDirection::Front, a, b, c, d, true);
    ExpectNear(a, {0, 0.1875f}, "bottom half uv1");
    ExpectNear(b, {0, 0.21875f}, "bottom half uv2");
    stair.FaceHalfVerticalUVs(EDirection::Front, a, b, c, d, false);
    ExpectNear(a, {0, 0.21875f}, "top half uv1");
    ExpectNear(b, {0, 0.25f}, "top half uv2");
    stair.FaceQuarterUVs(EDirection::Front, a, b, c, d, false, true);
    ExpectNear(a, {0.03125f, 0.1875f}, "lower right quarter uv1");
    ExpectNear(c, {0.0625f, 0.21875f}, "lower right quarter uv3");

    // With tile (0, 0) the coordinates are pure offsets inside the tile. The triangle then reads
    // as top right, top left, bottom right.
    const C1StairTextureBlockData origin({0, 0}, {0, 0}, ShapeInfo(false));
    origin.FaceTriangleUVs(EDirection::Front, a, b, c, false, false, false);
    ExpectNear(a, {0.0625f, 0.0625f}, "triangle uv1");
    ExpectNear(b, {0, 0.0625f}, "triangle uv2");
    ExpectNear(c, {0.0625f, 0}, "triangle uv3");
}

// Compares against absolute positions instead of offsets from kPos, so a change to the cell
// position in the test kit also requires new numbers here.
TEST(Stair, UpperTreadAtTheGoldenPosition)
{
    const C1StairTextureBlockData stair({0, 3}, {7, 3}, ShapeInfo(false));
    CMeshData mesh;
    // A copy is changed, so the direction shared with the other tests keeps its own texture
    // direction.
    SDirectionInfo d = kFront;
    d.textureDirection = EDirection::Up;
    stair.FaceDataUp(kPos, mesh, d, false, 1);
    ASSERT_EQ(mesh.vertices.size(), 12u); // tread, riser, lower tread
    const std::vector<Vector3> tread = {
        {1.5f, 3.5f, 4.5f}, {2.5f, 3.5f, 4.5f}, {2.5f, 3.5f, 4}, {1.5f, 3.5f, 4}};
    // The tread is one cell wide but half a cell deep. With the texture direction Up, v runs the
    // whole tile (0.1875 to 0.25) along the width, and u runs half of it (0.03125 to 0.0625) along
    // the depth, so the picture is not stretched.
    const std::vector<Vector2> uv = {
        {0.03125f, 0.1875f}, {0.03125f, 0.25f}, {0.0625f, 0.25f}, {0.0625f, 0.1875f}};
    for (std::size_t i = 0; i < 4; ++i)
    {
        ExpectNear(mesh.vertices[i], tread[i], "tread vertex");
        ExpectNear(mesh.uv[i], uv[i], "tread uv");
    }
    EXPECT_TRUE(mesh.colVertices.empty());
}

TEST(Stair, ColliderFacesFormARampOnlyWhenAsked)
{
    const C1StairTextureBlockData stair({0, 3}, {7, 3}, ShapeInfo(false));
    using ColliderCall =
        void (CBlockDataBase::*)(const Vector3&, CMeshData&, const SDirectionInfo&, bool) const;
    // Each collider call is paired with the number of vertices it must add: 4 for a quad, 3 for a
    // triangle, 0 for no face. Up has to stay first, because the ramp checks at the end read
    // collider vertices 0 and 1.
    const std::vector<std::pair<ColliderCall, std::size_t>> faces = {
        {&CBlockDataBase::FaceDataUpCollider, 4},    {&CBlockDataBase::FaceDataDownCollider, 4},
        {&CBlockDataBase::FaceDataSouthCollider, 4}, {&CBlockDataBase::FaceDataEastCollider, 3},
        {&CBlockDataBase::FaceDataWestCollider, 3},  {&CBlockDataBase::FaceDataNorthCollider, 0},
    };
    // Both meshes collect all six faces, so the expected counts are running totals, not per-face
    // numbers.
    CMeshData off, on;
    std::size_t vertices = 0, indices = 0;
    for (const auto& [face, count] : faces)
    {
        (stair.*face)(kPos, off, kFront, false);
        (stair.*face)(kPos, on, kFront, true);
        vertices += count;
        // A quad needs two triangles, so 4 vertices give 6 indices. A triangle gives 3 and a
        // missing face 0, which equal their vertex counts. The totals end at 18 vertices and 24
        // indices.
        indices += count == 4 ? 6 : count;
        EXPECT_EQ(on.colVertices.size(), vertices);
        EXPECT_EQ(on.colTriangles.size(), indices);
    }
    EXPECT_EQ(vertices, 18u);
    EXPECT_TRUE(off.colVertices.empty());
    // The collider calls add nothing to the drawn geometry, even when colliders are asked for.
    EXPECT_TRUE(on.vertices.empty());
    // The ramp runs from the top back edge to the bottom front edge.
    ExpectNear(on.colVertices[0], kPos + Vector3(0.5f, 0.5f, 0.5f), "ramp top");
    ExpectNear(on.colVertices[1], kPos + Vector3(0.5f, -0.5f, -0.5f), "ramp bottom");
}

TEST(Slab, SixFacesOfTheLowerHalf)
{
    const C1HalfTextureBlockData slab({0, 3}, {2, 3}, ShapeInfo(), true);
    CMeshData mesh;
    // The height check below compares with 0 and not with kPos, so it relies on the helper placing
    // the block in a cell centred on y = 0.
    AllSixFaces(slab, mesh, kFront, true);
    EXPECT_EQ(mesh.vertices.size(), 24u);
    EXPECT_EQ(mesh.triangles.size(), 36u);
    EXPECT_EQ(mesh.uv.size(), 24u);
    EXPECT_EQ(mesh.colVertices.size(), 24u);
    for (const Vector3& v : mesh.vertices)
        EXPECT_LE(v.y, 0.0f + kEps);
    // Side faces (after Up and Down) show only the lower half of the tile.
    for (std::size_t i = 8; i < 24; ++i)
    {
        // The tile covers v from 0.1875 to 0.25. A side face half a cell high may only reach the
        // middle, 0.21875, or the picture would be squashed.
        EXPECT_GE(mesh.uv[i].y, 0.1875f - kEps);
        EXPECT_LE(mesh.uv[i].y, 0.21875f + kEps);
    }
}

TEST(Slope, SidesAreSingleTrianglesAndThereIsNoFrontFace)
{
    const C1ObliqueTextureBlockData slope({0, 3}, {13, 3}, ShapeInfo());
    CMeshData mesh;
    slope.FaceDataNorth(kPos, mesh, kFront, true, 1);
    EXPECT_TRUE(mesh.vertices.empty());
    // Five dummy vertices make the next face start at index 5, which shows that indices are offset
    // by what the mesh already holds. The uv and light lists are grown alike because one index
    // addresses all three.
    mesh.vertices.resize(5); // some earlier geometry
    mesh.uv.resize(5);
    mesh.uvLight.resize(5);
    slope.FaceDataEast(kPos, mesh, kFront, true, 1);
    EXPECT_EQ(mesh.vertices.size(), 8u);
    EXPECT_EQ(mesh.triangles, (std::vector<std::int32_t>{5, 6, 7}));
    EXPECT_EQ(mesh.uv.size(), 8u);
    ExpectNear(mesh.uv[5], {0.0625f, 0.1875f}, "east uv1");
    ExpectNear(mesh.uv[6], {0, 0.1875f}, "east uv2");
    ExpectNear(mesh.uv[7], {0.0625f, 0.25f}, "east uv3");
    // The collider list was not padded, so its 3 entries come from the east face alone; the north
    // call added none although colliders were on.
    EXPECT_EQ(mesh.colVertices.size(), 3u);
}

// The plane's offset is limited to -0.5 to 0.5 both in the constructor (0.7 becomes 0.5) and in
// the setter (-2 becomes -0.5).
TEST(Panel, PlaneStaysInsideTheCell)
{
    C1MidTextureBlockData panel({8, 1}, {15, 0}, ShapeInfo(), 0.7f);
    EXPECT_FLOAT_EQ(panel.ZPos(), 0.5f);
    panel.ZPos(-2.0f);
    EXPECT_FLOAT_EQ(panel.ZPos(), -0.5f);
    panel.ZPos(0.49f);
    CMeshData mesh;
    AllSixFaces(panel, mesh, kFront, false);
    EXPECT_EQ(mesh.vertices.size(), 12u); // north, south and the top strip only
    // Vertices 4 and 8 open the second and third quads. The two faces lie 0.002 to either side of
    // the plane: 0.49 + 0.002 = 0.492 and 0.49 - 0.002 = 0.488.
    EXPECT_NEAR(mesh.vertices[4].z, 0.492f, kEps);
    EXPECT_NEAR(mesh.vertices[8].z, 0.488f, kEps);
}

TEST(CrossedPlanes, PlantsIgnoreTheCellsDirection)
{
    const C1DiagonalTexturesBlockData plant({0, 4}, {8, 4}, Info(1, false, true, true, true, true, 9, false));
    EXPECT_TRUE(plant.rebuildable);
    // Draws the four planes into a new mesh, always in the same order, so two results can be
    // compared vertex by vertex. It returns a copy because the mesh ends with the call.
    auto planes = [&](const SDirectionInfo& pDirections)
    {
        CMeshData mesh;
        plant.FaceDataLeftFrontDiagonal(kPos, mesh, pDirections, false, 1);
        plant.FaceDataLeftBackDiagonal(kPos, mesh, pDirections, false, 1);
        plant.FaceDataRightFrontDiagonal(kPos, mesh, pDirections, false, 1);
        plant.FaceDataRightBackDiagonal(kPos, mesh, pDirections, false, 1);
        return std::vector<Vector3>(mesh.vertices.begin(), mesh.vertices.end());
    };
    const std::vector<Vector3> front = planes(kFront);
    const std::vector<Vector3> right =
        planes(SDirectionInfo(EDirection::Right, EDirection::Front, ERotation::R90, ERotation::R0));
    ASSERT_EQ(front.size(), 16u);
    for (std::size_t i = 0; i < front.size(); ++i)
        ExpectNear(right[i], front[i], "plant vertex");
    // Two equal runs could still both be turned, so one corner is also tied to its fixed place.
    ExpectNear(front[0], kPos + Vector3(0.5f, -0.5f, -0.5f), "first plane corner");
}

// At a whole position a plane is written with its offsets' normal and box; it must come out byte for byte as the
// general quad writer gives it from its corners, and off whole positions it is the general writer's.
TEST(CrossedPlanes, APlaneIsWrittenAsTheGeneralQuadWriterWritesIt)
{
    const C1DiagonalTexturesBlockData plant({0, 4}, {8, 4}, Info(1, true, true, true, true, true, 9, false));
    using PlaneCall = void (C1DiagonalTexturesBlockData::*)(const Vector3&, CMeshData&, const SDirectionInfo&, bool,
                                                            float) const;
    struct SPlaneCase
    {
        PlaneCall call;
        Vector3 c1, c2, c3, c4;
    };
    // There are two diagonals, each listed twice. LeftBack walks the corners of LeftFront from the
    // other end, as RightBack does with RightFront, so the two quads of a pair face opposite ways.
    const SPlaneCase planes[] = {
        {&C1DiagonalTexturesBlockData::FaceDataLeftFrontDiagonal,
         {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}},
        {&C1DiagonalTexturesBlockData::FaceDataLeftBackDiagonal,
         {-0.5f, -0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}},
        {&C1DiagonalTexturesBlockData::FaceDataRightFrontDiagonal,
         {0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, -0.5f}, {-0.5f, -0.5f, -0.5f}},
        {&C1DiagonalTexturesBlockData::FaceDataRightBackDiagonal,
         {-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}},
    };
    // Mixes whole cells, fractional ones (0.25, 5.5, -0.5) and very large ones. At 1e7
    // neighbouring floats are 1 apart, so adding or taking 0.5 rounds back to 1e7 and the plane
    // loses its x extent; a normal taken from the offsets would no longer match one taken from the
    // corners. At 4194303 the halves are still exact.
    const Vector3 cells[] = {{0, 0, 0},       {9, 9, 9},         {3, 0, 7},         {-10, 20, -30},
                             {1000, -7, 4095}, {0.25f, 3, 1},     {2, 5.5f, 8},      {1e7f, 2, 3},
                             {-0.5f, 0.5f, 0}, {4194303, 1, -4194303}};
    Vector2 uv1, uv2, uv3, uv4;
    plant.FaceUVs(EDirection::Front, uv1, uv2, uv3, uv4);
    CMeshData written, general;
    for (const Vector3& cell : cells)
        for (bool colliders : {false, true})
        {
            // All four planes are added before the comparison, so index offsets and the growing
            // bounds are covered too, not just a single quad.
            written.Clear();
            general.Clear();
            for (const SPlaneCase& plane : planes)
            {
                (plant.*plane.call)(cell, written, kFront, colliders, 0.6f);
                general.AddFace(cell + plane.c1, cell + plane.c2, cell + plane.c3, cell + plane.c4, colliders,
                                plant.containsAlpha, uv1, uv2, uv3, uv4, 0.6f);
            }
            // Bounds are asked for per stream, so the flag has to be the one given to AddFace
            // above.
            const bool transparent = plant.containsAlpha;
            EXPECT_TRUE(SameLists(written, general) &&
                        SameBox(written.DrawnBounds(transparent), general.DrawnBounds(transparent)))
                << "cell (" << cell.x << ", " << cell.y << ", " << cell.z << ") colliders " << colliders;
        }
}

TEST(FlatPicture, NeverAddsColliderGeometry)
{
    const C1BillboardBlockData meat({14, 8}, {14, 5}, 0, 3, EBlockCategory::Food);
    EXPECT_EQ(meat.category, EBlockCategory::Food);
    EXPECT_FALSE(meat.hasMeshCollider);
    CMeshData mesh;
    // Colliders are requested here on purpose: the flat picture must ignore the request.
    meat.FaceDataSouth(kPos, mesh, kFront, true, 1);
    EXPECT_EQ(mesh.vertices.size(), 4u);
    EXPECT_TRUE(mesh.colVertices.empty());
    // The z offset is 0, so the picture stands in the middle of the cell and not on its south
    // side.
    ExpectNear(mesh.vertices[1], kPos + Vector3(-0.5f, 0.5f, 0), "picture corner");
    ExpectNear(mesh.uv[0], {14 / 16.0f, 8 / 16.0f}, "picture tile");
}

// The calls ask for colliders as well, and one diagonal is included, so neither list may grow by
// any of these routes.
TEST(EmptyDescription, DrawsNothingAndCutsFromTheSmallRectangle)
{
    const CEmptyBlockData empty;
    EXPECT_TRUE(empty.hasEmptySpaces);
    CMeshData mesh;
    AllSixFaces(empty, mesh, kFront, true);
    empty.FaceDataLeftFrontDiagonal(kPos, mesh, kFront, true, 1);
    EXPECT_TRUE(mesh.vertices.empty());
    EXPECT_TRUE(mesh.colVertices.empty());
    EXPECT_EQ(empty.texRect(), engine::Rect(0, 0, 0.1f, 0.1f));
    EXPECT_EQ(empty.spriteRect(), engine::Rect(0, 0, 0.1f, 0.1f));
}

TEST(BlockInfo, ConstructorOrderAndBuildersSetTheNamedField)
{
    // The arguments are positional, with five flags in a row that the compiler cannot tell apart.
    // The order is health, mesh collider, same collider geometry, box collider, transparent,
    // rebuildable, range, contains alpha.
    const Info info(7, true, false, true, true, true, 4.5f, true);
    EXPECT_EQ(info.maxHealth, 7);
    EXPECT_TRUE(info.hasMeshCollider);
    EXPECT_FALSE(info.hasSameColliderGeometry);
    EXPECT_TRUE(info.hasBoxCollider);
    EXPECT_TRUE(info.transparent);
    EXPECT_TRUE(info.rebuildable);
    EXPECT_FLOAT_EQ(info.range, 4.5f);
    EXPECT_TRUE(info.containsAlpha);
    const Info changed = info.Health(3).HasBoxCollider(false).Range(2);
    EXPECT_EQ(changed.maxHealth, 3);
    EXPECT_FALSE(changed.hasBoxCollider);
    EXPECT_FLOAT_EQ(changed.range, 2);
    EXPECT_EQ(info.maxHealth, 7); // builders return copies

    // Only the crossed planes take the rebuild flag; every shape takes "transparent" as empty spaces.
    const C1TextureBlockData cube({0, 3}, {0, 3}, info);
    // The info passed in has rebuildable set, so the false here comes from the cube class not
    // taking it over.
    EXPECT_FALSE(cube.rebuildable);
    EXPECT_TRUE(cube.hasEmptySpaces);
    EXPECT_TRUE(cube.containsAlpha);
}

} // namespace
