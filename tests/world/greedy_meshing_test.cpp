/*
 * Checks that the solid cells of one chunk become collider quads that cover exactly the exposed
 * faces, in as few rectangles as the greedy merge finds. Small shapes are tested against areas
 * worked out by hand, and for single quads also against corner order and direction. Random and
 * layered chunks are then compared with ReferenceReduce, a slower merge written out here, which
 * must agree in vertices, triangles and their order. A deliberate change to the merge order
 * therefore has to be made in both places.
 */
#include "world/CGreedyMeshing.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <random>

using engine::Vector3;

namespace
{
struct Cell { int x, y, z; };

// Coordinates must lie in 0 to 9, because Index turns them into a bit number without wrapping them
// into the chunk here.
CGreedyMeshing::SolidCells Cells(std::initializer_list<Cell> pCells)
{
    CGreedyMeshing::SolidCells solid;
    for (Cell c : pCells) solid.set(static_cast<size_t>(CGreedyMeshing::Index(c.x, c.y, c.z)));
    return solid;
}

CMeshData Reduce(const CGreedyMeshing::SolidCells& pSolid)
{
    CMeshData data;
    CGreedyMeshing::ReduceMesh(pSolid, data);
    return data;
}

// Total area of the emitted quads, and whether every quad faces away from the solid side.
float Area(const CMeshData& pData)
{
    float area = 0;
    // The cross product of the two edges that leave corner 0 has the rectangle's area as its
    // length. The winding does not affect the sum. Testing q + 3 instead of subtracting from the
    // unsigned size keeps the loop right for an empty list.
    for (size_t q = 0; q + 3 < pData.colVertices.size(); q += 4)
        area += Vector3::Cross(pData.colVertices[q + 1] - pData.colVertices[q],
                               pData.colVertices[q + 3] - pData.colVertices[q]).magnitude();
    return area;
}
// The cell-by-cell form of the merge: the bit-row form must give the same quads in the same order.
void ReferenceReduce(const CGreedyMeshing::SolidCells& pSolid, CMeshData& pMeshData)
{
    pMeshData.colVertices.clear();
    pMeshData.colTriangles.clear();

    constexpr int SIZE = CGreedyMeshing::SIZE;
    // The distance in the cell index between neighbours along x, y and z: 100, 10 and 1.
    constexpr int kStride[3] = {SIZE * SIZE, SIZE, 1};
    std::array<int, SIZE * SIZE> mask{};

    for (int d = 0; d < 3; ++d)
    {
        // The two axes that span the face plane, in cyclic order. For d = 1 that makes u = z and v
        // = x, and runs are widened along u before they grow along v.
        const int u = (d + 1) % 3;
        const int v = (d + 2) % 3;
        const int sd = kStride[d], su = kStride[u], sv = kStride[v];
        std::array<int, 3> x{0, 0, 0};
        // Starting one layer before the chunk gives the outer faces of layer 0 a plane of their
        // own. With the layers -1 to 9 there are 11 planes per axis.
        x[d] = -1;
        mask.fill(0);

        while (x[d] < SIZE)
        {
            int n = 0;
            const bool hasLow = x[d] >= 0;
            const bool hasHigh = x[d] <= SIZE - 2;
            for (int j = 0; j < SIZE; ++j)
                for (int i = 0; i < SIZE; ++i)
                {
                    // The index is negative while x[d] is -1. It is used only behind hasLow, and
                    // cell + sd only behind hasHigh, so neither lookup leaves the bitset.
                    const int cell = x[d] * sd + j * sv + i * su;
                    const bool a = hasLow && pSolid[static_cast<size_t>(cell)];
                    const bool b = hasHigh && pSolid[static_cast<size_t>(cell + sd)];
                    // A face exists only where solid meets empty: 1 when the solid cell is on the
                    // low side and the face looks along +d, -1 for the opposite. The sign keeps
                    // faces that look in different directions from being merged.
                    mask[static_cast<size_t>(n++)] = a == b ? 0 : (a ? 1 : -1);
                }
            // From here x[d] is the plane's coordinate and no longer the layer below it. For the
            // plane between layers 3 and 4 it becomes 4, which the half-cell shift turns into 3.5.
            ++x[d];

            n = 0;
            for (int j = 0; j < SIZE; ++j)
            {
                for (int i = 0; i < SIZE;)
                {
                    const int c = mask[static_cast<size_t>(n)];
                    int w = 1;
                    while (i + w < SIZE && mask[static_cast<size_t>(n + w)] == c) ++w;
                    // A run of no faces emits nothing and leaves the mask as it is.
                    if (c == 0)
                    {
                        i += w;
                        n += w;
                        continue;
                    }
                    int h = 1;
                    if (j < SIZE - 1)
                    {
                        // The rectangle grows by a row only if all w cells of that row match. A
                        // longer run in the next row is allowed; the cells beyond w stay in the
                        // mask and get a quad of their own.
                        for (; j + h < SIZE; ++h)
                        {
                            bool rowMatches = true;
                            for (int k = 0; k < w; ++k)
                                if (mask[static_cast<size_t>(n + SIZE * h + k)] != c)
                                {
                                    rowMatches = false;
                                    break;
                                }
                            if (!rowMatches) break;
                        }
                    }
                    x[u] = i;
                    x[v] = j;
                    engine::Vector3 du, dv;
                    du[u] = static_cast<float>(w);
                    dv[v] = static_cast<float>(h);
                    // Cells are centred on whole coordinates, so their faces lie half a unit lower
                    // or higher.
                    engine::Vector3 a(static_cast<float>(x[0]) - 0.5f, static_cast<float>(x[1]) - 0.5f,
                                      static_cast<float>(x[2]) - 0.5f);
                    engine::Vector3 b = a + du, cc = a + du + dv, dd = a + dv;
                    // The corners are given in reverse order for faces that look along -d, so that
                    // the normal points out of the solid in both cases.
                    if (c > 0) pMeshData.AddColliderFace(a, b, cc, dd);
                    else pMeshData.AddColliderFace(dd, cc, b, a);
                    // Clears the cells just covered so that later rows do not emit them again.
                    // This has to happen before n moves on, since n still marks the rectangle's
                    // first cell.
                    for (int l = 0; l < h; ++l)
                        for (int k = 0; k < w; ++k) mask[static_cast<size_t>(n + k + l * SIZE)] = 0;
                    i += w;
                    n += w;
                }
            }
        }
    }
}
} // namespace

TEST(CGreedyMeshing, QuadCountsAndAreas)
{
    struct Case
    {
        const char* name;
        CGreedyMeshing::SolidCells solid;
        size_t quads;
        float area;
    };
    CGreedyMeshing::SolidCells full;
    full.set();
    CGreedyMeshing::SolidCells bottom;
    for (int x = 0; x < 10; ++x)
        for (int z = 0; z < 10; ++z) bottom.set(static_cast<size_t>(CGreedyMeshing::Index(x, 0, z)));
    // The shapes are all boxes, so each of the six sides merges into one quad. Two neighbours form
    // a 2 x 1 x 1 box with area 4 * 2 + 2 * 1 = 10; the bottom layer has 2 * 100 + 4 * 10 = 240.
    const Case cases[] = {
        {"empty", {}, 0, 0},
        {"one cell", Cells({{3, 4, 5}}), 6, 6},
        {"two neighbours", Cells({{3, 4, 5}, {4, 4, 5}}), 6, 10},
        {"bottom layer", bottom, 6, 240},
        {"full chunk", full, 6, 600},
        {"cell at the border", Cells({{9, 9, 9}}), 6, 6},
    };
    for (const Case& c : cases)
    {
        CMeshData data = Reduce(c.solid);
        EXPECT_EQ(data.colVertices.size(), c.quads * 4) << c.name;
        EXPECT_EQ(data.colTriangles.size(), c.quads * 6) << c.name;
        EXPECT_FLOAT_EQ(Area(data), c.area) << c.name;
    }
}

TEST(CGreedyMeshing, SingleCellMatchesTheCubeFacesAndFacesOutward)
{
    CMeshData data = Reduce(Cells({{3, 4, 5}}));
    const Vector3 centre(3, 4, 5);
    bool sawWest = false;
    for (size_t q = 0; q < data.colVertices.size(); q += 4)
    {
        const Vector3* v = &data.colVertices[q];
        // The normal follows from the corner order. It has to point the same way as the line from
        // the cell's centre to the face's centre, or the collider face would look inward.
        Vector3 normal = Vector3::Cross(v[1] - v[0], v[2] - v[0]);
        Vector3 faceCentre = (v[0] + v[1] + v[2] + v[3]) * 0.25f;
        EXPECT_GT(Vector3::Dot(normal, faceCentre - centre), 0.0f) << "quad " << q / 4;
        // Picks the face on the low x side. Halves are exact in a float, so comparing with == is
        // reliable here.
        if (v[0].x == 2.5f && v[1].x == 2.5f && v[2].x == 2.5f)
        {
            sawWest = true;
            EXPECT_EQ(v[0], centre + Vector3(-0.5f, -0.5f, 0.5f));
            EXPECT_EQ(v[1], centre + Vector3(-0.5f, 0.5f, 0.5f));
            EXPECT_EQ(v[2], centre + Vector3(-0.5f, 0.5f, -0.5f));
            EXPECT_EQ(v[3], centre + Vector3(-0.5f, -0.5f, -0.5f));
        }
    }
    EXPECT_TRUE(sawWest);
    ASSERT_GE(data.colTriangles.size(), 6u);
    EXPECT_EQ((std::vector<int>(data.colTriangles.begin(), data.colTriangles.begin() + 6)),
              (std::vector<int>{0, 1, 2, 0, 2, 3}));
}

TEST(CGreedyMeshing, BorderFacesAreAlwaysEmitted)
{
    // The cell touches the chunk's edge at x 9. The merge sees one chunk only and cannot know what
    // lies beyond, so it closes the side with a face at 9.5.
    CMeshData data = Reduce(Cells({{9, 0, 0}}));
    bool plusX = false;
    for (const Vector3& v : data.colVertices) plusX |= v.x == 9.5f;
    EXPECT_TRUE(plusX);
}

TEST(CGreedyMeshing, LShapeMergesWidestRunFirst)
{
    // Cells (0,0,0), (1,0,0), (0,0,1) in the bottom layer. On the y faces (d = 1: u = z, v = x),
    // row x = 0 holds z 0..1 -> one 2 x 1 rectangle, row x = 1 holds z 0 -> one 1 x 1 rectangle.
    CMeshData data = Reduce(Cells({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}));
    int topQuads = 0;
    float topArea = 0;
    for (size_t q = 0; q < data.colVertices.size(); q += 4)
    {
        const Vector3* v = &data.colVertices[q];
        if (v[0].y == 0.5f && v[1].y == 0.5f && v[2].y == 0.5f)
        {
            ++topQuads;
            topArea += Vector3::Cross(v[1] - v[0], v[3] - v[0]).magnitude();
        }
    }
    EXPECT_EQ(topQuads, 2);
    EXPECT_FLOAT_EQ(topArea, 3);
    EXPECT_FLOAT_EQ(Area(data), 14); // 3 top + 3 bottom + 8 side faces
}

TEST(CGreedyMeshing, KeepsOtherListsAndReplacesTheCollider)
{
    CMeshData data;
    data.vertices.push_back({1, 2, 3});
    data.colVertices.push_back({7, 7, 7});
    CGreedyMeshing::ReduceMesh(Cells({{1, 1, 1}}), data);
    EXPECT_EQ(data.vertices.size(), 1u);
    // One cell gives 6 quads of 4 corners, 24 in all. The vertex put in beforehand would make it
    // 25 if the collider lists were not cleared first.
    EXPECT_EQ(data.colVertices.size(), 24u);
}

TEST(CGreedyMeshing, BitRowsGiveTheSameQuadsAsTheCellByCellMerge)
{
    // Densities from sparse to nearly full, plus layered ground, so every run and row shape occurs.
    std::mt19937 random(16);
    for (int round = 0; round < 400; ++round)
    {
        CGreedyMeshing::SolidCells solid;
        // In every fourth round the random fill is off and the layered ground below is used. The
        // others step through the densities: round 1 has 7 percent, round 2 has 14, round 0 is
        // empty and round 72 is full.
        const int percent = round % 4 == 3 ? 0 : (round * 7) % 101;
        std::uniform_int_distribution<int> roll(0, 99);
        for (int i = 0; i < 1000; ++i)
            if (roll(random) < percent) solid.set(static_cast<size_t>(i));
        // The height limit is rolled again for each y, so columns vary in height but have no gaps.
        // Layer 0 is solid throughout, and y cannot pass 9.
        if (round % 4 == 3)
            for (int x = 0; x < 10; ++x)
                for (int z = 0; z < 10; ++z)
                    for (int y = 0; y <= roll(random) % 10; ++y)
                        solid.set(static_cast<size_t>(CGreedyMeshing::Index(x, y, z)));
        CMeshData expected, actual;
        ReferenceReduce(solid, expected);
        CGreedyMeshing::ReduceMesh(solid, actual);
        ASSERT_EQ(std::vector<Vector3>(actual.colVertices.begin(), actual.colVertices.end()),
                  std::vector<Vector3>(expected.colVertices.begin(), expected.colVertices.end()))
            << "round " << round << ", " << solid.count() << " solid cells";
        ASSERT_EQ(std::vector<int>(actual.colTriangles.begin(), actual.colTriangles.end()),
                  std::vector<int>(expected.colTriangles.begin(), expected.colTriangles.end()))
            << "round " << round;
    }
}
