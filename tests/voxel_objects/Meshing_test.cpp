/*
 * Tests the meshers from the outside: voxel grids go in, and the finished meshes are checked for
 * quad counts, positions, winding, colours, bounds and index width. Most tests drive a mesher
 * through Prepare, StartBuildMesh and CompleteMeshBuilding, in that order, while the index width
 * test feeds a mesh job directly. Small shapes with quad counts that can be worked out by hand
 * cover the merging, and the single and triple meshers are held to identical buffers. The last
 * tests cover empty grids, disposal and reuse.
 */
#include "VoxelTestGrids.h"

#include "voxel_objects/meshing/GreedyMesher.h"
#include "voxel_objects/meshing/MeshJob.h"
#include "voxel_objects/meshing/TripleGreedyMesher.h"

#include "engine/core/Random.h"
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

using namespace Shardwork;
using engine::Vector3;
using engine::Vector3Int;
using voxeltest::Grid;

namespace
{
// Runs the full sequence on either mesher type. Prepare comes first because it takes in the grid;
// the later calls get no grid at all.
std::shared_ptr<engine::Mesh> MeshInJobs(IVoxMesher& pMesher, const VoxelData& pGrid)
{
    pMesher.Prepare(pGrid);
    pMesher.StartBuildMesh();
    return pMesher.CompleteMeshBuilding();
}

// Uses a new mesher for each call, so no state carries over between meshes; the returned mesh
// outlives the mesher.
std::shared_ptr<engine::Mesh> SingleMesh(const VoxelData& pGrid, float pVoxelSize = 1.0f)
{
    GreedyMesher mesher(pVoxelSize, pGrid);
    return MeshInJobs(mesher, pGrid);
}

/// Per quad: its normal and the box its four corners span.
struct Quad
{
    Vector3 normal;
    Vector3 min;
    Vector3 max;
};

// Relies on the meshers writing each quad as four consecutive vertices with one shared normal, so
// the normal of the first corner stands for the quad.
std::vector<Quad> Quads(const engine::Mesh& pMesh)
{
    std::vector<Quad> quads;
    for (int q = 0; q + 3 < pMesh.vertexCount(); q += 4)
    {
        // Both corners of the box start at the first vertex rather than at zero, which would
        // stretch boxes that do not contain the origin.
        Quad quad{pMesh.normals()[static_cast<std::size_t>(q)], pMesh.vertices()[static_cast<std::size_t>(q)],
                  pMesh.vertices()[static_cast<std::size_t>(q)]};
        for (int k = 0; k < 4; ++k)
        {
            quad.min = Vector3::Min(quad.min, pMesh.vertices()[static_cast<std::size_t>(q + k)]);
            quad.max = Vector3::Max(quad.max, pMesh.vertices()[static_cast<std::size_t>(q + k)]);
        }
        quads.push_back(quad);
    }
    return quads;
}
} // namespace

TEST(GreedyMeshing, OneCellGivesSixQuadsAroundItsCentre)
{
    // Every cell carries colour 2 and only the middle one is active, so faces must come from
    // activity, not from colour.
    const auto grid =
        Grid({3, 3, 3}, [](int x, int y, int z) { return Voxel(2, x == 1 && y == 1 && z == 1); });
    const auto mesh = SingleMesh(*grid, 2.0f);
    ASSERT_EQ(mesh->vertexCount(), 24);
    EXPECT_EQ(mesh->indexCount(), 36);
    EXPECT_EQ(mesh->indexFormat(), engine::IndexFormat::UInt16);
    std::set<std::tuple<float, float, float>> normals;
    for (const Vector3& n : mesh->normals())
        normals.insert({n.x, n.y, n.z});
    EXPECT_EQ(normals.size(), 6u);
    // Cell (1, 1, 1) at voxel size 2 is centred on (2, 2, 2) and reaches one unit each way, so
    // every corner coordinate is 1 or 3.
    for (const Vector3& p : mesh->vertices())
    {
        EXPECT_FLOAT_EQ(std::abs(p.x - 2.0f), 1.0f);
        EXPECT_FLOAT_EQ(std::abs(p.y - 2.0f), 1.0f);
        EXPECT_FLOAT_EQ(std::abs(p.z - 2.0f), 1.0f);
    }
    for (const engine::Color& c : mesh->colors())
        EXPECT_EQ(c, grid->palette[2]);
    EXPECT_EQ(mesh->bounds().center, Vector3(2, 2, 2));
    EXPECT_EQ(mesh->bounds().size(), Vector3(2, 2, 2));
    // Each face's triangles turn so that their normal agrees with the stored one.
    const auto& v = mesh->vertices();
    const auto indices = mesh->triangles();
    for (std::size_t t = 0; t < indices.size(); t += 3)
    {
        const Vector3 a = v[static_cast<std::size_t>(indices[t])],
                      b = v[static_cast<std::size_t>(indices[t + 1])],
                      c = v[static_cast<std::size_t>(indices[t + 2])];
        const Vector3 n = mesh->normals()[static_cast<std::size_t>(indices[t])];
        // The cross product of two triangle edges points to the side the winding faces; a positive
        // dot product means it agrees with the stored normal.
        EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), n), 0.0f) << "triangle " << t / 3;
    }
}

TEST(GreedyMeshing, ShapesMergeIntoTheFewestQuads)
{
    // Counts by hand: two colours give 2 end caps plus 4 sides of 2 quads each, 10 in all. The
    // checkerboard has 4 cells with 6 open faces each; on its middle planes neighbouring faces
    // look opposite ways, so none merge and 24 remain. The hollow cube has 6 outer sides and 6
    // around the cavity.
    const struct
    {
        const char* name;
        Vector3Int size;
        std::function<Voxel(int, int, int)> cell;
        int quads;
    } cases[] = {
        {"solid 2x2x2", {2, 2, 2}, [](int, int, int) { return Voxel(0, 1); }, 6},
        {"row 3x1x1", {3, 1, 1}, [](int, int, int) { return Voxel(0, 1); }, 6},
        {"two colours side by side",
         {2, 1, 1},
         [](int x, int, int) { return Voxel(static_cast<std::uint8_t>(x), 1); },
         10},
        {"empty", {4, 4, 4}, [](int, int, int) { return Voxel(); }, 0},
        {"checkerboard 2x2x2",
         {2, 2, 2},
         [](int x, int y, int z) { return Voxel(0, (x + y + z) % 2 == 0); },
         24},
        {"hollow 3x3x3",
         {3, 3, 3},
         [](int x, int y, int z) { return Voxel(0, !(x == 1 && y == 1 && z == 1)); },
         12},
    };
    for (const auto& c : cases)
    {
        const auto grid = Grid(c.size, c.cell);
        const auto mesh = SingleMesh(*grid);
        EXPECT_EQ(mesh->vertexCount(), c.quads * 4) << c.name;
        EXPECT_EQ(mesh->indexCount(), c.quads * 6) << c.name;
    }
}

TEST(GreedyMeshing, SolidBlockSidesAreWholeRectangles)
{
    const auto grid = voxeltest::Solid({2, 2, 2});
    const auto mesh = SingleMesh(*grid);
    for (const Quad& q : Quads(*mesh))
    {
        const Vector3 extent = q.max - q.min;
        // Quads are axis-aligned, so the extent along the normal is the thickness of the box and
        // must be zero.
        const float flat = std::abs(Vector3::Dot(extent, q.normal));
        EXPECT_FLOAT_EQ(flat, 0.0f);
        // A whole side measures 2 + 2 + 0 = 4; a side split into 1 x 2 strips would give 3.
        EXPECT_FLOAT_EQ(extent.x + extent.y + extent.z, 4.0f);
        // Each side lies one unit out from the block's centre, along its own normal.
        EXPECT_FLOAT_EQ(Vector3::Dot((q.min + q.max) * 0.5f - Vector3(0.5f, 0.5f, 0.5f), q.normal), 1.0f);
    }
}

TEST(GreedyMeshing, TouchingColoursShareNoFace)
{
    // Two cells of different colours: no quad lies on the plane between them, x = 0.5.
    const auto grid = Grid({2, 1, 1}, [](int x, int, int) { return Voxel(static_cast<std::uint8_t>(x), 1); });
    const auto mesh = SingleMesh(*grid);
    int sides = 0;
    for (const Quad& q : Quads(*mesh))
    {
        // A quad facing along x is flat in x, so min.x is the plane it lies on; only the ends at
        // -0.5 and 1.5 are allowed.
        if (q.normal.x != 0.0f)
        {
            EXPECT_NE(q.min.x, 0.5f);
        }
        if (q.normal.y > 0.0f) ++sides;
    }
    // One upward quad per cell: the colours differ, so the two tops stay apart.
    EXPECT_EQ(sides, 2);
}

TEST(GreedyMeshing, SingleAndTripleMeshersGiveIdenticalBuffers)
{
    engine::SeededRandom random(7);
    // The random case draws its cells while the grid is built, once per case; both meshers then
    // read that same grid.
    const struct
    {
        const char* name;
        Vector3Int size;
        std::function<Voxel(int, int, int)> cell;
    } cases[] = {
        {"random colours",
         {9, 7, 5},
         [&](int, int, int)
         { return Voxel(static_cast<std::uint8_t>(random.Range(0, 3)), random.Range(0, 3) > 0); }},
        {"flat",
         {16, 1, 16},
         [](int x, int, int z) { return Voxel(static_cast<std::uint8_t>((x / 4 + z / 4) % 2), 1); }},
        {"tall", {1, 20, 2}, [](int, int y, int) { return Voxel(0, y % 3 != 0); }},
        {"empty", {3, 3, 3}, [](int, int, int) { return Voxel(); }},
    };
    for (const auto& c : cases)
    {
        const auto grid = Grid(c.size, c.cell);
        GreedyMesher single(0.5f, *grid);
        TripleGreedyMesher triple(0.5f, *grid);
        const auto a = MeshInJobs(single, *grid);
        const auto b = MeshInJobs(triple, *grid);
        // The buffers are compared in order, so the triple mesher must also emit its quads in the
        // sequence of the single one.
        EXPECT_EQ(a->vertices(), b->vertices()) << c.name;
        EXPECT_EQ(a->normals(), b->normals()) << c.name;
        EXPECT_EQ(a->colors(), b->colors()) << c.name;
        EXPECT_EQ(a->triangles(), b->triangles()) << c.name;
        EXPECT_EQ(a->indexFormat(), b->indexFormat()) << c.name;
        // Bounds are compared only where there are vertices to enclose.
        if (a->vertexCount() > 0)
        {
            EXPECT_EQ(a->bounds(), b->bounds()) << c.name;
        }
        // At once, without the mesh job, the same mesh comes out.
        triple.Prepare(*grid);
        EXPECT_EQ(triple.CreateMeshInstantly()->vertices(), a->vertices()) << c.name;
    }
}

TEST(GreedyMeshing, IndexWidthFollowsTheVertexCount)
{
    // Both counts are whole quads, 16249 and 16250 of them, so one more quad tips the format. The
    // switch comes while the indices would still fit in 16 bits.
    for (const auto& [vertices, format] :
         {std::pair{64996, engine::IndexFormat::UInt16}, std::pair{65000, engine::IndexFormat::UInt32}})
    {
        MeshJob job{engine::NativeList<Vector3>(0),
                    engine::NativeList<int>(0),
                    engine::NativeList<engine::Color>(0),
                    engine::NativeList<Vector3>(0),
                    engine::Mesh::AllocateWritableMeshData(1),
                    engine::NativeArray<Vector3>(2)};
        for (int i = 0; i < vertices; ++i)
        {
            // Lays the points out in rows of 100, so x runs from 0 to 99 and y from 0 to the last
            // row.
            job.vert.Add(Vector3(static_cast<float>(i % 100), static_cast<float>(i / 100), 0));
            job.normals.Add(Vector3(0, 0, 1));
            job.colors.Add(engine::Color::white());
        }
        // One triangle per group of four vertices is enough here, as the format is expected to
        // follow the vertex count.
        for (int i = 0; i + 2 < vertices; i += 4)
            job.tris.AddRange(std::vector<int>{i, i + 1, i + 2});
        job.Execute();
        EXPECT_EQ(job.dataArray[0].indexFormat, format) << vertices;
        // The first bounds value is the centre. The integer division comes before the halving:
        // 64995 / 100 and 64999 / 100 both give row 649, so y is 324.5.
        EXPECT_EQ(job.boundsValues[0], Vector3(49.5f, (vertices - 1) / 100 * 0.5f, 0)) << vertices;
        engine::Mesh mesh;
        engine::Mesh::ApplyAndDisposeWritableMeshData(job.dataArray, mesh, kNoUpdateFlags);
        EXPECT_EQ(mesh.indexFormat(), format) << vertices;
    }
}

TEST(GreedyMeshing, EmptyAndDisposedMeshersScheduleNothing)
{
    // The mask length is the longest side squared, here 40 * 40.
    EXPECT_EQ(MesherBase::GetMaskLength({10, 40, 25}), 1600);

    const auto none = Grid({0, 0, 0}, [](int, int, int) { return Voxel(); });
    GreedyMesher zero(1.0f, *none);
    zero.Prepare(*none);
    EXPECT_TRUE(zero.isEmpty);
    // A grid without cells yields no mesh at all, unlike the all-air grid below, which yields a
    // mesh with no vertices.
    EXPECT_FALSE(zero.CompleteMeshBuilding());

    // No visible face: the single mesher skips the mesh job, the triple one builds a mesh without vertices.
    const auto air = Grid({2, 2, 2}, [](int, int, int) { return Voxel(); });
    GreedyMesher single(1.0f, *air);
    single.Prepare(*air);
    single.StartBuildMesh();
    EXPECT_TRUE(single.IsMeshJobFinished());
    EXPECT_EQ(single.CompleteMeshBuilding()->vertexCount(), 0);
    TripleGreedyMesher triple(1.0f, *air);
    const auto empty = MeshInJobs(triple, *air);
    EXPECT_EQ(empty->vertexCount(), 0);
    EXPECT_EQ(empty->bounds().size(), Vector3::zero());

    const auto grid = voxeltest::Solid({2, 2, 2});
    // Disposing twice must do no harm, and a disposed mesher must still accept the whole call
    // sequence: it reports its greedy job as finished and returns a mesh without vertices, not
    // null.
    GreedyMesher disposed(1.0f, *grid);
    disposed.Dispose();
    disposed.Dispose();
    disposed.Prepare(*grid);
    EXPECT_TRUE(disposed.IsGreedyJobFinished());
    disposed.StartBuildMesh();
    EXPECT_EQ(disposed.CompleteMeshBuilding()->vertexCount(), 0);
}

TEST(GreedyMeshing, AMesherIsReusedForEveryRunAndOutlivesItsGrid)
{
    auto grid = voxeltest::Solid({4, 4, 4});
    TripleGreedyMesher mesher(1.0f, *grid);
    EXPECT_EQ(MeshInJobs(mesher, *grid)->vertexCount(), 24);
    // Empties the corner cell (0, 0, 0), so the second run has a different shape to mesh.
    grid->voxels[0] = Voxel();
    mesher.Prepare(*grid);
    // The jobs read the mesher's own copies: the grid may go while they run.
    grid->Dispose();
    mesher.StartBuildMesh();
    // Three untouched sides give 3 quads, three notched ones 2 each, and the notch has 3 inner
    // faces: 3 + 6 + 3 = 12. Quads left over from the first run would push the count higher.
    EXPECT_EQ(mesher.CompleteMeshBuilding()->vertexCount(),
              4 * 12); // three notched sides split in two, and the notch
}
