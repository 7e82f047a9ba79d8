/*
 * Exercises the mesh container: index formats, the checks on each stream, bounds and normals, the
 * version counter, and buffers filled by a job. Vertices come first in nearly every test, because
 * triangles, normals and texture coordinates are checked against their count. The Assign calls
 * must give the same result as the Set calls while reusing storage, so several tests build one
 * mesh each way and compare them. Refused changes are expected to throw and leave the mesh
 * untouched. The last test holds the built-in primitives to the same winding rule.
 */
#include "engine/jobs/Jobs.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <iterator>
#include <stdexcept>

using namespace engine;

namespace
{
// A unit square in the plane z = 0, made of two triangles that share the diagonal from corner 0 to
// corner 2. Its four vertices make 4 the first index out of range.
std::shared_ptr<Mesh> Quad()
{
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
    return mesh;
}
} // namespace

TEST(Mesh, IndexFormatFollowsVertexCount)
{
    struct Case
    {
        std::size_t vertices;
        IndexFormat expected;
    };
    // The switch comes at 65536 vertices, although the highest index, 65535, would still fit 16
    // bits.
    for (const Case c : {Case{3, IndexFormat::UInt16}, Case{65535, IndexFormat::UInt16}, Case{65536, IndexFormat::UInt32},
                         Case{100000, IndexFormat::UInt32}})
    {
        Mesh mesh;
        mesh.SetVertices(std::vector<Vector3>(c.vertices));
        EXPECT_EQ(mesh.indexFormat(), c.expected) << c.vertices;
        if (c.expected == IndexFormat::UInt32)
        {
            // Going down to 16 bits is refused when the vertices need 32; the small mesh below
            // shows that going up is allowed.
            EXPECT_THROW(mesh.indexFormat(IndexFormat::UInt16), std::invalid_argument);
        }
    }
    Mesh small;
    small.SetVertices({{0, 0, 0}});
    small.indexFormat(IndexFormat::UInt32);
    EXPECT_EQ(small.indexFormat(), IndexFormat::UInt32);
}

TEST(Mesh, RefusesTrianglesThatDoNotFitTheVertices)
{
    auto mesh = Quad();
    // The exception type tells the causes apart: out_of_range for an index that has no vertex,
    // invalid_argument for a list of the wrong length.
    EXPECT_THROW(mesh->SetTriangles({0, 1, 4}, 0), std::out_of_range);
    EXPECT_THROW(mesh->SetTriangles({0, 1}, 0), std::invalid_argument);
    EXPECT_THROW(mesh->SetTriangles({0, -1, 2}, 0), std::out_of_range);
    // The triangles use indices up to 3, so a single vertex cannot replace the four while they are
    // there.
    EXPECT_THROW(mesh->SetVertices({{0, 0, 0}}), std::out_of_range) << "triangles would point past the end";
    EXPECT_THROW(mesh->SetNormals(std::vector<Vector3>(3)), std::invalid_argument);
    EXPECT_EQ(mesh->indexCount(), 6) << "a refused change leaves the mesh as it was";
    mesh->Clear();
    EXPECT_EQ(mesh->vertexCount(), 0);
    EXPECT_EQ(mesh->subMeshCount(), 0);
    // The same list that was refused above is taken now, because Clear removed the triangles too.
    mesh->SetVertices({{0, 0, 0}});
}

TEST(Mesh, AssignedArraysReuseTheStorageAndKeepTheChecks)
{
    const std::vector<Vector3> vertices{{0, 0, 0}, {0, 2, 0}, {3, 2, 0}, {3, 0, 1}};
    const std::vector<int> triangles{0, 1, 2, 0, 2, 3};
    const std::vector<Vector2> uvs{{0, 0}, {0, 1}, {1, 1}, {1, 0}};

    Mesh assigned;
    assigned.AssignVertices(vertices);
    assigned.AssignTriangles(triangles, 0);
    assigned.AssignUVs(0, uvs);
    assigned.AssignUVs(1, uvs);
    assigned.RecalculateNormals();
    // The reference: the same data through the Set calls.
    Mesh set;
    set.SetVertices(vertices);
    set.triangles(triangles);
    set.SetUVs(0, uvs);
    set.SetUVs(1, uvs);
    set.RecalculateNormals();
    EXPECT_EQ(assigned.vertices(), set.vertices());
    EXPECT_EQ(assigned.triangles(), set.triangles());
    EXPECT_EQ(assigned.uv(), set.uv());
    EXPECT_EQ(assigned.uv2(), set.uv2());
    EXPECT_EQ(assigned.normals(), set.normals());
    EXPECT_EQ(assigned.bounds(), set.bounds());
    EXPECT_EQ(assigned.subMeshCount(), 1);

    // A rebuild after Clear lands in the same storage.
    const Vector3* vertexStorage = assigned.vertices().data();
    const std::uint32_t* indexStorage = assigned.GetIndices(0).data();
    const Vector3* normalStorage = assigned.normals().data();
    const Vector2* uvStorage = assigned.uv().data();
    // Read before the rebuild, which must leave a higher number.
    const auto version = assigned.version();
    assigned.Clear();
    // Three entries fit the storage that held four. The pointers compared below can stay the same
    // only because the rebuild is no larger than what was there.
    assigned.AssignVertices(std::span(vertices).first(3));
    assigned.AssignTriangles(std::span(triangles).first(3), 0);
    assigned.AssignUVs(0, std::span(uvs).first(3));
    assigned.RecalculateNormals();
    EXPECT_EQ(assigned.vertices().data(), vertexStorage);
    EXPECT_EQ(assigned.GetIndices(0).data(), indexStorage);
    EXPECT_EQ(assigned.normals().data(), normalStorage);
    EXPECT_EQ(assigned.uv().data(), uvStorage);
    EXPECT_EQ(assigned.vertexCount(), 3);
    EXPECT_EQ(assigned.indexCount(), 3);
    // The fourth vertex, (3, 0, 1), is gone, so the largest z falls from 1 to 0.
    EXPECT_EQ(assigned.bounds().max(), Vector3(3, 2, 0)) << "bounds follow the new vertices";
    EXPECT_GT(assigned.version(), version);

    // Refused lists leave the mesh as it was.
    const std::vector<int> past{0, 1, 3}, negative{0, -1, 2}, partial{0, 1};
    // The mesh has three vertices by now, so 3 is the first index past the end.
    EXPECT_THROW(assigned.AssignTriangles(past, 0), std::out_of_range);
    EXPECT_THROW(assigned.AssignTriangles(negative, 0), std::out_of_range);
    EXPECT_THROW(assigned.AssignTriangles(partial, 0), std::invalid_argument);
    EXPECT_THROW(assigned.AssignTriangles(triangles, -1), std::out_of_range);
    const std::vector<std::uint32_t> pastIndices{0, 1, 7};
    EXPECT_THROW(assigned.AssignIndices(pastIndices, 0), std::out_of_range);
    // Index 2 is still in use, so one vertex is too few.
    EXPECT_THROW(assigned.AssignVertices(std::span(vertices).first(1)), std::out_of_range);
    // Four normals for three vertices; the counts have to match.
    EXPECT_THROW(assigned.AssignNormals(vertices), std::invalid_argument);
    EXPECT_THROW(assigned.AssignUVs(0, uvs), std::invalid_argument);
    // The three entries fit the vertex count, so only the channel number 2 can be the cause.
    EXPECT_THROW(assigned.AssignUVs(2, std::span(uvs).first(3)), std::out_of_range);
    EXPECT_EQ(assigned.GetTriangles(0), std::vector<int>({0, 1, 2}));
    EXPECT_EQ(assigned.vertexCount(), 3);

    // Further sub-meshes grow the count as SetIndices does.
    const std::vector<std::uint32_t> second{2, 1, 0};
    // The mesh had just sub-mesh 0. Writing to 2 also creates 1, which stays empty.
    assigned.AssignIndices(second, 2);
    EXPECT_EQ(assigned.subMeshCount(), 3);
    EXPECT_TRUE(assigned.GetIndices(1).empty());
    EXPECT_EQ(assigned.GetIndices(2), second);
}

// Meshes rebuilt often keep their old entries over a Clear and copy over them: whatever sizes and ways of
// rebuilding follow each other, a rebuild must show exactly its own streams, never entries of an earlier one.
TEST(Mesh, ARebuiltMeshHoldsExactlyItsNewStreamsWhateverItHeldBefore)
{
    // The ways differ in what they leave behind for the next rebuild, so the order of the steps
    // matters as much as the steps themselves.
    enum class EWay
    {
        ClearAndAssign,
        ClearTwiceAndAssign,
        AssignWithoutClear,
        ClearAndSet,
        ClearAndRecalculateNormals,
    };
    struct SStep
    {
        std::size_t quads;
        EWay way;
    };
    // The sizes grow, shrink, repeat and drop to zero, so old entries are at times more and at
    // times fewer than the new ones. The step without a Clear keeps the three quads of the step
    // before it: with fewer, the old triangles would point past the new vertices and the
    // assignment would be refused.
    const SStep steps[] = {
        {2, EWay::ClearAndAssign},      {1, EWay::ClearAndAssign},  {3, EWay::ClearAndAssign},
        {3, EWay::AssignWithoutClear},  {0, EWay::ClearAndAssign},  {2, EWay::ClearTwiceAndAssign},
        {4, EWay::ClearAndSet},         {1, EWay::ClearAndAssign},  {5, EWay::ClearAndRecalculateNormals},
        {2, EWay::ClearAndRecalculateNormals}, {5, EWay::ClearAndAssign},
    };
    // A fixed seed gives the same data in every run.
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The shift leaves 24 bits, which a float holds exactly, so the values run from 0 to just
        // under 256.
        return static_cast<float>(seed >> 8) / 65536.0f;
    };
    // Compares bytes, which is stricter than ==: 0.0 and -0.0 would count as different. Sizes are
    // compared first, and empty lists skip memcmp because their data pointer may be null.
    const auto sameBytes = [](const auto& pA, const auto& pB) {
        return pA.size() == pB.size() &&
               (pA.empty() || std::memcmp(pA.data(), pB.data(), pA.size() * sizeof(pA[0])) == 0);
    };

    // Lives through all the steps and so carries the remains of each into the next.
    Mesh rebuilt;
    for (std::size_t s = 0; s < std::size(steps); ++s)
    {
        const SStep& step = steps[s];
        std::vector<Vector3> vertices, normals;
        std::vector<Vector2> uvs, lights;
        std::vector<int> triangles;
        for (std::size_t q = 0; q < step.quads; ++q)
        {
            const int n = static_cast<int>(vertices.size());
            for (int c = 0; c < 4; ++c)
            {
                // The order in which the arguments draw their numbers is not fixed by the
                // language. That does no harm here, as both meshes are given the same finished
                // lists.
                vertices.emplace_back(next(), next(), next());
                normals.emplace_back(next(), next(), next());
                uvs.emplace_back(next(), next());
                lights.emplace_back(next(), 0.5f);
            }
            // Moves the quad's indices to its own vertices: the second quad starts at 4 and gives
            // 4, 5, 6, 4, 6, 7.
            for (int i : {0, 1, 2, 0, 2, 3}) triangles.push_back(n + i);
        }
        const bool recalculate = step.way == EWay::ClearAndRecalculateNormals;
        if (step.way != EWay::AssignWithoutClear) rebuilt.Clear();
        // A second Clear on a mesh that is already empty must not bring old entries back.
        if (step.way == EWay::ClearTwiceAndAssign) rebuilt.Clear();
        if (step.way == EWay::ClearAndSet)
        {
            rebuilt.SetVertices(vertices);
            rebuilt.SetTriangles(triangles, 0);
            rebuilt.SetNormals(normals);
            rebuilt.SetUVs(0, uvs);
            rebuilt.SetUVs(1, lights);
        }
        else
        {
            // Vertices go first, since the other streams are checked against their number.
            rebuilt.AssignVertices(vertices);
            rebuilt.AssignTriangles(triangles, 0);
            rebuilt.AssignUVs(0, uvs);
            rebuilt.AssignUVs(1, lights);
            if (recalculate)
                rebuilt.RecalculateNormals();
            else
                rebuilt.AssignNormals(normals);
        }

        // A new mesh with no past, filled from the same lists, shows what the rebuilt one should
        // hold.
        Mesh fresh;
        fresh.SetVertices(vertices);
        fresh.SetTriangles(triangles, 0);
        fresh.SetUVs(0, uvs);
        fresh.SetUVs(1, lights);
        if (recalculate)
            fresh.RecalculateNormals();
        else
            fresh.SetNormals(normals);
        EXPECT_TRUE(sameBytes(rebuilt.vertices(), fresh.vertices())) << "step " << s;
        EXPECT_TRUE(sameBytes(rebuilt.normals(), fresh.normals())) << "step " << s;
        EXPECT_TRUE(sameBytes(rebuilt.uv(), fresh.uv())) << "step " << s;
        EXPECT_TRUE(sameBytes(rebuilt.uv2(), fresh.uv2())) << "step " << s;
        EXPECT_TRUE(sameBytes(rebuilt.GetIndices(0), fresh.GetIndices(0))) << "step " << s;
        EXPECT_EQ(rebuilt.subMeshCount(), 1) << "step " << s;
        // The bounds are wrapped in lists of one so that sameBytes can take them.
        EXPECT_TRUE(sameBytes(std::vector<Bounds>{rebuilt.bounds()}, std::vector<Bounds>{fresh.bounds()}))
            << "step " << s;
        EXPECT_TRUE(rebuilt.colors().empty()) << "step " << s;
    }
}

// The range check reads the list in blocks; a bad index must be caught in any block and at any place in it,
// and a list of any length with none must be taken.
TEST(Mesh, ATriangleListIsRefusedWhereverItsBadIndexLies)
{
    std::vector<Vector3> vertices(40);
    for (std::size_t i = 0; i < vertices.size(); ++i) vertices[i] = Vector3(static_cast<float>(i), 0, 0);
    // Just past the end, far past it, and negative down to the smallest int, where a sloppy
    // conversion or a wrapping sum would be most likely to slip through.
    const int bads[] = {40, 41, 1 << 30, -1, -40, INT_MIN};
    // Lengths from 3 to 36 in steps of a triangle, so that lists with and without a remainder
    // after the last full block are covered.
    for (std::size_t length = 3; length <= 36; length += 3)
    {
        std::vector<int> triangles(length);
        // 7 and 40 have no common factor, so no index repeats within 36 entries: 0, 7, 14, 21, 28,
        // 35, 2 and so on.
        for (std::size_t i = 0; i < length; ++i) triangles[i] = static_cast<int>((i * 7) % 40);
        Mesh mesh;
        mesh.AssignVertices(vertices);
        mesh.AssignTriangles(triangles, 0);
        EXPECT_EQ(mesh.GetTriangles(0), triangles) << length;
        for (std::size_t at = 0; at < length; ++at)
            for (int bad : bads)
            {
                std::vector<int> wrong = triangles;
                // One bad entry at a time, so it alone can cause the refusal.
                wrong[at] = bad;
                EXPECT_THROW(mesh.AssignTriangles(wrong, 0), std::out_of_range) << length << " " << at << " " << bad;
                EXPECT_EQ(mesh.GetTriangles(0), triangles) << "a refused list leaves the mesh as it was";
            }
    }
    // The vertex count itself is the first index out of range, also when the list is one short of a triangle.
    Mesh mesh;
    mesh.AssignVertices(vertices);
    // Twelve indices, a whole number of triangles, so only the 40 can be at fault.
    EXPECT_THROW(mesh.AssignTriangles(std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 39, 40, 1, 2}, 0), std::out_of_range);
    // Eleven indices, all in range, so only the length can be at fault.
    EXPECT_THROW(mesh.AssignTriangles(std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 39, 39, 1}, 0), std::invalid_argument);
    EXPECT_THROW(mesh.AssignTriangles(std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 39, 40, 1}, 0), std::invalid_argument)
        << "the length is checked before the range, as SetTriangles does";
    EXPECT_THROW(mesh.AssignTriangles(std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 39, -1, 1}, 0), std::out_of_range)
        << "but a negative index before the length";
}

TEST(Mesh, SubMeshesBoundsAndNormals)
{
    auto mesh = Quad();
    // Skips sub-mesh 1, which then exists but is empty.
    mesh->SetTriangles({2, 1, 0}, 2);
    EXPECT_EQ(mesh->subMeshCount(), 3);
    EXPECT_TRUE(mesh->GetTriangles(1).empty());
    // The joined list runs through the sub-meshes in order, with the empty one adding nothing.
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3, 2, 1, 0}));
    EXPECT_EQ(mesh->bounds().center, Vector3(0.5f, 0.5f, 0));
    EXPECT_EQ(mesh->bounds().size(), Vector3(1, 1, 0));
    // The arguments are centre and size; this replaces the box worked out from the vertices.
    mesh->bounds(Bounds(Vector3(5, 5, 5), Vector3(2, 2, 2)));
    EXPECT_EQ(mesh->bounds().center, Vector3(5, 5, 5)) << "explicit bounds are kept";

    // Clockwise seen from -z: the quad faces the viewer at -z.
    auto flat = Quad();
    flat->RecalculateNormals();
    // For the first triangle the edges (0, 1, 0) and (1, 1, 0) have the cross product (0, 0, -1).
    for (const auto& n : flat->normals()) EXPECT_EQ(n, Vector3(0, 0, -1));
}

TEST(Mesh, EveryChangeAdvancesTheVersion)
{
    auto mesh = Quad();
    auto last = mesh->version();
    // The edits run in this order on one mesh. Clear comes last because the others rely on the
    // four vertices. Setting the vertices to their own values counts as a change too.
    const std::vector<std::function<void()>> edits = {
        [&] { mesh->SetVertices(mesh->vertices()); },
        [&] { mesh->SetUVs(0, std::vector<Vector2>(4)); },
        [&] { mesh->SetUVs(1, std::vector<Vector2>(4)); },
        [&] { mesh->SetColors(std::vector<Color>(4)); },
        [&] { mesh->SetTriangles({0, 1, 2}, 0); },
        [&] { mesh->RecalculateNormals(); },
        [&] { mesh->Clear(); },
    };
    for (std::size_t i = 0; i < edits.size(); ++i)
    {
        edits[i]();
        EXPECT_GT(mesh->version(), last) << i;
        // Moves the mark along, so each edit has to raise the version by itself.
        last = mesh->version();
    }
    Mesh copy(*Quad());
    EXPECT_NE(copy.GetInstanceID(), mesh->GetInstanceID());
}

TEST(Mesh, JobFilledBuffersAreAppliedOnTheMainThread)
{
    auto data = Mesh::AllocateWritableMeshData(1);
    // The lambda takes a copy of data, yet what it writes is seen through the outer one: copies
    // refer to the same buffers.
    auto handle = jobs::Schedule(
        [data]
        {
            MeshData& d = data[0];
            d.vertices = {{0, 0, 0}, {0, 2, 0}, {2, 2, 0}};
            d.normals.assign(3, Vector3(0, 0, -1));
            d.colors.assign(3, Color::red());
            d.subMeshes.push_back({{0, 1, 2}});
            d.hasBounds = true;
            d.bounds = Bounds(Vector3(1, 1, 0), Vector3(2, 2, 0));
        });
    // The job has to be finished before its buffers are read below.
    handle.Complete();
    Mesh mesh;
    // With these flags the bounds are not worked out again, so the size checked below is the one
    // the job stored.
    Mesh::ApplyAndDisposeWritableMeshData(data, mesh,
                                          MeshUpdateFlags::DontValidateIndices | MeshUpdateFlags::DontRecalculateBounds);
    // Applying also gives the buffers up, so data cannot be used afterwards.
    EXPECT_FALSE(data.IsCreated());
    EXPECT_EQ(mesh.vertexCount(), 3);
    EXPECT_EQ(mesh.GetTriangles(0), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(mesh.bounds().size(), Vector3(2, 2, 0));
    EXPECT_EQ(mesh.colors()[1], Color::red());

    MeshData bad;
    bad.vertices = {{0, 0, 0}};
    // Index 1 with a single vertex is one past the end.
    bad.subMeshes.push_back({{0, 0, 1}});
    EXPECT_THROW(mesh.ApplyMeshData(bad), std::out_of_range);
    EXPECT_EQ(mesh.vertexCount(), 3) << "a refused apply leaves the mesh as it was";
    MeshData uneven;
    uneven.vertices = {{0, 0, 0}, {1, 0, 0}};
    // One normal for two vertices: a stream that is present has to match the vertex count.
    uneven.normals = {{0, 1, 0}};
    EXPECT_THROW(mesh.ApplyMeshData(uneven), std::invalid_argument);
}

TEST(Primitives, FacesPointOutwards)
{
    // The stored normals must agree with the winding the renderer and the colliders read.
    for (const auto& mesh : {Primitives::Quad(), Primitives::Cube()})
    {
        SCOPED_TRACE(mesh->name);
        // Works on a copy, so the stored normals stay as they are for the comparison.
        Mesh recalculated(*mesh);
        recalculated.RecalculateNormals();
        // Stops here if the counts differ, since the loop uses one index for both lists.
        ASSERT_EQ(recalculated.normals().size(), mesh->normals().size());
        for (std::size_t i = 0; i < mesh->normals().size(); ++i)
        {
            // The position check after this expects 0 for the quad, whose plane passes through its
            // own origin.
            EXPECT_EQ(recalculated.normals()[i], mesh->normals()[i]) << i;
            // Each face's corners sit half a unit out along its normal.
            EXPECT_NEAR(Vector3::Dot(mesh->vertices()[i], mesh->normals()[i]), mesh->name == "Cube" ? 0.5f : 0.0f, 1e-6f);
        }
    }
    // Six faces of two triangles with three indices each.
    EXPECT_EQ(Primitives::Cube()->indexCount(), 36);
}
