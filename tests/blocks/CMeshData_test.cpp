/*
 * Checks the buffers that mesh faces are written into, then the growing list type they are tested
 * beside. Faces made from a few shared corner points are added to opaque, transparent and collider
 * streams, and the resulting arrays are compared with counts and indices worked out by hand. An
 * index depends on how many vertices its own stream already holds, so the order of the calls in a
 * test fixes the expected numbers. Tests share only the constant corners and build their own
 * objects, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "blocks/CMeshData.h"

using engine::Vector2;
using engine::Vector3;

namespace
{

// The corners of a unit square in the z = 0 plane, in order round its edge. After whole quads are
// added, entry i of the vertices is corner i % 4, so entry 7 is the second quad's kD.
const Vector3 kA{0, 0, 0}, kB{1, 0, 0}, kC{1, 1, 0}, kD{0, 1, 0};

TEST(CMeshDataTest, QuadsSplitIntoFirstSecondThirdAndFirstThirdFourth)
{
    CMeshData data;
    data.AddFace(kA, kB, kC, kD, false, false, {0, 0}, {1, 0}, {1, 1}, {0, 1}, 0.7f);
    // The same corners again with another light: vertices are not shared between faces, so this
    // quad's indices start at 4 and each face keeps its own light.
    data.AddFace(kA, kB, kC, kD, false, false, {0, 0}, {1, 0}, {1, 1}, {0, 1}, 0.2f);
    EXPECT_EQ(data.triangles, (std::vector<std::int32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    ASSERT_EQ(data.vertices.size(), 8u);
    EXPECT_EQ(data.vertices[1], kB);
    EXPECT_EQ(data.vertices[7], kD);
    ASSERT_EQ(data.uv.size(), 8u);
    EXPECT_EQ(data.uv[2], Vector2(1, 1));
    ASSERT_EQ(data.uvLight.size(), 8u);
    for (int i = 0; i < 4; ++i)
    {
        // The light value becomes the x of a coordinate whose y stays 0.5, repeated for all four
        // corners.
        EXPECT_EQ(data.uvLight[i], Vector2(0.7f, 0.5f));
        EXPECT_EQ(data.uvLight[i + 4], Vector2(0.2f, 0.5f));
    }
    EXPECT_TRUE(data.colVertices.empty());
}

// The length of each stream, so one comparison also catches entries that land in a stream the face
// did not ask for.
struct SStreamSizes
{
    size_t opaque, opaqueTris, opaqueUv, transparent, transparentTris, transparentUv, collider, colliderTris;
    bool operator==(const SStreamSizes&) const = default;
};

SStreamSizes SizesOf(const CMeshData& d)
{
    // The values fill the struct by position and all share one type, so a swapped pair would still
    // compile; keep this order in step with the fields and with the rows of the case table.
    return {d.vertices.size(),
            d.triangles.size(),
            d.uv.size(),
            d.verticesTransparent.size(),
            d.trianglesTransparent.size(),
            d.uvTransparent.size(),
            d.colVertices.size(),
            d.colTriangles.size()};
}

TEST(CMeshDataTest, FacesGoToTheStreamsTheyAskFor)
{
    struct SCase
    {
        const char* what;
        // A plain function pointer, which a lambda converts to only while it captures nothing; the
        // corners are usable because they live at namespace scope.
        void (*add)(CMeshData&);
        SStreamSizes sizes;
    };
    const SCase cases[] = {
        {"opaque quad with coordinates",
         [](CMeshData& d) { d.AddFace(kA, kB, kC, kD, false, false, {}, {}, {}, {}, 1); },
         {4, 6, 4, 0, 0, 0, 0, 0}},
        {"transparent quad with collider",
         [](CMeshData& d) { d.AddFace(kA, kB, kC, kD, true, true, {}, {}, {}, {}, 1); },
         {0, 0, 0, 4, 6, 4, 4, 6}},
        {"quad without coordinates",
         [](CMeshData& d) { d.AddFace(kA, kB, kC, kD, false, false); },
         {4, 6, 0, 0, 0, 0, 0, 0}},
        {"collider-only triangle",
         [](CMeshData& d) { d.AddFace(kA, kB, kC, true, false, false); },
         {0, 0, 0, 0, 0, 0, 3, 3}},
        {"transparent triangle, mesh only",
         [](CMeshData& d) { d.AddFace(kA, kB, kC, false, true, true); },
         {0, 0, 0, 3, 3, 0, 0, 0}},
        {"collider quad", [](CMeshData& d) { d.AddColliderFace(kA, kB, kC, kD); }, {0, 0, 0, 0, 0, 0, 4, 6}},
        {"collider triangle", [](CMeshData& d) { d.AddColliderFace(kA, kB, kC); }, {0, 0, 0, 0, 0, 0, 3, 3}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new object per row, so the expected sizes are totals and not differences.
        CMeshData data;
        c.add(data);
        EXPECT_TRUE(SizesOf(data) == c.sizes);
    }
}

TEST(CMeshDataTest, ColliderIndicesCountOnlyColliderVertices)
{
    CMeshData data;
    data.AddFace(kA, kB, kC, kD, false, false);   // drawn only: 4 drawn vertices
    data.AddColliderFace(kA, kB, kC);             // collider 0..2
    data.AddFace(kA, kB, kC, kD, true, false);    // drawn 4..7, collider 3..6
    data.AddFace(kA, kB, kC, true, false, false); // collider 7..9
    // The first quad adds nothing here, so the collider triangle starts at 0, the quad follows at
    // base 3 as 3, 4, 5, 3, 5, 6, and the last triangle at 7.
    EXPECT_EQ(data.colTriangles, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 3, 5, 6, 7, 8, 9}));
    // The collider-only calls leave no gap: the second drawn quad starts at 4, right after the
    // first.
    EXPECT_EQ(data.triangles, (std::vector<std::int32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
}

TEST(CMeshDataTest, CoordinateListsWithOffsetAndLight)
{
    std::vector<Vector2> tile(24);
    for (int i = 0; i < 24; ++i)
        tile[i] = Vector2(i / 32.0f, 1.0f - i / 64.0f);

    CMeshData data;
    data.AddUVs(tile, Vector2(0, 0), false, 0.25f);
    ASSERT_EQ(data.uv.size(), 24u);
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(data.uv[i].x, tile[i].x);

    data.AddUVs(tile, Vector2(0.125f, 0), true, -1);
    ASSERT_EQ(data.uvTransparent.size(), 24u);
    ASSERT_EQ(data.uvLightTransparent.size(), 24u);
    for (int i = 0; i < 24; ++i)
    {
        EXPECT_FLOAT_EQ(data.uvTransparent[i].x, tile[i].x + 0.125f);
        EXPECT_FLOAT_EQ(data.uvTransparent[i].y, tile[i].y);
        EXPECT_EQ(data.uvLightTransparent[i], Vector2(-1, 0.5f));
    }
    // Still 24: the transparent call put its light in the transparent stream alone.
    EXPECT_EQ(data.uvLight.size(), 24u);

    // Triangle coordinates take x and y of each vector.
    data.AddUVs(Vector3(0.1f, 0.2f, 9), Vector3(0.3f, 0.4f, 9), Vector3(0.5f, 0.6f, 9), false, 1);
    EXPECT_EQ(data.uv.back(), Vector2(0.5f, 0.6f));
    EXPECT_EQ(data.uvLight.size(), 27u);
}

TEST(CMeshDataTest, ClearKeepsStorageAndChunkOrigin)
{
    CMeshData data;
    data.currentChunk = Vector3(10, 20, -30);
    data.nearLights.push_back(Vector3(1, 2, 3));
    // Past the initial room of the opaque stream: growth keeps every entry.
    const int quads = CMeshData::C_SOLID_MESH_SIZE / 4 + 10;
    for (int i = 0; i < quads; ++i)
        data.AddFace(Vector3(static_cast<float>(i), 0, 0), kB, kC, kD, true, false, {}, {}, {}, {}, 1);
    // At least 37 vertices past the constant, even when its division by 4 rounds down.
    ASSERT_EQ(data.vertices.size(), static_cast<size_t>(quads) * 4);
    EXPECT_EQ(data.vertices[(quads - 1) * 4].x, static_cast<float>(quads - 1));
    EXPECT_EQ(data.triangles.back(), quads * 4 - 1);

    const auto capacity = data.vertices.capacity();
    const auto* storage = data.vertices.data();
    data.Clear();
    EXPECT_TRUE(data.vertices.empty() && data.triangles.empty() && data.uv.empty() && data.uvLight.empty());
    EXPECT_TRUE(data.colVertices.empty() && data.colTriangles.empty() && data.nearLights.empty());
    EXPECT_EQ(data.vertices.capacity(), capacity);
    // The same address as well as the same capacity shows that clearing did not reallocate.
    EXPECT_EQ(data.vertices.data(), storage);
    EXPECT_EQ(data.currentChunk, Vector3(10, 20, -30));
    EXPECT_EQ(data.lightVector, Vector2(0, 0.5f));

    data.AddFace(kA, kB, kC, kD, false, false);
    // Indices start again at 0, since the emptied stream is the base for new faces.
    EXPECT_EQ(data.triangles.front(), 0);
}

TEST(CMeshDataTest, ConstructionReservesTheListedRoom)
{
    const CMeshData data;
    EXPECT_GE(data.vertices.capacity(), 24000u);
    EXPECT_GE(data.colTriangles.capacity(), 24000u);
    EXPECT_GE(data.uv.capacity(), 24000u);
    EXPECT_GE(data.verticesTransparent.capacity(), 1000u);
    EXPECT_EQ(data.lightVector, Vector2(0, 0.5f));
}

} // namespace

namespace
{

TEST(CMeshListTest, GrowsFromEmptyAndCopiesIndependently)
{
    CMeshList<int> list;
    EXPECT_EQ(list.capacity(), 0u);
    for (int i = 0; i < 1000; ++i)
        list.push_back(i);
    ASSERT_EQ(list.size(), 1000u);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(list[static_cast<std::size_t>(i)], i);

    CMeshList<int> copy = list;
    // Writing to the copy must not reach the source, so the two cannot share storage.
    copy[0] = -1;
    EXPECT_EQ(list[0], 0);
    copy = list;
    EXPECT_TRUE(copy == list);

    const std::vector<int> tail = {7, 8};
    list.insert(list.end(), tail.begin(), tail.end());
    EXPECT_EQ(list.back(), 8);
    list.resize(2);
    EXPECT_EQ(list.ToVector(), (std::vector<int>{0, 1}));
    // These two slots held 2 and 3 before the shrink; growing back must give zeros, not the old
    // entries.
    list.resize(4);
    EXPECT_EQ(list.ToVector(), (std::vector<int>{0, 1, 0, 0}));
    // Append returns the first of the three new slots, already counted in the size: 4 + 3 = 7.
    int* slot = list.Append(3);
    slot[0] = slot[1] = slot[2] = 5;
    EXPECT_EQ(list.size(), 7u);
    EXPECT_EQ(list.back(), 5);
}

// Entries of the list itself stay readable while the list grows under them.
TEST(CMeshListTest, AppendsItsOwnEntriesWhileGrowing)
{
    CMeshList<int> list = {1, 2, 3, 4};
    // With no spare room, the next push has to move the storage that its own argument refers to.
    ASSERT_EQ(list.size(), list.capacity());
    list.push_back(list.front());
    EXPECT_EQ(list.back(), 1);

    // Fill the spare room so that emplace_back also has to grow while reading list[1].
    while (list.size() < list.capacity())
        list.push_back(0);
    list.emplace_back(list[1]);
    EXPECT_EQ(list.back(), 2);

    // A separate copy to compare with, because the insert reads from the very list it extends.
    const std::vector<int> before = list.ToVector();
    list.insert(list.end(), list.begin(), list.end());
    ASSERT_EQ(list.size(), 2 * before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        ASSERT_EQ(list[before.size() + i], before[i]) << i;
}

} // namespace
